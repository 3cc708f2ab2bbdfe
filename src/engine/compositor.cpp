#include "engine/compositor.h"

#include <algorithm>
#include <cstring>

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

// std::ceil as an int, without the library call, for the values SpanOf
// meets: within the canvas, give or take half a pixel.
inline int Ceiling(float value)
{
    int whole = static_cast<int>(value);
    return static_cast<float>(whole) < value ? whole + 1 : whole;
}

bool SpanOf(const DrawCommand& command, int width, int height, s_Span& span)
{
    Rect area = command.transform.apply(command.quad);
    if (command.clipped)
        area = area.intersection(command.clip);
    area = area.intersection(Rect(0, 0, static_cast<float>(width), static_cast<float>(height)));
    if (area.size.width <= 0 || area.size.height <= 0)
        return false;
    // Pixels whose centres lie inside the area.
    span.minX = Ceiling(area.getMinX() - 0.5f);
    span.maxX = Ceiling(area.getMaxX() - 0.5f) - 1;
    span.minY = Ceiling(area.getMinY() - 0.5f);
    span.maxY = Ceiling(area.getMaxY() - 0.5f) - 1;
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

// What a command paints with: its texture's pixels, or one solid colour.
struct s_Source
{
    const Texture2D* texture;
    int solidR, solidG, solidB, solidA;
    int rectW, rectH;
    float scaleU, scaleV;
    // Modulating by opaque white changes nothing: most pictures skip it.
    bool untinted;
};

s_Source SourceOf(const DrawCommand& c)
{
    s_Source s;
    s.texture = c.texture && c.texture->hasPixels() ? c.texture : nullptr;
    s.solidR = s.solidG = s.solidB = s.solidA = 0;
    if (!s.texture)
    {
        Color4B solid = c.texture ? c.fillColor : c.color;
        s.solidR = c.texture ? Modulate(solid.r, c.color.r) : solid.r;
        s.solidG = c.texture ? Modulate(solid.g, c.color.g) : solid.g;
        s.solidB = c.texture ? Modulate(solid.b, c.color.b) : solid.b;
        s.solidA = c.texture ? Modulate(solid.a, c.color.a) : solid.a;
    }
    s.rectW = std::max(1, static_cast<int>(c.textureRect.size.width));
    s.rectH = std::max(1, static_cast<int>(c.textureRect.size.height));
    s.scaleU = c.quad.size.width > 0 ? s.rectW / c.quad.size.width : 0.0f;
    s.scaleV = c.quad.size.height > 0 ? s.rectH / c.quad.size.height : 0.0f;
    s.untinted = c.color.r == 255 && c.color.g == 255 && c.color.b == 255 && c.color.a == 255;
    return s;
}

// The frame's column and row of a point of the quad (from its left and bottom).
inline int FrameColumn(const DrawCommand& c, const s_Source& s, float qu)
{
    int x = std::min(s.rectW - 1, static_cast<int>(qu * s.scaleU));
    return c.flipX ? s.rectW - 1 - x : x;
}

inline int FrameRow(const DrawCommand& c, const s_Source& s, float qv)
{
    int y = std::min(s.rectH - 1, s.rectH - 1 - static_cast<int>(qv * s.scaleV));
    if (c.flipY)
        y = s.rectH - 1 - y;
    return std::max(0, y);
}

inline void PaintTexel(unsigned char* dst, const DrawCommand& c, const s_Source& s, const unsigned char* t)
{
    if (s.untinted)
    {
        Blend(dst, t[0], t[1], t[2], t[3]);
        return;
    }
    Blend(dst, Modulate(t[0], c.color.r), Modulate(t[1], c.color.g), Modulate(t[2], c.color.b),
          Modulate(t[3], c.color.a));
}

unsigned char* CanvasRow(Image& canvas, int py)
{
    return canvas.getData() + static_cast<size_t>(canvas.getHeight() - 1 - py) * canvas.getWidth() * 4;
}

// Any transform: each pixel's centre is taken back into the quad.
void PaintTransformed(Image& canvas, const DrawCommand& c, const s_Span& span, const AffineTransform& inverse)
{
    s_Source s = SourceOf(c);
    for (int py = span.minY; py <= span.maxY; ++py)
    {
        unsigned char* row = CanvasRow(canvas, py);
        Vec2 start = inverse.apply(Vec2(span.minX + 0.5f, py + 0.5f));
        float u = start.x, v = start.y;
        for (int px = span.minX; px <= span.maxX; ++px, u += inverse.a, v += inverse.b)
        {
            float qu = u - c.quad.origin.x;
            float qv = v - c.quad.origin.y;
            if (qu < 0 || qv < 0 || qu >= c.quad.size.width || qv >= c.quad.size.height)
                continue;
            unsigned char* dst = row + px * 4;
            if (!s.texture)
            {
                Blend(dst, s.solidR, s.solidG, s.solidB, s.solidA);
                continue;
            }
            const unsigned char* t = Texel(c, *s.texture, FrameColumn(c, s, qu), FrameRow(c, s, qv));
            if (t)
                PaintTexel(dst, c, s, t);
        }
    }
}

// Where an axis-aligned command samples: per picture column, the byte offset
// of its texel within a texture row (or of its texture row, for a rotated
// frame); per picture row the other half. -1: nothing drawn there.
const int k_OnStack = 64;

class c_Offsets
{
public:
    explicit c_Offsets(int count)
    {
        if (count > k_OnStack)
        {
            m_Heap.assign(static_cast<size_t>(count), -1);
            m_Data = m_Heap.data();
        }
    }
    c_Offsets(const c_Offsets&) = delete;
    c_Offsets& operator=(const c_Offsets&) = delete;
    long* data() { return m_Data; }

private:
    long m_Stack[k_OnStack];
    std::vector<long> m_Heap;
    long* m_Data = m_Stack;
};

// The byte offset of a texel's column (x) or row (y) part, or -1 off the texture.
inline long TexelPart(int texel, int limit, long stride)
{
    return texel < 0 || texel >= limit ? -1 : texel * stride;
}

// One picture row of an untinted texture: opaque texels are copied, clear
// ones skipped, the rest blended.
inline void PaintUntintedRow(unsigned char* dst, const unsigned char* source, const long* columns, int count)
{
    for (int i = 0; i < count; ++i, dst += 4)
    {
        if (columns[i] < 0)
            continue;
        const unsigned char* t = source + columns[i];
        if (t[3] == 255)
            memcpy(dst, t, 4);
        else if (t[3] != 0)
            Blend(dst, t[0], t[1], t[2], t[3]);
    }
}

// No rotation or skew: a pixel's texel column depends on its column alone and
// its texel row on its row alone, so both are worked out once per command,
// with the very arithmetic of the general walk (the walk's u does not change
// from row to row, nor its v along a row), and every pixel is a look-up.
void PaintAligned(Image& canvas, const DrawCommand& c, const s_Span& span, const AffineTransform& inverse)
{
    s_Source s = SourceOf(c);
    int width = span.maxX - span.minX + 1;
    int height = span.maxY - span.minY + 1;
    c_Offsets columnOffsets(width);
    c_Offsets rowOffsets(height);
    long* columns = columnOffsets.data();
    long* rows = rowOffsets.data();
    int texW = s.texture ? s.texture->getPixelsWide() : 0;
    int texH = s.texture ? s.texture->getPixelsHigh() : 0;
    int frameH = static_cast<int>(c.textureRect.size.height);
    int originX = static_cast<int>(c.textureRect.origin.x);
    int originY = static_cast<int>(c.textureRect.origin.y);
    long rowStride = static_cast<long>(texW) * 4;
    float u = inverse.apply(Vec2(span.minX + 0.5f, span.minY + 0.5f)).x;
    for (int i = 0; i < width; ++i, u += inverse.a)
    {
        float qu = u - c.quad.origin.x;
        columns[i] = -1;
        if (qu < 0 || qu >= c.quad.size.width)
            continue;
        int x = s.texture ? FrameColumn(c, s, qu) : 0;
        if (!s.texture)
            columns[i] = 0;
        else
            columns[i] = c.rotated ? TexelPart(originY + x, texH, rowStride) : TexelPart(originX + x, texW, 4);
    }
    for (int j = 0; j < height; ++j)
    {
        float qv = inverse.apply(Vec2(span.minX + 0.5f, span.minY + j + 0.5f)).y - c.quad.origin.y;
        rows[j] = -1;
        if (qv < 0 || qv >= c.quad.size.height)
            continue;
        int y = s.texture ? FrameRow(c, s, qv) : 0;
        if (!s.texture)
            rows[j] = 0;
        else
            rows[j] = c.rotated ? TexelPart(originX + (frameH - 1 - y), texW, 4) : TexelPart(originY + y, texH, rowStride);
    }
    const unsigned char* pixels = s.texture ? s.texture->getPixels() : nullptr;
    for (int j = 0; j < height; ++j)
    {
        if (rows[j] < 0)
            continue;
        unsigned char* dst = CanvasRow(canvas, span.minY + j) + span.minX * 4;
        if (pixels && s.untinted)
        {
            PaintUntintedRow(dst, pixels + rows[j], columns, width);
            continue;
        }
        for (int i = 0; i < width; ++i, dst += 4)
        {
            if (columns[i] < 0)
                continue;
            if (!pixels)
                Blend(dst, s.solidR, s.solidG, s.solidB, s.solidA);
            else
                PaintTexel(dst, c, s, pixels + rows[j] + columns[i]);
        }
    }
}

void Paint(Image& canvas, const DrawCommand& c)
{
    s_Span span;
    if (!SpanOf(c, canvas.getWidth(), canvas.getHeight(), span))
        return;
    AffineTransform inverse = c.transform.inverse();
    if (inverse.b == 0.0f && inverse.c == 0.0f)
        PaintAligned(canvas, c, span, inverse);
    else
        PaintTransformed(canvas, c, span, inverse);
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
