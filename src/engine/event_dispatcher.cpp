/*
 * Routes touches and keys to registered listeners, the topmost node's first. Each dispatch takes a
 * sorted snapshot from ordered(), skips those that canHear() rejects and calls the handlers one by
 * one. Removal only marks a listener as unregistered and cuts its link to the node; purge()
 * releases it once no dispatch is running. That delay keeps the snapshot's pointers valid while
 * handlers add and remove listeners.
 */
#include "engine/event_dispatcher.h"

#include <algorithm>
#include <unordered_set>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/scene.h"
#include "engine/touch.h"

namespace eng
{
namespace
{
struct s_Rank
{
    EventListener* listener;
    bool inScene;
    float globalZ;
    size_t drawIndex;
};

// Drawing order of the nodes that carry listeners, by walking the running scene
// as it is drawn (children below zero first, then the node, then the rest).
void RankNodes(const Node* node, const std::unordered_set<const Node*>& wanted,
               std::unordered_map<const Node*, size_t>& ranks, size_t& counter)
{
    if (!node)
        return;
    const std::vector<Node*>& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        RankNodes(children[i], wanted, ranks, counter);
    if (wanted.count(node))
        ranks[node] = counter;
    ++counter;
    for (; i < children.size(); ++i)
        RankNodes(children[i], wanted, ranks, counter);
}
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node)
{
    if (!listener || !node)
        return;
    if (listener->m_Registered)
    {
        eng::log("addEventListener: the listener is registered already");
        return;
    }
    listener->retain();
    listener->m_Registered = true;
    listener->m_Registration = m_NextRegistration++;
    listener->m_Node = node;
    node->noteManaged();
    // pauseEventListenersForTarget() reaches only listeners already registered, so one added to a
    // paused node has to take over the state here.
    listener->m_Paused = node->isPaused();
    m_Listeners.push_back(listener);
    m_ByNode[node].push_back(listener);
}

// Leaves the listener in m_Listeners with its reference held, so callers follow up with purge().
// The node pointer is cleared because the node may be deleted before a running dispatch ends.
void EventDispatcher::unregister(EventListener* listener)
{
    if (!listener->m_Registered)
        return;
    listener->m_Registered = false;
    auto found = m_ByNode.find(listener->m_Node);
    if (found != m_ByNode.end())
    {
        auto& list = found->second;
        list.erase(std::remove(list.begin(), list.end(), listener), list.end());
        if (list.empty())
            m_ByNode.erase(found);
    }
    listener->m_Node = nullptr;
}

void EventDispatcher::removeEventListener(EventListener* listener)
{
    if (!listener)
        return;
    unregister(listener);
    purge();
}

void EventDispatcher::removeEventListenersForTarget(const Node* node)
{
    auto found = m_ByNode.find(node);
    if (found == m_ByNode.end())
        return;
    // A copy, because unregister() erases from the node's own list and drops the map entry with
    // the last listener.
    std::vector<EventListener*> listeners = found->second;
    for (EventListener* listener : listeners)
        unregister(listener);
    purge();
}

void EventDispatcher::removeAllEventListeners()
{
    std::vector<EventListener*> listeners = m_Listeners;
    for (EventListener* listener : listeners)
        unregister(listener);
    purge();
}

void EventDispatcher::pauseEventListenersForTarget(const Node* node)
{
    auto found = m_ByNode.find(node);
    if (found != m_ByNode.end())
        for (EventListener* listener : found->second)
            listener->m_Paused = true;
}

void EventDispatcher::resumeEventListenersForTarget(const Node* node)
{
    auto found = m_ByNode.find(node);
    if (found != m_ByNode.end())
        for (EventListener* listener : found->second)
            listener->m_Paused = false;
}

size_t EventDispatcher::getListenerCount() const
{
    // Listeners removed during a dispatch stay in m_Listeners until purge(), so the size of the
    // list would count too many.
    return static_cast<size_t>(
        std::count_if(m_Listeners.begin(), m_Listeners.end(), [](EventListener* l) { return l->m_Registered; }));
}

void EventDispatcher::purge()
{
    // While handlers run, the lists are being walked: release later.
    if (m_Dispatching > 0)
        return;
    std::vector<EventListener*> keep;
    std::vector<EventListener*> gone;
    for (EventListener* listener : m_Listeners)
        (listener->m_Registered ? keep : gone).push_back(listener);
    // The list holds only the survivors before the first release. Destroying a listener destroys
    // what its handlers captured, and that may call back into the dispatcher.
    m_Listeners.swap(keep);
    for (EventListener* listener : gone)
        listener->release();
}

// Returns a copy, so a listener added by a handler first hears the next event. Unregistered ones
// are left out, which also guarantees that m_Node can be read below.
std::vector<EventListener*> EventDispatcher::ordered(EventListener::Type type)
{
    std::unordered_set<const Node*> wanted;
    std::vector<EventListener*> candidates;
    for (EventListener* listener : m_Listeners)
        if (listener->m_Registered && listener->getType() == type)
        {
            candidates.push_back(listener);
            wanted.insert(listener->m_Node);
        }
    std::unordered_map<const Node*, size_t> ranks;
    size_t counter = 0;
    RankNodes(Director::getInstance()->getRunningScene(), wanted, ranks, counter);
    std::vector<s_Rank> ranked;
    for (EventListener* listener : candidates)
    {
        auto found = ranks.find(listener->m_Node);
        bool inScene = found != ranks.end();
        // Nodes outside the running scene share draw index 0; inScene is what tells them from a
        // node really drawn first.
        ranked.push_back({listener, inScene, listener->m_Node->getGlobalZOrder(), inScene ? found->second : 0});
    }
    // Each test decides only when those before it tie. In the scene, a node with global z 1 and
    // index 0 comes before one with z 0 and index 5, which comes before z 0 and index 2.
    // Registration numbers settle the rest, newest first, as for two listeners on one node.
    std::stable_sort(ranked.begin(), ranked.end(), [](const s_Rank& x, const s_Rank& y) {
        if (x.inScene != y.inScene)
            return x.inScene;
        if (x.globalZ != y.globalZ)
            return x.globalZ > y.globalZ;
        if (x.drawIndex != y.drawIndex)
            return x.drawIndex > y.drawIndex;
        return x.listener->m_Registration > y.listener->m_Registration;
    });
    std::vector<EventListener*> result;
    for (const s_Rank& rank : ranked)
        result.push_back(rank.listener);
    return result;
}

// Asked again just before each call, since an earlier handler for the same event may have removed,
// disabled or paused this listener.
bool EventDispatcher::canHear(const EventListener* listener)
{
    return listener->m_Registered && listener->isEnabled() && !listener->m_Paused;
}

void EventDispatcher::dispatchTouchBegan(Touch* touch)
{
    if (!touch)
        return;
    // A counter rather than a flag: a handler may dispatch another event, and the end of that
    // inner dispatch must not release listeners the outer loop still holds.
    ++m_Dispatching;
    Event event(Event::Type::TOUCH);
    for (EventListener* base : ordered(EventListener::Type::TOUCH_ONE_BY_ONE))
    {
        auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
        if (!canHear(listener) || !listener->onTouchBegan)
            continue;
        event.setCurrentTarget(listener->m_Node);
        if (!listener->onTouchBegan(touch, &event))
            continue;
        // The handler may have removed its own listener; then no claim is recorded. The object
        // itself is still alive, as purge() is held off.
        if (listener->m_Registered)
            listener->m_Claimed.push_back(touch);
        if (listener->isSwallowTouches() || event.isStopped())
            break;
    }
    --m_Dispatching;
    purge();
}

// Works on the claims made in dispatchTouchBegan(). MOVED leaves them in place, while ENDED and
// CANCELLED use them up.
void EventDispatcher::dispatchClaimed(Touch* touch, Phase phase)
{
    if (!touch)
        return;
    ++m_Dispatching;
    Event event(Event::Type::TOUCH);
    for (EventListener* base : ordered(EventListener::Type::TOUCH_ONE_BY_ONE))
    {
        auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
        if (!listener->hasClaimed(touch))
            continue;
        // Dropped before the canHear() test and before the handler runs, so a paused or disabled
        // listener does not keep a claim on a touch that is over.
        if (phase != Phase::MOVED)
            listener->forget(touch);
        // A paused or disabled listener keeps its claim but hears nothing.
        if (!canHear(listener))
            continue;
        event.setCurrentTarget(listener->m_Node);
        const auto& handler = phase == Phase::MOVED   ? listener->onTouchMoved
                              : phase == Phase::ENDED ? listener->onTouchEnded
                                                      : listener->onTouchCancelled;
        if (handler)
            handler(touch, &event);
        // Only a move can be cut short. An end or cancel goes through all claimants, even when one
        // swallows or stops it, because each must drop its claim.
        if (phase == Phase::MOVED && (listener->isSwallowTouches() || event.isStopped()))
            break;
    }
    --m_Dispatching;
    purge();
}

void EventDispatcher::dispatchTouchMoved(Touch* touch) { dispatchClaimed(touch, Phase::MOVED); }

void EventDispatcher::dispatchTouchEnded(Touch* touch) { dispatchClaimed(touch, Phase::ENDED); }

void EventDispatcher::dispatchTouchCancelled(Touch* touch) { dispatchClaimed(touch, Phase::CANCELLED); }

void EventDispatcher::dispatchKeyPressed(KeyCode code) { dispatchKey(code, true); }

void EventDispatcher::dispatchKeyReleased(KeyCode code) { dispatchKey(code, false); }

// Keys have no claims: each press and each release is offered to the listeners afresh, and only
// stopPropagation() keeps it from the later ones.
void EventDispatcher::dispatchKey(KeyCode code, bool pressed)
{
    ++m_Dispatching;
    Event event(Event::Type::KEYBOARD);
    for (EventListener* base : ordered(EventListener::Type::KEYBOARD))
    {
        auto* listener = static_cast<EventListenerKeyboard*>(base);
        const auto& handler = pressed ? listener->onKeyPressed : listener->onKeyReleased;
        if (!canHear(listener) || !handler)
            continue;
        event.setCurrentTarget(listener->m_Node);
        handler(code, &event);
        if (event.isStopped())
            break;
    }
    --m_Dispatching;
    purge();
}
}
