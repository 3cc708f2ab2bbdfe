/*
 * Ties the engine's launch and background events to the program's globals. Launch configures the
 * director before it creates and runs the scene; the later events reach g_Sound and g_Game through
 * null tests, so they may arrive while either is missing.
 */
#include "app/app_delegate.h"

#include "app/hollowmere.h"
#include "app/sound.h"
#include "engine/device.h"
#include "engine/director.h"
#include "engine/gl_view.h"
#include "game/game.h"
#include "inventory/main_interface.h"
#include "online/game_network_listener.h"

void AppDelegate::initGLContextAttrs()
{
    eng::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    attrs.multisamplingCount = 0;
    eng::GLView::setGLContextAttrs(attrs);
}

bool AppDelegate::applicationDidFinishLaunching()
{
    eng::Director* director = eng::Director::getInstance();
    eng::GLView* view = director->getOpenGLView();
    director->setOpenGLView(view);
    director->setAnimationInterval(1.0 / 60.0);
    director->setProjection(eng::Director::Projection::_2D);
    if (view)
        view->setContentScaleFactor(1.0f);
    Hollowmere* scene = Hollowmere::createScene();
    // Without its one scene the program has nothing to run: say so to the glue.
    if (!scene)
        return false;
    // Reached only with a scene, so a failed launch neither starts one nor keeps the screen on.
    director->runWithScene(scene);
    eng::Device::setKeepScreenOn(true);
    return true;
}

void AppDelegate::applicationDidEnterBackground()
{
    if (g_Sound)
        g_Sound->Pause();
}

void AppDelegate::applicationWillEnterForeground()
{
    NetworkEnterForeground();
    if (g_Sound)
        g_Sound->Resume();
    // g_Game is tested before m_Interface is read, so either may be null here.
    if (g_Game && g_Game->m_Interface)
        g_Game->m_Interface->m_FrameCounter = 0;
}
