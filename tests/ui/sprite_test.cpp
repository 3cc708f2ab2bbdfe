/*
 * Checks how c_Sprite turns a resource name into a still or animated picture, and how it handles
 * position, opacity and the name it keeps. Each test registers the frames it needs with AddFrame
 * and then reads back the name of the frame shown, so a sprite finds only pictures the test has
 * added. A name is tried as a still frame or as frames numbered from 001. The last test needs no
 * fixture and compares FormatFrameName, which writes frame names, with snprintf.
 */
#include <cstdio>
#include <string>

#include "engine/animation.h"
#include "engine/texture2d.h"
#include "ui/sprite.h"
#include "ui_fixture.h"

namespace
{
std::string Shown(const c_Sprite& sprite) { return sprite.getSpriteFrameName(); }
}

class SpriteTest : public UiTest
{
};

TEST_F(SpriteTest, NumberedFramesAnimateUpToTheFirstGap)
{
    for (const char* name : {"x_001.png", "x_002.png", "x_003.png", "x_005.png"})
        AddFrame(name);
    // 0.3 s over three frames is 0.1 s each. Seven steps of 1/64 s make 0.109 s, just into the
    // second frame, and fourteen make 0.219 s, just into the third.
    c_Sprite sprite("x", 0.3f, false);
    EXPECT_EQ(3u, sprite.getAnimation("x_%03d.png").size());
    EXPECT_EQ("x_001.png", Shown(sprite));
    EXPECT_EQ(0.0f, sprite.getAnchorPoint().x);
    EXPECT_EQ(1.0f, sprite.getAnchorPoint().y);
    // A third of the duration a frame; played once, it stays on the last.
    Frames(7, 1.0f / 64.0f);
    EXPECT_EQ("x_002.png", Shown(sprite));
    Frames(7, 1.0f / 64.0f);
    EXPECT_EQ("x_003.png", Shown(sprite));
    Frames(30, 1.0f / 64.0f);
    EXPECT_EQ("x_003.png", Shown(sprite));
    EXPECT_EQ(0, sprite.getNumberOfRunningActions());
}

TEST_F(SpriteTest, StillAndAnimatedPicturesAreChosenByTheFlagsAndTheNamePrefix)
{
    for (const char* name : {"both.png", "both_001.png", "both_002.png", "f_hair1_top_001.png", "f_hair1_top.png",
                             "f_hair1_bottom.png", "npc_body_bottom.png", "m_cap_bottom_001.png"})
        AddFrame(name);
    struct s_Case
    {
        const char* resource;
        bool top;
        bool preferStill;
        const char* shown;
        // Animation wins over a still picture unless preferStill is set. Names starting with f_,
        // m_ or npc_ get _top or _bottom added according to the flag; "both" has no such prefix,
        // so top plays no part.
        bool animated;
    } cases[] = {
        {"both", false, false, "both_001.png", true},
        {"both", false, true, "both.png", false},
        {"f_hair1", true, false, "f_hair1_top_001.png", true},
        {"f_hair1", false, false, "f_hair1_bottom.png", false},
        {"npc_body", false, false, "npc_body_bottom.png", false},
        {"m_cap", false, false, "m_cap_bottom_001.png", true},
        // A split resource with only animation frames still animates under prefer-still.
        {"m_cap", false, true, "m_cap_bottom_001.png", true},
    };
    for (const s_Case& c : cases)
    {
        c_Sprite sprite;
        // An anchor unlike the constructor's, to show that SetImage leaves it alone.
        sprite.setAnchorPoint(eng::Vec2(0.25f, 0.75f));
        sprite.SetImage(c.resource, c.top, c.preferStill);
        EXPECT_EQ(c.shown, Shown(sprite)) << c.resource << " top " << c.top << " still " << c.preferStill;
        EXPECT_EQ(c.animated, sprite.getNumberOfRunningActions() == 1) << c.resource;
        EXPECT_EQ(0.25f, sprite.getAnchorPoint().x) << "the anchor is kept";
        EXPECT_STREQ(c.resource, sprite.m_ResourceName);
    }
    // The constructor always uses the plain names.
    c_Sprite plain("f_hair1", 1.0f, true);
    // Only f_hair1_top and f_hair1_bottom frames exist, and without the added part neither
    // f_hair1.png nor f_hair1_001.png is found.
    EXPECT_EQ(nullptr, plain.getTexture());
}

