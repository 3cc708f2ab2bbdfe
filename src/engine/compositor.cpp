#include "engine/compositor.h"

#include <algorithm>
#include <cstring>
#include <thread>

#include "engine/blend.h"
#include "engine/image.h"
#include "engine/parallel.h"
#include "engine/prefetch.h"
#include "engine/texture2d.h"

namespace eng
{
namespace
{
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

// Rect::intersection with the canvas, inline: this runs for every command.
inline Rect WithinCanvas(const Rect& area, float width, float height)
{
    float left = std::max(area.getMinX(), 0.0f);
    float right = std::min(area.getMaxX(), width);
    float bottom = std::max(area.getMinY(), 0.0f);
    float top = std::min(area.getMaxY(), height);
    if (right <= left || top <= bottom)
        return Rect(left, bottom, 0.0f, 0.0f);
    return Rect(left, bottom, right - left, top - bottom);
}

// The rows one painter works on (all of them, or its band of them).
struct s_Rows
{
    int first, last;
};

bool SpanOf(const DrawCommand& command, int width, int height, const s_Rows& band, s_Span& span)
{
    Rect area = command.transform.apply(command.quad);
    if (command.clipped)
        area = area.intersection(command.clip);
    area = WithinCanvas(area, static_cast<float>(width), static_cast<float>(height));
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
    span.minY = std::max(span.minY, band.first);
    span.maxY = std::min(span.maxY, band.last);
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
    unsigned char tint[4];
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
    s.tint[0] = c.color.r;
    s.tint[1] = c.color.g;
    s.tint[2] = c.color.b;
    s.tint[3] = c.color.a;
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

inline void PaintTexel(unsigned char* dst, const s_Source& s, const unsigned char* t)
{
    if (s.untinted)
        BlendPixel(dst, t[0], t[1], t[2], t[3]);
    else
        BlendTintedTexel(dst, t, s.tint);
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
                BlendPixel(dst, s.solidR, s.solidG, s.solidB, s.solidA);
                continue;
            }
            const unsigned char* t = Texel(c, *s.texture, FrameColumn(c, s, qu), FrameRow(c, s, qv));
            if (t)
                PaintTexel(dst, s, t);
        }
    }
}

// Where an axis-aligned command samples: per picture column, the byte offset
// of its texel within a texture row (or of its texture row, for a rotated
// frame); per picture row the other half. -1: nothing drawn there. Every
// entry is written before it is read, so the room is left as it comes.
const int k_OnStack = 64;

class c_Offsets
{
public:
    explicit c_Offsets(int count) : m_Data(count > k_OnStack ? new long[static_cast<size_t>(count)] : m_Stack) {}
    ~c_Offsets()
    {
        if (m_Data != m_Stack)
            delete[] m_Data;
    }
    c_Offsets(const c_Offsets&) = delete;
    c_Offsets& operator=(const c_Offsets&) = delete;
    long* data() { return m_Data; }

private:
    long m_Stack[k_OnStack];
    long* m_Data;
};

// The byte offset of a texel's column (x) or row (y) part, or -1 off the texture.
inline long TexelPart(int texel, int limit, long stride)
{
    return texel < 0 || texel >= limit ? -1 : texel * stride;
}

// How an axis-aligned command's texels are found.
struct s_Lookup
{
    int texW, texH, frameH, originX, originY;
    long rowStride;
};

s_Lookup LookupOf(const DrawCommand& c, const s_Source& s)
{
    s_Lookup l;
    l.texW = s.texture ? s.texture->getPixelsWide() : 0;
    l.texH = s.texture ? s.texture->getPixelsHigh() : 0;
    l.frameH = static_cast<int>(c.textureRect.size.height);
    l.originX = static_cast<int>(c.textureRect.origin.x);
    l.originY = static_cast<int>(c.textureRect.origin.y);
    l.rowStride = static_cast<long>(l.texW) * 4;
    return l;
}

