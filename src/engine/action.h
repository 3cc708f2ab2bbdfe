#pragma once
#include <functional>
#include <vector>

#include "engine/geometry.h"
#include "engine/ref.h"

// Actions change a node over time; Node::runAction hands one to the action
// manager, which steps it once a frame in Director::mainLoop (after the
// scheduled updates) and releases it when done. create() returns autoreleased
// actions. An action can be run again after it finished or was stopped: it
// starts over.
// Kinds: Sequence, DelayTime, CallFunc, RepeatForever (here); FadeIn, FadeOut,
// FadeTo, MoveBy, MoveTo, ScaleTo, TintTo (below); Animate (animation.h).
// Timing: each frame adds dt to the elapsed time, also in the first frame, so
// a 1-second action started before frame 1 finishes in the frame where the
// summed dt reaches 1.
namespace eng
{
class Node;

class Action : public Ref
{
public:
    virtual void startWithTarget(Node* target) { m_Target = target; }
    // Called when the action ends or is taken away; the target is forgotten.
    virtual void stop() { m_Target = nullptr; }
    virtual void step(float dt) = 0;
    // t runs from 0 to 1 over the action's duration.
    virtual void update(float t);
    virtual bool isDone() const { return true; }
    Node* getTarget() const { return m_Target; }
    void setTag(int tag) { m_Tag = tag; }
    int getTag() const { return m_Tag; }

protected:
    Node* m_Target = nullptr;
    int m_Tag = -1;
};

class FiniteTimeAction : public Action
{
public:
    float getDuration() const { return m_Duration; }

protected:
    float m_Duration = 0.0f;
};

class ActionInterval : public FiniteTimeAction
{
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return m_Elapsed >= m_Duration; }
    float getElapsed() const { return m_Elapsed; }

protected:
    float m_Elapsed = 0.0f;
};

class ActionInstant : public FiniteTimeAction
{
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return m_Done; }

protected:
    bool m_Done = false;
};

class DelayTime : public ActionInterval
{
public:
    static DelayTime* create(float seconds);
};

class CallFunc : public ActionInstant
{
public:
    static CallFunc* create(const std::function<void()>& function);
    void update(float t) override;

private:
    std::function<void()> m_Function;
};

// Runs its actions one after the other; a zero-length action (CallFunc) runs in
// the same frame as the end of the action before it.
class Sequence : public ActionInterval
{
public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... Actions>
    static Sequence* create(FiniteTimeAction* first, Actions*... rest)
    {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    ~Sequence() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    std::vector<FiniteTimeAction*> m_Actions;
    size_t m_Current = 0;
    float m_CurrentStart = 0.0f;
    bool m_CurrentStarted = false;
};

// Restarts its action whenever it ends, carrying the time left over; an action
// of zero length runs once a frame.
class RepeatForever : public ActionInterval
{
public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

private:
    ActionInterval* m_Inner = nullptr;
};

class FadeTo : public ActionInterval
{
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    uint8_t m_From = 0;
    uint8_t m_To = 0;
};

// From the present opacity to 255.
class FadeIn : public FadeTo
{
public:
    static FadeIn* create(float duration);
};

// From the present opacity to 0.
class FadeOut : public FadeTo
{
public:
    static FadeOut* create(float duration);
};

class MoveBy : public ActionInterval
{
public:
    static MoveBy* create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 m_Start;
    Vec2 m_Delta;
};

class MoveTo : public MoveBy
{
public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;

private:
    Vec2 m_End;
};

class ScaleTo : public ActionInterval
{
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float m_StartX = 1.0f, m_StartY = 1.0f, m_EndX = 1.0f, m_EndY = 1.0f;
};

class TintTo : public ActionInterval
{
public:
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Color3B m_From;
    Color3B m_To;
};
}
