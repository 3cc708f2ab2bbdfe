/*
 * Opens every registered menu, first over the title screens and then in a running game, and checks
 * that it appears and goes away again. A test passes a script to Run, which parses it whole and
 * then hands the commands in order to one host session. OpenEveryName pushes and pops on the scene
 * manager directly and uses the script only to wait a frame and check the menu's name. The screens
 * themselves come from the shared scene-flow fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "host/host_script.h"
#include "host/script_player.h"
#include "host/host_session.h"
#include "scene_flow.h"
#include "ui/menu_registry.h"

namespace
{
// Runs script lines through the host's own commands on the running screens.
class RegistryTest : public SceneFlowTest
{
protected:
    RegistryTest() : m_Session([this](const std::string& line) { m_Told.push_back(line); }) {}

    bool Run(const std::string& script)
    {
        std::vector<host::s_ScriptCommand> commands;
        std::string error;
        if (!host::ParseScript(script, commands, error))
        {
            ADD_FAILURE() << error;
            return false;
        }
        for (const host::s_ScriptCommand& command : commands)
        {
            // The quit flag has to be passed but is not read, so a script runs on to its last
            // command whatever a command sets here.
            bool quit = false;
            if (!host::RunCommand(m_Session, command, quit, error))
            {
                ADD_FAILURE() << command.source << ": " << error;
                return false;
            }
        }
        return true;
    }

    // Opens every name of the registry in turn and closes it again.
    void OpenEveryName()
    {
        for (int i = 0; i < menu_registry::Count(); i++)
        {
            std::string name = menu_registry::Name(i);
            m_Manager->PushMenu(name.c_str(), 0, true, true, nullptr);
            // A failed ASSERT returns from this helper only; the calling test still goes on to its
            // own checks.
            ASSERT_TRUE(Run("wait 1\nexpect-menu " + name)) << name;
            m_Manager->PopMenu(1);
            m_Session.step(1);
            // The title menu is exempt because it may still lie open beneath the menu just closed.
            EXPECT_FALSE(m_Manager->Find(name.c_str()) && name != "mainmenu") << name;
        }
    }

    host::Session m_Session;
    std::vector<std::string> m_Told;
};
}

TEST_F(RegistryTest, EightyFourNamesEachWithItsSceneFile)
{
    ASSERT_EQ(84, menu_registry::Count());
    std::set<std::string> names;
    for (int i = 0; i < menu_registry::Count(); i++)
    {
        names.insert(menu_registry::Name(i));
        std::string file = std::string("kvol_scenes/") + menu_registry::Name(i) + ".data";
        EXPECT_TRUE(eng::FileUtils::getInstance()->isFileExist(file)) << file;
    }
    EXPECT_EQ(84u, names.size());
    // Valid indexes are 0 to 83, so 84 is the first one past the end and gives null.
    EXPECT_EQ(nullptr, menu_registry::Name(84));
}

TEST_F(RegistryTest, EveryNameOpensFromTheHostOnTheTitleScreens)
{
    ASSERT_TRUE(Run("wait 30\nexpect-scene introscreen\nexpect-menu mainmenu"));
    OpenEveryName();
    // The chest windows find no chest in front of an avatar and close every
    // menu, the title menu too; nothing else is left open.
    EXPECT_EQ(0, m_Manager->m_MenuCount);
}

TEST_F(RegistryTest, EveryNameOpensFromTheHostDuringAGame)
{
    ASSERT_TRUE(RunGame());
    ASSERT_TRUE(Run("expect-scene game"));
    OpenEveryName();
    EXPECT_EQ(0, m_Manager->m_MenuCount);
    EXPECT_FALSE(g_Game->m_Paused);
}

TEST_F(RegistryTest, TheTitleMenuButtonsOpenTheirMenusWhenTapped)
{
    ASSERT_TRUE(Run("wait 30\n"
                    "tap setting_background\n"
                    "expect-menu mainsettings\n"
                    "key back\n"
                    "wait 1\n"
                    "tap play_background\n"
                    "expect-menu charactercreation"));
    EXPECT_EQ(nullptr, m_Manager->Find("mainsettings"));
}
