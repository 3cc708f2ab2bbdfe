// How a label paints itself into a render texture: glyphs of its bitmap font,
// or one box a line for a system font, both from the layout the label keeps.
#include <algorithm>

#include "engine/bitmap_font.h"
#include "engine/draw_list.h"
#include "engine/label.h"
#include "engine/texture2d.h"
#include "engine/utf8.h"

namespace eng
{
namespace
{
// A system-font line shows as a bar over the middle of its height, so that
// lines set close together stay apart.
constexpr float k_BarShare = 0.6f;
}

float Label::lineLeft(size_t line) const
{
    // A content width of 100 and a line of 60 leave 40 free: CENTER starts the line at 20, RIGHT
    // at 40.
    float free = m_ContentSize.width - m_LineWidths[line];
    if (m_HAlignment == TextHAlignment::CENTER)
        return free / 2.0f;
    if (m_HAlignment == TextHAlignment::RIGHT)
        return free;
    return 0.0f;
}

float Label::lineTop(size_t line) const
{
    float lines = static_cast<float>(m_Lines.size());
    float textHeight = std::max(0.0f, lines * getLineHeight() + (lines - 1) * m_LineSpacing);
    float free = m_ContentSize.height - textHeight;
    float top = m_ContentSize.height;
    if (m_VAlignment == TextVAlignment::CENTER)
        top -= free / 2.0f;
    else if (m_VAlignment == TextVAlignment::BOTTOM)
        top -= free;
    return top - static_cast<float>(line) * (getLineHeight() + m_LineSpacing);
}

void Label::drawGlyphs(DrawList& list, const AffineTransform& transform, size_t line) const
{
    Texture2D* texture = m_Font->getTexture();
    float pen = lineLeft(line);
    float top = lineTop(line);
    uint32_t previous = 0;
    for (uint32_t code : DecodeUtf8(m_Lines[line]))
    {
        const BitmapGlyph* glyph = m_Font->glyph(code);
        // A character the font lacks takes no room and leaves previous alone, so kerning pairs its
        // neighbours.
        if (!glyph)
            continue;
        pen += previous ? static_cast<float>(m_Font->kerning(previous, code)) : 0.0f;
        previous = code;
        // A glyph without a picture, or a font without a texture, adds no command, but the pen
        // still moves on below.
        if (glyph->width > 0 && glyph->height > 0 && texture)
        {
            DrawCommand command;
            command.globalZ = m_GlobalZOrder;
            command.transform = transform;
            // yOffset counts down from the line's top while a quad starts at its bottom: top 40,
            // offset 3 and height 10 give a bottom of 27.
            command.quad = Rect(pen + static_cast<float>(glyph->xOffset),
                                top - static_cast<float>(glyph->yOffset + glyph->height),
                                static_cast<float>(glyph->width), static_cast<float>(glyph->height));
            command.texture = texture;
            command.textureRect = Rect(static_cast<float>(glyph->x), static_cast<float>(glyph->y),
                                       static_cast<float>(glyph->width), static_cast<float>(glyph->height));
            command.color = Color4B(m_Color, m_Opacity);
            // An atlas without its picture still shows where the glyphs are.
            command.fillColor = Color4B(255, 255, 255, 255);
            list.add(command);
        }
        pen += static_cast<float>(glyph->xAdvance);
    }
}

void Label::drawLineBox(DrawList& list, const AffineTransform& transform, size_t line) const
{
    float height = getLineHeight();
    float bar = height * k_BarShare;
    DrawCommand command;
    command.globalZ = m_GlobalZOrder;
    command.transform = transform;
    // The bar is centred in the line: a height of 20 gives a bar of 12, from 16 to 4 below the
    // line's top.
    command.quad = Rect(lineLeft(line), lineTop(line) - height + (height - bar) / 2.0f, m_LineWidths[line], bar);
    command.color = Color4B(m_Color, m_Opacity);
    list.add(command);
}

void Label::draw(DrawList& list, const AffineTransform& transform)
{
    if (m_Opacity == 0)
        return;
    for (size_t line = 0; line < m_Lines.size(); ++line)
    {
        // A blank line adds no command but keeps its index, so the lines after it stay at their
        // own height.
        if (m_LineWidths[line] <= 0.0f)
            continue;
        if (m_Font)
            drawGlyphs(list, transform, line);
        else
            drawLineBox(list, transform, line);
    }
}
}
