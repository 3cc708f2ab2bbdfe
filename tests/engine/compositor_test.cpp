// The painter's pixels, recorded once and checked byte for byte: any change to
// how a sprite is sampled, blended or clipped shows up as a changed digest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "engine/blend.h"
#include "engine/compositor.h"
#include "engine/draw_list.h"
#include "engine/image.h"
#include "engine/texture2d.h"

namespace
{
const int k_CanvasW = 96;
const int k_CanvasH = 64;

// 13 x 9 texels of varying colour and alpha, inside a 20 x 16 texture so that
// frames can be cut out of it (and turned, for a rotated frame). The opaque
// one is opaque but for a few clear and half-clear texels, as tile art is.
eng::Texture2D* MakeTexture(bool opaque = false)
{
    const int w = 20, h = 16;
    std::vector<unsigned char> rgba(w * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            unsigned char* p = &rgba[(y * w + x) * 4];
            p[0] = static_cast<unsigned char>(x * 13);
            p[1] = static_cast<unsigned char>(y * 17);
            p[2] = static_cast<unsigned char>((x * y * 7) & 255);
            p[3] = static_cast<unsigned char>((x + y) % 5 == 0 ? 0 : 90 + (x * 11 + y * 5) % 166);
            if (opaque)
                p[3] = (x + 2 * y) % 13 == 0 ? 0 : ((x * y) % 11 == 3 ? 128 : 255);
        }
    auto* texture = new eng::Texture2D();
    texture->initWithData(rgba.data(), w, h);
    return texture;
}

// The textures the pictures are cut from: art, opaque art, and a sheet
// without pixels; released when the test ends.
struct s_Textures
{
    s_Textures() : m_Texture(MakeTexture()), m_Opaque(MakeTexture(true)), m_Bare(new eng::Texture2D())
    {
        m_Bare->initWithoutPixels(30, 20);
    }
    ~s_Textures()
    {
        m_Texture->release();
        m_Opaque->release();
        m_Bare->release();
    }
    s_Textures(const s_Textures&) = delete;
    s_Textures& operator=(const s_Textures&) = delete;

