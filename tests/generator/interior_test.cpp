// Interiors on a real save.db: the generator and the exit of each Type, the
// Decoration rules, the spawn slot, and every refusal and failed save, after
// which nothing is committed and the world's records are as they were.
#include <sqlite3.h>

#include <set>

#include "app/save_schema.h"
#include "game/game.h"
#include "game/map_template.h"
#include "generator_fixture.h"
#include "inventory/chest.h"
#include "records/game_data.h"
#include "village/npc.h"
#include "world/map.h"
#include "world/tile.h"

namespace
{
using Cell = std::pair<int, int>;
using CellSet = std::set<Cell>;

const int k_TileEntrance = -10;  // the template's TileEntrance
const int k_StairsUp = 110000000;
const int k_StairsDown = 110000002;
// The expected cells are offsets from this entry. The longest pattern reaches five rows up, one
// down and one to each side, so with (10, 15) it fits a 21 x 30 map without being clipped.
const int k_EntryX = 10;
const int k_EntryY = 15;

// The shapes of the cells around the entry that must stay free of monsters and objects. In the two
// column patterns the two sets differ, because objects are kept off a longer stretch than
// monsters.
enum Pattern
{
    None,
    Column,
    Ring,
    RingWithCorners,
    RingWithoutTop,
    ShortColumn,
};

// Both ends are included, so Run(0, -5, 1) gives seven cells; a fromY above toY gives an empty
// set.
CellSet Run(int x, int fromY, int toY)
{
    CellSet cells;
    for (int y = fromY; y <= toY; y++)
        cells.insert({x, y});
    return cells;
}

// The flag cells of each pattern, relative to the entry.
void Expected(Pattern pattern, CellSet& noMonster, CellSet& noObject)
{
    // Eight cells: the entry, its six neighbours other than the two lower corners, and the cell
    // two rows above. Rows grow downwards, so a negative second number lies above the entry.
    const CellSet ring = {{0, -2}, {-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0}, {0, 1}};
    // Both sets are emptied first, so the caller may pass used ones, and None needs no work of its
    // own.
    noMonster.clear();
    noObject.clear();
    switch (pattern)
    {
    case Column:
        // With the entry at y = 15, monsters are kept off rows 13 to 16 and objects off rows 10 to
        // 16, in the entry's column only.
        noMonster = Run(0, -2, 1);
        noObject = Run(0, -5, 1);
        break;
    case ShortColumn:
        // One cell shorter at the top than Column for monsters, rows 14 to 16; the run for objects
        // is the same.
        noMonster = Run(0, -1, 1);
        noObject = Run(0, -5, 1);
        break;
    case Ring:
        noMonster = noObject = ring;
        break;
    case RingWithCorners:
        noMonster = noObject = ring;
        noMonster.insert({-1, 1});
        noMonster.insert({1, 1});
        break;
    case RingWithoutTop:
        noMonster = noObject = ring;
        // Applies to both sets, leaving the seven cells that touch the entry or are the entry
        // itself.
        noMonster.erase({0, -2});
        break;
    case None:
        break;
    }
}

class Interior : public GeneratorTest
{
protected:
    void SetUp() override
    {
        GeneratorTest::SetUp();
        // The world map holds slot 0.
        g_GameData->SetMapSpawnIDUsed(0, true);
    }

    // Enters template `interior` (21 x 30, or the smallest door its Type
    // takes when that is larger; entry (10, 15)) from the world map or from an
    // interior of the given floor.
    bool Generate(int interior, bool fromWorld, int floor = 0, int mapLevel = 2, const char* name = "Zone1")
    {
        // Writes the size used into the members, because the tests pass m_SizeX and m_SizeY to
        // Cells when they read the stored map back.
        DoorSize(interior, m_SizeX, m_SizeY);
        m_Door = EnterFrom(fromWorld ? "worldmap" : "Zone0", fromWorld ? 0 : 1, 30, 40, interior, m_SizeX, m_SizeY,
                           k_EntryX, k_EntryY, mapLevel);
        // The floor belongs to the map the door stands on, not to the one being made. It is set
        // after EnterFrom has put that map in place and before the generator reads it.
        OriginMap()->m_FloorLevel = floor;
        return m_Gen.GenerateMap(name, m_Door, 0);
    }

