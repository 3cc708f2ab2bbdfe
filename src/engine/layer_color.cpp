/*
 * Makes nodes that fill their content box with one colour. The creators split the given colour,
 * its alpha becoming the node's opacity, and draw joins the two again in one command without a
 * texture, so a later change of colour, opacity or size shows at the next draw.
 */
#include "engine/layer_color.h"

#include "engine/director.h"
#include "engine/draw_list.h"

namespace eng
{
LayerColor* LayerColor::create(const Color4B& color)
{
    Size size = Director::getInstance()->getVisibleSize();
    return create(color, size.width, size.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height)
{
    return initAndAutorelease(new LayerColor(), [&](LayerColor* layer) {
        if (!layer->init())
            return false;
        layer->setColor(Color3B(color.r, color.g, color.b));
        layer->setOpacity(color.a);
        layer->setContentSize(Size(width, height));
        return true;
    });
}

void LayerColor::draw(DrawList& list, const AffineTransform& transform)
{
    DrawCommand command;
    command.globalZ = m_GlobalZOrder;
    command.transform = transform;
    command.quad = Rect(0, 0, m_ContentSize.width, m_ContentSize.height);
    command.color = Color4B(m_Color, m_Opacity);
    list.add(command);
}
}