    eng::Texture2D* m_Texture;
    eng::Texture2D* m_Opaque;
    eng::Texture2D* m_Bare;
};

eng::AffineTransform Place(float x, float y, float sx, float sy)
{
    eng::AffineTransform t;
    t.a = sx;
    t.d = sy;
    t.tx = x;
    t.ty = y;
    return t;
}

eng::DrawCommand Textured(const eng::Texture2D* texture, const eng::AffineTransform& t)
{
    eng::DrawCommand c;
    c.transform = t;
    c.quad = eng::Rect(0, 0, 13, 9);
    c.texture = texture;
    c.textureRect = eng::Rect(2, 3, 13, 9);
    c.color = eng::Color4B(255, 255, 255, 255);
    return c;
}

uint64_t Digest(const eng::Image& image)
{
    uint64_t hash = 1469598103934665603ull;
    for (size_t i = 0; i < image.getDataLen(); ++i)
        hash = (hash ^ image.getData()[i]) * 1099511628211ull;
    return hash;
}

struct s_Case
{
    const char* name;
    uint64_t digest;
};

// Every case paints an opaque backdrop first, so that blending shows.
std::vector<eng::DrawCommand> Commands(const std::string& name, const s_Textures& textures)
{
    const eng::Texture2D* texture = textures.m_Texture;
    const eng::Texture2D* bare = textures.m_Bare;
    const eng::Texture2D* opaque = textures.m_Opaque;
    eng::DrawCommand backdrop;
    backdrop.quad = eng::Rect(0, 0, k_CanvasW, k_CanvasH);
    backdrop.color = eng::Color4B(40, 90, 160, 255);
    std::vector<eng::DrawCommand> list{backdrop};
    eng::DrawCommand c = Textured(texture, Place(7, 5, 1, 1));
    if (name == "plain")
        list.push_back(c);
    else if (name == "scale 0.18")
        list.push_back(Textured(texture, Place(3.3f, 4.6f, 0.18f, 0.18f)));
    else if (name == "scale 2 flipped x")
    {
        c = Textured(texture, Place(10.5f, 8.25f, 2, 2));
        c.flipX = true;
        list.push_back(c);
    }
    else if (name == "scale 1.37 x 0.61 flipped y, tinted")
    {
        c = Textured(texture, Place(5.7f, 20.2f, 1.37f, 0.61f));
        c.flipY = true;
        c.color = eng::Color4B(200, 120, 255, 255);
        list.push_back(c);
    }
    else if (name == "half alpha, both flips")
    {
        c = Textured(texture, Place(30, 12, 3, 3));
        c.flipX = c.flipY = true;
        c.color = eng::Color4B(255, 255, 255, 128);
        list.push_back(c);
    }
    else if (name == "rotated frame")
    {
        // The frame's 13 x 9 texels lie turned in the texture: 9 wide, 13 high.
        c = Textured(texture, Place(12.4f, 9.9f, 1.5f, 1.5f));
        c.rotated = true;
        c.textureRect = eng::Rect(1, 2, 13, 9);
        list.push_back(c);
    }
    else if (name == "rotated frame, flipped, scale 0.5")
    {
        c = Textured(texture, Place(2, 2, 0.5f, 0.5f));
        c.rotated = true;
        c.flipX = true;
        c.textureRect = eng::Rect(1, 2, 13, 9);
        list.push_back(c);
    }
    else if (name == "clipped")
    {
        c = Textured(texture, Place(4, 4, 4, 4));
        c.clipped = true;
        c.clip = eng::Rect(10.5f, 7.2f, 33.3f, 21.9f);
        list.push_back(c);
    }
    else if (name == "negative scale and off the canvas")
    {
        list.push_back(Textured(texture, Place(20, 40, -3, -2)));
        list.push_back(Textured(texture, Place(88, 58, 1.9f, 1.9f)));
        list.push_back(Textured(texture, Place(-10, -6, 1.2f, 1.2f)));
    }
    else if (name == "solid and bare, translucent")
    {
        eng::DrawCommand solid;
        solid.transform = Place(11.5f, 6.5f, 2.3f, 1.7f);
        solid.quad = eng::Rect(0, 0, 20, 10);
        solid.color = eng::Color4B(250, 30, 20, 100);
        list.push_back(solid);
        c = Textured(bare, Place(40, 30, 1.1f, 0.9f));
        c.quad = eng::Rect(0, 0, 30, 20);
        c.textureRect = eng::Rect(0, 0, 30, 20);
        c.fillColor = eng::Color4B(10, 220, 90, 200);
        c.color = eng::Color4B(255, 128, 255, 160);
        list.push_back(c);
    }
    else if (name == "turned 30 degrees")
    {
        eng::AffineTransform t = Place(40, 10, 1, 1);
        float angle = 0.5235988f;
        t.a = 2.5f * std::cos(angle);
        t.b = 2.5f * std::sin(angle);
        t.c = -2.5f * std::sin(angle);
        t.d = 2.5f * std::cos(angle);
        list.push_back(Textured(texture, t));
    }
    else if (name == "many small, overlapping")
    {
        for (int i = 0; i < 40; ++i)
        {
            float scale = 0.18f + 0.045f * i;
            c = Textured(texture, Place(2.0f * i + 0.37f * (i % 3), 1.5f * (i % 11) + 0.21f * i, scale, scale * 1.1f));
            c.flipX = i % 2;
            c.flipY = i % 3 == 0;
            c.rotated = i % 4 == 1;
            c.color = eng::Color4B(255, static_cast<uint8_t>(255 - i * 3), 255, static_cast<uint8_t>(120 + i * 3));
            list.push_back(c);
        }
    }
    else if (name == "frame partly off its texture")
    {
        // Texels beyond the texture's edges are left out, plain or turned.
        c = Textured(texture, Place(3, 3, 2, 2));
        c.textureRect = eng::Rect(12, 10, 13, 9);
        list.push_back(c);
        c = Textured(texture, Place(40, 20, 1.5f, 1.5f));
        c.rotated = true;
        c.textureRect = eng::Rect(-3, 9, 13, 9);
        list.push_back(c);
    }
    else if (name == "eighth scale in a grid, as the minimap")
    {
        for (int i = 0; i < 60; ++i)
        {
            c = Textured(texture, Place(4.0f * (i % 12) + 0.5f, 4.0f * (i / 12) + 0.5f, 0.125f, 0.125f));
            c.quad = eng::Rect(0, 0, 32, 32);
            c.textureRect = eng::Rect(static_cast<float>(i % 5), static_cast<float>(i % 4), 16, 12);
            c.flipX = i % 7 == 0;
            if (i % 9 == 0)
                c.color = eng::Color4B(255, 200, 100, 255);
            list.push_back(c);
        }
    }
    else if (name == "opaque art in spans of four and more, some off the texture")
    {
        // Spans 4 wide (scale 1/8 of 32), 5 or 6 wide (0.18) and 8 wide
        // (1/4); frames whose columns or rows run off the texture; opaque
        // solid colours between them.
        const float scales[] = {0.125f, 0.18f, 0.25f};
        for (int i = 0; i < 48; ++i)
        {
            float scale = scales[i % 3];
            c = Textured(opaque, Place(8.0f * (i % 12) + 0.25f * (i % 4), 10.0f * (i / 12) + 0.5f, scale, scale));
            c.quad = eng::Rect(0, 0, 32, 32);
            c.textureRect = eng::Rect(static_cast<float>(i % 5), static_cast<float>(i % 4), 16, 12);
            if (i % 7 == 3)
                c.textureRect.origin = eng::Vec2(12, 2);
            if (i % 7 == 5)
                c.textureRect.origin = eng::Vec2(1, 9);
            c.flipX = i % 5 == 0;
            c.flipY = i % 6 == 0;
            list.push_back(c);
            if (i % 8 != 0)
                continue;
            eng::DrawCommand solid;
            solid.transform = Place(8.0f * (i % 12) + 4, 10.0f * (i / 12) + 6, 1, 1);
            solid.quad = eng::Rect(0, 0, 3, 2);
            solid.color = eng::Color4B(250, 200, 20, 255);
            list.push_back(solid);
        }
    }
    return list;
}

// The digest of the list painted on a side x side canvas.
uint64_t PaintedDigest(const std::vector<eng::DrawCommand>& list, int side)
{
    eng::Image canvas;
    canvas.initWithSize(side, side);
    eng::Composite(canvas, list);
    return Digest(canvas);
}

// Pictures of every kind, spread over a side x side canvas (some across its
// edges), until there are at least count commands.
std::vector<eng::DrawCommand> LongList(size_t count, int side, const s_Textures& textures)
{
    const char* kinds[] = {"plain", "scale 2 flipped x", "rotated frame", "clipped", "solid and bare, translucent",
                           "turned 30 degrees", "many small, overlapping", "half alpha, both flips"};
    std::vector<eng::DrawCommand> list;
    for (int i = 0; list.size() < count; ++i)
    {
        float dx = static_cast<float>((i * 37) % (side + 40) - 60);
        float dy = static_cast<float>((i * 53) % (side + 40) - 60);
        for (eng::DrawCommand command : Commands(kinds[i % 8], textures))
        {
            command.transform.tx += dx;
            command.transform.ty += dy;
            command.clip.origin.x += dx;
            command.clip.origin.y += dy;
            list.push_back(command);
        }
    }
    return list;
}
}

