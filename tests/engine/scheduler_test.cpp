/*
 * Steps the engine through whole frames and checks what the scheduler calls, how often and in what
 * order. Nodes and callbacks record each call in counters or vectors, Frames() advances time, and
 * the expectations then compare the records with the frames run. Nodes from create() are left to
 * the autorelease pool and whoever holds them, while those made with new are released or deleted
 * by the test itself.
 */
#include <vector>

#include "engine/action.h"
#include "engine/main_thread.h"
#include "engine/node.h"
#include "engine_fixture.h"

namespace
{
class CountingNode : public eng::Node
{
public:
    void update(float dt) override
    {
        ++m_Updates;
        m_Time += dt;
    }
    int m_Updates = 0;
    float m_Time = 0.0f;
};

// Deletes itself from its own update (plain-new ownership).
class SelfDeletingNode : public eng::Node
{
public:
    explicit SelfDeletingNode(int* ran) : m_Ran(ran) {}
    void update(float) override
    {
        // The count lives outside the node and goes up before the delete, since no member may be
        // touched afterwards.
        ++*m_Ran;
        delete this;
    }
    int* m_Ran;
};
}

using SchedulerTest = EngineTest;

TEST_F(SchedulerTest, ScheduledUpdateRunsEveryFrameOfAHundredFrameRun)
{
    auto* node = new CountingNode();
    m_Scene->addChild(node);
    node->scheduleUpdate();
    Frames(100);
    EXPECT_EQ(100, node->m_Updates);
    // A hundred steps of 1/60 s sum to about 1.6667; the tolerance absorbs float rounding.
    EXPECT_NEAR(100.0f / 60.0f, node->m_Time, 1e-4);
    EXPECT_EQ(100u, m_Director->getTotalFrames());

    node->unscheduleUpdate();
    Frames(5);
    EXPECT_EQ(100, node->m_Updates);
    // Removal drops the scene's reference, and the release below drops the one that came with new.
    m_Scene->removeChild(node);
    node->release();
}

TEST_F(SchedulerTest, BaseUpdateDoesNothingAndDoesNotRecurse)
{
    eng::Node* parent = eng::Node::create();
    m_Scene->addChild(parent);
    auto* child = new CountingNode();
    parent->addChild(child);
    // Only the parent is scheduled, so any count on the child would mean the base update had
    // passed the call down.
    parent->scheduleUpdate();
    Frames(3);
    EXPECT_EQ(0, child->m_Updates);
    parent->removeChild(child);
    delete child;
}

TEST_F(SchedulerTest, UpdatesRunByPriorityThenOrderOfScheduling)
{
    std::vector<int> order;
    struct Recorder : eng::Node
    {
        Recorder(std::vector<int>* o, int id) : order(o), id(id) {}
        void update(float) override { order->push_back(id); }
        std::vector<int>* order;
        int id;
    };
    Recorder a(&order, 1), b(&order, 2), c(&order, 3);
    // Scheduled first but with priority 5, so it runs last; b and c share the default priority and
    // keep their scheduling order, giving 2, 3, 1.
    a.scheduleUpdateWithPriority(5);
    b.scheduleUpdate();
    c.scheduleUpdate();
    Frames(1);
    EXPECT_EQ((std::vector<int>{2, 3, 1}), order);
}

TEST_F(SchedulerTest, NodeDeletedInsideItsOwnUpdateIsForgotten)
{
    int ran = 0;
    (new SelfDeletingNode(&ran))->scheduleUpdate();
    // Scheduled after the node that deletes itself, so a full count of 3 shows that the removal
    // mid-frame skips nobody.
    auto* survivor = new CountingNode();
    survivor->scheduleUpdate();
    Frames(3);
    EXPECT_EQ(1, ran);
    EXPECT_EQ(3, survivor->m_Updates);
    delete survivor;
}

TEST_F(SchedulerTest, TimersHonourDelayIntervalAndRepeat)
{
    eng::Node* node = eng::Node::create();
    // The scene's reference keeps the node alive once the pool drains at the end of a frame.
    m_Scene->addChild(node);
    int once = 0, every = 0, interval = 0;
    node->scheduleOnce([&](float) { ++once; }, 0.5f, "once");
    node->schedule([&](float) { ++every; }, "every");
    node->schedule([&](float) { ++interval; }, 0.25f, "interval");
    const float dt = 1.0f / 64.0f; // exact in binary: no drift in the sums
    // 31/64 s is just short of the 0.5 s delay; the next frame reaches it exactly.
    Frames(31, dt);
    EXPECT_EQ(0, once);
    Frames(1, dt);
    EXPECT_EQ(1, once);
    EXPECT_FALSE(node->isScheduled("once"));
    EXPECT_EQ(32, every);
    // 32 frames make 0.5 s, which holds two intervals of 0.25 s; after 96 frames, 1.5 s, there are
    // six.
    EXPECT_EQ(2, interval);
    Frames(64, dt);
    EXPECT_EQ(1, once);
    EXPECT_EQ(6, interval);

    node->unschedule("every");
    node->unscheduleAllCallbacks();
    Frames(30, dt);
    EXPECT_EQ(96, every);
    EXPECT_EQ(6, interval);
}

