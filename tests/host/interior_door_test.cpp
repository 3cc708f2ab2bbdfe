/*
 * Drives the two script commands that send the player through a door, first as text given to the
 * parser, then as commands run against a headless session. Parsing needs no game, so argument
 * counts and ranges are tested before any is set up. The run tests work on shared globals: the
 * current map supplies the door cell, the player its position, and the game data the number of the
 * next zone. Those globals must be in place before a command that is meant to succeed. Results are
 * read back from the tile, the pending transit and the engine's trace.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game.h"
#include "game/map_template.h"
#include "host/host_script.h"
#include "host/script_player.h"
#include "player/player.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "support/game_fixture.h"
#include "support/generator_canvas.h"
#include "support/harness.h"
#include "world/map.h"
#include "world/tile.h"

namespace
{
// Parses the text and runs only its first command, so a line must hold one. Parse and run failures
// both return false with their message in `error`, and the quit flag is dropped.
bool RunLine(test_support::Headless& engine, const std::string& line, std::string& error)
{
    std::vector<host::s_ScriptCommand> commands;
    if (!host::ParseScript(line, commands, error))
        return false;
    bool quit = false;
    return host::RunCommand(engine.session(), commands[0], quit, error);
}

TEST(InteriorDoor, TheCommandReadsADoorOfAMapsSizeAndItsArrival)
{
    std::vector<host::s_ScriptCommand> commands;
    std::string error;
    // The first line stops after LEVEL to test the defaults, the second gives all eight values.
    ASSERT_TRUE(host::ParseScript("enter-interior 1 60 60 30 56 1\nenter-interior 300001 30 30 15 26 4 8000 1\n",
                                  commands, error))
        << error;
    // `door` keeps the argument order: 0 is TEMPLATE, 3 and 4 are the arrival X and Y, 6 the
    // artifact and 7 the heart flag. Left out, the last two read -1 and 0.
    EXPECT_EQ(1, commands[0].door[0]);
    EXPECT_EQ(56, commands[0].door[4]);
    EXPECT_EQ(-1, commands[0].door[6]);
    EXPECT_EQ(0, commands[0].door[7]);
    EXPECT_EQ(8000, commands[1].door[6]);
    EXPECT_EQ(1, commands[1].door[7]);
    // Each row pairs a line with a part of its error. The arrival must lie inside the interior, so
    // its limit follows the size given: W 60 allows X up to 59, and H 40 allows Y up to 39.
    const char* bad[][2] = {
        {"enter-interior 1 60 60 30 56\n", "takes TEMPLATE W H X Y LEVEL"},
        {"enter-interior 1 0 60 0 0 1\n", "wants W from 1 to 360, got \"0\""},
        {"enter-interior 1 361 60 30 56 1\n", "wants W from 1 to 360"},
        {"enter-interior 1 60 60 60 56 1\n", "wants X from 0 to 59, got \"60\""},
        {"enter-interior 1 60 40 30 40 1\n", "wants Y from 0 to 39"},
        {"enter-interior 1 60 60 30 56 1 -1 2\n", "wants HEART from 0 to 1"},
        {"enter-interior cave 60 60 30 56 1\n", "wants TEMPLATE"},
        {"enter-interior 1 60 60 30 56 1 -1 0 9\n", "takes TEMPLATE"},
    };
    for (const auto& c : bad)
    {
        commands.clear();
        EXPECT_FALSE(host::ParseScript(c[0], commands, error)) << c[0];
        EXPECT_NE(std::string::npos, error.find(c[1])) << error;
    }
}

// The player's cell becomes the door (the next zone, "Tower" for an inferno
// floor) and the transit starts as through a door; without a game, a template
// or a cell under the player, the command fails and changes nothing.
TEST(InteriorDoor, ThePlayersCellBecomesTheDoorAndTheTransitStarts)
{
    test_support::Headless engine("InteriorDoor");
    std::string error;
    // Run before the game fixture exists, which is what brings out this error.
    EXPECT_FALSE(RunLine(engine, "enter-interior 1 60 60 30 56 1", error));
    EXPECT_EQ("no game is running", error);

    test_support::c_GameFixture game;
    for (int id : {1, 300001})
    {
        c_MapTemplate* templ = new c_MapTemplate(id, 1, false);
        templ->m_Type = id == 1 ? MapTemplateType_Cave : MapTemplateType_InfernalTower;
        templ->m_Lit = id != 1;
        g_Game->m_MapTemplates[id] = templ;
    }
    g_GameData = new c_GameData();
    g_GameData->Init();
    // A known start for the zone counter: the first door takes 7 and leaves 8.
    g_GameData->SetNextZoneIDName(7);
    g_Player = new c_Player();
    g_Player->m_PosX = 12;
    g_Player->m_PosY = 9;
    test_support::MakeCurrentMap("worldmap", 0, 0);

    ASSERT_TRUE(RunLine(engine, "enter-interior 1 60 60 30 56 2", error)) << error;
    // The pointer stays good for the second command too: the transit has only begun, the player
    // still stands at 12,9, and the same tile is rewritten.
    c_Tile* door = g_Game->m_CurrentMap->GetTile(12, 9);
    ASSERT_TRUE(door->m_IsTransition);
    EXPECT_STREQ("Zone7", door->m_TransitionName);
    EXPECT_EQ(1, door->m_TransitionTemplateID);
    EXPECT_EQ(60, door->m_TransitionSizeX);
    EXPECT_EQ(30, door->m_LeadToX);
    EXPECT_EQ(56, door->m_LeadToY);
    EXPECT_EQ(2, door->m_TransitionMapLevel);
    EXPECT_EQ(-1, door->m_TransitionArtifact);
    EXPECT_TRUE(door->m_TowardCave);
    EXPECT_FALSE(door->m_MustSpawnHeartChest);
    EXPECT_EQ(8, g_GameData->GetNextZoneIDName());
    EXPECT_EQ(30, g_Game->m_TransitX);
    EXPECT_EQ(56, g_Game->m_TransitY);
    EXPECT_FLOAT_EQ(0.04f, g_Game->m_FadeSpeed);
    EXPECT_TRUE(engine.toldAbout("door Zone7 template 1 size 60x60 arrival 30,56 level 2 artifact -1 heart 0 at 12,9"));

    ASSERT_TRUE(RunLine(engine, "enter-interior 300001 30 30 15 26 4 8000 1", error)) << error;
    EXPECT_STREQ("Tower", door->m_TransitionName);
    EXPECT_EQ(8000, door->m_TransitionArtifact);
    EXPECT_TRUE(door->m_MustSpawnHeartChest);
    // "Tower" is a fixed name, so this door uses up no zone number.
    EXPECT_EQ(8, g_GameData->GetNextZoneIDName());

    EXPECT_FALSE(RunLine(engine, "enter-interior 424242 30 30 15 26 4", error));
    EXPECT_EQ("no map template 424242", error);
    // Only X changes, which is enough to leave no cell under the player.
    g_Player->m_PosX = 40;
    EXPECT_FALSE(RunLine(engine, "enter-interior 1 60 60 30 56 1", error));
    EXPECT_EQ("the player is not on the map", error);
    // Still 8: neither failed command took a number.
    EXPECT_EQ(8, g_GameData->GetNextZoneIDName());

    delete g_Player;
    g_Player = nullptr;
    delete g_GameData;
    g_GameData = nullptr;
}
}

namespace
{
// The transitions of the current map as its stored row lists them, then
// enter-door N steps onto the N-th; an index beyond them, a word or no game fails.
TEST(InteriorDoor, EnterDoorStepsOntoTheTransitionInStoredOrder)
{
    std::vector<host::s_ScriptCommand> commands;
    std::string error;
    ASSERT_TRUE(host::ParseScript("enter-door 0\nenter-door 12\n", commands, error)) << error;
    // The parser accepts 12 without knowing any map; whether such a door exists is settled when
    // the command runs.
    EXPECT_EQ(12, commands[1].count);
    for (const char* bad : {"enter-door\n", "enter-door -1\n", "enter-door back\n"})
    {
        commands.clear();
        EXPECT_FALSE(host::ParseScript(bad, commands, error)) << bad;
    }

    test_support::Headless engine("EnterDoor");
    EXPECT_FALSE(RunLine(engine, "enter-door 0", error));
    EXPECT_EQ("no game is running", error);

    test_support::c_GameFixture game;
    g_GameData = new c_GameData();
    g_GameData->Init();
    g_Player = new c_Player();
    g_GamePlayerData = new c_GamePlayerData();
    c_Map* map = test_support::MakeCurrentMap("Zone3", 7, 1);
    // A writable array, because rapidxml parses in place and its nodes point into this text. The
    // cell 20,31 is listed before 6,2, so index 1 tells stored order from order by position.
    static char text[] =
        "<MainInfo><transitions>"
        "<transition x=\"20\" y=\"31\" name=\"Zone2\" leadToX=\"4\" leadToY=\"9\" SizeX=\"40\" SizeY=\"40\" "
        "TemplateID=\"1\" MapLevel=\"1\" Artifact=\"-1\"/>"
        "<transition x=\"6\" y=\"2\" name=\"Zone5\" leadToX=\"30\" leadToY=\"56\" SizeX=\"60\" SizeY=\"60\" "
        "TemplateID=\"7\" MapLevel=\"2\" Artifact=\"8003\" TowardCave=\"true\"/>"
        "<transition x=\"99\" y=\"99\" name=\"Zone6\"/>"
        "</transitions></MainInfo>";
    rapidxml::xml_document<> doc;
    doc.parse<0>(text);
    map->ReadTransitions(doc.first_node());
    // The cell off the map is no transition of it.
    ASSERT_EQ(2u, map->m_TransitionCells.size());

    ASSERT_TRUE(RunLine(engine, "enter-door 1", error)) << error;
    // The player is moved onto the door's own cell, while the transit holds the arrival 30,56 in
    // the next map.
    EXPECT_EQ(6, g_Player->m_PosX);
    EXPECT_EQ(2, g_Player->m_PosY);
    EXPECT_EQ(30, g_Game->m_TransitX);
    EXPECT_EQ(56, g_Game->m_TransitY);
    EXPECT_TRUE(engine.toldAbout("door 1 Zone5 template 7 size 60x60 arrival 30,56 level 2 artifact 8003 at 6,2"));

    // With two transitions the valid indexes are 0 and 1, so 2 is the first one refused.
    EXPECT_FALSE(RunLine(engine, "enter-door 2", error));
    EXPECT_EQ("the map Zone3 has 2 transitions, no 2", error);

    // The globals are cleared as well as deleted, so that later tests in the same process find no
    // dangling pointers.
    delete g_GamePlayerData;
    g_GamePlayerData = nullptr;
    delete g_Player;
    g_Player = nullptr;
    delete g_GameData;
    g_GameData = nullptr;
}
}