TEST_F(SpriteTest, ASpriteWithoutNameAnimatesWithNoDelay)
{
    AddFrame("walk_001.png");
    AddFrame("walk_002.png");
    c_Sprite sprite;
    EXPECT_EQ(0.0f, sprite.m_AnimationDuration);
    EXPECT_TRUE(sprite.m_Loop);
    sprite.SetImage("walk", false, false);
    Frames(1);
    // A delay of 0 keeps the first frame.
    EXPECT_EQ("walk_001.png", Shown(sprite));
    // The looping action keeps running although the picture never moves on.
    EXPECT_EQ(1, sprite.getNumberOfRunningActions());
}

TEST_F(SpriteTest, FilteringFollowsTheName)
{
    AddFrame("rain.png");
    AddFrame("grass.png");
    c_Sprite rain("rain", 0, true);
    c_Sprite grass("grass", 0, true);
    // Stops the test here if the picture is missing, since the next line goes through the pointer.
    ASSERT_NE(nullptr, rain.getTexture());
    EXPECT_TRUE(rain.getTexture()->isAntiAliased());
    EXPECT_FALSE(grass.getTexture()->isAntiAliased());
}

TEST_F(SpriteTest, PositionsCountDownFromTheTopOfTheParentOnce)
{
    eng::Node* parent = eng::Node::create();
    parent->setContentSize(eng::Size(800, 600));
    m_Shell->addChild(parent);
    c_Sprite* inside = new c_Sprite();
    parent->addChild(inside);
    inside->setPosition(10, 20);
    // The engine counts y from the bottom: 600 - 20 = 580. getPosition returns the engine's value,
    // getPositionY the one that was given.
    EXPECT_EQ(580.0f, inside->getPosition().y);
    EXPECT_EQ(20.0f, inside->getPositionY());

    c_Sprite* before = new c_Sprite();
    before->setPosition(10, 20);
    // Without a parent there is no height to count from, so y stays as given until addChild
    // converts it.
    EXPECT_EQ(20.0f, before->getPosition().y);
    parent->addChild(before);
    EXPECT_EQ(580.0f, before->getPosition().y);
    // Setting x alone must not convert y again.
    before->setPositionX(30);
    EXPECT_EQ(eng::Vec2(30, 580), before->getPosition());
    before->setPositionY(100);
    EXPECT_EQ(500.0f, before->getPosition().y);

    // Moving to another parent does not flip it a second time.
    eng::Node* other = eng::Node::create();
    other->setContentSize(eng::Size(800, 300));
    m_Shell->addChild(other);
    // Holds the sprite while it has no parent.
    before->retain();
    before->removeFromParent();
    other->addChild(before);
    before->release();
    // Counted from the new parent's height of 300 it would be 200; the converted value is kept
    // instead.
    EXPECT_EQ(500.0f, before->getPosition().y);

    // These sprites were made with new, so the test deletes them itself. They leave their parent
    // first, or it would keep pointers to deleted children.
    for (c_Sprite* sprite : {inside, before})
    {
        sprite->removeFromParent();
        delete sprite;
    }
}

TEST_F(SpriteTest, OpacityIsAClampedFraction)
{
    c_Sprite sprite;
    const struct
    {
        float in;
        // The fraction is clamped to 0..1, multiplied by 255 and cut, not rounded: 0.5 gives 127.5
        // and so 127.
        int engine;
    } cases[] = {{1.7f, 255}, {-1.0f, 0}, {0.5f, 127}, {1.0f, 255}};
    for (const auto& c : cases)
    {
        sprite.SetOpacity(c.in);
        EXPECT_EQ(c.engine, sprite.getOpacity()) << c.in;
    }
    // What is read back comes from the engine's whole number, so 0.5 returns as about 0.498.
    EXPECT_FLOAT_EQ(127.0f / 255.0f, (sprite.SetOpacity(0.5f), sprite.GetOpacity()));
}

TEST_F(SpriteTest, MissingPicturesAreReportedTenTimesPerRun)
{
    // The tests before this one in the process made reports of their own.
    ResetSpriteNoTextureReports();
    AddFrame("shown.png");
    c_Sprite sprite("shown", 0, true);
    sprite.SetImage("nothing_here", false, false);
    EXPECT_EQ(nullptr, sprite.getTexture()) << "the old picture does not stay";
    // With the call above this makes twelve failures, two more than are reported.
    for (int i = 0; i < 11; ++i)
        sprite.SetImage("nothing_here", false, false);
    EXPECT_EQ(10, SpriteNoTextureReports());
    EXPECT_EQ(10, test_support::StatsSent("NoTexture"));
}