TEST_F(SchedulerTest, EveryTimerOfATargetStopsTogetherOutsideAFrame)
{
    int kept = 0, calls = 0;
    eng::Node* other = eng::Node::create();
    m_Scene->addChild(other);
    other->schedule([&](float) { ++kept; }, "kept");
    eng::Node* node = eng::Node::create();
    m_Scene->addChild(node);
    for (const char* key : {"a", "b", "c"})
        node->schedule([&](float) { ++calls; }, key);
    node->unscheduleAllCallbacks();
    Frames(2);
    EXPECT_EQ(0, calls);
    EXPECT_FALSE(node->isScheduled("b"));

    // A node deleted between frames takes all its timers with it.
    auto* doomed = new eng::Node();
    for (const char* key : {"a", "b", "c"})
        doomed->schedule([&](float) { ++calls; }, key);
    delete doomed;
    Frames(2);
    EXPECT_EQ(0, calls);
    // Two frames in each half of the test: stopping one target's timers leaves another's running.
    EXPECT_EQ(4, kept);
}

TEST_F(SchedulerTest, CallbackMayUnscheduleItselfAndScheduleAnother)
{
    eng::Node* node = eng::Node::create();
    m_Scene->addChild(node);
    int first = 0, second = 0;
    node->schedule(
        [&](float) {
            ++first;
            // The callback goes on using its captures after this, so the running function must
            // outlive its own unscheduling. The second timer first fires in the next frame, hence
            // 2 calls in 3 frames.
            node->unschedule("first");
            node->schedule([&](float) { ++second; }, "second");
        },
        "first");
    Frames(3);
    EXPECT_EQ(1, first);
    EXPECT_EQ(2, second);
}

TEST_F(SchedulerTest, PausedNodeGetsNoUpdatesUntilResumed)
{
    CountingNode node;
    node.scheduleUpdate();
    node.pause();
    Frames(3);
    EXPECT_EQ(0, node.m_Updates);
    node.resume();
    Frames(2);
    // Frames missed while paused are not made up.
    EXPECT_EQ(2, node.m_Updates);
}

TEST_F(SchedulerTest, MainLoopRunsUpdatesThenActionsThenPostedWorkThenDrains)
{
    std::vector<std::string> order;
    struct Recorder : eng::Node
    {
        explicit Recorder(std::vector<std::string>* o) : order(o) {}
        void update(float) override { order->push_back("update"); }
        std::vector<std::string>* order;
    };
    auto* node = new Recorder(&order);
    m_Scene->addChild(node);
    node->scheduleUpdate();
    node->runAction(eng::CallFunc::create([&] { order.push_back("action"); }));
    eng::MainThread::post([&] {
        order.push_back("posted");
        // Posted work runs before the pool drains, so the unowned node created below is still
        // pending here.
        EXPECT_GT(eng::AutoreleasePool::pending(), 0u);
    });
    eng::Node::create(); // waits in the pool
    Frames(1);
    EXPECT_EQ((std::vector<std::string>{"update", "action", "posted"}), order);
    EXPECT_EQ(0u, eng::AutoreleasePool::pending());
    m_Scene->removeChild(node);
    node->release();
}

TEST_F(SchedulerTest, EndAfterOneSecondIsObservable)
{
    m_Scene->runAction(eng::Sequence::create(eng::DelayTime::create(1.0f),
                                             eng::CallFunc::create([this] { m_Director->end(); })));
    int frames = 0;
    // The cap ends the loop even if the director never does.
    while (!m_Director->isEnded() && frames < 200)
    {
        m_Director->mainLoop(1.0f / 60.0f);
        ++frames;
    }
    EXPECT_TRUE(m_Director->isEnded());
    // Sixty steps of 1/60 s may sum to slightly under or over 1, shifting the end by a frame.
    EXPECT_NEAR(60, frames, 1);
}
