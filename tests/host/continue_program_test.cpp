// A game saved on each kind of map continues there: the built host enters
// the fixture game, goes through a door to the map (the game saves on
// arrival) and stops; a second run continues the stored game, and the save
// the loading makes holds the player on the same map, cell and hit points
// (a tower floor's game goes on in the map the floor was entered from).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "inventory/chest.h"
#include "program_run.h"
#include "records/game_player_data.h"
#include "save_reading.h"
#include "support/fixture_game.h"
#include "support/harness.h"

namespace
{
const int k_Torch = 4001;
const int k_LightSlot = 10;

struct s_Stand
{
    const char* kind;
    const char* way;  // the script lines from the fixture's world map to it
    // A tower floor's game goes on at (15, 15) of the map the floor was
    // entered from (the tower's lobby), not where it was saved.
    bool onFloor;
};

const s_Stand k_Stands[] = {
    {"worldmap", "save\n", false},
    {"cave", "enter-interior 1 40 40 20 35 1\n", false},
    {"lavacave", "enter-interior 3050 55 62 27 56 5\n", false},
    {"temple", "enter-interior 4015 50 60 25 54 5\n", false},
    {"crypt", "enter-interior 5003 50 60 25 54 5\n", false},
    {"basement", "enter-interior 14 35 62 17 56 5\n", false},
    {"castlebasement", "enter-interior 18 18 71 3 65 3\n", false},
    {"deserttemple", "enter-interior 13 37 95 18 89 5\n", false},
    {"desertlabyrinth", "enter-interior 13 37 95 18 89 5 8001\nwait 60\nenter-door 1\n", false},
    {"tower", "enter-interior 15 19 24 9 21 4\n", false},
    // Straight from the world, and as a player goes, from the lobby.
    {"infernofloor", "enter-interior 300001 30 30 15 15 4\n", true},
    {"infernofloorfromlobby", "enter-interior 300000 30 30 15 26 1\nwait 60\nenter-door 1\n", true},
    {"house", "enter-interior 11 30 30 15 24 2\n", false},
    {"castle", "enter-interior 23 60 30 30 26 2\n", false},
    {"merchanthouse", "enter-interior 12 40 30 20 26 1\n", false},
};

struct s_Place
{
    std::string map;
    int x = -1;
    int y = -1;
    int hp = -1;
};

// The player as the last save of the folder holds it.
s_Place SavedPlace(const std::string& folder)
{
    std::string player = SaveDatabase(folder).Record("SELECT data FROM Players");
    return {Attribute(player, "CurrentMap"), atoi(Attribute(player, "PlayerPosX").c_str()),
            atoi(Attribute(player, "PlayerPosY").c_str()), atoi(Attribute(player, "Hp").c_str())};
}

// The last arrival of the run, the world map's centre without one.
s_Place LastArrival(const s_ProgramRun& run)
{
    size_t at = run.out.rfind("arrived ");
    if (at == std::string::npos)
        return {"worldmap", test_support::s_FixtureGamePlaces::k_Centre, test_support::s_FixtureGamePlaces::k_Centre,
                -1};
    char map[64] = {};
    s_Place place;
    if (sscanf(run.out.c_str() + at, "arrived %63s at %d,%d hp %d", map, &place.x, &place.y, &place.hp) == 4)
        place.map = map;
    return place;
}

// The map the run stood on when it went through the door onto a tower floor.
std::string FloorEnteredFrom(const s_ProgramRun& run)
{
    size_t door = run.out.find(" Tower template ");
    size_t arrival = door == std::string::npos ? std::string::npos : run.out.rfind("arrived ", door);
    char map[64] = {};
    if (arrival == std::string::npos || sscanf(run.out.c_str() + arrival, "arrived %63s", map) != 1)
        return "worldmap";
    return map;
}

class ContinueProgram : public testing::TestWithParam<s_Stand>
{
};
}

TEST_P(ContinueProgram, AGameSavedOnTheMapContinuesWhereItWasWithItsHitPoints)
{
    const s_Stand& stand = GetParam();
    std::string folder = test_support::FreshWritableFolder(std::string("continue-") + stand.kind);
    test_support::s_FixtureGameOptions options;
    options.hp = 100;
    // A world as large as a real one, so that the interiors' cells lie on it
    // too, and a torch: an unlit map sends a player without a light out.
    options.mapScreens = true;
    options.player = [](c_GamePlayerData& player) { player.GetEquipments()->AddItem(k_Torch, 1, -1, k_LightSlot, true); };
    ASSERT_TRUE(test_support::WriteFixtureGame(folder, options));
    s_ProgramRun first = PlayScript(folder, "", EnterFixtureGame() + stand.way + "wait 40\nquit\n");
    ASSERT_EQ(0, first.status) << first.out;
    ASSERT_TRUE(first.Has(": quit")) << first.out;
    s_Place arrival = LastArrival(first);
    s_Place saved = SavedPlace(folder);
    EXPECT_EQ(arrival.map, saved.map) << first.out;
    EXPECT_EQ(arrival.x, saved.x);
    EXPECT_EQ(arrival.y, saved.y);
    EXPECT_EQ(100, saved.hp);

    s_ProgramRun again = PlayScript(folder, "", EnterFixtureGame() + "quit\n");
    ASSERT_EQ(0, again.status) << again.out;
    ASSERT_TRUE(again.Has(": quit")) << again.out;
    // The loading's own save is read back.
    size_t loaded = again.At("game step 15 ");
    ASSERT_NE(std::string::npos, loaded) << again.out;
    ASSERT_NE(std::string::npos, again.out.find("save save.db", loaded)) << again.out;
    EXPECT_FALSE(again.Has("NoMapFile")) << again.out;
    EXPECT_FALSE(again.Has("WouldnormallySendNULLTile")) << again.out;
    s_Place continued = SavedPlace(folder);
    if (stand.onFloor)
    {
        saved.map = FloorEnteredFrom(first);
        saved.x = saved.y = 15;
    }
    EXPECT_EQ(saved.map, continued.map) << again.out;
    EXPECT_EQ(saved.x, continued.x);
    EXPECT_EQ(saved.y, continued.y);
    EXPECT_EQ(saved.hp, continued.hp);
}

INSTANTIATE_TEST_SUITE_P(EachKindOfMap, ContinueProgram, testing::ValuesIn(k_Stands),
                         [](const testing::TestParamInfo<s_Stand>& info) { return std::string(info.param.kind); });
