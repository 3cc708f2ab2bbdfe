#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "engine/audio_engine.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/gl_view.h"
#include "engine/http_client.h"
#include "engine/ref.h"
#include "engine/sprite_frame.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture2d.h"
#include "support/harness.h"
#include "app/input.h"
#include "ui/interface.h"
#include "ui/resources.h"

// The shell scene running on a view of the chosen size, the content pack, a
// resource registry, and statistics kept local so they can be counted.
class UiTest : public ::testing::Test
{
protected:
    void SetUp() override { Boot(1920, 1080, 1); }

    void TearDown() override
    {
        delete g_Resources;
        g_Resources = nullptr;
        delete g_Input;
        g_Input = nullptr;
        g_TouchProcessed = false;
        eng::Director::getInstance()->reset();
        eng::AutoreleasePool::drain();
        eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
        g_GlobalScalingInterface = 1;
        // The worker must not post replies while the process ends.
        eng::HttpClient::destroyInstance();
    }

    void Boot(float width, float height, int scale)
    {
        eng::AudioEngine::reset();
        g_GlobalScalingInterface = scale;
        eng::FileUtils::getInstance()->setPackageRoot(MakePackage());
        eng::FileUtils::getInstance()->setWritablePath(test_support::FreshWritableFolder("ui"));
        eng::Director* director = eng::Director::getInstance();
        director->setOpenGLView(eng::GLView::create("ui", eng::Size(width, height)));
        test_support::KeepRequestsLocal();
        m_Shell = Hollowmere::createScene();
        // The screens are tested on the bare shell: no start-up steps run.
        m_Shell->StopLoading();
        g_GlobalScalingInterface = scale;
        director->runWithScene(m_Shell);
        eng::AutoreleasePool::drain();
        if (!g_Resources)
            g_Resources = new c_Resources();
        if (!g_Input)
            g_Input = new c_Input();
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("kvol_res/ui0.plist");
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("kvol_res/main0.plist");
    }

    // The content pack with the UI fixtures' scene files beside its own.
    static std::string MakePackage()
    {
        namespace fs = std::filesystem;
        std::string root = test_support::FreshWritableFolder("ui-package");
        std::string data = test_support::ContentPack();
        std::error_code error;
        for (const char* folder : {"kvol_fonts", "kvol_res", "sounds"})
            fs::create_directory_symlink(data + folder, root + folder, error);
        fs::create_directories(root + "kvol_scenes", error);
        for (const auto& entry : fs::directory_iterator(data + "kvol_scenes", error))
            fs::create_symlink(entry.path(), root + "kvol_scenes/" + entry.path().filename().string(), error);
        std::string fixtures = test_support::Fixture("ui") + "kvol_scenes";
        for (const auto& entry : fs::directory_iterator(fixtures, error))
            fs::create_symlink(entry.path(), root + "kvol_scenes/" + entry.path().filename().string(), error);
        return root;
    }

    // Puts a touch in a slot: down (held) or just released.
    static void Touch(int slot, int x, int y, bool down, bool released = false)
    {
        g_Input->m_TouchX[slot] = x;
        g_Input->m_TouchY[slot] = y;
        g_Input->m_TouchDown[slot] = down;
        g_Input->m_TouchReleased[slot] = released;
    }

    void Resize(float width, float height) { eng::Director::getInstance()->getOpenGLView()->setFrameSize(width, height); }

    void Frames(int count, float dt = 1.0f / 60.0f)
    {
        for (int i = 0; i < count; ++i)
            eng::Director::getInstance()->mainLoop(dt);
    }

    // A frame of the given size in the sprite-frame cache (a texture without pixels).
    static void AddFrame(const std::string& name, float width = 64, float height = 32)
    {
        eng::Texture2D* texture = new eng::Texture2D();
        texture->initWithoutPixels(static_cast<int>(width), static_cast<int>(height));
        eng::SpriteFrameCache::getInstance()->addSpriteFrame(
            eng::SpriteFrame::createWithTexture(texture, eng::Rect(0, 0, width, height)), name);
        texture->release();
    }

    Hollowmere* m_Shell = nullptr;
};