TEST(CompositorTest, EveryKindOfSpriteKeepsItsRecordedPixels)
{
    const s_Case cases[] = {
        {"plain", 0x5ae387c21b230876ull},
        {"scale 0.18", 0xc8ecf6a5a90660c8ull},
        {"scale 2 flipped x", 0xbea557c3f117829bull},
        {"scale 1.37 x 0.61 flipped y, tinted", 0x7e84482861a34e39ull},
        {"half alpha, both flips", 0x5d904fe3ad7fc43dull},
        {"rotated frame", 0xe2773e3b12bf6e61ull},
        {"rotated frame, flipped, scale 0.5", 0x55cc695d864becddull},
        {"clipped", 0x20803783505eeaa7ull},
        {"negative scale and off the canvas", 0xaca18b32207e7c03ull},
        {"solid and bare, translucent", 0xa9733423640a0af7ull},
        {"turned 30 degrees", 0xf94a80c4d1579408ull},
        {"many small, overlapping", 0x21e037de6088f274ull},
        {"frame partly off its texture", 0xfe36a5f12e715dacull},
        {"eighth scale in a grid, as the minimap", 0xfdea34b922cef348ull},
        {"opaque art in spans of four and more, some off the texture", 0x90bd2db0cd2a82c8ull},
    };
    s_Textures textures;
    for (const s_Case& c : cases)
    {
        eng::Image canvas;
        canvas.initWithSize(k_CanvasW, k_CanvasH);
        eng::Composite(canvas, Commands(c.name, textures));
        char digest[32];
        snprintf(digest, sizeof(digest), "0x%016llxull", static_cast<unsigned long long>(Digest(canvas)));
        EXPECT_EQ(c.digest, Digest(canvas)) << c.name << ": " << digest;
    }
}

