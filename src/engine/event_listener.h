#pragma once
#include <functional>
#include <vector>

#include "engine/key_code.h"
#include "engine/ref.h"

// Listeners for touches and keys, registered with the EventDispatcher, which
// owns them (create() is autoreleased; the dispatcher retains).
// - EventListenerTouchOneByOne: onTouchBegan returns true to claim a touch;
//   only a claimed touch reaches the listener's moved, ended and cancelled
//   handlers. With setSwallowTouches(true) a touch the listener claims reaches
//   no listener after it.
// - EventListenerKeyboard: onKeyPressed / onKeyReleased with the key code. A
//   key held down gives one key-down and, when let go, one key-up: there is no
//   auto-repeat, as on the phone.
namespace eng
{
class Node;
class Touch;

class Event
{
public:
    enum class Type
    {
        TOUCH,
        KEYBOARD,
    };

    explicit Event(Type type) : m_Type(type) {}
    Type getType() const { return m_Type; }
    // Listeners after the current one do not get this event.
    void stopPropagation() { m_Stopped = true; }
    bool isStopped() const { return m_Stopped; }
    // The node of the listener being called.
    Node* getCurrentTarget() const { return m_CurrentTarget; }
    void setCurrentTarget(Node* node) { m_CurrentTarget = node; }

private:
    Type m_Type;
    bool m_Stopped = false;
    Node* m_CurrentTarget = nullptr;
};

class EventListener : public Ref
{
public:
    enum class Type
    {
        TOUCH_ONE_BY_ONE,
        KEYBOARD,
    };

    Type getType() const { return m_Type; }
    void setEnabled(bool enabled) { m_Enabled = enabled; }
    bool isEnabled() const { return m_Enabled; }
    // The node whose place in the scene graph gives the listener its priority.
    Node* getSceneGraphNode() const { return m_Node; }

protected:
    explicit EventListener(Type type) : m_Type(type) {}

private:
    friend class EventDispatcher;
    Type m_Type;
    bool m_Enabled = true;
    bool m_Paused = false;
    bool m_Registered = false;
    unsigned m_Registration = 0;
    Node* m_Node = nullptr;
};

class EventListenerTouchOneByOne : public EventListener
{
public:
    static EventListenerTouchOneByOne* create();
    void setSwallowTouches(bool swallow) { m_Swallow = swallow; }
    bool isSwallowTouches() const { return m_Swallow; }
    bool hasClaimed(const Touch* touch) const;

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

private:
    friend class EventDispatcher;
    EventListenerTouchOneByOne() : EventListener(Type::TOUCH_ONE_BY_ONE) {}
    void forget(const Touch* touch);

    bool m_Swallow = false;
    std::vector<const Touch*> m_Claimed;
};

class EventListenerKeyboard : public EventListener
{
public:
    static EventListenerKeyboard* create();

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Type::KEYBOARD) {}
};
}
