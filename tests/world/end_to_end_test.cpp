/*
 * Runs the game headless from the intro screen into a hand-loaded overworld, then walks the player
 * along one row and checks the drawn tiles after each step. The expected set is worked out
 * separately by Window, from the screen size and the player's cell, and compared with the map's
 * own list. Afterwards one cell is changed and the map rows of the save database are read before
 * and after a save, to show which block was rewritten. The fixture map must be stored, and its
 * game id made current, before the scene changes to the game.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <set>

#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "engine/render_texture.h"
#include "game/game.h"
#include "player/player.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "support/fixture_game.h"
#include "support/fixture_map.h"
#include "support/harness.h"
#include "ui/scene_manager.h"
#include "world/map.h"
#include "world/tile.h"

namespace
{
const char k_Game[] = "ABCDEFGHIJKLMNOPQRSTU0123456789";

// Reads the Maps table over its own connection, so it sees what has reached the database rather
// than what the game holds in memory. Data is copied by its byte count, as a blob may contain
// zeros, and before the next step, which ends the life of SQLite's pointers.
std::map<std::string, std::string> StoredData(const std::string& writable)
{
    std::map<std::string, std::string> rows;
    sqlite3* db = nullptr;
    sqlite3_open((writable + "save.db").c_str(), &db);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT MapName, Data FROM Maps", -1, &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW)
    {
        const char* blob = static_cast<const char*>(sqlite3_column_blob(statement, 1));
        rows[reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))] =
            std::string(blob, blob + sqlite3_column_bytes(statement, 1));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

// The columns the streaming must have drawn for the player's column: the
// window around it, folded into the map at the edges.
std::pair<int, int> Window(int player, int count, int size)
{
    // The window is count + 2 cells wide for an odd count, and keeps that width at the edges by
    // sliding instead of shrinking. With count 5 and size 100, half is 3: player 50 gives 47 to
    // 53, player 2 gives 0 to 6, and player 98 gives 93 to 99.
    int half = (count + 3) / 2 - 1;
    if (player - half < 0)
        return {0, count + 1};
    if (player + half > size - 1)
        return {size - count - 2, size - 1};
    return {player - half, player + half};
}
}

TEST(WorldEndToEnd, TheOverworldStreamsAroundAWalkingPlayerAndSavesOnlyWhatChanged)
{
    test_support::s_HeadlessOptions options;
    options.startGame = true;
    test_support::Headless engine("world-end-to-end", options);
    ASSERT_TRUE(engine.booted());
    ASSERT_TRUE(engine.stepUntil([&] { return engine.scene() == "introscreen"; }, 400));

    test_support::c_FixtureMap fixture("worldmap", 100, 60, 0);
    fixture.m_Transitions = "<transition name=\"Zone1\" x=\"12\" y=\"30\" TemplateID=\"1\"/>"
                            "<transition name=\"Zone2\" x=\"90\" y=\"50\" TemplateID=\"1\"/>";
    for (int x = 0; x < 100; x += 3)
        fixture.Cell(x, 28).deco = 100000341;
    for (int x = 30; x < 70; ++x)
        fixture.Cell(x, 33).id = 4;
    fixture.Upper(50, 31).id = 100000201;
    fixture.Store(engine.writable(), k_Game);
    snprintf(g_Hollowmere->m_CurrentGameID, sizeof(g_Hollowmere->m_CurrentGameID), "%s", k_Game);

    g_SceneManager->SwitchTo("game");
    ASSERT_TRUE(engine.stepUntil([&] { return engine.scene() == "game" && g_Game; }, 100));
    // The map is loaded by hand here, with the definitions the set-up read.
    test_support::HoldGameLoading();
    // The position is set before loading, because the last loading step streams the window around
    // it.
    g_GamePlayerData->m_PlayerPosX = 5;
    g_GamePlayerData->m_PlayerPosY = 30;
    c_Map* map = new c_Map("worldmap");
    g_Game->m_WorldMap = g_Game->m_CurrentMap = map;
    g_Game->addChild(map);
    // Step 12 is held back so that the drawn list can be looked at while it contains just the two
    // doors.
    for (int step = 0; step <= 11; ++step)
    {
        map->init(step);
        engine.step(1);
    }
    ASSERT_EQ(100, map->m_SizeX);
    EXPECT_EQ(2u, map->m_DrawnTiles.size()) << "the doors, drawn while loading";
    // The minimap's step streams the window around the player.
    map->init(12);
    engine.step(1);
    ASSERT_NE(nullptr, map->m_MinimapTexture);
    EXPECT_NE(nullptr, map->GetTile(5, 30)->m_Sprite);
    map->AddSecondLayer();
    map->SetActive(true);

    int tile = g_TileSize * g_GlobalScalingGame;
    // Rounds the number of tiles up, then makes it odd so that the player's cell has equally many
    // on both sides. With tiles of 64, a width of 960 gives 15, and 1024 gives 16, raised to 17.
    int cols = ((GetVisibleWidth() + tile - 1) / tile) | 1;
    int rows = ((GetVisibleHeight() + tile - 1) / tile) | 1;
    int x = 5;
    int direction = 1;
    for (int frame = 0; frame < 150; ++frame)
    {
        // Turns round before leaving the map. Frame 0 moves to column 6, frame 93 reaches 99,
        // frame 94 steps back to 98 and frame 149 ends at 43, so the fold at the right edge is
        // crossed in both directions.
        if (x + direction < 0 || x + direction > 99)
            direction = -direction;
        x += direction;
        g_Player->SetPlayerPosX(x);
        g_Player->SetPlayerPosY(30);
        map->ReloadTiles(false, false);
        engine.step(1);
        std::pair<int, int> columns = Window(x, cols, 100);
        std::pair<int, int> lines = Window(30, rows, 60);
        std::set<c_Tile*> expected;
        for (int cx = columns.first; cx <= columns.second; ++cx)
            for (int cy = lines.first; cy <= lines.second; ++cy)
                expected.insert(map->m_Tiles[cx + cy * 100]);
        // The doors stay drawn wherever the player is. Using a set means a door inside the window
        // is not expected twice.
        expected.insert(map->m_Tiles[12 + 30 * 100]);
        expected.insert(map->m_Tiles[90 + 50 * 100]);
        std::set<c_Tile*> drawn(map->m_DrawnTiles.begin(), map->m_DrawnTiles.end());
        // Turning the list into a set hides duplicates, so the sizes are compared before the
        // contents.
        ASSERT_EQ(map->m_DrawnTiles.size(), drawn.size()) << "frame " << frame << ": listed once";
        ASSERT_EQ(expected, drawn) << "frame " << frame << ", column " << x;
    }
    EXPECT_FALSE(map->m_BorderY);

    // A picture of the map as it stands, to look at.
    eng::RenderTexture* picture = eng::RenderTexture::create(GetVisibleWidth(), GetVisibleHeight());
    ASSERT_NE(nullptr, picture);
    picture->beginWithClear(0, 0, 0, 1);
    map->visit();
    picture->end();
    // The new image belongs to the caller, hence the release after saving.
    eng::Image* image = picture->newImage();
    EXPECT_TRUE(image->saveToFile(std::string(HM_BINARY_DIR) + "/world-end-to-end.png"));
    image->release();

    // One changed cell: the whole-game save rewrites its block and no other Data.
    std::map<std::string, std::string> before = StoredData(engine.writable());
    // Cell (50, 30) lies in block 1, stored under the name worldmap_1. SetMapDirty marks that
    // block for the save.
    map->m_Tiles[50 + 30 * 100]->SetDecorationID(100000341);
    map->SetMapDirty(50, 30);
    ASSERT_TRUE(g_GameData->SaveGameData(k_Game, false));
    std::map<std::string, std::string> after = StoredData(engine.writable());
    // Equal sizes are checked first, since indexing after with a missing name below would quietly
    // add an empty row.
    ASSERT_EQ(before.size(), after.size());
    for (const auto& row : before)
        EXPECT_EQ(row.first == "worldmap_1", row.second != after[row.first]) << row.first;
    EXPECT_EQ(0, map->m_BlockDirty[1]);
    EXPECT_EQ(0, test_support::StatsSent("WouldnormallySendNULLTile"));
}