// A long list, or a large picture, is painted in bands of rows at once: the
// picture must be the very one painted from the same list in short pieces,
// one command after the other (a piece of one command is painted whole),
// with pictures of every kind laid across the bands' borders.
TEST(CompositorTest, ALongListOrALargePicturePaintsAsItsPiecesDo)
{
    const struct
    {
        size_t commands;
        int side;
        size_t piece;
    } cases[] = {{20000, 300, 500}, {400, 1100, 1}};
    for (const auto& c : cases)
    {
        s_Textures textures;
        std::vector<eng::DrawCommand> list = LongList(c.commands, c.side, textures);
        uint64_t whole = PaintedDigest(list, c.side);
        eng::Image pieces;
        pieces.initWithSize(c.side, c.side);
        for (size_t first = 0; first < list.size(); first += c.piece)
        {
            std::vector<eng::DrawCommand> part(
                list.begin() + static_cast<std::ptrdiff_t>(first),
                list.begin() + static_cast<std::ptrdiff_t>(std::min(first + c.piece, list.size())));
            eng::Composite(pieces, part);
        }
        EXPECT_EQ(Digest(pieces), whole) << c.commands << " commands on " << c.side << " x " << c.side;
    }
}

// Long lists painted from several threads at once (the painting threads are
// then busy with another picture) come out as painted alone.
TEST(CompositorTest, LongListsPaintedAtOnceComeOutAsPaintedAlone)
{
    s_Textures textures;
    const int side = 300;
    std::vector<eng::DrawCommand> list = LongList(20000, side, textures);
    uint64_t alone = PaintedDigest(list, side);
    const int k_Painters = 3;
    std::vector<uint64_t> digests(k_Painters * 4, 0);
    std::vector<std::thread> painters;
    for (int p = 0; p < k_Painters; ++p)
        painters.emplace_back([&, p] {
            for (int round = 0; round < 4; ++round)
                digests[static_cast<size_t>(p * 4 + round)] = PaintedDigest(list, side);
        });
    for (std::thread& painter : painters)
        painter.join();
    for (uint64_t digest : digests)
        EXPECT_EQ(alone, digest);
}