    // Counts the whole Monsters and Objects tables, so it can only be used where no earlier
    // interior of the same test was saved. The Zone1% pattern covers the MainInfo row and the
    // blocks alike. The layers must be released and the database closed even after a failure.
    void ExpectNothingStored(const std::string& what)
    {
        EXPECT_EQ(0, CountRows("Maps", "Zone1%")) << what;
        EXPECT_EQ(0, CountRows("Monsters", "%")) << what;
        EXPECT_EQ(0, CountRows("Objects", "%")) << what;
        EXPECT_FALSE(m_Gen.HasLayers()) << what;
        EXPECT_FALSE(m_Shell.m_Database) << what;
    }

    // Asks the generator for the smallest door of the template's Type, then raises it to at least
    // 21 x 30, so the fixed entry (10, 15) and its flags always have room. An unknown template is
    // treated as Type 0 rather than read through null.
    static void DoorSize(int interior, int& sizeX, int& sizeY)
    {
        const c_MapTemplate* map = g_Game->GetMapTemplate(interior);
        c_MapGenerator::SmallestDoor(map ? map->m_Type : 0, sizeX, sizeY);
        sizeX = std::max(sizeX, 21);
        sizeY = std::max(sizeY, 30);
    }

    // One generator serves all the calls of a test, and its logs m_Calls and m_Rules grow from one
    // call to the next; a test that compares them after a second call has to clear them first.
    c_TestGenerator m_Gen;
    c_Tile* m_Door = nullptr;
    int m_SizeX = 21;
    int m_SizeY = 30;
};

TEST_F(Interior, EachTypeRunsItsGeneratorAndPlacesItsExit)
{
    struct
    {
        int templ;
        bool fromWorld;
        int floor;
        int mapLevel;
        // An exitTile of -1 means that no exit wall is expected. Otherwise dy is the exit's row
        // relative to the entry: 1 puts it at (10, 16), -1 at (10, 14).
        int exitTile;
        int dy;
        Pattern pattern;
        // Lists only the calls before Objects and Monsters, which are common to all cases and
        // checked separately.
        std::vector<std::string> calls;
    } cases[] = {
        {1, true, 0, 2, k_TileEntrance, 1, Column, {"Cave", "SecondLayer"}},
        {7, true, 0, 2, k_TileEntrance, 1, Column, {"Temple"}},
        {7, false, 1, 2, k_StairsUp, -1, Ring, {"Temple"}},
        {6, false, 1, 2, k_StairsDown, -1, Ring, {"Temple"}},
        {5, true, 0, 2, k_TileEntrance, 1, Column, {"InsideRiver(54)", "Temple"}},
        {5, false, 1, 2, k_StairsDown, -1, Ring, {"InsideRiver(54)", "Temple"}},
        {14, false, 1, 2, k_StairsDown, -1, Ring, {"Temple"}},
        {18, true, 0, 2, k_StairsDown, 1, Column, {}},
        {21, false, 1, 2, k_StairsDown, 1, Column, {}},
        {16, true, 0, 2, k_TileEntrance, 1, Column, {"DesertLabyrinth"}},
        {16, false, 1, 2, k_StairsUp, -1, Ring, {"DesertLabyrinth"}},
        {19, true, 0, 2, k_TileEntrance, 1, Column, {"Temple"}},
        {19, false, 0, 2, k_StairsUp, -1, Ring, {"Temple"}},
        {19, false, 1, 2, k_StairsUp, -1, Ring, {"DesertLabyrinth"}},
        {13, true, 0, 2, k_TileEntrance, 1, ShortColumn, {}},
        {20, false, 1, 2, k_StairsUp, 1, RingWithoutTop, {}},
        {15, true, 0, 2, k_TileEntrance, 1, Column, {}},
        {15, false, 1, 2, k_StairsUp, -1, Ring, {}},
        {22, true, 0, 2, k_StairsUp, -1, Ring, {}},
        {10, true, 0, 2, k_TileEntrance, 1, None, {}},
        {11, false, 1, 2, k_TileEntrance, 1, None, {}},
        {11, true, 0, 1, -1, 0, None, {}},
        {23, true, 0, 1, -1, 0, None, {}},
        {23, true, 0, 3, k_TileEntrance, 1, None, {}},
        {12, true, 0, 2, k_TileEntrance, 1, None, {}},
        {17, true, 0, 2, -1, 0, None, {}},
        {300001, true, 0, 2, -1, 0, None, {}},
    };
    for (const auto& c : cases)
    {
        m_Gen.m_Calls.clear();
        std::string label = "template " + std::to_string(c.templ) + (c.fromWorld ? " from the world" : " from below") +
                            " floor " + std::to_string(c.floor);
        ASSERT_TRUE(Generate(c.templ, c.fromWorld, c.floor, c.mapLevel)) << label;
        c_MapTemplate* map = g_Game->GetMapTemplate(c.templ);
        // Cuts off the last two calls for the check that follows. It relies on the run having
        // logged at least two, which holds once the interior has been drawn.
        std::vector<std::string> calls(m_Gen.m_Calls.begin(), m_Gen.m_Calls.end() - 2);
        EXPECT_EQ(c.calls, calls) << label;
        EXPECT_EQ((std::vector<std::string>{"Objects", "Monsters"}),
                  std::vector<std::string>(m_Gen.m_Calls.end() - 2, m_Gen.m_Calls.end()))
            << label;
        CellSet noMonster, noObject, walls;
        for (const auto& cell : Cells("Zone1", m_SizeX, m_SizeY))
        {
            // Turns map cells into offsets from the entry, so (10, 16) becomes (0, 1) and can be
            // compared with the patterns.
            Cell at = {cell.first.first - k_EntryX, cell.first.second - k_EntryY};
            if (AttributeValue(cell.second, "nomonster") == "1")
                noMonster.insert(at);
            if (AttributeValue(cell.second, "noobject") == "1")
                noObject.insert(at);
            // The room grid (-2) is the labyrinth generators' to lay out.
            std::string wall = AttributeValue(cell.second, "wall");
            // Any wall that differs from the template's filler is collected, so a stray wall
            // anywhere on the map fails the test, not just a wrong one at the exit.
            if (wall != std::to_string(map->m_TileEmpty) && wall != "-2")
                walls.insert(at);
            EXPECT_EQ(std::to_string(map->m_TileGround), AttributeValue(cell.second, "id")) << label;
        }
        CellSet wantMonster, wantObject;
        Expected(c.pattern, wantMonster, wantObject);
        EXPECT_EQ(wantMonster, noMonster) << label;
        EXPECT_EQ(wantObject, noObject) << label;
        if (c.exitTile == -1)
        {
            EXPECT_TRUE(walls.empty()) << label;
            // Nothing is left to look up without an exit; the flags have been compared already.
            continue;
        }
        // Exactly one foreign wall is allowed. Fatal, so that the tile number is only looked up
        // once its place is known to be right.
        ASSERT_EQ(CellSet({{0, c.dy}}), walls) << label;
        int tile = c.exitTile == k_TileEntrance ? map->m_TileEntrance : c.exitTile;
        EXPECT_EQ(std::to_string(tile),
                  AttributeValue(Cells("Zone1", m_SizeX, m_SizeY)[{k_EntryX, k_EntryY + c.dy}], "wall"))
            << label;
    }
}

TEST_F(Interior, CaveEnteredFromBelowHasStairsUpCutIntoTheRock)
{
    ASSERT_TRUE(Generate(1, false, 1));
    EXPECT_EQ((std::vector<std::string>{"Cave", "SecondLayer", "Objects", "Monsters"}), m_Gen.m_Calls);
    auto cells = Cells("Zone1", 21, 30);
    // The three pieces run upwards from the entry: the first at y = 15, the second at 14 and the
    // third at 13.
    const int stairs[3] = {110000007, 110000008, 110000009};
    for (int step = 0; step < 3; step++)
        EXPECT_EQ(std::to_string(stairs[step]), AttributeValue(cells[{k_EntryX, k_EntryY - step}], "deco")) << step;
    EXPECT_EQ("<none>", AttributeValue(cells[{k_EntryX, k_EntryY + 1}], "deco"));
    // The lower corner (9, 16) is closed to monsters but open to objects. The two sets differ here
    // in a way no entry of Pattern describes, which is why this case is not in the table above.
    EXPECT_EQ("1", AttributeValue(cells[{k_EntryX - 1, k_EntryY + 1}], "nomonster")) << "ring with corners";
    EXPECT_EQ("<none>", AttributeValue(cells[{k_EntryX - 1, k_EntryY + 1}], "noobject"));
}

TEST_F(Interior, TowerFloorsTwoFiveAndEightKeepObjectsOffTheLeverRoom)
{
    // The number is the floor of the map the door is on. Floor 1 is the counter-example, where the
    // same nine cells must stay unmarked.
    for (int floor : {1, 2, 5, 8})
    {
        ASSERT_TRUE(Generate(15, false, floor, 2, "Tower"));
        auto cells = Cells("Tower", 21, 30);
        int marked = 0;
        // The block is 3 x 3, x 8 to 10 and y 5 to 7. The ring around the entry starts at row 13,
        // so it cannot add to the count.
        for (int y = 5; y <= 7; y++)
            for (int x = 8; x <= 10; x++)
                marked += AttributeValue(cells[{x, y}], "noobject") == "1";
        EXPECT_EQ(floor == 1 ? 0 : 9, marked) << "floor " << floor;
    }
}

TEST_F(Interior, TempleGeneratorsFindTheRoomGridMarked)
{
    ASSERT_TRUE(Generate(7, true));
    // The test generator keeps the walls as they were when the temple step began, one per cell and
    // row by row; the size is asserted before the vector is indexed.
    ASSERT_EQ(21u * 30u, m_Gen.m_WallsBeforeTemple.size());
    for (int y = 0; y < 30; y++)
        for (int x = 0; x < 21; x++)
        {
            // The grid leaves a margin of three columns on both sides and six rows at the top, and
            // ends just above the entry: x 3 to 17 and y 6 to 14.
            bool grid = x >= 3 && x < 18 && y >= 6 && y < k_EntryY;
            EXPECT_EQ(grid ? -2 : 326, m_Gen.m_WallsBeforeTemple[x + y * 21]) << x << "," << y;
        }
}

TEST_F(Interior, EveryDecorationRuleIsAppliedOnceExceptInAMerchantHouse)
{
    // Both templates get exactly three rules, so the empty log of the second run means the rules
    // were passed over, not that there were none.
    g_Game->GetMapTemplate(7)->m_DecorationsPossibility.resize(3);
    g_Game->GetMapTemplate(12)->m_DecorationsPossibility.resize(3);
    ASSERT_TRUE(Generate(7, true));
    EXPECT_EQ((std::vector<int>{0, 1, 2}), m_Gen.m_Rules);
    m_Gen.m_Rules.clear();
    ASSERT_TRUE(Generate(12, true, 0, 2, "Zone2"));
    EXPECT_TRUE(m_Gen.m_Rules.empty());
}

TEST_F(Interior, AMerchantHouseWithACellarIsLeftByItsOwnTemplatesExit)
{
    c_MapTemplate* cellarHouse = g_Game->GetMapTemplate(85);
    ASSERT_NE(nullptr, cellarHouse);
    // The two templates need different exit tiles, or the stored wall could not tell which of them
    // was used. The assertion below guards against template 12 having 325 as well.
    cellarHouse->m_TileEntrance = 325;
    ASSERT_NE(325, g_Game->GetMapTemplate(12)->m_TileEntrance);
    m_Gen.m_MerchantTemplate = 85;
    ASSERT_TRUE(Generate(12, true));
    EXPECT_EQ("325", AttributeValue(Cells("Zone1", 21, 30)[{k_EntryX, k_EntryY + 1}], "wall"));
}

TEST_F(Interior, SpawnSlotIsTakenOnceExceptByAnInfernoTowerFloor)
{
    // Starts from a spent budget of 1, so reading 16 afterwards proves that the generator set it
    // and did not merely leave it alone.
    m_Gen.m_HeartChestBudget = 1;
    ASSERT_TRUE(Generate(1, true));
    EXPECT_EQ(16, m_Gen.m_HeartChestBudget) << "the budget is set again for every interior";
    // Slot 1 is the first free one, since SetUp gives slot 0 to the world map.
    EXPECT_TRUE(g_GameData->IsMapSpawnIDUsed(1));
    EXPECT_EQ("1", Document("Maps", "Zone1_MainInfo").Child("MapInfo").Get("SpawnID"));
    EXPECT_FALSE(g_Game->m_Generating);

    // The floor is stored with slot 2 but does not keep it, so Zone2, made next, is stored with
    // slot 2 as well.
    ASSERT_TRUE(Generate(300001, true, 0, 2, "Tower"));
    EXPECT_EQ("2", Document("Maps", "Tower_MainInfo").Child("MapInfo").Get("SpawnID"));
    EXPECT_FALSE(g_GameData->IsMapSpawnIDUsed(2)) << "a floor made anew on every entry keeps no slot";
    ASSERT_TRUE(Generate(1, true, 0, 2, "Zone2"));
    EXPECT_EQ("2", Document("Maps", "Zone2_MainInfo").Child("MapInfo").Get("SpawnID"));
    EXPECT_EQ(2, CountRows("Maps", "Zone1%")) << "MainInfo and one block";
}

TEST_F(Interior, EntryAtTheEdgeClipsTheExitAndItsFlags)
{
    const struct
    {
        int templ;
        bool fromWorld;
        // Entries on the border, where part of the exit and its flags would fall outside. For the
        // first case the stairs belong at (0, -1) and the ring reaches column -1 and row -2; those
        // cells must be skipped, not written.
        int x, y;
    } cases[] = {{7, false, 0, 0}, {1, false, 20, 0}, {1, true, 0, 29}, {13, true, 20, 29}, {15, false, 0, 1}};
    for (const auto& c : cases)
    {
        int sizeX = 21;
        int sizeY = 30;
        DoorSize(c.templ, sizeX, sizeY);
        // A y of 29 stands for the last row, which lies lower when the Type needs a door taller
        // than 30.
        int y = c.y == 29 ? sizeY - 1 : c.y;
        m_Door = EnterFrom(c.fromWorld ? "worldmap" : "Zone0", c.fromWorld ? 0 : 1, 3, 3, c.templ, sizeX, sizeY, c.x, y);
        OriginMap()->m_FloorLevel = 2;
        ASSERT_TRUE(m_Gen.GenerateMap("Zone1", m_Door, 0)) << c.templ << " at " << c.x << "," << y;
        Cells("Zone1", sizeX, sizeY);
    }
}

// Refusals before anything is drawn: the door tile comes from the save.
TEST_F(Interior, DoorThatCannotLeadAnywhereIsRefused)
{
    struct
    {
        const char* what;
        int templ, sizeX, sizeY, entryX, entryY;
        // Null stands for the 100-character name built below.
        const char* name;
    } cases[] = {
        {"size 0", 1, 0, 30, 0, 0, "Zone1"},
        {"size 361", 1, 361, 30, 10, 10, "Zone1"},
        {"entry outside", 1, 21, 30, 21, 10, "Zone1"},
        {"entry above", 1, 21, 30, 10, -1, "Zone1"},
        {"no template", 50, 21, 30, 10, 10, "Zone1"},
        {"a name of 100 characters", 1, 21, 30, 10, 10, nullptr},
        // Doors too small for a fixed layout.
        {"a tower floor narrower than its room", 15, 18, 24, 9, 20, "Zone1"},
        {"a desert tower shorter than its rooms", 13, 37, 89, 18, 80, "Zone1"},
        {"a castle basement narrower than its rooms", 18, 13, 71, 3, 65, "Zone1"},
        {"an inferno level smaller than its layout", 300001, 30, 29, 15, 26, "Tower"},
    };
    const std::string longName(100, 'Z');
    for (const auto& c : cases)
    {
        m_SceneManager.m_CreatePending = false;
        // Calls EnterFrom directly, because Generate would enlarge the doors that are meant to be
        // too small.
        m_Door = EnterFrom("worldmap", 0, 3, 3, c.templ, c.sizeX, c.sizeY, c.entryX, c.entryY);
        EXPECT_FALSE(m_Gen.GenerateMap(c.name ? c.name : longName.c_str(), m_Door, 0)) << c.what;
        // The log is not cleared between cases: it has to stay empty through the whole loop, as
        // each door is refused before any generator runs.
        EXPECT_TRUE(m_Gen.m_Calls.empty()) << c.what;
        EXPECT_TRUE(ToldUnableToSave()) << c.what;
        ExpectNothingStored(c.what);
        EXPECT_FALSE(g_GameData->IsMapSpawnIDUsed(1)) << c.what;
    }
    // A door that is not a cell of the current map.
    c_Tile stray(0);
    // The tile has a usable size, 21 x 30, and an entry inside it, so the only ground for refusal
    // is that it is not a cell of the current map.
    stray.SetTransition("Zone1", 10, 10, true, false, 21, 30, 1, 1, -1, false);
    EXPECT_FALSE(m_Gen.GenerateMap("Zone1", &stray, 0));
}

// Failures after the interior is drawn: the world's records go back to what
// they were, so memory matches the database.
TEST_F(Interior, FailedSaveRollsBackTheRowsAndTheWorldRecords)
{
    // The failures strike at different points. The trigger refuses only Zone1_0, so finding no
    // Zone1 row at all shows that the other rows of the transaction were undone with it.
    struct
    {
        const char* what;
        const char* sql;
        bool slotsFull;
        bool readerLock;
    } cases[] = {
        {"a block refused", "CREATE TRIGGER refuse BEFORE UPDATE ON Maps WHEN new.MapName = 'Zone1_0' "
                            "BEGIN SELECT RAISE(ABORT, 'refused'); END;", false, false},
        {"the whole-game save fails", "DROP TABLE Players", false, false},
        {"the COMMIT is refused", nullptr, false, true},
        {"every spawn slot is used", nullptr, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_SceneManager.m_CreatePending = false;
        m_Gen.m_Calls.clear();
        // Sets the slots both ways: it fills them for the last case and frees them for the others,
        // whatever the previous round left behind.
        for (int slot = 1; slot < c_GameData::k_NbMapSpawnIDs; slot++)
            g_GameData->SetMapSpawnIDUsed(slot, c.slotsFull);
        // Known starting values. The interior below changes each counter by at least one, so an
        // unrestored counter shows up in the checks at the end.
        g_GameData->SetNextZoneIDName(5);
        g_GameData->SetNextLeverID(7);
        g_GameData->SetNextMonsterConditionID(3);
        g_GameData->SetNextNPCID(12);
        g_Game->m_NPCsChanged = false;
        size_t chests = g_GameData->GetChestList().size();
        // Marks a record of slot 1, the slot this interior would take, so the test can see that
        // its old contents come back after the failure.
        g_Game->m_SpawnData.m_Maps[1][4].m_Used = 1;
        // The interior advances every counter, makes a chest and a villager.
        m_Gen.m_Populate = [](c_TestGenerator& gen) {
            g_GameData->SetNextZoneIDName(6);
            g_GameData->SetNextLeverID(9);
            g_GameData->SetNextMonsterConditionID(4);
            g_GameData->SetNextNPCID(13);
            g_GameData->CreateNewChest(4013, 2, 2, "Zone1", 2, 8);
            // The villager has the id that was next in line, 12, and is entered both in the game's
            // list and on the canvas, as a generated one would be. The rollback has to take it out
            // of the game's list.
            c_NPC* villager = new c_NPC(12);
            g_Game->m_NPCs[12] = villager;
            gen.m_NPCs[gen.Index(4, 4)] = villager;
        };
        if (c.sql)
        {
            ASSERT_TRUE(Exec(c.sql));
        }
        sqlite3* reader = nullptr;
        if (c.readerLock)
        {
            ASSERT_EQ(SQLITE_OK, sqlite3_open(SaveSchema::DatabasePath().c_str(), &reader));
            // BEGIN alone takes no lock in SQLite; the SELECT does. With a rollback journal the
            // open read lets the writer prepare its changes but makes the COMMIT fail as busy.
            ASSERT_EQ(SQLITE_OK, sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM Maps;", nullptr, nullptr, nullptr));
        }
        EXPECT_FALSE(Generate(1, true));
        if (reader)
        {
            // The read lock is released here, before the next round needs to write.
            sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(reader);
        }
        EXPECT_TRUE(ToldUnableToSave());
        ExpectNothingStored(c.what);
        // With no free slot the interior is refused before drawing; in the other three cases it is
        // drawn first and fails while being saved.
        EXPECT_EQ(c.slotsFull, m_Gen.m_Calls.empty()) << "a full slot table draws nothing";
        EXPECT_EQ(5, g_GameData->GetNextZoneIDName());
        EXPECT_EQ(7, g_GameData->GetNextLeverID());
        EXPECT_EQ(3, g_GameData->GetNextMonsterConditionID());
        EXPECT_EQ(12, g_GameData->GetNextNPCID());
        EXPECT_EQ(chests, g_GameData->GetChestList().size());
        // Uses count, because looking the villager up with [] would insert an empty entry.
        EXPECT_EQ(0u, g_Game->m_NPCs.count(12));
        EXPECT_FALSE(g_Game->m_NPCsChanged);
        // Only the slots the test filled itself may still be used; a slot taken by the failed
        // interior must be free again.
        EXPECT_EQ(c.slotsFull, g_GameData->IsMapSpawnIDUsed(1));
        EXPECT_EQ(1, g_Game->m_SpawnData.m_Maps[1][4].m_Used) << "the slot's records are back";
        // Undoes the damage for the next round: a trigger left in place would refuse its block
        // too, and the whole-game save needs the Players table.
        Exec("DROP TRIGGER IF EXISTS refuse");
        Exec(SaveSchema::k_CreatePlayers);
    }
}
}