// The column offsets; true when every column is drawn. The walk's u steps as
// the general walk's does along a row.
bool FillColumns(const DrawCommand& c, const s_Source& s, const s_Lookup& l, const s_Span& span,
                 const AffineTransform& inverse, long* columns, int width)
{
    bool all = true;
    float u = inverse.apply(Vec2(span.minX + 0.5f, span.minY + 0.5f)).x;
    const float step = inverse.a, left = c.quad.origin.x, across = c.quad.size.width;
    if (s.texture && !c.rotated)
    {
        // FrameColumn and TexelPart, with what they read held in locals.
        const int last = s.rectW - 1, originX = l.originX, texW = l.texW;
        const float scale = s.scaleU;
        const bool flip = c.flipX;
        for (int i = 0; i < width; ++i, u += step)
        {
            float qu = u - left;
            long offset = -1;
            if (qu >= 0 && qu < across)
            {
                int x = std::min(last, static_cast<int>(qu * scale));
                int texel = originX + (flip ? last - x : x);
                // texW is positive: one unsigned test covers both edges.
                offset = static_cast<unsigned>(texel) >= static_cast<unsigned>(texW) ? -1 : texel * 4L;
            }
            columns[i] = offset;
            all = all && offset >= 0;
        }
        return all;
    }
    for (int i = 0; i < width; ++i, u += step)
    {
        float qu = u - left;
        long offset = -1;
        if (qu >= 0 && qu < across)
        {
            if (!s.texture)
                offset = 0;
            else
                offset = TexelPart(l.originY + FrameColumn(c, s, qu), l.texH, l.rowStride);
        }
        columns[i] = offset;
        all = all && offset >= 0;
    }
    return all;
}

void FillRows(const DrawCommand& c, const s_Source& s, const s_Lookup& l, const s_Span& span,
              const AffineTransform& inverse, long* rows, int height)
{
    const float x = span.minX + 0.5f, bottom = c.quad.origin.y, up = c.quad.size.height;
    if (s.texture && !c.rotated)
    {
        // FrameRow and TexelPart, with what they read held in locals.
        const int last = s.rectH - 1, originY = l.originY, texH = l.texH;
        const long stride = l.rowStride;
        const float scale = s.scaleV;
        const bool flip = c.flipY;
        for (int j = 0; j < height; ++j)
        {
            float qv = inverse.apply(Vec2(x, span.minY + j + 0.5f)).y - bottom;
            long offset = -1;
            if (qv >= 0 && qv < up)
            {
                int y = std::min(last, last - static_cast<int>(qv * scale));
                int texel = originY + std::max(0, flip ? last - y : y);
                // texH is positive: one unsigned test covers both edges.
                offset = static_cast<unsigned>(texel) >= static_cast<unsigned>(texH) ? -1 : texel * stride;
            }
            rows[j] = offset;
        }
        return;
    }
    for (int j = 0; j < height; ++j)
    {
        float qv = inverse.apply(Vec2(x, span.minY + j + 0.5f)).y - bottom;
        long offset = -1;
        if (qv >= 0 && qv < up)
        {
            if (!s.texture)
                offset = 0;
            else
            {
                int y = FrameRow(c, s, qv);
                offset = c.rotated ? TexelPart(l.originX + (l.frameH - 1 - y), l.texW, 4)
                                   : TexelPart(l.originY + y, l.texH, l.rowStride);
            }
        }
        rows[j] = offset;
    }
}

// Where an axis-aligned command's rows go in the canvas: picture rows go up,
// canvas rows down. Unsigned: the step past the last row wraps without harm,
// as it is never used.
struct s_Target
{
    unsigned char* data;
    size_t first; // byte offset of the span's bottom-left pixel
    size_t stride;
};

s_Target TargetOf(Image& canvas, const s_Span& span)
{
    s_Target t;
    t.data = canvas.getData();
    t.stride = static_cast<size_t>(canvas.getWidth()) * 4;
    t.first = static_cast<size_t>(canvas.getHeight() - 1 - span.minY) * t.stride + static_cast<size_t>(span.minX) * 4;
    return t;
}

// The picture's rows lie far apart: the ones a span paints next are asked
// for ahead, as blending reads what it paints over.
const int k_RowsAhead = 4;

inline void PrefetchForWriting(const unsigned char* first, size_t bytes)
{
    for (size_t offset = 0; offset < bytes; offset += 64)
        __builtin_prefetch(first + offset, 1);
    __builtin_prefetch(first + bytes - 1, 1);
}

