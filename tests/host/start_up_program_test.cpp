/*
 * Runs the built program and judges it by its exit status, its log lines and the account it leaves
 * in its save folder. The first test links two runs through one folder: ReadAccount reads the
 * record after the first run and stores another sex in it, which the second run must pick up. The
 * second test sends Back from the title menu, with a keyboard and without.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/hollowmere.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "records/global_stats.h"
#include "program_run.h"
#include "records/user_data.h"
#include "support/harness.h"

namespace
{
// The built program on the content pack and the folder.
s_ProgramRun RunProgram(const std::string& folder, const std::string& arguments)
{
    return RunHostProgram("--data " + test_support::ContentPack() + " --save " + folder + " " + arguments);
}

// The account record the program left in the folder, read with the game's own
// record code; with a sex given, that sex is saved into it for the next run.
struct s_Account
{
    // The starting values differ from the 0 and 1 the tests expect, so a record that could not be
    // read fails the checks.
    std::string uniqueID;
    int language = -2;
    int sexe = -1;
};

// Works in the test's own process through the game's globals, which are deleted and nulled at the
// end so that a later call starts from nothing. A new sex of 0 means no write, so 0 itself cannot
// be stored this way.
s_Account ReadAccount(const std::string& folder, int newSexe = 0)
{
    eng::LogSink::setEcho(false);
    eng::FileUtils::getInstance()->setWritablePath(folder);
    eng::FileUtils::getInstance()->setPackageRoot(test_support::ContentPack());
    s_Account read;
    Hollowmere shell;
    if (!shell.init())
        return read;
    shell.StopLoading();
    g_UserData = new c_UserData();
    g_UserData->Init();
    g_GlobalStats = new c_GlobalStats();
    g_UserData->LoadUserData();
    // Copied before the new sex is set, so the caller gets what was found: after the first run
    // that is 0, while 1 goes to the record.
    read.uniqueID = g_UserData->m_UniqueID;
    read.language = g_UserData->m_Language;
    read.sexe = g_UserData->m_Sexe;
    if (newSexe != 0)
    {
        g_UserData->m_Sexe = newSexe;
        g_UserData->SaveUserData();
    }
    delete g_UserData;
    g_UserData = nullptr;
    delete g_GlobalStats;
    g_GlobalStats = nullptr;
    return read;
}

// The middle part of the sheet names: "marche" gives kvol_res/boy_marche.plist or
// kvol_res/girl_marche.plist.
const char* const k_Kinds[] = {"marche", "attack", "work", "obtient", "grapin", "tools"};
}

TEST(StartUpProgram, AFreshStartReachesTheTitleMenuAndASecondRunLoadsThatAccount)
{
    std::string folder = test_support::FreshWritableFolder("start-up-program");
    s_ProgramRun first = RunProgram(folder, "--frames 300");
    ASSERT_EQ(0, first.status) << first.out;
    for (int step = 0; step < 150; ++step)
        EXPECT_TRUE(first.Has("loading step " + std::to_string(step) + " of 150\n")) << step;
    // With each of the 150 steps found above, this total means none was told twice.
    EXPECT_EQ(150, first.Count("loading step "));
    EXPECT_TRUE(first.Has("loading ended"));

    const char* const order[] = {"created g_Sound",   "created g_GlobalDrawTile", "created g_GlobalMapGenerator",
                                 "created g_Resources", "created g_Network",      "created g_LeaderboardNetwork",
                                 "created g_SceneManager", "created introscreen", "created g_UserData",
                                 "created g_GlobalStats", "account loaded",       "created g_Input",
                                 "created g_GlobalAdManager"};
    size_t last = 0;
    for (const char* line : order)
    {
        size_t at = first.At(line);
        // A missing line has to stop here: npos is the largest size_t and would pass the
        // comparison below.
        ASSERT_NE(std::string::npos, at) << line;
        EXPECT_LT(last, at) << line << " comes after the one before it";
        last = at;
    }
    EXPECT_LT(first.At("loading step 80 of 150"), first.At("created g_Sound"));
    EXPECT_LT(first.At("created g_Sound"), first.At("loading step 81 of 150"));
    for (const char* kind : k_Kinds)
    {
        EXPECT_FALSE(first.Has(std::string("girl_") + kind)) << "no character yet";
        EXPECT_TRUE(first.Has(std::string("sheet kvol_res/boy_") + kind + ".plist")) << "the default's, for any sex";
    }
    EXPECT_TRUE(first.Has("scene introscreen"));
    EXPECT_TRUE(first.Has("menu mainmenu opened"));
    EXPECT_TRUE(first.Has("summary: frames=300 scene=introscreen menus=mainmenu ")) << first.out;

    s_Account account = ReadAccount(folder, 1);
    EXPECT_EQ(31u, account.uniqueID.size());
    EXPECT_EQ(0, account.language) << "the intro screen saved the device language";
    EXPECT_EQ(0, account.sexe);

    // The language asked for differs from the stored 0, so an account overwritten by the option
    // would show below.
    s_ProgramRun second = RunProgram(folder, "--frames 300 --language 2");
    ASSERT_EQ(0, second.status) << second.out;
    // The stored account is read, not made anew: the character's sheets load
    // for its sex.
    EXPECT_LT(second.At("loading step 90 of 150"), second.At("sheet kvol_res/girl_marche.plist"));
    // This loop also backs the order checks before and after it: a sheet that never loaded has
    // npos as its position and would pass as coming later.
    for (const char* kind : k_Kinds)
    {
        EXPECT_TRUE(second.Has(std::string("sheet kvol_res/girl_") + kind + ".plist")) << kind;
        EXPECT_FALSE(second.Has(std::string("boy_") + kind)) << kind;
    }
    EXPECT_LT(second.At("sheet kvol_res/girl_grapin.plist"), second.At("sheet kvol_res/girl_tools.plist"));
    EXPECT_TRUE(second.Has("summary: frames=300 scene=introscreen menus=mainmenu ")) << second.out;
    s_Account again = ReadAccount(folder);
    EXPECT_EQ(account.uniqueID, again.uniqueID);
    EXPECT_EQ(0, again.language) << "a chosen language stays";
    EXPECT_EQ(1, again.sexe);
}

TEST(StartUpProgram, BackAtTheTopLevelEndsTheProgramWithAKeyboard)
{
    std::string folder = test_support::FreshWritableFolder("start-up-back");
    s_ProgramRun run = RunProgram(folder, "--keyboard --script " + WriteScript(folder, "wait 200\nexpect-menu mainmenu\nkey back\nwait 50\n"));
    EXPECT_EQ(0, run.status) << run.out;
    EXPECT_TRUE(run.Has("the program ended")) << run.out;
    // The script asks for 50 frames after the key, so a program that ran on would report more than
    // 200. The space after the number keeps a longer count such as 2000 from matching.
    EXPECT_TRUE(run.Has("summary: frames=200 ")) << "no frame runs after the end\n" << run.out;

    // A folder of its own, so this run does not start from what the keyboard run left.
    std::string without = test_support::FreshWritableFolder("start-up-back-touch");
    s_ProgramRun touch = RunProgram(without, "--script " + WriteScript(without, "wait 200\nkey back\nwait 5\n"));
    EXPECT_EQ(0, touch.status) << touch.out;
    EXPECT_FALSE(touch.Has("the program ended")) << "without a keyboard the Java side decides";
    EXPECT_TRUE(touch.Has("back handed to the system")) << touch.out;
}
