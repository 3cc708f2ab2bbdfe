#pragma once
#include <vector>

#include "engine/action.h"

// Frame animations. An Animation is a list of sprite frames shown for
// delayPerUnit seconds each, loops times over (1 by default). Animate plays one
// on a Sprite: it shows the first frame as soon as it starts, frame k from
// k × delay on, and when it ends the last frame stays. Wrap it in
// RepeatForever to loop. A delay of 0 makes a still picture: the first frame,
// and the action ends at once (under RepeatForever it stays on that frame).
// Running an Animate again (or a new one) starts over from the first frame.
namespace eng
{
class SpriteFrame;

class Animation : public Ref
{
public:
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops = 1);
    ~Animation() override;

    const std::vector<SpriteFrame*>& getFrames() const { return m_Frames; }
    float getDelayPerUnit() const { return m_Delay; }
    unsigned getLoops() const { return m_Loops; }
    // One pass over all frames, loops not counted.
    float getDuration() const { return m_Delay * static_cast<float>(m_Frames.size()); }

private:
    Animation() = default;

    std::vector<SpriteFrame*> m_Frames;
    float m_Delay = 0.0f;
    unsigned m_Loops = 1;
};

class Animate : public ActionInterval
{
public:
    static Animate* create(Animation* animation);
    ~Animate() override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Animation* getAnimation() const { return m_Animation; }
    // The frame shown last (index into the animation), -1 before the first.
    int getCurrentFrameIndex() const { return m_Shown; }

private:
    void show(int index);

    Animation* m_Animation = nullptr;
    int m_Shown = -1;
};
}