// Calls paint(pixel row, texel row offset) for every row of the span that
// lies on the frame.
template <typename t_Paint>
void ForEachRowOnFrame(const s_Target& target, const long* rows, int width, int height, t_Paint paint)
{
    size_t at = target.first;
    size_t bytes = static_cast<size_t>(width) * 4;
    for (int j = 0; j < height; ++j, at -= target.stride)
    {
        if (j + k_RowsAhead < height)
            PrefetchForWriting(target.data + at - k_RowsAhead * target.stride, bytes);
        if (rows[j] >= 0)
            paint(target.data + at, rows[j]);
    }
}

// Whether the columns read texels side by side, step apart (4: a sprite
// drawn at its own size, -4: the same flipped).
bool SideBySide(const long* columns, int width, long step)
{
    for (int i = 1; i < width; ++i)
        if (columns[i] != columns[0] + step * i)
            return false;
    return true;
}

// Every column drawn, its texels taken from wherever they lie: four(pixel,
// four texels) for each four pixels of a row, one(pixel, texel) for the rest.
template <typename t_Four, typename t_One>
void PaintGatheredRows(const s_Target& target, const unsigned char* pixels, const long* columns, const long* rows,
                       int width, int height, t_Four four, t_One one)
{
    ForEachRowOnFrame(target, rows, width, height, [&](unsigned char* dst, long row) {
        const unsigned char* source = pixels + row;
        int i = 0;
        for (; i + 4 <= width; i += 4, dst += 16)
            four(dst, source + columns[i], source + columns[i + 1], source + columns[i + 2], source + columns[i + 3]);
        for (; i < width; ++i, dst += 4)
            one(dst, source + columns[i]);
    });
}

// An untinted texture where every column is drawn (most tiles).
void PaintUntintedRows(const s_Target& target, const unsigned char* pixels, const long* columns, const long* rows,
                       int width, int height)
{
    if (SideBySide(columns, width, 4))
    {
        const unsigned char* first = pixels + columns[0];
        ForEachRowOnFrame(target, rows, width, height,
                          [&](unsigned char* dst, long row) { BlendTexelRow(dst, first + row, width); });
        return;
    }
    if (SideBySide(columns, width, -4))
    {
        const unsigned char* last = pixels + columns[width - 1];
        ForEachRowOnFrame(target, rows, width, height,
                          [&](unsigned char* dst, long row) { BlendTexelRowReversed(dst, last + row, width); });
        return;
    }
    PaintGatheredRows(
        target, pixels, columns, rows, width, height,
        [](unsigned char* dst, const unsigned char* t0, const unsigned char* t1, const unsigned char* t2,
           const unsigned char* t3) { BlendFourTexels(dst, t0, t1, t2, t3); },
        [](unsigned char* dst, const unsigned char* t) { BlendTexel(dst, t); });
}

// A tinted texture where every column is drawn (a fade, a coloured sprite).
void PaintTintedRows(const s_Target& target, const s_Source& s, const long* columns, const long* rows, int width,
                     int height)
{
    const unsigned char* tint = s.tint;
    PaintGatheredRows(
        target, s.texture->getPixels(), columns, rows, width, height,
        [tint](unsigned char* dst, const unsigned char* t0, const unsigned char* t1, const unsigned char* t2,
               const unsigned char* t3) { BlendFourTintedTexels(dst, t0, t1, t2, t3, tint); },
        [tint](unsigned char* dst, const unsigned char* t) { BlendTintedTexel(dst, t, tint); });
}

// Calls paint(pixel, texel offset) for every pixel of the span whose column
// and row lie on the frame.
template <typename t_Paint>
void ForEachOnFrame(const s_Target& target, const long* columns, const long* rows, int width, int height,
                    t_Paint paint)
{
    ForEachRowOnFrame(target, rows, width, height, [&](unsigned char* dst, long row) {
        for (int i = 0; i < width; ++i, dst += 4)
            if (columns[i] >= 0)
                paint(dst, row + columns[i]);
    });
}

