/*
 * Drives each frame through the subsystems in a fixed order and holds a counted reference to the
 * view and the running scene. The managers are made once with the single instance, and reset()
 * empties them in place, so pointers from the getters stay valid.
 */
#include "engine/director.h"

#include "engine/audio_engine.h"

#include "engine/action_manager.h"
#include "engine/event_dispatcher.h"
#include "engine/gl_view.h"
#include "engine/main_thread.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/scheduler.h"
#include "engine/texture_cache.h"

namespace eng
{
Director* Director::getInstance()
{
    // Never destroyed: nodes deleted during static destruction still reach it.
    static Director* instance = new Director();
    return instance;
}

Director::Director()
    : m_Scheduler(new Scheduler()), m_ActionManager(new ActionManager()), m_EventDispatcher(new EventDispatcher()),
      m_TextureCache(new TextureCache())
{
}

void Director::setOpenGLView(GLView* view)
{
    if (view == m_View)
        return;
    if (view)
        view->retain();
    if (m_View)
        m_View->release();
    m_View = view;
}

void Director::runWithScene(Scene* scene)
{
    if (scene == m_RunningScene)
        return;
    if (scene)
        scene->retain();
    Scene* old = m_RunningScene;
    // Switched before the release: if that deletes the old scene, forgetNode() no longer matches
    // it and the new one stays.
    m_RunningScene = scene;
    if (old)
        old->release();
}

Size Director::getVisibleSize() const { return m_View ? m_View->getFrameSize() : Size(); }

void Director::mainLoop(float dt)
{
    // Counted before the updates, so callbacks in the first frame read 1.
    ++m_TotalFrames;
    m_DeltaTime = dt;
    m_Scheduler->update(dt);
    m_ActionManager->update(dt);
    AudioEngine::update(dt);
    MainThread::runPending();
    AutoreleasePool::drain();
}

void Director::reset()
{
    // Goes first, so anything registered while the scene is torn down is removed below.
    runWithScene(nullptr);
    m_ActionManager->removeAllActions();
    m_Scheduler->unscheduleAll();
    m_EventDispatcher->removeAllEventListeners();
    m_Ended = false;
    m_DrawCount = 0;
    m_TotalFrames = 0;
    m_DeltaTime = 0.0f;
    m_AnimationInterval = 1.0 / 60.0;
}

void Director::forgetNode(const Node* node)
{
    // No release here, as the node is already being deleted.
    if (node == m_RunningScene)
        m_RunningScene = nullptr;
}
}
