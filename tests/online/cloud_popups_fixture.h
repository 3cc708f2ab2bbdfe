#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "app/frame_rate.h"
#include "engine/clock.h"
#include "engine/java_bridge.h"
#include "engine/log.h"
#include "support/harness.h"
#include "support/save_fixture.h"
#include "ui/interface_label.h"
#include "ui/menu.h"
#include "ui/scene_manager.h"

// The backup popups on the started game: a fixture save read at start-up, the
// desktop cloud store in the writable folder (tests register fakes over it),
// the title menu, then the saved games. Wall-clock time is fixed at
// 1,700,000,000 s and dates are read in UTC.
class CloudPopupsTest : public ::testing::Test
{
protected:
    static constexpr long long k_Now = 1700000000LL;
    static constexpr const char* k_Cloud = "org/tessaly/cpp/Cloud/Cloud";

    // The save the game starts on.
    virtual test_support::s_FixtureSave StartingSave() { return test_support::s_FixtureSave(); }

    void SetUp() override
    {
        setenv("TZ", "UTC", 1);
        tzset();
        eng::LogSink::setEcho(false);
        eng::Clock::setFixedTime(static_cast<time_t>(k_Now));
        // The connectivity poll counts frames across runs: the first frame asks again.
        g_ConnectivityPollCounter = 0;
        test_support::s_HeadlessOptions options;
        options.startGame = true;
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        m_Engine.reset(new test_support::Headless("cloud-" + name, options));
        ASSERT_TRUE(m_Engine->booted()) << m_Engine->error();
        ASSERT_TRUE(test_support::WriteFixtureSave(m_Engine->writable(), StartingSave()));
        ASSERT_TRUE(m_Engine->stepUntil([this] { return Open("mainmenu"); }, 400)) << Told();
        ASSERT_TRUE(m_Engine->tap("continue_background")) << m_Engine->error();
        ASSERT_TRUE(m_Engine->stepUntil([this] { return Top("menumygames"); })) << Told();
    }

    void TearDown() override
    {
        m_Engine.reset();
        eng::Clock::setFixedTime(0);
        unsetenv("TZ");
        tzset();
    }

    test_support::Headless& Engine() { return *m_Engine; }
    std::string Told() const
    {
        std::string told;
        for (const std::string& line : m_Engine->told())
            told += line + "\n";
        return told;
    }
    std::string Folder() const { return m_Engine->writable(); }

    bool Open(const char* name) const
    {
        std::vector<std::string> menus = m_Engine->menus();
        return std::find(menus.begin(), menus.end(), name) != menus.end();
    }
    bool Top(const char* name) const
    {
        std::vector<std::string> menus = m_Engine->menus();
        return !menus.empty() && menus.back() == name;
    }
    c_Menu* Menu(const char* name) const
    {
        return g_SceneManager ? dynamic_cast<c_Menu*>(g_SceneManager->Find(name)) : nullptr;
    }

    // Taps the button and runs frames until the answers it caused have come.
    void Tap(const char* button)
    {
        ASSERT_TRUE(m_Engine->tap(button)) << m_Engine->error();
        m_Engine->step(3);
    }
    // The chooser over the saved games, its first answer shown.
    void OpenChooser()
    {
        Tap("CloudButton");
        ASSERT_TRUE(Top("popupbackuprestore")) << Told();
    }
    // Taps the chooser's button until its popup opens (the first tap signs in).
    void OpenFromChooser(const char* button, const char* popup)
    {
        for (int i = 0; i < 2 && !Top(popup); ++i)
            Tap(button);
        ASSERT_TRUE(Top(popup)) << button << "\n" << Told();
    }
    // Runs frames until the popup has closed.
    bool UntilClosed(const char* popup, int frames = 600)
    {
        return m_Engine->stepUntil([this, popup] { return !Open(popup); }, frames);
    }

    std::string Label(const char* menu, const char* label) const
    {
        c_Menu* screen = Menu(menu);
        c_InterfaceLabel* found = screen ? screen->FindLabel(label) : nullptr;
        return found ? found->getString() : "(no label)";
    }
    bool LabelShown(const char* menu, const char* label) const
    {
        c_Menu* screen = Menu(menu);
        c_InterfaceLabel* found = screen ? screen->FindLabel(label) : nullptr;
        return found && found->isVisible();
    }
    // The tip a screen shows ("" none), and whether it shows it in red.
    std::string Tip(const char* menu) const
    {
        c_Menu* screen = Menu(menu);
        c_InterfaceLabel* tip = screen ? screen->FindLabel("Explanation") : nullptr;
        return tip && tip->isVisible() && screen->m_ExplanationTime > 0 ? tip->getString() : "";
    }
    bool TipRed(const char* menu) const
    {
        c_Menu* screen = Menu(menu);
        c_InterfaceLabel* tip = screen ? screen->FindLabel("Explanation") : nullptr;
        return tip && tip->getColor().r == 255 && tip->getColor().g == 0;
    }

    // The first argument (a slot) of every call of the Java method, in order.
    std::vector<std::string> SlotsAskedOf(const char* method) const
    {
        std::vector<std::string> slots;
        for (const eng::JavaCall& call : eng::JavaBridge::calls())
        {
            if (call.what == "call" && call.methodName == method && !call.args.empty())
                slots.push_back(call.args[0].text);
        }
        return slots;
    }
    // Posts a cloud answer to the game and runs a frame.
    void Answer(const char* native, const char* signature, eng::JavaArgs args = eng::JavaArgs())
    {
        eng::JavaBridge::invokeNative(k_Cloud, native, signature, std::move(args));
        m_Engine->step(1);
    }
    void Fake(const char* method, const char* signature, eng::JavaStaticMethod answer)
    {
        eng::JavaBridge::registerStaticMethod(k_Cloud, method, signature, std::move(answer));
    }

    std::string SaveDigest() const { return test_support::Digest(test_support::ReadFile(Folder() + "save.db")); }

private:
    std::unique_ptr<test_support::Headless> m_Engine;
};