// One colour, as a texel of its own, four pixels at a time where every
// column is drawn.
void PaintSolidRows(const s_Target& target, const s_Source& s, const long* columns, const long* rows, int width,
                    int height, bool allColumns)
{
    if (s.solidA <= 0)
        return;
    const unsigned char texel[4] = {static_cast<unsigned char>(s.solidR), static_cast<unsigned char>(s.solidG),
                                    static_cast<unsigned char>(s.solidB),
                                    static_cast<unsigned char>(std::min(s.solidA, 255))};
    if (!allColumns)
    {
        ForEachOnFrame(target, columns, rows, width, height, [&](unsigned char* dst, long) { BlendTexel(dst, texel); });
        return;
    }
    unsigned char four[16];
    for (int i = 0; i < 16; i += 4)
        memcpy(four + i, texel, 4);
    ForEachRowOnFrame(target, rows, width, height, [&](unsigned char* dst, long) {
        int i = 0;
        for (; i + 4 <= width; i += 4, dst += 16)
            BlendFourTexels(dst, four);
        for (; i < width; ++i, dst += 4)
            BlendTexel(dst, texel);
    });
}

// A texture some of whose columns are off its frame. Kept out of line, so
// that its set-up does not weigh on the common case.
[[gnu::noinline]] void PaintOtherRows(const s_Target& target, const s_Source& s, const long* columns,
                                      const long* rows, int width, int height)
{
    const unsigned char* pixels = s.texture->getPixels();
    ForEachOnFrame(target, columns, rows, width, height, [&](unsigned char* dst, long texel) {
        if (s.untinted)
            BlendTexel(dst, pixels + texel);
        else
            BlendTintedTexel(dst, pixels + texel, s.tint);
    });
}

// No rotation or skew: a pixel's texel column depends on its column alone and
// its texel row on its row alone, so both are worked out once per command,
// with the very arithmetic of the general walk (the walk's u does not change
// from row to row, nor its v along a row), and every pixel is a look-up.
void PaintAligned(Image& canvas, const DrawCommand& c, const s_Span& span, const AffineTransform& inverse)
{
    s_Source s = SourceOf(c);
    s_Lookup l = LookupOf(c, s);
    int width = span.maxX - span.minX + 1;
    int height = span.maxY - span.minY + 1;
    c_Offsets columnOffsets(width);
    c_Offsets rowOffsets(height);
    long* columns = columnOffsets.data();
    long* rows = rowOffsets.data();
    bool allColumns = FillColumns(c, s, l, span, inverse, columns, width);
    FillRows(c, s, l, span, inverse, rows, height);
    s_Target target = TargetOf(canvas, span);
    if (!s.texture)
        PaintSolidRows(target, s, columns, rows, width, height, allColumns);
    else if (!allColumns)
        PaintOtherRows(target, s, columns, rows, width, height);
    else if (s.untinted)
        PaintUntintedRows(target, s.texture->getPixels(), columns, rows, width, height);
    else
        PaintTintedRows(target, s, columns, rows, width, height);
}

// The command over the pixels of its span (all within the canvas).
void PaintSpan(Image& canvas, const DrawCommand& c, const s_Span& span)
{
    AffineTransform inverse = c.transform.inverse();
    if (inverse.b == 0.0f && inverse.c == 0.0f)
        PaintAligned(canvas, c, span, inverse);
    else
        PaintTransformed(canvas, c, span, inverse);
}

void Paint(Image& canvas, const DrawCommand& c, const s_Rows& band)
{
    s_Span span;
    if (SpanOf(c, canvas.getWidth(), canvas.getHeight(), band, span))
        PaintSpan(canvas, c, span);
}

// Each command's span over the whole canvas, worked out once for every band,
// in the list's own order (read straight through): a band then passes over
// the commands that miss it at the cost of a look at two numbers, and paints
// the others from their span cut to its rows. minY > maxY: none.
void FindSpans(const Image& canvas, const std::vector<DrawCommand>& commands, size_t begin, size_t end,
               std::vector<s_Span>& spans)
{
    int width = canvas.getWidth();
    int height = canvas.getHeight();
    s_Rows all = {0, height - 1};
    for (size_t i = begin; i < end; ++i)
        if (!SpanOf(commands[i], width, height, all, spans[i]))
            spans[i] = {0, -1, 0, -1};
}

