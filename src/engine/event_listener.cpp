/*
 * Creates the autoreleased listeners and keeps the list of touches that a touch listener has
 * claimed.
 */
#include "engine/event_listener.h"

#include <algorithm>

namespace eng
{
EventListenerTouchOneByOne* EventListenerTouchOneByOne::create()
{
    EventListenerTouchOneByOne* listener = new EventListenerTouchOneByOne();
    listener->autorelease();
    return listener;
}

bool EventListenerTouchOneByOne::hasClaimed(const Touch* touch) const
{
    return std::find(m_Claimed.begin(), m_Claimed.end(), touch) != m_Claimed.end();
}

// Claims are matched by the touch's address, so one has to be dropped when its touch ends.
// Forgetting a touch that was not claimed changes nothing.
void EventListenerTouchOneByOne::forget(const Touch* touch)
{
    m_Claimed.erase(std::remove(m_Claimed.begin(), m_Claimed.end(), touch), m_Claimed.end());
}

EventListenerKeyboard* EventListenerKeyboard::create()
{
    EventListenerKeyboard* listener = new EventListenerKeyboard();
    listener->autorelease();
    return listener;
}
}
