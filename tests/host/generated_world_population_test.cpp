// A new world made by the built program, then a temple (and back out by its
// way back), a cave and an inferno-tower floor entered through doors made on
// the player's cell: each is generated with its population and stored on
// arrival, and save.db holds the world's spawns, the chests and each
// interior's rows.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "app/hollowmere.h"
#include "program_run.h"
#include "records/record_xml.h"
#include "save_reading.h"
#include "stored_world.h"
#include "support/harness.h"
#include "world/map.h"
#include "world/tile.h"

namespace
{
using s_Place = std::tuple<std::string, int, int>;

// The spawn points of a map's row in the table, as the game reads the row.
int CountSpawns(const char* table, const std::string& map, int first = -1, int last = -1)
{
    int length = 0;
    char* text = g_Hollowmere->LoadData(table, g_Hollowmere->m_CurrentGameID, "Data", map.c_str(), length);
    if (!text)
        return -1;
    RecordXml::c_Reader row(text, length);
    delete[] text;
    int count = 0;
    for (RecordXml::Node* spawn = RecordXml::Child(row.Root(), "Spawn"); spawn; spawn = RecordXml::Next(spawn))
    {
        int object = RecordXml::ReadInt(spawn, "ObjectId", -1);
        count += first < 0 || (object >= first && object <= last);
    }
    return count;
}

// The cells of the stored map whose decoration is a loot chest.
std::set<s_Place> ChestCells(c_StoredWorld& world, const std::string& name)
{
    std::set<s_Place> cells;
    c_Map* map = world.Load(name.c_str());
    if (!map)
        return cells;
    for (c_Tile* tile : map->m_Tiles)
    {
        int deco = tile ? tile->m_Childs.m_DecorationID : -1;
        if (deco == 4013000 || deco == 4015000 || deco == 4017000)
            cells.insert(s_Place{name, tile->m_PosX, tile->m_PosY});
    }
    return cells;
}

// The zone a door line from `from` on names ("door Zone5 template ..."), and
// where that line starts; "" and npos without one.
std::string DoorZone(const s_ProgramRun& run, size_t from, size_t& at)
{
    at = run.out.find("door Zone", from);
    if (at == std::string::npos)
        return "";
    return run.out.substr(at + 5, run.out.find(' ', at + 5) - at - 5);
}
}

