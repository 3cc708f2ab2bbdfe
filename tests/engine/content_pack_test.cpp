/*
 * Loads real art and fonts from the content pack and checks that they come with pixels and usable
 * measures. The fixture points the file utilities at the pack after the base set-up has built the
 * view and scene, so tests can name resources by relative path. One test draws a stretched frame
 * into a render texture and reads single pixels back; the other lays out text in several fonts and
 * then forces it to wrap.
 */
#include "engine/file_utils.h"
#include "engine/label.h"
#include "engine/render_texture.h"
#include "engine/sprite.h"
#include "engine/sprite_frame.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture2d.h"
#include "engine_fixture.h"
#include "support/harness.h"

class ContentPackTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        eng::FileUtils::getInstance()->setPackageRoot(test_support::ContentPack());
    }
};

TEST_F(ContentPackTest, LoadingSheetHoldsTheLoadingPicturesWithPixels)
{
    eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("kvol_res/main0.plist"));
    for (const char* name : {"loading.png", "loading_end.png", "loading_cadre.png", "black.png",
                             "explanation_background.png", "explanation_background_small.png"})
    {
        eng::SpriteFrame* frame = cache->getSpriteFrameByName(name);
        ASSERT_NE(nullptr, frame) << name;
        EXPECT_TRUE(frame->getTexture()->hasPixels()) << name;
    }
    EXPECT_FLOAT_EQ(2.0f, cache->getSpriteFrameByName("loading.png")->getOriginalSize().width);

    // The bar scaled 20 times shows as a 40-pixel run of its colour.
    eng::Sprite* bar = eng::Sprite::createWithSpriteFrameName("loading.png");
    bar->setPosition(50, 16);
    bar->setScaleX(20.0f);
    eng::RenderTexture* rt = eng::RenderTexture::create(100, 32);
    rt->begin();
    bar->visit();
    rt->end();
    // Centred on x = 50 and 2 × 20 = 40 wide, the bar covers pixels 30 to 69. Alpha is read on
    // both edge pixels and on the ones just outside, so a shift of one pixel fails.
    EXPECT_EQ(255, rt->getImage().getPixel(30, 16).a);
    EXPECT_EQ(255, rt->getImage().getPixel(69, 16).a);
    EXPECT_EQ(0, rt->getImage().getPixel(29, 16).a);
    EXPECT_EQ(0, rt->getImage().getPixel(70, 16).a);
}

TEST_F(ContentPackTest, EveryFontOfTheGameLoadsWithItsAtlas)
{
    for (const char* name : {"font_extra_extra_small", "font_extra_small", "font_smaller", "font_small", "font_medium"})
    {
        eng::Label* label = eng::Label::createWithBMFont(std::string("kvol_fonts/") + name + ".fnt", "Hello, world! é");
        ASSERT_NE(nullptr, label) << name;
        ASSERT_NE(nullptr, label->getFontTexture()) << name;
        EXPECT_TRUE(label->getFontTexture()->hasPixels()) << name;
        EXPECT_GT(label->getContentSize().width, 50.0f) << name;
        // Half the measured width cannot hold the text on one line, so it has to break.
        label->setDimensions(label->getContentSize().width / 2, 0);
        EXPECT_GE(label->getStringNumLines(), 2) << name;
    }
}