// The place in the list of the k-th command painted; past the end for a
// place the order cannot have.
size_t PlaceOf(const std::vector<DrawCommand>& commands, const std::vector<unsigned>* order, size_t k)
{
    if (!order)
        return k;
    unsigned place = (*order)[k];
    return place < commands.size() ? place : commands.size();
}

// The commands in the order given lie anywhere in the list: the next ones
// this band paints are asked for ahead.
const size_t k_PrefetchAhead = 8;

void PaintRows(Image& canvas, const std::vector<DrawCommand>& commands, const std::vector<unsigned>* order,
               const std::vector<s_Span>* spans, s_Rows band)
{
    size_t count = order ? order->size() : commands.size();
    size_t size = commands.size();
    auto covers = [&](size_t place) {
        return place < size && (!spans || ((*spans)[place].minY <= band.last && (*spans)[place].maxY >= band.first));
    };
    size_t ahead = 0;
    size_t asked = 0;
    for (size_t k = 0; k < count; ++k)
    {
        size_t place = PlaceOf(commands, order, k);
        if (!covers(place))
            continue;
        if (ahead < k)
            ahead = k;
        while (asked < k_PrefetchAhead && ahead + 1 < count)
        {
            size_t next = PlaceOf(commands, order, ++ahead);
            if (!covers(next))
                continue;
            PrefetchWhole(&commands[next]);
            ++asked;
        }
        if (asked > 0)
            --asked;
        if (!spans)
        {
            Paint(canvas, commands[place], band);
            continue;
        }
        // The span found once, cut to the band, as SpanOf would cut it.
        s_Span span = (*spans)[place];
        span.minY = std::max(span.minY, band.first);
        span.maxY = std::min(span.maxY, band.last);
        PaintSpan(canvas, commands[place], span);
    }
}

// A long list, or a large picture, is painted in bands of rows at once, as a
// graphics chip would: each pixel still gets every command that covers it,
// in the list's order, and nothing else, so the picture is the same to the
// byte.
const size_t k_BandedCommands = 8192;
// A large picture is banded whatever it draws: one sprite across it is as
// much painting as thousands of small ones.
const size_t k_BandedPixels = 1024 * 1024;
const int k_LeastBandRows = 64;
const unsigned k_MostPainters = 8;
// Each painter takes the next band when done with one: a painter held up on
// a busy machine leaves its bands to the others. Every band passes over
// every command, so a long list is cut in one band a painter.
const unsigned k_BandsAPainter = 4;

// How many painters a list gets (1: the caller alone, unbanded).
unsigned PaintersFor(size_t commands, int width, int height)
{
    size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    bool large = pixels >= k_BandedPixels && commands > 0;
    if (commands < k_BandedCommands && !large)
        return 1;
    unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    unsigned painters = std::min(k_MostPainters, cores);
    return std::max(1u, std::min(painters, static_cast<unsigned>(height / k_LeastBandRows)));
}
}

void Composite(Image& canvas, const std::vector<DrawCommand>& commands, const std::vector<unsigned>* order)
{
    if (canvas.getDataLen() == 0)
        return;
    int height = canvas.getHeight();
    size_t size = commands.size();
    size_t count = order ? order->size() : size;
    unsigned painters = PaintersFor(count, canvas.getWidth(), height);
    if (painters == 1)
    {
        PaintRows(canvas, commands, order, nullptr, {0, height - 1});
        return;
    }
    std::vector<s_Span> spans(size);
    RunInParts(painters,
               [&](unsigned p) { FindSpans(canvas, commands, size * p / painters, size * (p + 1) / painters, spans); });
    unsigned finer = count < k_BandedCommands ? k_BandsAPainter : 1;
    unsigned bands = std::max(painters, std::min(painters * finer, static_cast<unsigned>(height / k_LeastBandRows)));
    RunInParts(bands, painters, [&](unsigned b) {
        s_Rows rows = {static_cast<int>(height * b / bands), static_cast<int>(height * (b + 1) / bands) - 1};
        PaintRows(canvas, commands, order, &spans, rows);
    });
}
}
