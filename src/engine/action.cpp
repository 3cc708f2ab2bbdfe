/*
 * Turns elapsed frame time into changes of a node. A step of an interval adds dt to its elapsed
 * time and passes the finished fraction to update(), where the fades, moves, scales and tints
 * blend from a start value read in startWithTarget to their end value. The two containers drive
 * their children themselves: Sequence calls update() with fractions it works out, while
 * RepeatForever calls step(). startWithTarget must therefore come before the first step, and
 * stop() clears the target, which the updates that write to the node test first.
 */
#include "engine/action.h"

#include <algorithm>
#include <cmath>

#include "engine/node.h"

namespace eng
{
namespace
{
template <typename T>
T* Autoreleased(T* action)
{
    action->autorelease();
    return action;
}

uint8_t Mix(uint8_t from, uint8_t to, float t)
{
    // The end value is returned as it is, so rounding cannot leave the last step one short. Before
    // that the cast truncates: 0 to 255 at t = 0.5 gives 127.
    if (t >= 1.0f)
        return to;
    return static_cast<uint8_t>(from + (static_cast<float>(to) - from) * std::max(0.0f, t));
}

float Mix(float from, float to, float t) { return t >= 1.0f ? to : from + (to - from) * t; }
}

void Action::update(float) {}

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    m_Elapsed = 0.0f;
}

void ActionInterval::step(float dt)
{
    // A negative dt counts as zero, so progress never runs backwards; Sequence relies on that, as
    // it does not go back to an earlier child.
    m_Elapsed += std::max(0.0f, dt);
    // A zero duration goes straight to 1 instead of dividing by it.
    update(m_Duration > 0.0f ? std::min(1.0f, m_Elapsed / m_Duration) : 1.0f);
}

void ActionInstant::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    m_Done = false;
}

void ActionInstant::step(float)
{
    // Set before update(), so that a callback which starts this same action again keeps the
    // cleared m_Done.
    m_Done = true;
    update(1.0f);
}

DelayTime* DelayTime::create(float seconds)
{
    DelayTime* action = new DelayTime();
    action->m_Duration = std::max(0.0f, seconds);
    return Autoreleased(action);
}

CallFunc* CallFunc::create(const std::function<void()>& function)
{
    CallFunc* action = new CallFunc();
    action->m_Function = function;
    return Autoreleased(action);
}

void CallFunc::update(float)
{
    if (m_Function)
        m_Function();
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions)
{
    Sequence* sequence = new Sequence();
    for (FiniteTimeAction* action : actions)
    {
        if (!action)
            continue;
        // The children arrive autoreleased, so the sequence takes a reference of its own on each
        // and gives it back in its destructor.
        action->retain();
        sequence->m_Actions.push_back(action);
        sequence->m_Duration += action->getDuration();
    }
    return Autoreleased(sequence);
}

Sequence::~Sequence()
{
    for (FiniteTimeAction* action : m_Actions)
        action->release();
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_Current = 0;
    m_CurrentStart = 0.0f;
    m_CurrentStarted = false;
}

void Sequence::stop()
{
    // Only a child that has started is stopped. Clearing the flag afterwards also tells an
    // update() further up the call stack that the sequence was stopped from inside a child.
    if (m_CurrentStarted && m_Current < m_Actions.size())
        m_Actions[m_Current]->stop();
    m_CurrentStarted = false;
    ActionInterval::stop();
}

void Sequence::update(float t)
{
    // With children of 1 and 3 seconds, t = 0.5 gives now = 2: the first child is finished and
    // stopped, then the second starts and gets (2 - 1) / 3.
    float now = t * m_Duration;
    while (m_Target && m_Current < m_Actions.size())
    {
        FiniteTimeAction* action = m_Actions[m_Current];
        if (!m_CurrentStarted)
        {
            action->startWithTarget(m_Target);
            m_CurrentStarted = true;
        }
        float end = m_CurrentStart + action->getDuration();
        // At t = 1 the remaining children are finished whatever rounding did to the summed
        // durations. A zero-length child has its end at its start, which now has already reached,
        // so the division below never sees a zero duration.
        if (t < 1.0f && now < end)
        {
            action->update((now - m_CurrentStart) / action->getDuration());
            return;
        }
        action->update(1.0f);
        // The action may have ended the target (and so stopped this sequence).
        if (!m_CurrentStarted)
            return;
        action->stop();
        m_CurrentStarted = false;
        ++m_Current;
        m_CurrentStart = end;
    }
}

