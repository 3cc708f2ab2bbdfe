/*
 * Converts a scroll window's position between the screens' y-down coordinates and the engine's,
 * and applies it again when the parent changes while m_PlacedInParent is still false.
 */
#include "ui/clipping_node.h"

#include "ui/sprite.h"
#include "ui/y_down.h"

c_ClippingNode::c_ClippingNode() = default;

c_ClippingNode::c_ClippingNode(c_Sprite* stencil) { setStencil(stencil); }

c_ClippingNode::~c_ClippingNode() = default;

void c_ClippingNode::setPosition(float x, float y)
{
    eng::Node::setPosition(y_down::EnginePosition(*this, x, y, m_PlacedInParent));
}

// Keeps the engine's own y, so no conversion is needed; passing getPositionY() here would mix the
// two systems.
void c_ClippingNode::setPositionX(float x) { eng::Node::setPosition(eng::Vec2(x, getPosition().y)); }

float c_ClippingNode::getPositionY() const { return y_down::PositionY(*this, getPosition().y); }

void c_ClippingNode::setParent(eng::Node* parent)
{
    eng::ClippingNode::setParent(parent);
    if (!m_PlacedInParent)
        setPosition(getPosition().x, getPosition().y);
}