// A draw list paints in its arranged order, stably by global z, without
// moving a command: the picture must be the one painted from the commands
// laid out in that order and stably sorted by depth. Translucent pictures
// overlap, so any command out of its place shows; the list is long enough to
// be painted in bands.
TEST(CompositorTest, AnArrangedListPaintsAsItsCommandsLaidOutAndSortedByDepth)
{
    s_Textures textures;
    const int side = 200;
    const std::vector<eng::DrawCommand> drawn = LongList(12000, side, textures);
    // Runs of 1 … 5 commands, painted from the last run to the first.
    std::vector<eng::DrawList::Run> runs;
    for (size_t first = 0; first < drawn.size(); first += runs.back().count)
        runs.push_back({first, std::min<size_t>(1 + first % 5, drawn.size() - first)});
    std::reverse(runs.begin(), runs.end());
    const struct
    {
        const char* what;
        bool arranged;
        float (*depth)(size_t i);
    } cases[] = {
        {"one depth", true, [](size_t) { return 0.0f; }},
        {"a few above the first", true, [](size_t i) { return i % 17 == 3 ? 1.0f + static_cast<float>(i % 3) : 0.0f; }},
        {"lower ones after higher ones", true, [](size_t i) { return static_cast<float>(i % 7 == 0) - static_cast<float>(i % 11 == 5); }},
        {"out of depth order, not arranged", false, [](size_t i) { return static_cast<float>((i * 7) % 4); }},
    };
    for (const auto& c : cases)
    {
        eng::DrawList list;
        for (size_t i = 0; i < drawn.size(); ++i)
        {
            eng::DrawCommand command = drawn[i];
            command.globalZ = c.depth(i);
            list.add(command);
        }
        std::vector<eng::DrawCommand> laidOut;
        if (c.arranged)
        {
            ASSERT_TRUE(list.arrange(runs)) << c.what;
            for (const eng::DrawList::Run& run : runs)
                for (size_t i = run.first; i < run.first + run.count; ++i)
                    laidOut.push_back(list.commands()[i]);
        }
        else
            laidOut = list.commands();
        std::stable_sort(laidOut.begin(), laidOut.end(),
                         [](const eng::DrawCommand& x, const eng::DrawCommand& y) { return x.globalZ < y.globalZ; });
        eng::Image expected;
        expected.initWithSize(side, side);
        eng::Composite(expected, laidOut);
        eng::Image painted;
        painted.initWithSize(side, side);
        eng::Composite(painted, list.commands(), list.paintOrder());
        EXPECT_EQ(Digest(expected), Digest(painted)) << c.what;
        for (size_t i = 0; i < list.size(); ++i)
            ASSERT_TRUE(drawn[i].quad == list.commands()[i].quad &&
                        drawn[i].transform.tx == list.commands()[i].transform.tx &&
                        drawn[i].transform.ty == list.commands()[i].transform.ty)
                << c.what << ": no command moves";
    }
}

namespace
{
// Texels and the pixels under them, pair by pair: every alpha over clear,
// translucent and opaque pixels, with channels at their edges, so that groups
// of four mix the kinds the blend tells apart.
struct s_Pairs
{
    std::vector<unsigned char> texels, pixels;
};

s_Pairs BlendPairs()
{
    const unsigned char channels[] = {0, 1, 127, 128, 254, 255};
    const unsigned char below[] = {0, 255, 100, 255, 0};
    s_Pairs pairs;
    int k = 0;
    for (int a = 0; a < 256; ++a)
        for (unsigned char s : channels)
            for (unsigned char d : channels)
            {
                unsigned char texel[4] = {s, static_cast<unsigned char>(255 - s), d, static_cast<unsigned char>(a)};
                unsigned char pixel[4] = {d, s, static_cast<unsigned char>(k * 7), below[k % 5]};
                pairs.texels.insert(pairs.texels.end(), texel, texel + 4);
                pairs.pixels.insert(pairs.pixels.end(), pixel, pixel + 4);
                ++k;
            }
    // Dealt out of order, so that any four side by side are of mixed kinds.
    s_Pairs dealt;
    size_t count = pairs.texels.size() / 4;
    for (size_t i = 0; i < count; ++i)
    {
        size_t from = (i * 7919) % count * 4;
        dealt.texels.insert(dealt.texels.end(), &pairs.texels[from], &pairs.texels[from] + 4);
        dealt.pixels.insert(dealt.pixels.end(), &pairs.pixels[from], &pairs.pixels[from] + 4);
    }
    pairs = dealt;
    // Runs of opaque and of clear texels, which take shortcuts.
    for (int i = 0; i < 64; ++i)
    {
        unsigned char texel[4] = {static_cast<unsigned char>(i * 3), 9, 200, static_cast<unsigned char>(i < 32 ? 255 : 0)};
        unsigned char pixel[4] = {5, 6, 7, below[i % 5]};
        pairs.texels.insert(pairs.texels.end(), texel, texel + 4);
        pairs.pixels.insert(pairs.pixels.end(), pixel, pixel + 4);
    }
    return pairs;
}

// The pixels with each texel blended one by one, the n-th texel over pixel
// `order(n)`.
template <typename t_Order>
std::vector<unsigned char> BlendedOneByOne(const s_Pairs& pairs, int count, t_Order order)
{
    std::vector<unsigned char> out = pairs.pixels;
    for (int i = 0; i < count; ++i)
        eng::BlendTexel(&out[static_cast<size_t>(order(i)) * 4], &pairs.texels[static_cast<size_t>(i) * 4]);
    return out;
}
}

