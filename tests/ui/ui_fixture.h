#pragma once
#include <gtest/gtest.h>

#include <string>

#include "app/app_fixture.h"
#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "engine/audio_engine.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/gl_view.h"
#include "engine/ref.h"
#include "engine/sprite_frame.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture2d.h"
#include "support/harness.h"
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
        eng::Director::getInstance()->reset();
        eng::AutoreleasePool::drain();
        eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
        g_GlobalScalingInterface = 1;
    }

    void Boot(float width, float height, int scale)
    {
        eng::AudioEngine::reset();
        g_GlobalScalingInterface = scale;
        eng::FileUtils::getInstance()->setPackageRoot(test_support::ContentPack());
        eng::FileUtils::getInstance()->setWritablePath(test_support::FreshWritableFolder("ui"));
        eng::Director* director = eng::Director::getInstance();
        director->setOpenGLView(eng::GLView::create("ui", eng::Size(width, height)));
        app_test::KeepRequestsLocal();
        m_Shell = Hollowmere::createScene();
        director->runWithScene(m_Shell);
        eng::AutoreleasePool::drain();
        if (!g_Resources)
            g_Resources = new c_Resources();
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
