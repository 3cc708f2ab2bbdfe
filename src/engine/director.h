#pragma once
#include "engine/geometry.h"

// The director: one per process (getInstance). It runs the scene, owns the
// scheduler, the action manager, the event dispatcher and the texture cache,
// and steps a frame when the host or a test calls mainLoop(dt):
//   1. scheduled per-frame updates and timed callbacks (Scheduler),
//   2. running actions (ActionManager),
//   3. the audio engine (services layer),
//   4. work posted from other threads (MainThread::runPending),
//   5. the autorelease pool is drained.
// end() only records the request (isEnded); the host stops its loop on it.
// drawScene() is the "draw one frame now" hook: nothing is shown, it is counted.
// The visible and window sizes are the GL view's frame size (0 × 0 without one).
namespace eng
{
class ActionManager;
class EventDispatcher;
class GLView;
class Node;
class Scene;
class Scheduler;
class TextureCache;

class Director
{
public:
    enum class Projection
    {
        _2D,
        _3D,
    };

    static Director* getInstance();

    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return m_View; }
    void setAnimationInterval(double seconds) { m_AnimationInterval = seconds; }
    double getAnimationInterval() const { return m_AnimationInterval; }
    void setProjection(Projection projection) { m_Projection = projection; }
    Projection getProjection() const { return m_Projection; }

    // Retains the scene; a scene running before is released.
    void runWithScene(Scene* scene);
    Scene* getRunningScene() const { return m_RunningScene; }

    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const { return Vec2(); }
    Size getWinSize() const { return getVisibleSize(); }

    void end() { m_Ended = true; }
    bool isEnded() const { return m_Ended; }

    void drawScene() { ++m_DrawCount; }
    unsigned getDrawCount() const { return m_DrawCount; }

    void mainLoop(float dt);
    unsigned long getTotalFrames() const { return m_TotalFrames; }
    float getDeltaTime() const { return m_DeltaTime; }

    Scheduler* getScheduler() const { return m_Scheduler; }
    ActionManager* getActionManager() const { return m_ActionManager; }
    EventDispatcher* getEventDispatcher() const { return m_EventDispatcher; }
    TextureCache* getTextureCache() const { return m_TextureCache; }

    // For tests and the host between runs: releases the scene, stops every
    // action, timer and listener, and sets the counters and the end flag back.
    // The view and the caches stay.
    void reset();

    // Node's destructor: a scene being deleted stops being the running one.
    void forgetNode(const Node* node);

private:
    Director();
    ~Director() = delete;

    Scheduler* m_Scheduler;
    ActionManager* m_ActionManager;
    EventDispatcher* m_EventDispatcher;
    TextureCache* m_TextureCache;
    GLView* m_View = nullptr;
    Scene* m_RunningScene = nullptr;
    double m_AnimationInterval = 1.0 / 60.0;
    Projection m_Projection = Projection::_3D;
    bool m_Ended = false;
    unsigned m_DrawCount = 0;
    unsigned long m_TotalFrames = 0;
    float m_DeltaTime = 0.0f;
};
}