TEST_F(SpriteTest, NamesThatDoNotFitOrCarryConversionsAreHarmless)
{
    std::string longName(190, 'a');
    // The frame exists under the full name, so the missing texture below comes from the length of
    // the name.
    AddFrame(longName + ".png");
    c_Sprite refused(longName.c_str(), 1.0f, true);
    EXPECT_EQ(nullptr, refused.getTexture());
    // A '%' in a resource name is a character, never a conversion.
    AddFrame("odd%s%n_001.png");
    c_Sprite odd("odd%s%n", 1.0f, true);
    EXPECT_EQ("odd%s%n_001.png", Shown(odd));
    // getAnimation takes a format with a single number in it; a %s or a second number gives no
    // frames.
    EXPECT_TRUE(odd.getAnimation("odd%s_%03d.png").empty());
    EXPECT_TRUE(odd.getAnimation("odd_%03d_%d.png").empty());
}

// The name a sprite keeps follows every picture it is given: short or long,
// the same again, a part of the name it had.
TEST_F(SpriteTest, ASpriteKeepsTheNameOfThePictureItWasGiven)
{
    const std::string k_Long(40, 'w');
    c_Sprite sprite;
    const struct
    {
        const char* what;
        std::string given;
        bool tail; // the name given is the last one from its second letter
        // The entries for the long name point into k_Long, which therefore has to outlive the
        // table.
        const char* kept;
    } steps[] = {
        {"a first short name", "12", false, "12"},
        {"the same again", "12", false, "12"},
        {"a shorter one it starts with", "1", false, "1"},
        {"a longer one starting with it", "1234", false, "1234"},
        {"a part of the one it had", "", true, "234"},
        {"fifteen letters, the most kept in place", "abcdefghijklmno", false, "abcdefghijklmno"},
        {"a long one", k_Long, false, k_Long.c_str()},
        {"the same long one", k_Long, false, k_Long.c_str()},
        {"a part of the long one", "", true, k_Long.c_str() + 1},
        {"a short one after a long one", "7", false, "7"},
    };
    for (const auto& step : steps)
        AddFrame(std::string(step.kept) + ".png");
    // The order of the steps matters: each starts from the name the previous one left, as when
    // "1234" becomes "234".
    for (const auto& step : steps)
    {
        // For a tail step the argument points into the sprite's own stored name, so SetImage must
        // not free or overwrite that name before it has taken the new one.
        sprite.SetImage(step.tail ? sprite.m_ResourceName + 1 : step.given.c_str(), false, false);
        ASSERT_NE(nullptr, sprite.m_ResourceName) << step.what;
        EXPECT_STREQ(step.kept, sprite.m_ResourceName) << step.what;
        EXPECT_EQ(std::string(step.kept) + ".png", Shown(sprite)) << step.what;
    }
}

// Frame names are written without snprintf: the same bytes for every format
// shape the names take, and the same refusal when they do not fit.
TEST(FrameNames, WrittenAsSnprintfWritesThem)
{
    // The shapes cover zero and blank padding, a zero flag without a width, repeated zeros before
    // a width, and %% on its own and doubled.
    const char* formats[] = {"a_%03d.png", "walk_%d.png", "c%%_%2d.png", "%i", "x_%0d", "y_%007i.png",
                             "%%%%_%05d_%%", "long_%12d"};
    for (const char* format : formats)
    {
        // The values lie on both sides of a change in digit count, and 12345 is longer than the
        // widths 2 and 3.
        for (int number : {0, 1, 9, 10, 99, 100, 12345})
        {
            // 200 holds every result and 1 holds none, as only the terminator fits. With 8,
            // "x_12345" just fits with its seven letters, while "a_001.png" is refused.
            for (size_t size : {size_t(200), size_t(8), size_t(1)})
            {
                char expected[200];
                char written[200];
                int length = snprintf(expected, size, format, number);
                // snprintf returns the length it needed even when it cuts the text, without the
                // terminator, so a length equal to size does not fit.
                bool fits = length >= 0 && static_cast<size_t>(length) < size;
                ASSERT_EQ(fits, FormatFrameName(written, size, format, number)) << format << " " << number << " " << size;
                // After a refusal only the return value counts; the contents of the buffer are not
                // compared.
                if (fits)
                {
                    EXPECT_STREQ(expected, written) << format << " " << number;
                }
            }
        }
    }
}
