// The action button played from outside: the built host enters the fixture
// game, walks over the flint lying there and stands beside the slime; the
// trace tells each item taken and each hit with the HP left.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/clock.h"
#include "program_run.h"
#include "support/fixture_game.h"
#include "support/save_fixture.h"
#include "support/harness.h"

namespace
{
s_ProgramRun Play(const std::string& folder, const std::string& script)
{
    return RunHostProgram("--data " + test_support::ContentPack() + " --save " + folder + " --keyboard --script " +
                          WriteScript(folder, script));
}

std::string Walk(const char* key, int frames) { return HeldKey(key, frames); }

const std::string k_Enter = EnterStoredGame(test_support::k_FixtureGameID);
}

TEST(PlayerActionsProgram, TheSlimesHitsAreTracedWithTheHPLeft)
{
    std::string folder = test_support::FreshWritableFolder("player-actions-program");
    ASSERT_TRUE(test_support::WriteFixtureGame(folder));
    // Up, left, then up under the slime at (22, 21): (22, 22), facing it,
    // swinging at it.
    std::string script = k_Enter + Walk("up", 12) + Walk("left", 30) + Walk("up", 22) + "wait 10\nkey space\nwait 300\n";
    s_ProgramRun run = Play(folder, script + "quit\n");
    ASSERT_EQ(0, run.status) << run.out;
    ASSERT_TRUE(run.Has("player worldmap 22 22 0")) << run.out;
    size_t hurt = run.At("hurt ");
    ASSERT_NE(std::string::npos, hurt) << run.out;
    // "hurt DAMAGE HP": at least the least hit, and the HP that was left.
    int damage = 0;
    int hp = 0;
    ASSERT_EQ(2, sscanf(run.out.c_str() + hurt, "hurt %d %d", &damage, &hp));
    EXPECT_GE(damage, 15);
    EXPECT_EQ(240 - damage, hp);
}

TEST(PlayerActionsProgram, TheFlintWalkedOverIsTracedAsTaken)
{
    std::string folder = test_support::FreshWritableFolder("player-actions-pickup");
    ASSERT_TRUE(test_support::WriteFixtureGame(folder));
    // Up a row, right to column 30, down onto the flint at (30, 30).
    std::string script = k_Enter + Walk("up", 12) + Walk("right", 112) + Walk("down", 138) + "wait 20\n";
    s_ProgramRun run = Play(folder, script + "quit\n");
    ASSERT_EQ(0, run.status) << run.out;
    ASSERT_TRUE(run.Has("player worldmap 30 30 2")) << run.out;
    EXPECT_EQ(1, run.Count("pickup 4201 ")) << run.out;
    EXPECT_LT(run.At("player worldmap 30 30 2"), run.At("pickup 4201 "));
}

// A new world (on the fixture's account) walked for 3,000 frames by a seeded
// script (srand 27): held arrows, taps and holds of the action key. The run
// ends cleanly and every save passes the records' checks.
TEST(PlayerActionsProgram, ASeededWalkWithTapsAndHoldsOnANewWorldSavesCleanly)
{
    std::string folder = test_support::FreshWritableFolder("player-actions-walk");
    // The fixture's account has read its tutorials: none stops the walk.
    ASSERT_TRUE(test_support::WriteFixtureGame(folder));
    eng::Random::seed(27);
    static const char* const k_Keys[] = {"up", "down", "left", "right"};
    std::string script = "wait 200\nnew-game 0 0\nexpect-scene game\nwait 30\n";
    int frames = 0;
    while (frames < 3000)
    {
        int draw = eng::Random::next() % 10;
        int length = 5 + eng::Random::next() % 40;
        if (draw < 6)
            script += Walk(k_Keys[eng::Random::next() % 4], length);
        else if (draw < 8)
            script += "key space\nwait 3\n";
        else
            script += Walk("space", length);
        frames += length + 3;
    }
    s_ProgramRun run = Play(folder, script + "quit\n");
    ASSERT_EQ(0, run.status) << run.out.substr(run.out.size() > 4000 ? run.out.size() - 4000 : 0);
    EXPECT_TRUE(run.Has("result=ok"));
    EXPECT_GT(run.Count("player worldmap "), 20) << "it walked";
    EXPECT_FALSE(run.Has("popupwarningunabletosave"));
    EXPECT_FALSE(run.Has("runtime error")) << "undefined behaviour";
}
