// The player's works played from outside on the fixture game: a rock of the
// cave mined by holding the action key, a house kit placed on the world map
// and the house removed again through its warning; the trace and save.db are
// read back after each run.
#include <gtest/gtest.h>

#include <string>

#include "program_run.h"
#include "save_reading.h"
#include "support/fixture_game.h"
#include "support/harness.h"
#include "support/save_fixture.h"

namespace
{
using P = test_support::s_FixtureGamePlaces;

s_ProgramRun Play(const std::string& folder, const std::string& script)
{
    return PlayScript(folder, "--keyboard", script);
}

const std::string k_Enter = EnterFixtureGame();

std::string Player(const SaveDatabase& db)
{
    return db.Record("SELECT data FROM Players WHERE GameID='" + std::string(test_support::k_FixtureGameID) + "'");
}
}

TEST(PlayerWorksProgram, ARockOfTheCaveIsMinedByHoldingTheKey)
{
    std::string folder = test_support::FreshWritableFolder("player-works-mine");
    test_support::s_FixtureGameOptions options;
    options.currentMap = "Zone3";
    options.posX = P::k_RockX - 1;
    options.posY = P::k_RockY;
    options.hotBar = {2809};
    options.rockCave = true;
    ASSERT_TRUE(test_support::WriteFixtureGame(folder, options));
    ASSERT_NE(std::string::npos, SaveDatabase(folder).MapRow("Zone3_0").find("\"306\""));
    // Turned right by a short press, then held for 100 frames.
    s_ProgramRun run = Play(folder, k_Enter + "keydown right\nwait 1\nkeyup right\nwait 5\n"
                                              "keydown space\nwait 100\nkeyup space\nwait 10\nsave\nquit\n");
    ASSERT_EQ(0, run.status) << run.out;
    EXPECT_TRUE(run.Has("work 0 " + std::to_string(P::k_RockX) + " " + std::to_string(P::k_RockY))) << run.out;
    EXPECT_EQ(std::string::npos, SaveDatabase(folder).MapRow("Zone3_0").find("\"306\"")) << "the rock is gone";
}

TEST(PlayerWorksProgram, TheActionKeyFacingAShopkeeperOpensItsShop)
{
    std::string folder = test_support::FreshWritableFolder("player-works-talk");
    test_support::s_FixtureGameOptions options;
    options.village = true;
    options.currentMap = P::k_House;
    // Below the general shopkeeper (type 1); the first key only turns the
    // avatar towards it, since its cell is taken.
    options.posX = 2 + 1;
    options.posY = P::k_VillagerRow + 1;
    ASSERT_TRUE(test_support::WriteFixtureGame(folder, options));
    s_ProgramRun run = Play(folder, k_Enter + "wait 30\nkey up\nwait 10\nkey space\nwait 10\n"
                                              "expect-menu menunpcshop\nkey back\nwait 10\nquit\n");
    ASSERT_EQ(0, run.status) << run.out;
    EXPECT_TRUE(run.Has("menu menunpcshop opened")) << run.out;
    EXPECT_FALSE(run.Has("player Zone3 ")) << "the avatar never left its cell";
    EXPECT_FALSE(run.Has("popupwarningunabletosave"));
}

TEST(PlayerWorksProgram, AHouseIsPlacedAndRemovedThroughItsWarning)
{
    std::string folder = test_support::FreshWritableFolder("player-works-house");
    test_support::s_FixtureGameOptions options;
    options.posX = 30;
    options.posY = 10;
    options.hotBar = {2000, 2801};
    ASSERT_TRUE(test_support::WriteFixtureGame(folder, options));

    // Facing down, the house's top row is the row below the avatar and its
    // door the middle of its bottom row.
    s_ProgramRun placed = Play(folder, k_Enter + "key space\nwait 10\nquit\n");
    ASSERT_EQ(0, placed.status) << placed.out;
    EXPECT_TRUE(placed.Has("work 1 30 11")) << placed.out;
    // One save, at the end of the placement.
    s_ProgramRun before;
    before.out = placed.out.substr(0, placed.At("key space"));
    EXPECT_EQ(before.Count("save save.db") + 1, placed.Count("save save.db")) << placed.out;
    {
        SaveDatabase db(folder);
        std::string player = Player(db);
        EXPECT_NE(std::string::npos, player.find("RespawnPositionX=\"30\"")) << player;
        EXPECT_NE(std::string::npos, player.find("RespawnPositionY=\"13\"")) << player;
        EXPECT_NE(std::string::npos, SaveDatabase(folder).MapRow("worldmap_0").find("2000001"));
        EXPECT_NE(std::string::npos, SaveDatabase(folder).MapRow("worldmap_MainInfo").find("Zone3"));
    }

    // The axe on slot 2; the wall held for 2 s asks first, its yes button
    // ("RemoveHouse") removes.
    s_ProgramRun removed = Play(folder, k_Enter + "key 2\nwait 2\nkeydown space\nwait 130\nkeyup space\nwait 5\n"
                                                  "expect-menu popupwarningremovehouse\ntap menuitemyes\nwait 10\n"
                                                  "save\nquit\n");
    ASSERT_EQ(0, removed.status) << removed.out;
    EXPECT_TRUE(removed.Has("menu popupwarningremovehouse opened")) << removed.out;
    EXPECT_TRUE(removed.Has("work 2 30 11")) << removed.out;
    SaveDatabase db(folder);
    EXPECT_EQ(std::string::npos, SaveDatabase(folder).MapRow("worldmap_0").find("2000001")) << "no house cell left";
    EXPECT_NE(std::string::npos, Player(db).find("ItemID=\"2000\"")) << "the kit is back";
}

