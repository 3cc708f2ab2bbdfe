#include "engine/draw_list.h"
#include "engine/file_utils.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/render_texture.h"
#include "engine/sprite.h"
#include "engine/sprite_frame.h"
#include "engine/texture2d.h"
#include "engine_fixture.h"
#include "support/harness.h"

namespace
{
// A texture of one colour, with the given alpha.
eng::Texture2D* SolidTexture(int w, int h, eng::Color4B color)
{
    eng::Image image;
    image.initWithSize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, color);
    auto* texture = new eng::Texture2D();
    texture->initWithImage(&image);
    texture->autorelease();
    return texture;
}

void ExpectPixel(const eng::Image& image, int x, int yFromTop, eng::Color4B expected)
{
    eng::Color4B got = image.getPixel(x, yFromTop);
    EXPECT_NEAR(expected.r, got.r, 1) << x << "," << yFromTop;
    EXPECT_NEAR(expected.g, got.g, 1) << x << "," << yFromTop;
    EXPECT_NEAR(expected.b, got.b, 1) << x << "," << yFromTop;
    EXPECT_NEAR(expected.a, got.a, 1) << x << "," << yFromTop;
}
}

using RenderTextureTest = EngineTest;

TEST_F(RenderTextureTest, ThreeOverlappingSpritesGiveTheExpectedPixelsAndAPngThatReadsBack)
{
    eng::RenderTexture* rt = eng::RenderTexture::create(64, 32);
    ASSERT_NE(nullptr, rt);
    // Red, opaque, 32 × 32 at the left; drawn last in visit order but lowest global z.
    eng::Sprite* red = eng::Sprite::createWithTexture(SolidTexture(32, 32, eng::Color4B(255, 0, 0, 255)));
    red->setAnchorPoint(eng::Vec2(0, 0));
    red->setGlobalZOrder(0.0f);
    // Green, half transparent, 16 × 16 scaled to 32 × 32, overlapping red's right half.
    eng::Sprite* green = eng::Sprite::createWithTexture(SolidTexture(16, 16, eng::Color4B(0, 255, 0, 255)));
    green->setAnchorPoint(eng::Vec2(0, 0));
    green->setPosition(16, 0);
    green->setScale(2.0f);
    green->setOpacity(128);
    green->setGlobalZOrder(1.0f);
    // Blue on top: a left-white / right-blue picture mirrored, tinted half.
    eng::Image twoTone;
    twoTone.initWithSize(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            twoTone.setPixel(x, y, x < 4 ? eng::Color4B(255, 255, 255, 255) : eng::Color4B(0, 0, 255, 255));
    auto* twoToneTexture = new eng::Texture2D();
    twoToneTexture->initWithImage(&twoTone);
    eng::Sprite* blue = eng::Sprite::createWithTexture(twoToneTexture);
    twoToneTexture->release();
    blue->setAnchorPoint(eng::Vec2(0, 0));
    blue->setPosition(40, 8);
    blue->setFlippedX(true);
    blue->setColor(eng::Color3B(255, 255, 128));
    blue->setGlobalZOrder(2.0f);

    rt->begin();
    blue->visit();
    green->visit();
    red->visit();
    rt->end();

    eng::Image* image = rt->newImage();
    ExpectPixel(*image, 2, 2, eng::Color4B(255, 0, 0, 255));     // red alone
    ExpectPixel(*image, 20, 2, eng::Color4B(127, 128, 0, 255));  // green at 128 over red
    ExpectPixel(*image, 40, 2, eng::Color4B(0, 255, 0, 128));    // green over nothing
    ExpectPixel(*image, 60, 2, eng::Color4B(0, 0, 0, 0));        // empty
    // Blue spans x 40..47, y 8..15 from the bottom = rows 16..23 from the top; mirrored: blue left.
    ExpectPixel(*image, 41, 20, eng::Color4B(0, 0, 128, 255));
    ExpectPixel(*image, 46, 20, eng::Color4B(255, 255, 128, 255));

    std::string path = test_support::FreshWritableFolder("render") + "picture.png";
    ASSERT_TRUE(image->saveToFile(path));
    eng::Image reread;
    ASSERT_TRUE(reread.initWithImageFile(path));
    ASSERT_EQ(64, reread.getWidth());
    ASSERT_EQ(32, reread.getHeight());
    EXPECT_EQ(0, memcmp(image->getData(), reread.getData(), image->getDataLen()));
    image->release();
}

TEST_F(RenderTextureTest, ChildrenTransformsAndFramesWithoutPixelsAreDrawn)
{
    auto* texture = new eng::Texture2D();
    texture->initWithoutPixels(32, 32);
    eng::SpriteFrame* frame = eng::SpriteFrame::createWithTexture(texture, eng::Rect(0, 0, 4, 4));
    texture->release();
    frame->setName("tile_grass.png");
    eng::Node* holder = eng::Node::create();
    holder->setPosition(100, 100); // the visited node's place counts
    holder->setScale(2.0f);
    eng::Sprite* tile = eng::Sprite::createWithSpriteFrame(frame);
    tile->setAnchorPoint(eng::Vec2(0, 0));
    tile->setPosition(2, 3);
    holder->addChild(tile);
    eng::Sprite* hidden = eng::Sprite::createWithSpriteFrame(frame);
    hidden->setVisible(false);
    holder->addChild(hidden);

    eng::RenderTexture* rt = eng::RenderTexture::create(128, 128);
    rt->beginWithClear(0, 0, 0, 1);
    holder->visit();
    rt->end();
    const eng::Image& picture = rt->getImage();
    // Every picture without pixels shows in the one colour a snapshot is searched for.
    eng::Color4B expected = eng::MissingPictureColor();
    // Covers x 104..111, y 106..113 (up) = rows 14..21 from the top.
    ExpectPixel(picture, 104, 21, expected);
    ExpectPixel(picture, 111, 14, expected);
    ExpectPixel(picture, 103, 18, eng::Color4B(0, 0, 0, 255));
    ExpectPixel(picture, 112, 18, eng::Color4B(0, 0, 0, 255));
    ASSERT_NE(nullptr, rt->getTexture());
    EXPECT_TRUE(rt->getTexture()->hasPixels());
    EXPECT_EQ(eng::Size(128, 128), rt->getSprite()->getContentSize());
}

TEST_F(RenderTextureTest, RotatedAndTrimmedFramesLandInTheirBox)
{
    // A 2 × 3 picture stored turned a quarter clockwise (3 wide, 2 high); its
    // top-left pixel is marked and sits at the region's top-right.
    eng::Image atlas;
    atlas.initWithSize(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            atlas.setPixel(x, y, eng::Color4B(0, 0, 255, 255));
    atlas.setPixel(2, 0, eng::Color4B(255, 0, 0, 255));
    auto* texture = new eng::Texture2D();
    texture->initWithImage(&atlas);
    // Trimmed inside a 4 × 5 box, moved right by 1 from centre.
    eng::SpriteFrame* frame =
        eng::SpriteFrame::create(texture, eng::Rect(0, 0, 2, 3), true, eng::Vec2(1, 0), eng::Size(4, 5));
    texture->release();
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrame(frame);
    sprite->setAnchorPoint(eng::Vec2(0, 0));
    EXPECT_EQ(eng::Size(4, 5), sprite->getContentSize());

    eng::RenderTexture* rt = eng::RenderTexture::create(4, 5);
    rt->begin();
    sprite->visit();
    rt->end();
    // Box offset: x (4 − 2) / 2 + 1 = 2, y (5 − 3) / 2 = 1 → columns 2..3, rows 1..3 from the top.
    ExpectPixel(rt->getImage(), 2, 1, eng::Color4B(255, 0, 0, 255));
    ExpectPixel(rt->getImage(), 3, 1, eng::Color4B(0, 0, 255, 255));
    ExpectPixel(rt->getImage(), 3, 3, eng::Color4B(0, 0, 255, 255));
    ExpectPixel(rt->getImage(), 1, 2, eng::Color4B(0, 0, 0, 0));
    ExpectPixel(rt->getImage(), 2, 4, eng::Color4B(0, 0, 0, 0));
}

namespace
{
eng::Color4B Texel(const eng::Texture2D* texture, int x, int yFromTop)
{
    const unsigned char* p = texture->getPixels() + (static_cast<size_t>(yFromTop) * texture->getPixelsWide() + x) * 4;
    return eng::Color4B(p[0], p[1], p[2], p[3]);
}

eng::Sprite* Placed(eng::Texture2D* texture)
{
    eng::Sprite* sprite = eng::Sprite::createWithTexture(texture);
    sprite->setAnchorPoint(eng::Vec2(0, 0));
    return sprite;
}
}

// The texture shows the picture of the last end(): not a later clear, not the
// painting under way (a render texture drawing its own sprite paints the
// last picture), and it keeps that picture when the render texture goes.
TEST_F(RenderTextureTest, TheTextureHoldsTheLastPictureUntilTheNextEnd)
{
    const eng::Color4B red(255, 0, 0, 255), green(0, 255, 0, 255), blue(0, 0, 255, 255);
    eng::RenderTexture* rt = eng::RenderTexture::create(8, 8);
    eng::Texture2D* texture = rt->getTexture();
    ASSERT_TRUE(texture->hasPixels());
    EXPECT_EQ(eng::Color4B::TRANSPARENT, Texel(texture, 3, 3));

    rt->begin();
    Placed(SolidTexture(8, 8, red))->visit();
    rt->end();
    EXPECT_EQ(red, Texel(texture, 7, 7));

    // Green over the left half first, then the render texture's own picture
    // over all of it: the picture drawn is the last one, all red.
    rt->begin();
    Placed(SolidTexture(4, 8, green))->visit();
    rt->getSprite()->visit();
    rt->end();
    ExpectPixel(rt->getImage(), 1, 4, red);
    EXPECT_EQ(red, Texel(texture, 1, 4));

    rt->clear(0, 0, 1, 1);
    ExpectPixel(rt->getImage(), 5, 5, blue);
    EXPECT_EQ(red, Texel(texture, 5, 5)) << "a clear waits for the next end";
    rt->begin();
    Placed(SolidTexture(4, 8, green))->visit();
    rt->end();
    EXPECT_EQ(green, Texel(texture, 0, 0));
    EXPECT_EQ(blue, Texel(texture, 7, 0));

    texture->retain();
    eng::AutoreleasePool::drain(); // the render texture goes
    ASSERT_TRUE(texture->hasPixels());
    EXPECT_EQ(green, Texel(texture, 2, 6));
    EXPECT_EQ(blue, Texel(texture, 6, 6));
    texture->release();
}

// The picture is handed over as it lies, not copied; the render texture is
// left with none, its texture showing the one handed over.
// A texture that shows the image holds it: the image's own holders can let
// it go first (sanitizer builds catch a read of freed pixels, or a leak).
TEST_F(RenderTextureTest, APictureHandedOverStaysWhileATextureShowsIt)
{
    const eng::Color4B red(255, 0, 0, 255);
    eng::RenderTexture* rt = eng::RenderTexture::create(8, 6);
    rt->retain();
    rt->begin();
    Placed(SolidTexture(8, 6, red))->visit();
    rt->end();
    const unsigned char* pixels = rt->getImage().getData();
    eng::Image* image = rt->takeImage();
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(pixels, image->getData()) << "not copied";
    EXPECT_EQ(8, image->getWidth());
    EXPECT_EQ(6, image->getHeight());
    EXPECT_EQ(red, image->getPixel(7, 5));
    EXPECT_EQ(0u, rt->getImage().getDataLen());
    EXPECT_EQ(nullptr, rt->takeImage());
    rt->begin();
    Placed(SolidTexture(8, 6, red))->visit();
    rt->end(); // paints nothing
    EXPECT_EQ(pixels, rt->getTexture()->getPixels()) << "the texture shows the picture handed over";

    auto* shown = new eng::Texture2D();
    ASSERT_TRUE(shown->showImage(image));
    EXPECT_EQ(pixels, shown->getPixels());
    EXPECT_EQ(3u, image->getReferenceCount()) << "the caller's and each texture's";
    rt->release();
    eng::AutoreleasePool::drain(); // the render texture goes
    image->release();               // and the caller lets the image go before the texture
    EXPECT_EQ(1u, image->getReferenceCount());
    eng::RenderTexture* other = eng::RenderTexture::create(8, 6);
    other->begin();
    Placed(shown)->visit();
    other->end();
    ExpectPixel(other->getImage(), 3, 3, red);
    shown->release(); // the image goes with it (a leak otherwise)
}

// A texture lets the image it shows go when it turns to other pixels, or
// goes. With the texture the image's last holder, what the texture copies
// from it must be copied before it goes (sanitizer builds catch the read).
TEST(Texture2D, ATextureLetsTheImageItShowsGo)
{
    const struct
    {
        const char* what;
        void (*turn)(eng::Texture2D* texture, eng::Image* image);
        // The image is held by the texture alone when it turns.
        bool heldAlone;
        unsigned referencesAfter;
    } cases[] = {
        {"init with the image's pixels", [](eng::Texture2D* t, eng::Image* i) { t->initWithImage(i); }, true, 0},
        {"init with other pixels", [](eng::Texture2D* t, eng::Image*) { t->initWithoutPixels(2, 2); }, false, 1},
        {"shows other pixels", [](eng::Texture2D* t, eng::Image*) {
             static eng::Image other;
             other.initWithSize(1, 1);
             t->showPixelsOf(other);
         }, false, 1},
        {"takes the image's pixels", [](eng::Texture2D* t, eng::Image* i) { t->takePixelsOf(*i); }, false, 1},
        {"shows the same image again", [](eng::Texture2D* t, eng::Image* i) { t->showImage(i); }, false, 2},
        {"goes", [](eng::Texture2D* t, eng::Image*) { t->release(); }, false, 1},
    };
    for (const auto& c : cases)
    {
        auto* image = new eng::Image();
        ASSERT_TRUE(image->initWithSize(4, 3));
        image->setPixel(3, 2, eng::Color4B(1, 2, 3, 4));
        auto* texture = new eng::Texture2D();
        ASSERT_TRUE(texture->showImage(image));
        EXPECT_EQ(2u, image->getReferenceCount()) << c.what;
        if (c.heldAlone)
            image->release();
        c.turn(texture, image);
        if (c.heldAlone)
            EXPECT_EQ(eng::Color4B(1, 2, 3, 4), Texel(texture, 3, 2)) << c.what;
        else
        {
            EXPECT_EQ(c.referencesAfter, image->getReferenceCount()) << c.what;
            image->release();
        }
        if (c.turn != cases[5].turn)
            texture->release();
    }
    EXPECT_FALSE(eng::Texture2D().showImage(nullptr));
    eng::Image empty;
    EXPECT_FALSE(eng::Texture2D().showImage(&empty));
}

TEST(Image, DamagedPngBytesAreRefused)
{
    eng::Image image;
    ASSERT_TRUE(image.initWithSize(4, 4));
    std::vector<unsigned char> png = image.encodePNG();
    ASSERT_FALSE(png.empty());
    std::vector<unsigned char> cut(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    eng::Image damaged;
    EXPECT_FALSE(damaged.initWithImageData(cut.data(), cut.size()));
    const unsigned char junk[] = "not a png at all";
    EXPECT_FALSE(damaged.initWithImageData(junk, sizeof(junk)));
    EXPECT_EQ(0, damaged.getWidth());
    EXPECT_FALSE(image.initWithSize(0, 4));
    EXPECT_FALSE(image.initWithSize(eng::Image::MAX_SIDE + 1, 4));
}

namespace
{
// A font whose page is a 16 × 8 picture: "A" is a 4 × 6 white block at its
// left, "B" a 2 × 6 one at x 8; both advance 6 and drop 1 from the line top;
// lines are 10 high.
std::string GlyphFont(const std::string& folder)
{
    eng::Image page;
    page.initWithSize(16, 8);
    for (int y = 0; y < 6; ++y)
    {
        for (int x = 0; x < 4; ++x)
            page.setPixel(x, y, eng::Color4B(255, 255, 255, 255));
        for (int x = 8; x < 10; ++x)
            page.setPixel(x, y, eng::Color4B(255, 255, 255, 255));
    }
    page.saveToFile(folder + "glyphs.png");
    std::string text = "info face=\"g\" size=10\ncommon lineHeight=10 base=8 scaleW=16 scaleH=8 pages=1\n"
                       "page id=0 file=\"glyphs.png\"\nchars count=3\n"
                       "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=6 page=0\n"
                       "char id=65 x=0 y=0 width=4 height=6 xoffset=0 yoffset=1 xadvance=6 page=0\n"
                       "char id=66 x=8 y=0 width=2 height=6 xoffset=1 yoffset=1 xadvance=6 page=0\n";
    std::string path = folder + "glyphs.fnt";
    eng::FileUtils::getInstance()->writeDataToFile(eng::Bytes(text.begin(), text.end()), path);
    return path;
}

int CountInk(const eng::Image& image, int x0, int y0, int x1, int y1)
{
    int ink = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            ink += image.getPixel(x, y).a != 0;
    return ink;
}
}

TEST_F(RenderTextureTest, BitmapLabelsDrawTheirGlyphsInColourAndAlignment)
{
    std::string font = GlyphFont(test_support::FreshWritableFolder("label-glyphs"));
    eng::Label* label = eng::Label::createWithBMFont(font, "AB\nA");
    ASSERT_NE(nullptr, label);
    label->setAnchorPoint(eng::Vec2(0, 0));
    label->setPosition(10, 10);
    label->setColor(eng::Color3B(0, 0, 255));
    label->setOpacity(128);
    label->setLineSpacing(2);
    eng::RenderTexture* rt = eng::RenderTexture::create(40, 40);
    rt->begin();
    label->visit();
    rt->end();
    const eng::Image& picture = rt->getImage();
    // Two lines of 10 with 2 between: the box is 22 high, from y 10 to 32 (rows 8..29 from the top).
    // Line 1 top at row 8; its glyphs drop 1: "A" covers columns 10..13, rows 9..14; "B" columns 17..18.
    ExpectPixel(picture, 10, 9, eng::Color4B(0, 0, 255, 128));
    ExpectPixel(picture, 13, 14, eng::Color4B(0, 0, 255, 128));
    ExpectPixel(picture, 14, 9, eng::Color4B(0, 0, 0, 0));
    ExpectPixel(picture, 17, 9, eng::Color4B(0, 0, 255, 128));
    ExpectPixel(picture, 10, 8, eng::Color4B(0, 0, 0, 0));
    // Line 2 starts 12 lower: "A" rows 21..26.
    ExpectPixel(picture, 11, 21, eng::Color4B(0, 0, 255, 128));
    EXPECT_EQ(24 + 12 + 24, CountInk(picture, 0, 0, 40, 40));

    // Centred in a 30 wide box, the line "A" (its advance, 6) starts at (30 − 6) / 2 = 12.
    label->setString("A");
    label->setDimensions(30, 0);
    label->setHorizontalAlignment(eng::TextHAlignment::CENTER);
    label->setOpacity(0);
    rt->beginWithClear(0, 0, 0, 0);
    label->visit();
    rt->end();
    EXPECT_EQ(0, CountInk(rt->getImage(), 0, 0, 40, 40)) << "a transparent label draws nothing";
    label->setOpacity(255);
    rt->beginWithClear(0, 0, 0, 0);
    label->visit();
    rt->end();
    EXPECT_EQ(24, CountInk(rt->getImage(), 22, 0, 26, 40));
}

TEST_F(RenderTextureTest, SystemFontLabelsDrawOneBarALine)
{
    eng::Label* label = eng::Label::createWithSystemFont("abcd\nab", "Arial", 10);
    label->setAnchorPoint(eng::Vec2(0, 0));
    label->setColor(eng::Color3B(255, 0, 0));
    eng::RenderTexture* rt = eng::RenderTexture::create(40, 30);
    rt->begin();
    label->visit();
    rt->end();
    // Characters advance 5: lines 20 and 10 wide, 10 high each, a bar over the middle 6 rows.
    const eng::Image& picture = rt->getImage();
    EXPECT_EQ(20 * 6 + 10 * 6, CountInk(picture, 0, 0, 40, 30));
    ExpectPixel(picture, 19, 12, eng::Color4B(255, 0, 0, 255));
    ExpectPixel(picture, 20, 12, eng::Color4B(0, 0, 0, 0));
    ExpectPixel(picture, 9, 22, eng::Color4B(255, 0, 0, 255));
    ExpectPixel(picture, 10, 22, eng::Color4B(0, 0, 0, 0));
}

// A render texture's list holds every texture it draws until it is cleared,
// however its commands were arranged; then it lets them go (sanitizer builds
// catch a texture used after it went, or never freed). Its depth order holds
// for the arranged commands (b is drawn at global z 1, a at 0).
TEST(DrawList, TexturesStayHeldUntilTheListIsCleared)
{
    auto* a = new eng::Texture2D();
    auto* b = new eng::Texture2D();
    a->initWithoutPixels(4, 4);
    b->initWithoutPixels(6, 6);
    eng::DrawList list;
    eng::Texture2D* added[] = {a, a, b, b, a};
    for (int i = 0; i < 5; ++i)
    {
        eng::DrawCommand command;
        command.texture = added[i];
        command.globalZ = added[i] == b ? 1.0f : 0.0f;
        command.quad.origin.x = static_cast<float>(i); // which one it is
        list.add(command);
    }
    auto order = [&list]() {
        std::string text;
        const std::vector<unsigned>* places = list.paintOrder();
        for (size_t k = 0; k < list.size(); ++k)
            text += std::to_string(static_cast<int>(list.commands()[places ? (*places)[k] : k].quad.origin.x));
        return text;
    };
    // In depth order as arranged (a a a b b).
    ASSERT_TRUE(list.arrange({{4, 1}, {0, 2}, {2, 2}}));
    EXPECT_EQ("40123", order());
    // Out of depth order as arranged (b b a a a): the a's are painted first, stably.
    ASSERT_TRUE(list.arrange({{2, 2}, {4, 1}, {0, 2}}));
    EXPECT_EQ("40123", order());
    b->release(); // the list's reference keeps it
    EXPECT_EQ(6, b->getPixelsWide());
    EXPECT_GT(a->getReferenceCount(), 1u);
    list.clear();
    EXPECT_EQ(1u, a->getReferenceCount());
    a->release();
}
