/*
 * Converts between a y counted down from the parent's top and the engine's y: in a parent 100
 * high, 30 becomes 70 and back.
 */
#include "ui/y_down.h"

namespace y_down
{
eng::Vec2 EnginePosition(const eng::Node& node, float x, float y, bool& placed)
{
    const eng::Node* parent = node.getParent();
    if (!parent)
        return eng::Vec2(x, y);
    // Without a parent the flag keeps its old value, so the caller can still flip later.
    placed = true;
    return eng::Vec2(x, parent->getContentSize().height - y);
}

float PositionY(const eng::Node& node, float engineY)
{
    const eng::Node* parent = node.getParent();
    return parent ? parent->getContentSize().height - engineY : engineY;
}
}