// Four pixels at a time must give the bytes of one at a time, whatever mix
// of clear, translucent and opaque texels and pixels a group holds, and rows
// of any width, read forwards, backwards or texel by texel.
TEST(CompositorTest, BlendingFourAtATimeGivesTheBytesOfOneAtATime)
{
    const s_Pairs pairs = BlendPairs();
    const int all = static_cast<int>(pairs.texels.size() / 4);
    for (int count : {all, all - 1, all - 2, all - 3, 7, 5, 3, 1})
    {
        std::vector<unsigned char> expected = BlendedOneByOne(pairs, count, [](int i) { return i; });
        std::vector<unsigned char> row = pairs.pixels;
        eng::BlendTexelRow(row.data(), pairs.texels.data(), count);
        EXPECT_EQ(expected, row) << "a row of " << count;

        expected = BlendedOneByOne(pairs, count, [count](int i) { return count - 1 - i; });
        row = pairs.pixels;
        eng::BlendTexelRowReversed(row.data(), pairs.texels.data(), count);
        EXPECT_EQ(expected, row) << "a row of " << count << " read backwards";
    }
    // Gathered: each group of four takes its texels from four places, as
    // they are or tinted.
    const unsigned char tints[][4] = {{200, 120, 255, 255}, {255, 255, 255, 128}, {0, 1, 254, 255}, {17, 255, 128, 1}};
    for (int tint = -1; tint < 4; ++tint)
    {
        std::vector<unsigned char> expected = pairs.pixels;
        std::vector<unsigned char> gathered = pairs.pixels;
        const unsigned char* t = pairs.texels.data();
        for (int i = 0; i + 4 <= all; i += 4)
        {
            const unsigned char* from[4] = {t + (i * 5 + 3) % all * 4, t + (i * 11 + 1) % all * 4, t + i * 4,
                                            t + (i + 7) % all * 4};
            unsigned char* dst = &gathered[static_cast<size_t>(i) * 4];
            for (int lane = 0; lane < 4; ++lane)
            {
                unsigned char* one = &expected[static_cast<size_t>(i + lane) * 4];
                if (tint < 0)
                    eng::BlendTexel(one, from[lane]);
                else
                    eng::BlendTintedTexel(one, from[lane], tints[tint]);
            }
            if (tint < 0)
                eng::BlendFourTexels(dst, from[0], from[1], from[2], from[3]);
            else
                eng::BlendFourTintedTexels(dst, from[0], from[1], from[2], from[3], tints[tint]);
        }
        EXPECT_EQ(expected, gathered) << "gathered, tint " << tint;
    }
}

