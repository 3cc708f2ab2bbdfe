#include "engine/compositor.h"

#include <algorithm>
#include <cmath>

#include "engine/image.h"
#include "engine/texture2d.h"

namespace eng
{
namespace
{
// Source-over for straight (not premultiplied) alpha.
inline void Blend(unsigned char* dst, int r, int g, int b, int a)
{
    if (a <= 0)
        return;
    if (a >= 255)
    {
        dst[0] = static_cast<unsigned char>(r);
        dst[1] = static_cast<unsigned char>(g);
        dst[2] = static_cast<unsigned char>(b);
        dst[3] = 255;
        return;
    }
    int below = dst[3] * (255 - a); // weight of what is there, times 255
    int total = a * 255 + below;
    dst[0] = static_cast<unsigned char>((r * a * 255 + dst[0] * below + total / 2) / total);
    dst[1] = static_cast<unsigned char>((g * a * 255 + dst[1] * below + total / 2) / total);
    dst[2] = static_cast<unsigned char>((b * a * 255 + dst[2] * below + total / 2) / total);
    dst[3] = static_cast<unsigned char>((total + 127) / 255);
}

inline int Modulate(int value, int by) { return (value * by + 127) / 255; }

struct s_Span
{
    int minX, maxX, minY, maxY; // target pixels, y up, inclusive
};

bool SpanOf(const DrawCommand& command, int width, int height, s_Span& span)
{
    Rect area = command.transform.apply(command.quad);
    if (command.clipped)
        area = area.intersection(command.clip);
    area = area.intersection(Rect(0, 0, static_cast<float>(width), static_cast<float>(height)));
    if (area.size.width <= 0 || area.size.height <= 0)
        return false;
    // Pixels whose centres lie inside the area.
    span.minX = static_cast<int>(std::ceil(area.getMinX() - 0.5f));
    span.maxX = static_cast<int>(std::ceil(area.getMaxX() - 0.5f)) - 1;
    span.minY = static_cast<int>(std::ceil(area.getMinY() - 0.5f));
    span.maxY = static_cast<int>(std::ceil(area.getMaxY() - 0.5f)) - 1;
    span.minX = std::max(span.minX, 0);
    span.minY = std::max(span.minY, 0);
    span.maxX = std::min(span.maxX, width - 1);
    span.maxY = std::min(span.maxY, height - 1);
    return span.minX <= span.maxX && span.minY <= span.maxY;
}

// The texel of a picture pixel (x from the left, y from the top of the frame).
inline const unsigned char* Texel(const DrawCommand& c, const Texture2D& texture, int x, int y)
{
    int h = static_cast<int>(c.textureRect.size.height);
    int tx, ty;
    if (c.rotated)
    {
        tx = static_cast<int>(c.textureRect.origin.x) + (h - 1 - y);
        ty = static_cast<int>(c.textureRect.origin.y) + x;
    }
    else
    {
        tx = static_cast<int>(c.textureRect.origin.x) + x;
        ty = static_cast<int>(c.textureRect.origin.y) + y;
    }
    if (tx < 0 || ty < 0 || tx >= texture.getPixelsWide() || ty >= texture.getPixelsHigh())
        return nullptr;
    return texture.getPixels() + (static_cast<size_t>(ty) * texture.getPixelsWide() + tx) * 4;
}

void Paint(Image& canvas, const DrawCommand& c)
{
    s_Span span;
    if (!SpanOf(c, canvas.getWidth(), canvas.getHeight(), span))
        return;
    AffineTransform inverse = c.transform.inverse();
    const Texture2D* texture = c.texture && c.texture->hasPixels() ? c.texture : nullptr;
    Color4B solid = c.texture ? c.fillColor : c.color;
    int solidR = c.texture ? Modulate(solid.r, c.color.r) : solid.r;
    int solidG = c.texture ? Modulate(solid.g, c.color.g) : solid.g;
    int solidB = c.texture ? Modulate(solid.b, c.color.b) : solid.b;
    int solidA = c.texture ? Modulate(solid.a, c.color.a) : solid.a;
    int rectW = std::max(1, static_cast<int>(c.textureRect.size.width));
    int rectH = std::max(1, static_cast<int>(c.textureRect.size.height));
    float scaleU = c.quad.size.width > 0 ? rectW / c.quad.size.width : 0.0f;
    float scaleV = c.quad.size.height > 0 ? rectH / c.quad.size.height : 0.0f;
    // Modulating by opaque white changes nothing: most pictures skip it.
    bool untinted = c.color.r == 255 && c.color.g == 255 && c.color.b == 255 && c.color.a == 255;
    for (int py = span.minY; py <= span.maxY; ++py)
    {
        unsigned char* row = canvas.getData() + static_cast<size_t>(canvas.getHeight() - 1 - py) * canvas.getWidth() * 4;
        Vec2 start = inverse.apply(Vec2(span.minX + 0.5f, py + 0.5f));
        float u = start.x, v = start.y;
        for (int px = span.minX; px <= span.maxX; ++px, u += inverse.a, v += inverse.b)
        {
            float qu = u - c.quad.origin.x;
            float qv = v - c.quad.origin.y;
            if (qu < 0 || qv < 0 || qu >= c.quad.size.width || qv >= c.quad.size.height)
                continue;
            unsigned char* dst = row + px * 4;
            if (!texture)
            {
                Blend(dst, solidR, solidG, solidB, solidA);
                continue;
            }
            int x = std::min(rectW - 1, static_cast<int>(qu * scaleU));
            int y = std::min(rectH - 1, rectH - 1 - static_cast<int>(qv * scaleV));
            if (c.flipX)
                x = rectW - 1 - x;
            if (c.flipY)
                y = rectH - 1 - y;
            const unsigned char* t = Texel(c, *texture, x, std::max(0, y));
            if (!t)
                continue;
            if (untinted)
            {
                Blend(dst, t[0], t[1], t[2], t[3]);
                continue;
            }
            Blend(dst, Modulate(t[0], c.color.r), Modulate(t[1], c.color.g), Modulate(t[2], c.color.b),
                  Modulate(t[3], c.color.a));
        }
    }
}
}

void Composite(Image& canvas, const std::vector<DrawCommand>& commands)
{
    if (canvas.getDataLen() == 0)
        return;
    for (const DrawCommand& command : commands)
        Paint(canvas, command);
}
}
