// A new world made by the built program, then a cave and an inferno-tower
// floor entered through doors made on the player's cell: each is generated
// with its population and stored on arrival, and save.db holds the world's
// spawns, the chests and each interior's rows.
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
}

TEST(GeneratedWorldPopulation, ACaveAndAnInfernoTowerFloorAreGeneratedAndStoredOnArrival)
{
    std::string folder = test_support::FreshWritableFolder("generated-population");
    // A cave of level 1 (48 x 48, arriving where a cave door leads), then from
    // inside it the inferno tower's first floor.
    s_ProgramRun run = RunHostProgram("--data " + test_support::ContentPack() + " --save " + folder + " --script " +
                                      WriteScript(folder, "wait 160\nnew-game 1 0\nexpect-scene game\n"
                                                          "enter-interior 1 48 48 24 42 1\nwait 120\n"
                                                          "enter-interior 300001 30 30 15 26 4\nwait 120\nquit\n"));
    ASSERT_EQ(0, run.status) << run.out;
    EXPECT_FALSE(run.Has("popupwarningunabletosave"));
    size_t caveDoor = run.At("door Zone");
    ASSERT_NE(std::string::npos, caveDoor) << run.out;
    size_t nameEnd = run.out.find(' ', caveDoor + 5);
    std::string cave = run.out.substr(caveDoor + 5, nameEnd - caveDoor - 5);
    size_t inCave = run.At("arrived " + cave + " at 24,42");
    size_t towerDoor = run.At("door Tower template 300001 size 30x30 arrival 15,26 level 4 artifact -1 heart 0 at 24,42");
    size_t inTower = run.At("arrived Tower at 15,26");
    ASSERT_NE(std::string::npos, inTower) << run.out;
    EXPECT_TRUE(caveDoor < inCave && inCave < towerDoor && towerDoor < inTower) << run.out;
    // Each arrival saves the game.
    for (size_t arrival : {inCave, inTower})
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
        // Each interior's map (48 x 48 is four blocks, 30 x 30 one).
        for (const std::string& map : {cave, std::string("Tower")})
            EXPECT_EQ(1, db.Number("SELECT COUNT(*) FROM Maps WHERE MapName='" + map + "_MainInfo'")) << map;
        EXPECT_EQ(4, db.Number("SELECT COUNT(*) FROM Maps WHERE MapName GLOB '" + cave + "_[0-9]*'"));
        EXPECT_EQ(1, db.Number("SELECT COUNT(*) FROM Maps WHERE MapName GLOB 'Tower_[0-9]*'"));
    }

    c_StoredWorld stored;
    ASSERT_TRUE(stored.Open(test_support::ContentPack(), folder));
    test_support::KeepRequestsLocal();
    // The world's collection rings (8600 on) of a middle-sized world; each
    // interior's spawn rows; the tower floor's 21 monsters.
    int rings = CountSpawns("Objects", "worldmap", 8600, 8629);
    EXPECT_TRUE(rings >= 11 && rings <= 13) << rings;
    EXPECT_GE(CountSpawns("Objects", cave), 0);
    EXPECT_GT(CountSpawns("Monsters", cave), 0);
    EXPECT_GE(CountSpawns("Objects", "Tower"), 0);
    EXPECT_EQ(21, CountSpawns("Monsters", "Tower"));
    // Every loot chest standing on a stored map is one of the game's, and
    // every chest of the game stands on its map.
    std::set<s_Place> standing;
    for (const std::string& map : {std::string("worldmap"), cave, std::string("Tower")})
    {
        std::set<s_Place> cells = ChestCells(stored, map);
        standing.insert(cells.begin(), cells.end());
    }
    EXPECT_EQ(standing, chests);
}