// A sprite at its own size, plain or flipped, over a picture with clear,
// translucent and opaque parts, clipped to spans of every width from one
// pixel on: each pixel must be its texel blended over it, one by one.
TEST(CompositorTest, ASpriteAtItsOwnSizePaintsEachTexelOverItsPixel)
{
    s_Textures textures;
    const eng::Texture2D* texture = textures.m_Texture;
    const int w = 13, h = 9, left = 2, top = 3;
    for (bool flip : {false, true})
        for (int clipWidth = 1; clipWidth <= w; ++clipWidth)
        {
            eng::Image canvas;
            canvas.initWithSize(k_CanvasW, k_CanvasH);
            for (int y = 0; y < k_CanvasH; ++y)
                for (int x = 0; x < k_CanvasW; ++x)
                {
                    const unsigned char alphas[] = {0, 255, 60, 255, 200};
                    canvas.setPixel(x, y, eng::Color4B(static_cast<uint8_t>(x * 5), static_cast<uint8_t>(y * 3), 77,
                                                       alphas[(x / 3 + y) % 5]));
                }
            eng::Image expected;
            expected.initWithRawData(canvas.getData(), k_CanvasW, k_CanvasH);
            // Its bottom-left pixel at (x0, y0), y up; the clip starts one
            // pixel in, so that a span starts at any column.
            const int x0 = 20 + clipWidth, y0 = 30, clipLeft = x0 + 1;
            eng::DrawCommand c = Textured(texture, Place(static_cast<float>(x0), static_cast<float>(y0), 1, 1));
            c.flipX = flip;
            c.clipped = true;
            c.clip = eng::Rect(static_cast<float>(clipLeft), 0, static_cast<float>(clipWidth), k_CanvasH);
            eng::Composite(canvas, {c});
            for (int row = 0; row < h; ++row)
                for (int column = 0; column < w; ++column)
                {
                    int x = x0 + column;
                    if (x < clipLeft || x >= clipLeft + clipWidth)
                        continue;
                    int texelX = left + (flip ? w - 1 - column : column);
                    const unsigned char* texel =
                        texture->getPixels() + (static_cast<size_t>(top + h - 1 - row) * 20 + texelX) * 4;
                    int y = k_CanvasH - 1 - (y0 + row);
                    eng::BlendTexel(expected.getData() + (static_cast<size_t>(y) * k_CanvasW + x) * 4, texel);
                }
            EXPECT_EQ(Digest(expected), Digest(canvas)) << (flip ? "flipped, " : "") << clipWidth << " wide";
        }
}

// A large picture is painted in bands whatever it draws, even one sprite:
// its rows must be those of a picture just too small to be banded.
TEST(CompositorTest, ALargePictureOfAFewCommandsPaintsAsASmallerOne)
{
    s_Textures textures;
    const int side = 1100, lower = 900; // 1100 x 900 is under a million pixels
    eng::DrawCommand across = Textured(textures.m_Texture, Place(-3.5f, -2.25f, 85.3f, 99.7f));
    across.flipY = true;
    eng::DrawCommand tinted = Textured(textures.m_Opaque, Place(100.5f, 40.75f, 61.1f, 93.3f));
    tinted.color = eng::Color4B(255, 128, 200, 170);
    eng::DrawCommand solid;
    solid.transform = Place(300.25f, 10.5f, 1, 1);
    solid.quad = eng::Rect(0, 0, 333, 870);
    solid.color = eng::Color4B(250, 30, 20, 100);
    const std::vector<std::vector<eng::DrawCommand>> lists = {{across}, {across, tinted, solid}};
    for (const std::vector<eng::DrawCommand>& list : lists)
    {
        eng::Image large, small;
        large.initWithSize(side, side);
        small.initWithSize(side, lower);
        eng::Composite(large, list);
        eng::Composite(small, list);
        size_t offset = static_cast<size_t>(side - lower) * side * 4;
        ASSERT_EQ(small.getDataLen(), large.getDataLen() - offset);
        EXPECT_TRUE(std::equal(small.getData(), small.getData() + small.getDataLen(), large.getData() + offset))
            << list.size() << " commands";
    }
}