TEST(GeneratedWorldPopulation, ATempleACaveAndAnInfernoTowerFloorAreGeneratedAndStoredOnArrival)
{
    std::string folder = test_support::FreshWritableFolder("generated-population");
    // The content's temple (level 5, 40 x 60, entered near its foot as a
    // temple ground's door leads) and back to the world by its way back; a
    // cave of level 1 (48 x 48, arriving where a cave door leads), then from
    // inside it the inferno tower's first floor.
    // Seeded: an unseeded world's cave may roll a chest with nothing in it.
    s_ProgramRun run = RunHostProgram("--seed 1 --data " + test_support::ContentPack() + " --save " + folder +
                                      " --script " +
                                      WriteScript(folder, "wait 160\nnew-game 1 0\nexpect-scene game\n"
                                                          "enter-interior 7 40 60 20 54 5\nwait 120\n"
                                                          "enter-door 0\nwait 40\n"
                                                          "enter-interior 1 48 48 24 42 1\nwait 120\n"
                                                          "enter-interior 300001 30 30 15 26 4\nwait 120\nquit\n"));
    ASSERT_EQ(0, run.status) << run.out;
    EXPECT_FALSE(run.Has("popupwarningunabletosave"));
    size_t templeDoor = std::string::npos;
    std::string temple = DoorZone(run, 0, templeDoor);
    ASSERT_NE("", temple) << run.out;
    EXPECT_NE(std::string::npos, run.out.find(" template 7 size 40x60 arrival 20,54 level 5 ", templeDoor));
    size_t inTemple = run.At("arrived " + temple + " at 20,54");
    size_t backOut = run.out.find("arrived worldmap", inTemple);
    size_t caveDoor = std::string::npos;
    std::string cave = DoorZone(run, backOut, caveDoor);
    ASSERT_NE("", cave) << run.out;
    EXPECT_NE(temple, cave);
    size_t inCave = run.At("arrived " + cave + " at 24,42");
    size_t towerDoor = run.At("door Tower template 300001 size 30x30 arrival 15,26 level 4 artifact -1 heart 0 at 24,42");
    size_t inTower = run.At("arrived Tower at 15,26");
    ASSERT_NE(std::string::npos, inTower) << run.out;
    EXPECT_TRUE(templeDoor < inTemple && inTemple < backOut && backOut < caveDoor && caveDoor < inCave &&
                inCave < towerDoor && towerDoor < inTower)
        << run.out;
    // Each arrival saves the game.
    for (size_t arrival : {inTemple, inCave, inTower})
        EXPECT_NE(std::string::npos, run.out.find("save save.db", arrival));

    // The chests the generator filled are kept in the game's record.
    std::set<s_Place> chests;
    {
        SaveDatabase db(folder);
        std::string game = db.Record("SELECT data FROM Games");
        RecordXml::c_Reader games(game.c_str(), (int)game.size());
        for (RecordXml::Node* chest = RecordXml::Child(RecordXml::Child(games.Root(), "Chests"), "Chest"); chest;
             chest = RecordXml::Next(chest))
        {
            const char* map = RecordXml::Value(chest, "Map");
            s_Place place{map ? map : "", RecordXml::ReadInt(chest, "PosX", -1), RecordXml::ReadInt(chest, "PosY", -1)};
            chests.insert(place);
            // Eight slots; a small chest of a low level may hold coins only.
            int slots = 0;
            int items = 0;
            for (RecordXml::Node* item = RecordXml::Child(chest, "Item"); item; item = RecordXml::Next(item), slots++)
            {
                if (RecordXml::ReadInt(item, "ItemID", -1) == -1)
                    continue;
                items++;
                EXPECT_GE(RecordXml::ReadInt(item, "Nb", 0), 1) << "an item of the chest on " << std::get<0>(place);
            }
            EXPECT_EQ(8, slots);
            EXPECT_TRUE(items > 0 || RecordXml::ReadInt(chest, "Coin", 0) > 0) << "the chest on " << std::get<0>(place);
        }
        // Each interior's map in blocks of 40 cells a side: 40 x 60 is two,
        // 48 x 48 four, 30 x 30 one.
        const struct
        {
            std::string map;
            int blocks;
        } interiors[] = {{temple, 2}, {cave, 4}, {"Tower", 1}};
        for (const auto& interior : interiors)
        {
            EXPECT_EQ(1, db.Number("SELECT COUNT(*) FROM Maps WHERE MapName='" + interior.map + "_MainInfo'"))
                << interior.map;
            EXPECT_EQ(interior.blocks,
                      db.Number("SELECT COUNT(*) FROM Maps WHERE MapName GLOB '" + interior.map + "_[0-9]*'"))
                << interior.map;
        }
    }

    c_StoredWorld stored;
    ASSERT_TRUE(stored.Open(test_support::ContentPack(), folder));
    test_support::KeepRequestsLocal();
    // The world's collection rings (8600 on) of a middle-sized world; each
    // interior's spawn rows; the tower floor's 21 monsters.
    int rings = CountSpawns("Objects", "worldmap", 8600, 8629);
    EXPECT_TRUE(rings >= 11 && rings <= 13) << rings;
    for (const std::string& map : {temple, cave})
    {
        EXPECT_GE(CountSpawns("Objects", map), 0) << map;
        EXPECT_GT(CountSpawns("Monsters", map), 0) << map;
    }
    EXPECT_GE(CountSpawns("Objects", "Tower"), 0);
    EXPECT_EQ(21, CountSpawns("Monsters", "Tower"));
    // Every loot chest standing on a stored map is one of the game's, and
    // every chest of the game stands on its map; a temple entered without an
    // artifact gets one or two small chests and a middle one.
    std::set<s_Place> standing;
    for (const std::string& map : {std::string("worldmap"), temple, cave, std::string("Tower")})
    {
        std::set<s_Place> cells = ChestCells(stored, map);
        if (map == temple)
        {
            EXPECT_TRUE(cells.size() >= 2 && cells.size() <= 3) << cells.size();
        }
        standing.insert(cells.begin(), cells.end());
    }
    EXPECT_EQ(standing, chests);
}

// The start camp's two berry points find their cells round the player's
// first cell, where the world was entered, on the camp's own ground.
TEST(GeneratedWorldPopulation, TheStartCampGrowsItsBerries)
{
    std::string folder = test_support::FreshWritableFolder("generated-camp");
    s_ProgramRun run = RunHostProgram("--data " + test_support::ContentPack() + " --save " + folder + " --script " +
                                      WriteScript(folder, "wait 160\nnew-game 1 0\nexpect-scene game\nwait 60\nsave\nquit\n"));
    ASSERT_EQ(0, run.status) << run.out;
    ASSERT_TRUE(run.Has("saved game ")) << run.out;
    SaveDatabase db(folder);
    std::string player = db.Record("SELECT data FROM Players");
    int x = atoi(Attribute(player, "PlayerPosX").c_str());
    int y = atoi(Attribute(player, "PlayerPosY").c_str());
    std::string spawns = db.Packed("SELECT Data FROM Objects WHERE MapName = 'worldmap'");
    RecordXml::c_Reader row(spawns.c_str(), (int)spawns.size());
    int inCamp = 0;
    for (RecordXml::Node* spawn = RecordXml::Child(row.Root(), "Spawn"); spawn; spawn = RecordXml::Next(spawn))
    {
        if (RecordXml::ReadInt(spawn, "ObjectId", -1) != 4206)
            continue;
        int dx = RecordXml::ReadInt(spawn, "posX", -100) - x;
        int dy = RecordXml::ReadInt(spawn, "posY", -100) - y;
        inCamp += dx >= -10 && dx <= 10 && dy >= -10 && dy <= 10;
    }
    EXPECT_GE(inCamp, 2) << spawns.substr(0, 2000);
}
