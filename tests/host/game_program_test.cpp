// A stored game played from outside: the built host enters the fixture game
// from the title screen, walks through its doors, dies in the dark and to a
// monster, and is continued by a second run; the trace and save.db are read
// back.
#include <gtest/gtest.h>

#include <string>

#include "program_run.h"
#include "save_reading.h"
#include "support/fixture_game.h"
#include "support/save_fixture.h"
#include "support/harness.h"

namespace
{
using P = test_support::s_FixtureGamePlaces;

s_ProgramRun Play(const std::string& folder, const std::string& script)
{
    return RunHostProgram("--data " + test_support::ContentPack() + " --save " + folder + " --script " +
                          WriteScript(folder, script));
}

std::string Walk(const char* key, int frames) { return HeldKey(key, frames); }

const std::string k_Enter = EnterStoredGame(test_support::k_FixtureGameID);
}

TEST(GameProgram, AStoredGameIsEnteredWalkedThroughItsDoorsAndContinued)
{
    std::string folder = test_support::FreshWritableFolder("game-program");
    ASSERT_TRUE(test_support::WriteFixtureGame(folder));
    // Right onto the cave's door, down onto its exit, then down into the
    // unlit cave: no light, a death by darkness back to its light respawn.
    s_ProgramRun run = Play(folder, k_Enter + Walk("right", 30) + "wait 60\n" + Walk("down", 30) + "wait 60\n" +
                                        Walk("left", 14) + Walk("down", 45) + "wait 200\n" +
                                        // Back out beside the slime, whose bites end in a death.
                                        Walk("left", 32) + Walk("up", 60) + "wait 1500\nquit\n");
    ASSERT_EQ(0, run.status) << run.out;
    EXPECT_EQ(16, run.Count(" of 16 code_30")) << run.out;
    EXPECT_EQ(0, run.Count("code_31"));
    EXPECT_TRUE(run.Has("game step 15 of 16 code_30"));
    size_t zone1 = run.At("transit 0 to Zone1 at 10,17");
    size_t inZone1 = run.At("arrived Zone1 at 10,17 hp 240");
    size_t back = run.At("transit 0 to worldmap at 25,24");
    size_t onWorld = run.At("arrived worldmap at 25,24 hp 240");
    size_t zone2 = run.At("arrived Zone2 at 5,5");
    size_t dark = run.At("transit 2 to worldmap at 24,25");
    size_t respawned = run.At("arrived worldmap at 24,25");
    size_t killed = run.out.find("transit 1 to worldmap at 22,24", respawned);
    size_t revived = run.out.find("arrived worldmap at 22,24 hp 240", respawned);
    ASSERT_NE(std::string::npos, revived) << run.out;
    EXPECT_TRUE(zone1 < inZone1 && inZone1 < back && back < onWorld && onWorld < zone2 && zone2 < dark &&
                dark < respawned && respawned < killed && killed < revived)
        << run.out;
    EXPECT_FALSE(run.Has("popupwarningunabletosave"));
    // Every arrival saves.
    for (size_t arrival : {inZone1, onWorld, zone2, respawned, revived})
        EXPECT_NE(std::string::npos, run.out.find("save save.db", arrival)) << arrival;
    {
        SaveDatabase db(folder);
        std::string player = db.Record("SELECT data FROM Players");
        EXPECT_EQ("worldmap", Attribute(player, "CurrentMap")) << player;
        EXPECT_EQ("22", Attribute(player, "PlayerPosX"));
        EXPECT_EQ("24", Attribute(player, "PlayerPosY"));
        EXPECT_EQ("240", Attribute(player, "Hp")) << "the respawn gives every hit point back\n" << run.out;
    }

    // The next run continues it from the saved games' list, where the last one ended.
    s_ProgramRun again = Play(folder, "wait 200\ntap continue_background\nwait 2\ntap ButtonPlay1\nwait 80\n"
                                      "expect-scene game\n" + Walk("up", 8) + "wait 5\nquit\n");
    ASSERT_EQ(0, again.status) << again.out;
    EXPECT_EQ(16, again.Count(" of 16 code_30"));
    SaveDatabase db(folder);
    EXPECT_EQ("22", Attribute(db.Record("SELECT data FROM Players"), "PlayerPosX"));
}

TEST(GameProgram, EnterGameWantsAnIdTheIntroScreenAndAStoredGame)
{
    std::string folder = test_support::FreshWritableFolder("game-program-refused");
    ASSERT_TRUE(test_support::WriteFixtureGame(folder));
    const struct
    {
        std::string script;
        int status;
    } cases[] = {
        {"enter-game\n", 2},
        {"enter-game " + std::string(32, 'A') + "\n", 2},
        {"enter-game Fixture-Game\n", 2},
        // From a running game the intro screen is not waited for.
        {"enter-game " + std::string(test_support::k_FixtureGameID) + "\nwait 80\nenter-game " +
             test_support::k_FixtureGameID + "\n",
         1},
        {"wait 200\nenter-game NoSuchGame000000000000000000001\n", 1},
        {"new-game 3 0\n", 2},
        {"new-game 1\n", 2},
        {"new-game 0 x\n", 2},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(entry.status, Play(folder, entry.script).status) << entry.script;
}

TEST(GameProgram, ANewGameIsGeneratedThenLoaded)
{
    std::string folder = test_support::FreshWritableFolder("game-program-new");
    s_ProgramRun run = Play(folder, "wait 200\nnew-game 0 0\nexpect-scene game\nquit\n");
    ASSERT_EQ(0, run.status) << run.out;
    EXPECT_EQ(22, run.Count(" of 22 code_31"));
    EXPECT_EQ(16, run.Count(" of 16 code_30"));
    EXPECT_TRUE(run.Has("scene game"));
    SaveDatabase db(folder);
    EXPECT_EQ(1, db.Number("SELECT COUNT(*) FROM Games WHERE MapSize=0 AND MapType=0"));
    EXPECT_EQ(1, db.Number("SELECT COUNT(*) FROM Maps WHERE MapName='worldmap_MainInfo'"));
}
