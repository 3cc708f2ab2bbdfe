#pragma once
#include "engine/node.h"

// Shows its children only inside its stencil. The stencil is any node, placed
// in the clipping node's space; it is not drawn, not a child and not owned:
// its owner deletes it, and a stencil that is deleted first simply leaves the
// clipping node without one. A stencil serves one clipping node at a time.
// In a render texture the children are clipped to the stencil's bounding
// rectangle; without a stencil (or with a hidden one) they are drawn unclipped.
namespace eng
{
class ClippingNode : public Node
{
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    ~ClippingNode() override;

    void setStencil(Node* stencil);
    Node* getStencil() const { return m_Stencil; }

    using Node::visit;
    void visit(DrawList& list, const AffineTransform& parentTransform) override;

private:
    Node* m_Stencil = nullptr;
};
}