RepeatForever* RepeatForever::create(ActionInterval* action)
{
    if (!action)
        return nullptr;
    RepeatForever* repeat = new RepeatForever();
    action->retain();
    repeat->m_Inner = action;
    return Autoreleased(repeat);
}

RepeatForever::~RepeatForever() { m_Inner->release(); }

void RepeatForever::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    m_Inner->startWithTarget(target);
}

void RepeatForever::stop()
{
    m_Inner->stop();
    ActionInterval::stop();
}

void RepeatForever::step(float dt)
{
    // A zero-length inner action is left finished at the end of a step and started again here in
    // the next one, which keeps it to one run a frame.
    if (m_Inner->isDone())
        m_Inner->startWithTarget(m_Target);
    m_Inner->step(dt);
    // The target is null when the inner step stopped this action, and there is then nothing to
    // restart on.
    if (!m_Target || !m_Inner->isDone() || m_Inner->getDuration() <= 0.0f)
        return;
    float duration = m_Inner->getDuration();
    // With a duration of 1 and 2.25 elapsed, 0.25 is carried into the new pass. Whole passes that
    // fit into one long frame are dropped, not replayed.
    float leftover = std::fmod(m_Inner->getElapsed() - duration, duration);
    m_Inner->startWithTarget(m_Target);
    if (leftover > 0.0f)
        m_Inner->step(leftover);
}

FadeTo* FadeTo::create(float duration, uint8_t opacity)
{
    FadeTo* action = new FadeTo();
    action->m_Duration = std::max(0.0f, duration);
    action->m_To = opacity;
    return Autoreleased(action);
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Read at each start, so a rerun fades from the opacity the node has by then.
    m_From = target ? target->getOpacity() : 0;
}

void FadeTo::update(float t)
{
    if (m_Target)
        m_Target->setOpacity(Mix(m_From, m_To, t));
}

FadeIn* FadeIn::create(float duration)
{
    FadeIn* action = new FadeIn();
    action->m_Duration = std::max(0.0f, duration);
    action->m_To = 255;
    return Autoreleased(action);
}

FadeOut* FadeOut::create(float duration)
{
    FadeOut* action = new FadeOut();
    action->m_Duration = std::max(0.0f, duration);
    action->m_To = 0;
    return Autoreleased(action);
}

MoveBy* MoveBy::create(float duration, const Vec2& delta)
{
    MoveBy* action = new MoveBy();
    action->m_Duration = std::max(0.0f, duration);
    action->m_Delta = delta;
    return Autoreleased(action);
}

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target)
        m_Start = target->getPosition();
}

// The position is worked out from m_Start and not added to the present one, so a position set by
// other code during the move is overwritten at the next step.
void MoveBy::update(float t)
{
    // The plain engine setter: actions work in engine coordinates.
    if (m_Target)
        m_Target->setPosition(t >= 1.0f ? m_Start + m_Delta : m_Start + m_Delta * t);
}

MoveTo* MoveTo::create(float duration, const Vec2& position)
{
    MoveTo* action = new MoveTo();
    action->m_Duration = std::max(0.0f, duration);
    action->m_End = position;
    return Autoreleased(action);
}

void MoveTo::startWithTarget(Node* target)
{
    MoveBy::startWithTarget(target);
    // The base call above must come first because it reads m_Start. The delta is worked out anew
    // at each start, so a rerun from elsewhere still ends at m_End.
    m_Delta = m_End - m_Start;
}

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY)
{
    ScaleTo* action = new ScaleTo();
    action->m_Duration = std::max(0.0f, duration);
    action->m_EndX = scaleX;
    action->m_EndY = scaleY;
    return Autoreleased(action);
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (!target)
        return;
    m_StartX = target->getScaleX();
    m_StartY = target->getScaleY();
}

void ScaleTo::update(float t)
{
    if (m_Target)
        m_Target->setScale(Mix(m_StartX, m_EndX, t), Mix(m_StartY, m_EndY, t));
}

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue)
{
    TintTo* action = new TintTo();
    action->m_Duration = std::max(0.0f, duration);
    action->m_To = Color3B(red, green, blue);
    return Autoreleased(action);
}

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target)
        m_From = target->getColor();
}

void TintTo::update(float t)
{
    if (m_Target)
        m_Target->setColor(Color3B(Mix(m_From.r, m_To.r, t), Mix(m_From.g, m_To.g, t), Mix(m_From.b, m_To.b, t)));
}
}
