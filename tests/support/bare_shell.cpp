/*
 * Starts the shell scene with the global services that screens use, and takes it down again.
 * StartBareShell fills the global pointers and StopBareShell deletes and nulls them, so the two
 * are called in pairs and a new start can follow a stop.
 */
#include "support/bare_shell.h"

#include "app/hollowmere.h"
#include "app/input.h"
#include "app/sound.h"
#include "engine/audio_engine.h"
#include "engine/director.h"
#include "engine/gl_view.h"
#include "engine/http_client.h"
#include "engine/ref.h"
#include "engine/sprite_frame_cache.h"
#include "records/global_stats.h"
#include "records/user_data.h"
#include "ui/resources.h"

namespace test_support
{
Hollowmere* StartBareShell(const char* name, int width, int height)
{
    // The engine's own statics are made first, so that they outlive a caller's.
    eng::AudioEngine::reset();
    eng::SpriteFrameCache::getInstance();
    eng::Director* director = eng::Director::getInstance();
    director->setOpenGLView(eng::GLView::create(name, eng::Size(static_cast<float>(width), static_cast<float>(height))));
    Hollowmere* shell = Hollowmere::createScene();
    // Returns before any service is made, so there is nothing of theirs to delete.
    if (!shell)
        return nullptr;
    shell->StopLoading();
    director->runWithScene(shell);
    eng::AutoreleasePool::drain();
    g_Resources = new c_Resources();
    g_Input = new c_Input();
    g_Sound = new c_Sound();
    g_Sound->Init();
    g_UserData = new c_UserData();
    g_UserData->Init();
    g_GlobalStats = new c_GlobalStats();
    return shell;
}

void StopBareShell()
{
    delete g_Sound;
    g_Sound = nullptr;
    delete g_UserData;
    g_UserData = nullptr;
    delete g_GlobalStats;
    g_GlobalStats = nullptr;
    delete g_Resources;
    g_Resources = nullptr;
    delete g_Input;
    g_Input = nullptr;
    eng::Director::getInstance()->reset();
    eng::AutoreleasePool::drain();
    // The sheets are dropped last, once the reset and the drain have let go of the nodes that
    // showed their frames.
    eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
    eng::HttpClient::destroyInstance();
}
}
