#pragma once
#include "engine/clipping_node.h"

class c_Sprite;

// A scroll window of a screen: an engine clipping node whose stencil is a
// sprite (not owned: the interface that made the window deletes both), placed
// y-down like the sprite wrapper. m_Width and m_Height are the stencil's size
// at the interface scale, for the hit test of the buttons inside.
class c_ClippingNode : public eng::ClippingNode
{
public:
    c_ClippingNode();
    explicit c_ClippingNode(c_Sprite* stencil);
    ~c_ClippingNode() override;
    c_ClippingNode(const c_ClippingNode&) = delete;
    c_ClippingNode& operator=(const c_ClippingNode&) = delete;

    void setPosition(float x, float y) override;
    using eng::ClippingNode::setPosition;
    void setPositionX(float x) override;
    float getPositionY() const override;
    void setParent(eng::Node* parent) override;

    bool m_PlacedInParent = false;
    float m_Width = 0.0f;
    float m_Height = 0.0f;
};
