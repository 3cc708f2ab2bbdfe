#pragma once
#include <unordered_map>
#include <vector>

#include "engine/event_listener.h"
#include "engine/key_code.h"

// Hands touches and keys to the listeners (event_listener.h). Listeners are
// registered with scene-graph priority on a node: a node drawn above another
// (higher global z, then later in drawing order of the running scene) is asked
// first; listeners of nodes outside the running scene come last, the most
// recently added first. A paused node's listeners are skipped. Listeners may be
// added or removed, and their nodes deleted, from inside any handler.
// The host and tests do not call the dispatch functions directly: they inject
// through GLView, which tracks the touches and held keys.
namespace eng
{
class EventListener;
class Node;
class Touch;

class EventDispatcher
{
public:
    // Retains the listener; a listener can be registered once.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(const Node* node);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(const Node* node);
    void resumeEventListenersForTarget(const Node* node);
    size_t getListenerCount() const;

    void dispatchTouchBegan(Touch* touch);
    void dispatchTouchMoved(Touch* touch);
    void dispatchTouchEnded(Touch* touch);
    void dispatchTouchCancelled(Touch* touch);
    void dispatchKeyPressed(KeyCode code);
    void dispatchKeyReleased(KeyCode code);

private:
    enum class Phase
    {
        MOVED,
        ENDED,
        CANCELLED,
    };

    std::vector<EventListener*> ordered(EventListener::Type type);
    static bool canHear(const EventListener* listener);
    void dispatchClaimed(Touch* touch, Phase phase);
    void dispatchKey(KeyCode code, bool pressed);
    void unregister(EventListener* listener);
    void purge();

    std::vector<EventListener*> m_Listeners;
    std::unordered_map<const Node*, std::vector<EventListener*>> m_ByNode;
    unsigned m_NextRegistration = 1;
    int m_Dispatching = 0;
};
}
