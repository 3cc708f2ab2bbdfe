/*
 * Feeds raw touches and keys into the view and compares, as text, what the listeners registered
 * with the dispatcher hear. Touch listeners made by Recorder append to one shared log, so a single
 * comparison checks who was called, in which order, and with which id and button mask. Listeners
 * are tied to nodes of the running scene and are asked in reverse drawing order, the topmost
 * first. The key name table is checked on its own, without a view.
 */
#include <string>
#include <vector>

#include "engine/event_dispatcher.h"
#include "engine/event_listener.h"
#include "engine/node.h"
#include "engine/touch.h"
#include "engine_fixture.h"

namespace
{
// Records what one touch listener hears, as "name:phase:id:buttons".
struct Recorder
{
    // Not owned: the log has to outlive the listener, whose handlers write through this pointer.
    std::vector<std::string>* log;
    std::string name;
    // What the began handler returns; true claims the touch, so its later phases come to this
    // listener as well.
    bool claim;

    eng::EventListenerTouchOneByOne* make(bool swallow) const
    {
        auto* listener = eng::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        // The handlers keep this copy because the tests call make on a temporary Recorder, which
        // is gone once the statement ends.
        Recorder self = *this;
        auto note = [self](const char* phase, eng::Touch* touch) {
            self.log->push_back(self.name + ":" + phase + ":" + std::to_string(touch->getID()) + ":" +
                                std::to_string(touch->getButtonState()));
        };
        listener->onTouchBegan = [note, self](eng::Touch* touch, eng::Event*) {
            note("began", touch);
            return self.claim;
        };
        listener->onTouchMoved = [note](eng::Touch* touch, eng::Event*) { note("moved", touch); };
        listener->onTouchEnded = [note](eng::Touch* touch, eng::Event*) { note("ended", touch); };
        listener->onTouchCancelled = [note](eng::Touch* touch, eng::Event*) { note("cancelled", touch); };
        return listener;
    }
};
}

class EventTest : public EngineTest
{
protected:
    eng::EventDispatcher* dispatcher() { return m_Director->getEventDispatcher(); }
    // A child of the scene, drawn above the ones added before it.
    eng::Node* layer()
    {
        eng::Node* node = eng::Node::create();
        m_Scene->addChild(node);
        return node;
    }
    std::vector<std::string> m_Log;
};

TEST_F(EventTest, SwallowingListenerGetsTouchesWithTheirButtonsAndOthersDoNot)
{
    dispatcher()->addEventListenerWithSceneGraphPriority(Recorder{&m_Log, "below", true}.make(false), layer());
    dispatcher()->addEventListenerWithSceneGraphPriority(Recorder{&m_Log, "top", true}.make(true), layer());

    // Two buttons held together give the mask 3 in the log; after one is let go the move carries
    // 1, and the end 0.
    m_View->handleTouchBegan(0, 100, 200, eng::Touch::BUTTON_PRIMARY | eng::Touch::BUTTON_SECONDARY);
    m_View->handleTouchMoved(0, 110, 190, eng::Touch::BUTTON_PRIMARY);
    const eng::Touch* touch = m_View->getTouch(0);
    ASSERT_NE(nullptr, touch);
    // The start stays where the touch began while the location follows the move.
    EXPECT_EQ(eng::Vec2(100, 200), touch->getStartLocation());
    EXPECT_EQ(eng::Vec2(110, 190), touch->getLocation());
    m_View->handleTouchEnded(0, 120, 180, 0);
    EXPECT_EQ(nullptr, m_View->getTouch(0));

    // "below" would also claim the touch, but it logs nothing at all, not even a began, because
    // "top" swallows it first.
    EXPECT_EQ((std::vector<std::string>{"top:began:0:3", "top:moved:0:1", "top:ended:0:0"}), m_Log);
}

TEST_F(EventTest, OnlyAClaimedTouchGetsLaterEvents)
{
    dispatcher()->addEventListenerWithSceneGraphPriority(Recorder{&m_Log, "keeper", true}.make(false), layer());
    // Added later and so drawn above, "passer" is asked first. It neither claims nor swallows, so
    // the touch goes on to "keeper", which alone hears the end.
    dispatcher()->addEventListenerWithSceneGraphPriority(Recorder{&m_Log, "passer", false}.make(false), layer());
    m_View->handleTouchBegan(1, 5, 5, eng::Touch::BUTTON_TERTIARY);
    m_View->handleTouchEnded(1, 5, 5, eng::Touch::BUTTON_TERTIARY);
    EXPECT_EQ((std::vector<std::string>{"passer:began:1:4", "keeper:began:1:4", "keeper:ended:1:4"}), m_Log);
}

