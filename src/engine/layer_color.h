#pragma once
#include "engine/node.h"

// A rectangle of one colour: its content size, its colour and its opacity
// (the alpha). Anchor (0, 0).
namespace eng
{
class LayerColor : public Node
{
public:
    // The size of the visible area.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    void draw(DrawList& list, const AffineTransform& transform) override;
};
}
