/*
 * Checks which sprite frame an animation shows after an exact number of stepped frames. SetUp cuts
 * three cells from one texture, files them in the shared frame cache under numbered names and
 * keeps them in order. The tests build animations from that list, run them on a sprite and compare
 * the name it shows, for single, endless, zero-delay and counted runs.
 */
#include <vector>

#include "engine/animation.h"
#include "engine/sprite.h"
#include "engine/sprite_frame.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture2d.h"
#include "engine_fixture.h"

namespace
{
constexpr float k_Dt = 1.0f / 64.0f;
}

class AnimationTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        auto* texture = new eng::Texture2D();
        // The tests compare names, not pictures, so no pixels are needed; 48 × 16 holds three 16 ×
        // 16 cells side by side.
        texture->initWithoutPixels(48, 16);
        for (int i = 0; i < 3; ++i)
        {
            std::string name = "walk_00" + std::to_string(i + 1) + ".png";
            eng::SpriteFrameCache::getInstance()->addSpriteFrame(
                eng::SpriteFrame::createWithTexture(texture, eng::Rect(16.0f * i, 0, 16, 16)), name);
            m_Frames.push_back(eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
        }
        // Gives up the reference from new, once the three frames have been made from the texture.
        texture->release();
        m_Sprite = eng::Sprite::create();
        m_Scene->addChild(m_Sprite);
    }

    std::string shown() const { return m_Sprite->getSpriteFrameName(); }

    // In playing order; the pointers are neither retained nor released here.
    std::vector<eng::SpriteFrame*> m_Frames;
    eng::Sprite* m_Sprite = nullptr;
};

TEST_F(AnimationTest, ThreeFramesShowOneTwoThreeAtTheirTimesAndOnceStopsOnTheLast)
{
    // 0.25 s a frame: frame 2 from 0.25 s, frame 3 from 0.5 s, ends at 0.75 s.
    m_Sprite->runAction(eng::Animate::create(eng::Animation::createWithSpriteFrames(m_Frames, 0.25f)));
    // The first frame shows as soon as runAction returns, before any time has passed.
    EXPECT_EQ("walk_001.png", shown());
    Frames(15, k_Dt);
    EXPECT_EQ("walk_001.png", shown());
    Frames(1, k_Dt);
    EXPECT_EQ("walk_002.png", shown());
    Frames(15, k_Dt);
    EXPECT_EQ("walk_002.png", shown());
    Frames(1, k_Dt);
    EXPECT_EQ("walk_003.png", shown());
    Frames(16, k_Dt);
    EXPECT_EQ(0, m_Sprite->getNumberOfRunningActions());
    // Well after the end the last frame must still show: finishing does not bring back the first.
    Frames(40, k_Dt);
    EXPECT_EQ("walk_003.png", shown());
}

TEST_F(AnimationTest, RepeatForeverLoopsAndARestartBeginsAtTheFirstFrame)
{
    eng::Animation* animation = eng::Animation::createWithSpriteFrames(m_Frames, 0.25f);
    // One animation serves two Animate actions, and the first is stopped before the second is
    // made, so the test holds its own reference throughout.
    animation->retain();
    m_Sprite->runAction(eng::RepeatForever::create(eng::Animate::create(animation)));
    Frames(48, k_Dt); // one whole pass
    EXPECT_EQ("walk_001.png", shown());
    // 88 frames are 1.375 s; less one pass of 0.75 s that leaves 0.625 s, inside the third frame's
    // 0.5 to 0.75 s.
    Frames(40, k_Dt); // 1.375 s
    EXPECT_EQ("walk_003.png", shown());

    m_Sprite->stopAllActions();
    m_Sprite->runAction(eng::RepeatForever::create(eng::Animate::create(animation)));
    // The sprite was on the third frame when stopped, so the new action does not carry on from the
    // old position.
    EXPECT_EQ("walk_001.png", shown());
    Frames(16, k_Dt);
    EXPECT_EQ("walk_002.png", shown());
    animation->release();
}

TEST_F(AnimationTest, ZeroDelayIsAStillFrame)
{
    // With no delay a pass takes no time. The endless action must neither loop for ever inside one
    // step nor move on: it keeps running on the first frame.
    m_Sprite->runAction(eng::RepeatForever::create(
        eng::Animate::create(eng::Animation::createWithSpriteFrames(m_Frames, 0.0f))));
    Frames(10, k_Dt);
    EXPECT_EQ("walk_001.png", shown());
    EXPECT_EQ(1, m_Sprite->getNumberOfRunningActions());

    eng::Sprite* once = eng::Sprite::create();
    m_Scene->addChild(once);
    once->runAction(eng::Animate::create(eng::Animation::createWithSpriteFrames(m_Frames, 0.0f)));
    // Run once, it ends within one step and still shows the first frame, unlike a timed run, which
    // ends on the last.
    Frames(1, k_Dt);
    EXPECT_EQ("walk_001.png", once->getSpriteFrameName());
    EXPECT_EQ(0, once->getNumberOfRunningActions());
}

TEST_F(AnimationTest, LoopsCountedAndSixtiethFramesLandOnTime)
{
    // Two loops of 3 × 0.1 s last 0.6 s, which is 36 steps of 1/60 s.
    eng::Animation* animation = eng::Animation::createWithSpriteFrames(m_Frames, 0.1f, 2);
    m_Sprite->runAction(eng::Animate::create(animation));
    // 1/60 s frames: frame k shows from k × 6 frames on.
    std::vector<std::string> seen;
    for (int i = 0; i < 36; ++i)
    {
        m_Director->mainLoop(1.0f / 60.0f);
        // Only changes are recorded, so the list holds the order of the frames without repeats.
        if (seen.empty() || seen.back() != shown())
            seen.push_back(shown());
        // After the sixth step 6/60 = 0.1 s have passed. Neither 1/60 nor 0.1 is exact in binary,
        // and the rounding must not hold the second frame back by a step.
        if (i == 5)
        {
            EXPECT_EQ("walk_002.png", shown());
        }
    }
    EXPECT_EQ((std::vector<std::string>{"walk_001.png", "walk_002.png", "walk_003.png", "walk_001.png",
                                        "walk_002.png", "walk_003.png"}),
              seen);
    EXPECT_EQ(0, m_Sprite->getNumberOfRunningActions());
}
