/*
 * Turns injected touches and keys into events for the director's dispatcher. A touch object is
 * made when its slot goes down, updated in place by later calls and released once it ends or is
 * cancelled. The map of tracked touches owns one reference to each, and since handlers may call
 * back into the view, every dispatch runs with a reference that does not depend on that map.
 */
#include "engine/gl_view.h"

#include "engine/director.h"
#include "engine/event_dispatcher.h"
#include "engine/log.h"
#include "engine/touch.h"

namespace eng
{
namespace
{
GLContextAttrs g_ContextAttrs;

EventDispatcher* Dispatcher() { return Director::getInstance()->getEventDispatcher(); }
}

GLView* GLView::create(const std::string& name, const Size& frameSize)
{
    GLView* view = new GLView(name, frameSize);
    view->autorelease();
    return view;
}

GLView::GLView(const std::string& name, const Size& frameSize) : m_Name(name), m_FrameSize(frameSize) {}

GLView::~GLView()
{
    // Drops the map's references without dispatching, so listeners get no cancelled event for
    // touches still down.
    for (auto& entry : m_Touches)
        entry.second->release();
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) { g_ContextAttrs = attrs; }

GLContextAttrs GLView::getGLContextAttrs() { return g_ContextAttrs; }

void GLView::handleTouchBegan(int id, float x, float y, int buttons)
{
    if (id < 0 || id >= MAX_TOUCHES || m_Touches.count(id))
    {
        eng::log("touch began ignored: slot %d", id);
        return;
    }
    Touch* touch = new Touch(id, Vec2(x, y), buttons);
    // The map takes over the reference from new, and the slot is filled before the dispatch, so
    // getTouch() finds the touch inside the handlers.
    m_Touches[id] = touch;
    // A handler may cancel every touch, this one included: hold it meanwhile.
    touch->retain();
    Dispatcher()->dispatchTouchBegan(touch);
    touch->release();
}

Touch* GLView::moveTouch(int id, float x, float y, int buttons)
{
    auto found = m_Touches.find(id);
    if (found == m_Touches.end())
        return nullptr;
    found->second->moveTo(Vec2(x, y), buttons);
    return found->second;
}

void GLView::handleTouchMoved(int id, float x, float y, int buttons)
{
    Touch* touch = moveTouch(id, x, y, buttons);
    if (!touch)
        return;
    // A handler may end or cancel this touch, which drops the map's reference while the dispatch
    // is still using it.
    touch->retain();
    Dispatcher()->dispatchTouchMoved(touch);
    touch->release();
}

void GLView::finishTouch(int id, float x, float y, int buttons, bool cancelled)
{
    Touch* touch = moveTouch(id, x, y, buttons);
    if (!touch)
        return;
    // Forget it first: the handlers may inject new touches in this slot.
    m_Touches.erase(id);
    if (cancelled)
        Dispatcher()->dispatchTouchCancelled(touch);
    else
        Dispatcher()->dispatchTouchEnded(touch);
    // This is the reference the map held: erasing the entry removed the pointer but did not
    // release it.
    touch->release();
}

void GLView::handleTouchEnded(int id, float x, float y, int buttons) { finishTouch(id, x, y, buttons, false); }

void GLView::handleTouchCancelled(int id, float x, float y, int buttons) { finishTouch(id, x, y, buttons, true); }

void GLView::cancelAllTouches()
{
    std::map<int, Touch*> touches;
    // Emptying the member first lets handlers begin new touches in the same slots; those land in
    // the fresh map and are not cancelled by this loop.
    touches.swap(m_Touches);
    for (auto& entry : touches)
    {
        Dispatcher()->dispatchTouchCancelled(entry.second);
        entry.second->release();
    }
}

const Touch* GLView::getTouch(int id) const
{
    auto found = m_Touches.find(id);
    return found == m_Touches.end() ? nullptr : found->second;
}

void GLView::handleKeyPressed(KeyCode code)
{
    // The insert doubles as the test: second is false when the key was in the set already.
    if (!m_HeldKeys.insert(code).second)
        return;
    Dispatcher()->dispatchKeyPressed(code);
}

void GLView::handleKeyReleased(KeyCode code)
{
    if (m_HeldKeys.erase(code) == 0)
        return;
    Dispatcher()->dispatchKeyReleased(code);
}
}
