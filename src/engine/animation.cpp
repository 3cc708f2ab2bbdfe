/*
 * Plays a list of sprite frames by turning an action's progress into a frame index. Animation
 * holds the frames, the delay and the loop count; Animate keeps a reference on it and takes its
 * duration from all loops together. Start and update both go through show(), which calls the
 * sprite only when the index changes.
 */
#include "engine/animation.h"

#include <algorithm>

#include "engine/sprite.h"
#include "engine/sprite_frame.h"

namespace eng
{
Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops)
{
    Animation* animation = new Animation();
    for (SpriteFrame* frame : frames)
    {
        if (!frame)
            continue;
        frame->retain();
        animation->m_Frames.push_back(frame);
    }
    animation->m_Delay = std::max(0.0f, delayPerUnit);
    animation->m_Loops = std::max(1u, loops);
    animation->autorelease();
    return animation;
}

Animation::~Animation()
{
    for (SpriteFrame* frame : m_Frames)
        frame->release();
}

Animate* Animate::create(Animation* animation)
{
    if (!animation)
        return nullptr;
    Animate* animate = new Animate();
    animation->retain();
    animate->m_Animation = animation;
    animate->m_Duration = animation->getDuration() * static_cast<float>(animation->getLoops());
    animate->autorelease();
    return animate;
}

Animate::~Animate() { m_Animation->release(); }

void Animate::show(int index)
{
    const std::vector<SpriteFrame*>& frames = m_Animation->getFrames();
    // A target that is null or no Sprite gives null here, and nothing is shown.
    auto* sprite = dynamic_cast<Sprite*>(m_Target);
    if (!sprite || index < 0 || index >= static_cast<int>(frames.size()) || index == m_Shown)
        return;
    m_Shown = index;
    sprite->setSpriteFrame(frames[static_cast<size_t>(index)]);
}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Forgetting the last index makes show(0) set the picture again on a rerun.
    m_Shown = -1;
    show(0);
}

void Animate::update(float t)
{
    int count = static_cast<int>(m_Animation->getFrames().size());
    if (count == 0 || m_Animation->getDelayPerUnit() <= 0.0f)
        return show(0);
    int total = count * static_cast<int>(m_Animation->getLoops());
    // A small tolerance, so float sums of frame times land on the frame they
    // name rather than just before it.
    int step = static_cast<int>(t * static_cast<float>(total) + 1e-4f);
    // With 4 frames and 2 loops, t = 0.5 gives step 4, frame 0 of the second loop; at t = 1 step 8
    // is capped to 7, so frame 3 stays.
    show(std::min(step, total - 1) % count);
}
}
