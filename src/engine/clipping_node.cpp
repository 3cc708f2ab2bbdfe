/*
 * Clips a node's children to the rectangle of another node by pushing a clip before the normal
 * visit and popping it afterwards. The two nodes point at each other without owning, so setStencil
 * updates both sides together.
 */
#include "engine/clipping_node.h"

#include "engine/draw_list.h"

namespace eng
{
ClippingNode* ClippingNode::create() { return create(nullptr); }

ClippingNode* ClippingNode::create(Node* stencil)
{
    return initAndAutorelease(new ClippingNode(), [stencil](ClippingNode* clip) {
        if (!clip->init())
            return false;
        clip->setStencil(stencil);
        return true;
    });
}

ClippingNode::~ClippingNode() { setStencil(nullptr); }

void ClippingNode::setStencil(Node* stencil)
{
    if (stencil == m_Stencil)
        return;
    if (m_Stencil)
        m_Stencil->m_StencilOf = nullptr;
    m_Stencil = stencil;
    if (!stencil)
        return;
    // A stencil taken from another clipping node leaves that one without any, so two nodes never
    // claim the same stencil.
    if (stencil->m_StencilOf)
        stencil->m_StencilOf->m_Stencil = nullptr;
    stencil->m_StencilOf = this;
}

void ClippingNode::visit(DrawList& list, const AffineTransform& parentTransform)
{
    if (!m_Visible)
        return;
    if (!m_Stencil || !m_Stencil->isVisible())
        return Node::visit(list, parentTransform);
    AffineTransform transform = parentTransform * getNodeToParentTransform();
    const Size& size = m_Stencil->getContentSize();
    // The stencil's own transform applies first, then this node's, then the parent's.
    list.pushClip((transform * m_Stencil->getNodeToParentTransform()).apply(Rect(0, 0, size.width, size.height)));
    Node::visit(list, parentTransform);
    list.popClip();
}
}
