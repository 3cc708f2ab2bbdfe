#pragma once
#include "engine/node.h"

// A nine-slice box background. Only the empty kind is needed: a box with a
// preferred size (its content size) and no picture; it draws nothing.
namespace eng
{
class Scale9Sprite : public Node
{
public:
    static Scale9Sprite* create();
    Scale9Sprite() { m_AnchorPoint = Vec2(0.5f, 0.5f); }

    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return getContentSize(); }
};
}