TEST_F(EventTest, CancelAllDeliversCancelledToEachClaimedTouch)
{
    dispatcher()->addEventListenerWithSceneGraphPriority(Recorder{&m_Log, "input", true}.make(true), m_Scene);
    // Without a button argument the mask is 0, as the log below shows.
    m_View->handleTouchBegan(0, 10, 10);
    m_View->handleTouchBegan(1, 20, 20);
    m_View->handleTouchBegan(1, 30, 30); // already down: ignored
    m_View->cancelAllTouches();
    m_View->handleTouchEnded(0, 10, 10); // nothing is tracked any more
    EXPECT_EQ(0u, m_View->getTouchCount());
    EXPECT_EQ((std::vector<std::string>{"input:began:0:0", "input:began:1:0", "input:cancelled:0:0",
                                        "input:cancelled:1:0"}),
              m_Log);
}

TEST_F(EventTest, ListenerRemovedAndNodeDeletedInsideAHandler)
{
    eng::Node* doomed = layer();
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this, doomed](eng::Touch*, eng::Event*) {
        doomed->removeFromParent(); // frees the node and, with it, this listener
        // The captured this is still read here after the removal, so the handler has to stay alive
        // until it returns, even though its listener has been taken out.
        m_Log.push_back("doomed");
        return true;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, doomed);
    dispatcher()->addEventListenerWithSceneGraphPriority(Recorder{&m_Log, "below", true}.make(false), m_Scene);
    Frames(1);
    m_View->handleTouchBegan(0, 1, 1);
    m_View->handleTouchEnded(0, 1, 1);
    // Removing the first listener in the middle of the delivery does not break it off: the same
    // touch still reaches "below", whose listener is the only one left.
    EXPECT_EQ((std::vector<std::string>{"doomed", "below:began:0:0", "below:ended:0:0"}), m_Log);
    EXPECT_EQ(1u, dispatcher()->getListenerCount());
}

TEST_F(EventTest, HeldKeyGivesOneKeyDownAndListenersOfPausedNodesHearNothing)
{
    // Both handlers hold this local by reference, so no key may be fired once the test body has
    // ended.
    std::vector<std::string> keys;
    auto* listener = eng::EventListenerKeyboard::create();
    listener->onKeyPressed = [&](eng::KeyCode code, eng::Event*) { keys.push_back(std::string("+") + eng::keyCodeName(code)); };
    listener->onKeyReleased = [&](eng::KeyCode code, eng::Event*) { keys.push_back(std::string("-") + eng::keyCodeName(code)); };
    eng::Node* node = layer();
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);

    m_View->handleKeyPressed(eng::KeyCode::KEY_W);
    // A repeated press, like the second release further down, changes nothing about the held state
    // and is not passed on.
    m_View->handleKeyPressed(eng::KeyCode::KEY_W);
    EXPECT_TRUE(m_View->isKeyHeld(eng::KeyCode::KEY_W));
    m_View->handleKeyPressed(eng::KeyCode::ESCAPE);
    m_View->handleKeyReleased(eng::KeyCode::KEY_W);
    m_View->handleKeyReleased(eng::KeyCode::KEY_W);
    node->pause();
    m_View->handleKeyPressed(eng::KeyCode::SPACE);
    // ESCAPE is logged under the name "back", and SPACE is absent because its node was paused
    // before the press.
    EXPECT_EQ((std::vector<std::string>{"+w", "+back", "-w"}), keys);
}

TEST(KeyCode, NamesRoundTrip)
{
    for (const char* name : {"back", "tab", "enter", "space", "pgup", "pgdown", "left", "dpad_down", "1", "8", "m", "z"})
        EXPECT_STREQ(name, eng::keyCodeName(eng::keyCodeFromName(name))) << name;
    // Names are matched whatever their case, "Escape" is a second name for BACK, and an unknown
    // name gives NONE.
    EXPECT_EQ(eng::KeyCode::BACK, eng::keyCodeFromName("Escape"));
    EXPECT_EQ(eng::KeyCode::KEY_C, eng::keyCodeFromName("C"));
    EXPECT_EQ(eng::KeyCode::NONE, eng::keyCodeFromName("hyper"));
}
