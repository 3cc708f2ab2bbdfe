// The action button played from outside: the built host enters the fixture
// game, walks over the flint lying there and stands beside the slime; the
// trace tells each item taken and each hit with the HP left.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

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
