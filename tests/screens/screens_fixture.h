#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "app/input.h"
#include "app/sound.h"
#include "engine/audio_engine.h"
#include "engine/device.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/gl_view.h"
#include "engine/java_bridge.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "engine/sprite_frame_cache.h"
#include "records/global_stats.h"
#include "records/user_data.h"
#include "support/harness.h"
#include "ui/interface.h"
#include "ui/resources.h"
#include "ui/scene_manager.h"

// The title screens on the bare shell (no start-up steps), a view of the
// chosen size, the account record, the sound service and a scene manager whose
// requests the tests read.
class ScreensTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        eng::LogSink::setEcho(false);
        eng::AudioEngine::reset();
        eng::JavaBridge::reset();
        eng::Device::reset();
        m_Package = test_support::ContentPack();
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        m_Writable = test_support::FreshWritableFolder("screens-" + name);
        eng::FileUtils::getInstance()->setWritablePath(m_Writable);
        test_support::KeepRequestsLocal();
        g_SceneManager = &m_SceneManager;
    }

    void TearDown() override
    {
        test_support::ReleaseShell();
        eng::JavaBridge::reset();
    }

    // Boots the shell on the package (the content pack unless a test made its own).
    void Boot(int width, int height)
    {
        eng::FileUtils::getInstance()->setPackageRoot(m_Package);
        m_Shell = test_support::StartShell("screens", width, height);
        ASSERT_NE(nullptr, m_Shell);
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("kvol_res/main_gameplay0.plist");
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("kvol_res/front0.plist");
    }

    // A package of the content pack's folders with one scene file of the test's own.
    void PackageWith(const std::string& file, const std::string& text)
    {
        namespace fs = std::filesystem;
        std::string data = test_support::ContentPack();
        m_Package = test_support::FreshWritableFolder("screens-package");
        std::error_code error;
        for (const char* folder : {"kvol_fonts", "kvol_res", "sounds"})
            fs::create_directory_symlink(data + folder, m_Package + folder, error);
        fs::create_directories(m_Package + "kvol_scenes", error);
        for (const auto& entry : fs::directory_iterator(data + "kvol_scenes", error))
        {
            if (entry.path().filename() != file)
                fs::create_symlink(entry.path(), m_Package + "kvol_scenes/" + entry.path().filename().string(), error);
        }
        std::ofstream(m_Package + "kvol_scenes/" + file) << text;
    }

    bool Saved() const { return std::filesystem::exists(m_Writable + "save.db"); }

    // Opens a menu as a request does, through the registry, on the scene
    // manager's stack (call m_SceneManager.init() first); null when none opened.
    template <class Menu>
    Menu* Push(const char* name, long value = 0, bool keepPrevious = false)
    {
        m_SceneManager.PushMenu(name, value, true, keepPrevious, nullptr);
        m_SceneManager.m_CreatePending = false;
        m_SceneManager.CreateNewMenu();
        return dynamic_cast<Menu*>(m_SceneManager.GetTopScene());
    }

    // One frame of the scene manager: its children update, then the requests are served.
    void Frame(float dt = 1.0f / 60.0f) { m_SceneManager.update(dt); }

    // How many of the avatar's six sheets of the prefix ("girl", "boy") the cache holds.
    static int SheetsLoaded(const std::string& prefix)
    {
        int loaded = 0;
        for (const char* kind : {"marche", "attack", "work", "obtient", "tools", "grapin"})
            loaded += eng::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded("kvol_res/" + prefix + "_" +
                                                                                         kind + ".plist");
        return loaded;
    }

    // The shown state of a button, else of a label; false when neither exists.
    static bool Shown(c_Interface* screen, const char* name)
    {
        eng::Node* element = screen->FindElement(name);
        return element && element->isVisible();
    }

    // The menu request recorded last, or "" when none is pending.
    std::string Requested() const { return m_SceneManager.m_CreatePending ? m_SceneManager.m_MenuName : ""; }

    // Answers the Java side's free-space question.
    static void FreeDiskSpace(long long bytes)
    {
        eng::JavaBridge::registerStaticMethod("com/vantorel/hollowmere/memory/memory", "GetFreeDiskSpace", "()J",
                                              [bytes](const eng::JavaArgs&) { return eng::JavaValue::Long(bytes); });
    }

    std::string m_Package;
    std::string m_Writable;
    c_SceneManager m_SceneManager;
    Hollowmere* m_Shell = nullptr;
};
