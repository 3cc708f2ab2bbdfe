// The avatar walked by keys from outside: the fixture game grown by a bed, a
// wall with a corner, a fence and water for a canoe, entered at night; then a
// seeded key walk on a new world. The trace's step lines and save.db are read
// back.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/blob_packing.h"
#include "engine/clock.h"
#include "game/game.h"
#include "game/tile_template.h"
#include "inventory/chest.h"
#include "program_run.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "save_reading.h"
#include "support/fixture_game.h"
#include "support/fixture_map.h"
#include "support/harness.h"
#include "support/save_fixture.h"
#include "ui/scene_manager.h"
#include "world/map.h"
#include "world/tile.h"

namespace
{
const int k_BedX = 32, k_BedY = 38;
const int k_Bed = 110000030;
const int k_Fence = 110000040;
const int k_Wall = 201;
const int k_Water1 = 4;
const int k_Water4 = 7;
const int k_Canoe = 504;

struct s_Cell
{
    int x;
    int y;
    bool operator==(const s_Cell& other) const { return x == other.x && y == other.y; }
};

// The avatar asleep on a world-map bed at 80,000 s, a canoe in the backpack.
// Beside the bed (rows 34 to 41 from column 30): a wall with its corner at
// (36, 39), a fence, then two columns of Water1 and one of Water4.
test_support::s_FixtureGameOptions BesideTheWater()
{
    test_support::s_FixtureGameOptions options;
    options.posX = k_BedX;
    options.posY = k_BedY;
    options.world = [](c_GameData& world) { world.SetTime(80000); };
    options.player = [](c_GamePlayerData& player) {
        player.GetBackpack()->AddItem(k_Canoe, 1, -1, 0, true);
    };
    options.worldMap = [](test_support::c_FixtureMap& map) {
        std::map<char, test_support::s_FixtureCell> legend;
        legend['#'].wall = k_Wall;
        legend['b'].deco = k_Bed;
        legend['f'].deco = k_Fence;
        legend['1'].id = k_Water1;
        legend['4'].id = k_Water4;
        map.Rows(30, 34, {"........114.",
                          "........114.",
                          "........114.",
                          "........114.",
                          "..b.....114.",
                          "......##114.",
                          "....f.#.114.",
                          "......#.114."},
                 legend);
    };
    return options;
}

s_ProgramRun Play(const std::string& folder, const std::string& script)
{
    return PlayScript(folder, "--keyboard", script);
}

// The cells of the "player worldmap X Y D" lines at or after the offset.
std::vector<s_Cell> Steps(const s_ProgramRun& run, size_t from = 0, size_t to = std::string::npos)
{
    std::vector<s_Cell> cells;
    for (size_t at = run.out.find("player worldmap ", from); at != std::string::npos && at < to;
         at = run.out.find("player worldmap ", at + 1))
    {
        s_Cell cell = {-1, -1};
        if (sscanf(run.out.c_str() + at, "player worldmap %d %d", &cell.x, &cell.y) == 2)
            cells.push_back(cell);
    }
    return cells;
}

// Lines holding the text between the two offsets.
int RunCount(const s_ProgramRun& run, const std::string& text, size_t from, size_t to)
{
    int count = 0;
    for (size_t at = run.out.find(text, from); at != std::string::npos && at < to; at = run.out.find(text, at + 1))
        ++count;
    return count;
}

// The world map's explored bitmap as stored, unpacked.
std::string ExploredBitmap(const std::string& folder)
{
    sqlite3* db = nullptr;
    std::string bitmap;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_open((folder + "save.db").c_str(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT Discovered FROM Maps WHERE MapName='worldmap_MainInfo'", -1, &statement,
                           nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
    {
        int length = 0;
        char* raw = BlobPacking::Unpack(sqlite3_column_blob(statement, 0), sqlite3_column_bytes(statement, 0), length);
        if (raw)
            bitmap.assign(raw, static_cast<size_t>(length));
        delete[] raw;
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return bitmap;
}

// Whether the explored bitmap (a byte per 2 x 2 cells, 240 to a row) marks the cell.
bool Explored(const std::string& bitmap, int x, int y)
{
    size_t at = static_cast<size_t>(x / 2 + y / 2 * 240);
    return at < bitmap.size() && bitmap[at] != 0;
}

const std::string k_Enter = EnterFixtureGame();
}

TEST(PlayerProgram, AKeyWalkFromABedRoundAWallAndOverWaterIsTracedAndSaved)
{
    std::string folder = test_support::FreshWritableFolder("player-program");
    ASSERT_TRUE(test_support::WriteFixtureGame(folder, BesideTheWater()));
    s_ProgramRun run = Play(folder, k_Enter +
                                        "key down\nwait 30\n"
                                        "keydown right\nwait 60\nkeyup right\nwait 5\n"
                                        "keydown right\nwait 30\nkeyup right\nwait 5\n"
                                        "keydown right\nkeydown up\nwait 16\nkeyup up\nwait 80\nkeyup right\n"
                                        "wait 2500\nquit\n");
    ASSERT_EQ(0, run.status) << run.out;
    size_t slept = run.At("sleep worldmap " + std::to_string(k_BedX) + " " + std::to_string(k_BedY + 1));
    ASSERT_NE(std::string::npos, slept) << "entering at night lies down\n" << run.out;
    size_t woken = run.At("key down");
    ASSERT_NE(std::string::npos, woken);
    EXPECT_EQ(1, RunCount(run, "save save.db", slept, woken)) << run.out;

    size_t intoWall = run.out.find("keydown right", run.out.find("keyup right", woken));
    size_t corner = run.out.find("keydown up", intoWall);
    // The waking key's step down, then along the row below the bed.
    std::vector<s_Cell> first = Steps(run, woken, intoWall);
    std::vector<s_Cell> along = {{32, 39}, {33, 39}, {34, 39}, {35, 39}};
    EXPECT_EQ(along, first) << "60 frames to the right: 3.2 tiles\n" << run.out;
    EXPECT_TRUE(Steps(run, intoWall, corner).empty()) << "nothing through the wall";

    std::vector<s_Cell> rest = Steps(run, corner);
    ASSERT_FALSE(rest.empty()) << run.out;
    bool round = false;
    bool crossed = false;
    for (const s_Cell& cell : rest)
    {
        round = round || (cell.x >= 37 && cell.y < k_BedY + 1);
        crossed = crossed || cell.x == 39;
        EXPECT_LT(cell.x, 40) << "the canoe stops before Water4 at " << cell.x << ", " << cell.y;
    }
    EXPECT_TRUE(round) << "up and right slide round the wall's corner\n" << run.out;
    EXPECT_TRUE(crossed) << "the canoe crosses Water1\n" << run.out;
    EXPECT_NE(std::string::npos, run.out.find("save save.db", run.out.find("keyup right", corner)))
        << "the hourly save\n" << run.out;

    std::vector<s_Cell> all = Steps(run);
    SaveDatabase db(folder);
    std::string player = db.Record("SELECT data FROM Players");
    EXPECT_EQ(std::to_string(all.back().x), Attribute(player, "PlayerPosX"));
    EXPECT_EQ(std::to_string(all.back().y), Attribute(player, "PlayerPosY"));
    for (const char* point : {"RespawnPosition", "RespawnOutsidePosition"})
    {
        EXPECT_EQ(std::to_string(k_BedX), Attribute(player, std::string(point) + "X")) << point;
        EXPECT_EQ(std::to_string(k_BedY + 1), Attribute(player, std::string(point) + "Y")) << point;
    }
    EXPECT_EQ(std::to_string(all.size()), Attribute(db.Record("SELECT stats FROM Players"), "NbWalkedTile"));
    std::string explored = ExploredBitmap(folder);
    ASSERT_EQ(240u * 240u, explored.size());
    for (const s_Cell& cell : all)
        for (int dx = -4; dx <= 4; ++dx)
            for (int dy = -4; dy <= 4; ++dy)
                EXPECT_TRUE(Explored(explored, cell.x + dx, cell.y + dy)) << cell.x + dx << ", " << cell.y + dy;
    EXPECT_FALSE(Explored(explored, 4, 4)) << "far from the path";
}

// A seeded walk by keys (srand 26) on a new small world: every step line is
// one cell from the last, on a free cell, and the hourly save keeps the last.
TEST(PlayerProgram, ARandomKeyWalkOnANewWorldStepsOneCellAtATime)
{
    std::string folder = test_support::FreshWritableFolder("player-program-new");
    // The fixture's account, whose tutorials are read: nothing opens over the walk.
    ASSERT_TRUE(test_support::WriteFixtureGame(folder));
    eng::Random::seed(26);
    const char* keys[] = {"left", "right", "up", "down"};
    std::string walk;
    for (int frames = 0; frames < 3000;)
    {
        int length = 10 + eng::Random::next() % 40;
        const char* key = keys[eng::Random::next() % 4];
        walk += "keydown " + std::string(key) + "\nwait " + std::to_string(length) + "\nkeyup " + key + "\n";
        frames += length + 2;
    }
    s_ProgramRun run = Play(folder, "wait 200\nnew-game 0 0\nexpect-scene game\n" + walk +
                                        // A game hour before the first day is 90 s.
                                        "wait 5400\nquit\n");
    ASSERT_EQ(0, run.status) << run.out;
    std::vector<s_Cell> all = Steps(run);
    ASSERT_GT(all.size(), 20u) << run.out;
    // Step by step from the last cell; a death's respawn (an arrival) starts anew.
    s_Cell last = {-1, -1};
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);)
    {
        s_Cell cell = {-1, -1};
        size_t at = line.find("player worldmap ");
        if (at != std::string::npos && sscanf(line.c_str() + at, "player worldmap %d %d", &cell.x, &cell.y) == 2)
        {
            if (last.x != -1)
            {
                EXPECT_LE(std::abs(cell.x - last.x) + std::abs(cell.y - last.y), 2) << line;
                EXPECT_FALSE(cell == last) << line;
            }
            last = cell;
        }
        at = line.find("arrived worldmap at ");
        if (at != std::string::npos && sscanf(line.c_str() + at, "arrived worldmap at %d,%d", &cell.x, &cell.y) == 2)
            last = cell;
    }
    SaveDatabase db(folder);
    std::string game = db.Text("SELECT id FROM Games WHERE id <> '" + std::string(test_support::k_FixtureGameID) + "'");
    std::string player = db.Record("SELECT data FROM Players WHERE GameID = '" + game + "'");
    EXPECT_EQ(std::to_string(last.x), Attribute(player, "PlayerPosX")) << run.out.substr(run.out.size() - 2000);
    EXPECT_EQ(std::to_string(last.y), Attribute(player, "PlayerPosY"));

    // The saved world entered again: every cell stepped on is land without a block.
    test_support::s_HeadlessOptions started;
    started.startGame = true;
    test_support::Headless engine("player-program-new-cells", started);
    std::ofstream(engine.writable() + "save.db", std::ios::binary) << test_support::ReadFile(folder + "save.db");
    ASSERT_TRUE(engine.stepUntil([&] { return engine.scene() == "introscreen" && !g_SceneManager->m_Fading; }, 400));
    ASSERT_TRUE(engine.enterGame(game)) << engine.error();
    ASSERT_TRUE(engine.stepUntil([&] { return g_Game && !g_Game->IsLoadingRunning() && g_Game->m_Active; }, 300));
    for (const s_Cell& cell : all)
    {
        c_Tile* tile = g_Game->m_WorldMap->GetTile(cell.x, cell.y);
        ASSERT_NE(nullptr, tile) << cell.x << ", " << cell.y;
        EXPECT_FALSE(tile->m_Blocking) << cell.x << ", " << cell.y;
        EXPECT_FALSE(IsWaterTileType(tile->m_Kind)) << cell.x << ", " << cell.y << ": no boat in a new game";
    }
}
