/*
 * Checks how actions attached to a node advance as the test steps frames: sequences, tweens,
 * endless repeats, callbacks, tags, pausing and reuse. SetUp puts a fresh node under the fixture's
 * scene; a test hands actions to runAction, advances with Frames(count, seconds) and then reads
 * the node. The usual step is 1/64 s, so a quarter second is 16 frames and values can be expected
 * at exact frames.
 */
#include "engine/action.h"
#include "engine/node.h"
#include "engine_fixture.h"

namespace
{
// Powers of two keep the summed frame times exact.
constexpr float k_Dt = 1.0f / 64.0f;
}

class ActionTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        m_Node = eng::Node::create();
        m_Scene->addChild(m_Node);
    }
    // Borrowed: nothing here retains or releases the node, so a test that removes it from the
    // scene must not read it afterwards.
    eng::Node* m_Node = nullptr;
};

TEST_F(ActionTest, SequenceRunsItsStepsAtTheRightFrames)
{
    int calls = 0;
    m_Node->runAction(eng::Sequence::create(eng::DelayTime::create(0.5f), eng::CallFunc::create([&] { ++calls; }),
                                            eng::FadeTo::create(0.5f, 0)));
    // The delay lasts 0.5 × 64 = 32 frames, so 31 leave the callback waiting and the next one
    // fires it, with the opacity still at 255.
    Frames(31, k_Dt);
    EXPECT_EQ(0, calls);
    Frames(1, k_Dt);
    EXPECT_EQ(1, calls);
    EXPECT_EQ(255, m_Node->getOpacity());
    // Halfway through the 32-frame fade the opacity is 255 × 0.5 = 127.5, stored as 127. The whole
    // sequence counts as one running action.
    Frames(16, k_Dt);
    EXPECT_EQ(127, m_Node->getOpacity());
    EXPECT_EQ(1, m_Node->getNumberOfRunningActions());
    Frames(16, k_Dt);
    EXPECT_EQ(0, m_Node->getOpacity());
    EXPECT_EQ(0, m_Node->getNumberOfRunningActions());
    EXPECT_EQ(1, calls);
}

TEST_F(ActionTest, TweensReachTheirEndValues)
{
    m_Node->setOpacity(0);
    m_Node->runAction(eng::FadeIn::create(0.25f));
    m_Node->runAction(eng::MoveTo::create(0.5f, eng::Vec2(100, -50)));
    m_Node->runAction(eng::ScaleTo::create(0.5f, 3.0f, -1.0f));
    m_Node->runAction(eng::TintTo::create(0.5f, 55, 155, 0));
    // Sixteen frames finish the 0.25 s fade but are half of the other tweens: scale x passes 2 on
    // its way from 1 to 3, and the tint from white gives (255 + 55) / 2 = 155, (255 + 155) / 2 =
    // 205 and 127.5 cut to 127.
    Frames(16, k_Dt);
    EXPECT_EQ(255, m_Node->getOpacity());
    EXPECT_FLOAT_EQ(50.0f, m_Node->getPositionX());
    EXPECT_FLOAT_EQ(2.0f, m_Node->getScaleX());
    EXPECT_EQ(eng::Color3B(155, 205, 127), m_Node->getColor());
    Frames(16, k_Dt);
    EXPECT_EQ(eng::Vec2(100, -50), m_Node->getPosition());
    EXPECT_FLOAT_EQ(3.0f, m_Node->getScaleX());
    EXPECT_FLOAT_EQ(-1.0f, m_Node->getScaleY());
    EXPECT_EQ(eng::Color3B(55, 155, 0), m_Node->getColor());
    // A zero duration must still reach the end value, and finish, within one frame.
    m_Node->runAction(eng::FadeOut::create(0.0f));
    Frames(1, k_Dt);
    EXPECT_EQ(0, m_Node->getOpacity());
    EXPECT_EQ(0, m_Node->getNumberOfRunningActions());
}

TEST_F(ActionTest, RepeatForeverRestartsAndCarriesLeftoverTime)
{
    int calls = 0;
    m_Node->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::DelayTime::create(0.25f), eng::CallFunc::create([&] { ++calls; }))));
    Frames(64, k_Dt);
    EXPECT_EQ(4, calls);
    // The long frame completes the fifth pass at 1.25 s and leaves 0.125 s over. Were that
    // remainder dropped, the next 0.125 s would not complete a sixth.
    Frames(1, 0.375f); // 1.375 s in all
    EXPECT_EQ(5, calls);
    Frames(1, 0.125f); // 1.5 s: the leftover of the long frame counted
    EXPECT_EQ(6, calls);
    EXPECT_EQ(1, m_Node->getNumberOfRunningActions());
}

TEST_F(ActionTest, CallbackThatDestroysItsTargetEndsTheSequence)
{
    bool later = false;
    m_Node->runAction(eng::Sequence::create(eng::DelayTime::create(0.25f),
                                            eng::CallFunc::create([this] { m_Node->removeFromParent(); }),
                                            eng::CallFunc::create([&] { later = true; })));
    // The removal comes on frame 16; the four frames after it would run the last callback if the
    // sequence went on. The checks read the scene and the flag, not the removed node.
    Frames(20, k_Dt);
    EXPECT_EQ(0u, m_Scene->getChildrenCount());
    EXPECT_FALSE(later);
}

TEST_F(ActionTest, CallbackMayStopEverythingAndStartAnew)
{
    m_Node->runAction(eng::MoveBy::create(1.0f, eng::Vec2(64, 0)));
    m_Node->runAction(eng::CallFunc::create([this] {
        m_Node->stopAllActions();
        m_Node->runAction(eng::FadeOut::create(0.25f));
    }));
    Frames(1, k_Dt);
    EXPECT_EQ(1, m_Node->getNumberOfRunningActions());
    Frames(16, k_Dt);
    EXPECT_EQ(0, m_Node->getOpacity());
    // The move covers 64 / 64 = 1 unit a frame, so a position under 2 shows that it was stopped
    // after at most one step.
    EXPECT_LT(m_Node->getPositionX(), 2.0f);
}

TEST_F(ActionTest, TaggedActionsAndPause)
{
    eng::Action* move = m_Node->runAction(eng::MoveBy::create(1.0f, eng::Vec2(64, 0)));
    move->setTag(7);
    EXPECT_EQ(move, m_Node->getActionByTag(7));
    m_Node->pause();
    // Paused frames add nothing to the action's time: the eight after resume give 64 × 8 / 64 = 8,
    // not 16.
    Frames(8, k_Dt);
    EXPECT_FLOAT_EQ(0.0f, m_Node->getPositionX());
    m_Node->resume();
    Frames(8, k_Dt);
    EXPECT_FLOAT_EQ(8.0f, m_Node->getPositionX());
    m_Node->stopActionByTag(7);
    EXPECT_EQ(nullptr, m_Node->getActionByTag(7));
    EXPECT_EQ(0, m_Node->getNumberOfRunningActions());
}

TEST_F(ActionTest, FinishedActionCanRunAgain)
{
    eng::FadeTo* fade = eng::FadeTo::create(0.25f, 0);
    // Keeps the action alive for a second run once the node is done with it; the release at the
    // end balances it.
    fade->retain();
    m_Node->runAction(fade);
    Frames(16, k_Dt);
    EXPECT_EQ(0, m_Node->getOpacity());
    m_Node->setOpacity(200);
    m_Node->runAction(fade);
    // The second run starts from the opacity it finds: 200 halved is 100, where a start kept from
    // the first run would give 127.
    Frames(8, k_Dt);
    EXPECT_EQ(100, m_Node->getOpacity());
    fade->release();
}
