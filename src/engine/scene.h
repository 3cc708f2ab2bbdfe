#pragma once
#include "engine/node.h"

// The root of what the director runs. A scene's content size is the visible
// size when it is initialised; its anchor is the bottom-left corner.
namespace eng
{
class Scene : public Node
{
public:
    static Scene* create();
    bool init() override;
};
}
