/*
 * Checks two things about levers on a map: when a monster area tied to a lever counts as filled,
 * and how levers are created, looked up and removed. Each test stores a small cave with its area
 * and lever XML, loads it and puts monsters on it by hand. It then queries the loaded map directly
 * and reads the report counters for cells that lie off the grid. The monsters' spawn records
 * belong to the fixture and have to outlive the maps that use them.
 */
#include <climits>

#include "game/game.h"
#include "game/monster_list.h"
#include "game/spawn_monster.h"
#include "records/game_data.h"
#include "world/levers.h"
#include "world/map.h"
#include "world/map_monster.h"
#include "world/tile.h"
#include "support/world_test.h"

using test_support::c_FixtureMap;

namespace
{
const int k_Boss = 911;
const int k_Normal = 912;

class Levers : public WorldTest
{
protected:
    // A cave with one area (2, 2)-(5, 5) tied to lever 11.
    c_Map* AreaMap(const std::string& conditions, const std::string& levers)
    {
        c_FixtureMap fixture("Zone1", 10, 10, 2);
        fixture.m_TemplateID = 1;
        fixture.m_Conditions = conditions;
        fixture.m_Levers = levers;
        Store(fixture);
        for (int id : {k_Boss, k_Normal})
        {
            // The reference is to the table's own pointer, so the delete and the new replace the
            // entry in place. AreaMap can run many times in one test and each call starts from
            // fresh definitions.
            c_MonsterList*& slot = g_Game->m_Monsters[id];
            delete slot;
            slot = new c_MonsterList(id);
            // Only 911 is a boss. The area types tell the two ids apart by this flag alone.
            slot->m_Boss = id == k_Boss;
        }
        return Load("Zone1");
    }

    void Put(c_Map* map, int definition, int x, int y)
    {
        // The number of spawns made so far serves as the id, so the first Put gets 0, the next 1,
        // and no two in a test clash.
        c_SpawnMonster* spawn = new c_SpawnMonster(static_cast<int>(m_Spawns.size()));
        spawn->m_MonsterID = static_cast<uint16_t>(definition);
        m_Spawns.push_back(spawn);
        c_MapMonster* monster = new c_MapMonster(spawn);
        // A monster has to be known in two places, the map's monster lists and the cell it stands
        // on, so both are set here.
        map->m_Monsters[0].push_back(monster);
        At(map, x, y)->m_Monster = monster;
    }

    void TearDown() override
    {
        // The base teardown runs first because map monsters were built from these spawns. Deleting
        // the spawns earlier would leave a monster that is still alive with a dangling pointer.
        WorldTest::TearDown();
        for (c_SpawnMonster* spawn : m_Spawns)
            delete spawn;
    }

    std::vector<c_SpawnMonster*> m_Spawns;
};

std::string Area(int type) { return "<MonsterCondition ID=\"1\" TopLeftX=\"2\" TopLeftY=\"2\" BottomRightX=\"5\" "
                                    "BottomRightY=\"5\" ActionType=\"" + std::to_string(type) + "\" ActionID=\"11\"/>"; }

std::string Lever(bool repeat, bool activated)
{
    return std::string("<lever ID=\"11\" PosX=\"1\" PosY=\"1\" Repeat=\"") + (repeat ? "true" : "false") +
           "\" Activated=\"" + (activated ? "true" : "false") + "\"/>";
}
}

TEST_F(Levers, AnAreaIsFilledByWhatIsLeftInIt)
{
    // The rows pin what each type still tolerates: type 0 a boss but no normal monster, type 1 a
    // normal monster but no boss. Type 2 is seen refusing a boss, and type 3 is filled although a
    // monster stands there. An activated lever blocks the area unless it repeats.
    struct
    {
        const char* what;
        int type;
        int monster;  // 0: none left
        bool repeat, activated;
        bool filled;
    } cases[] = {
        {"only a boss, type 0", 0, k_Boss, false, false, true},
        {"only a boss, type 1", 1, k_Boss, false, false, false},
        {"only a boss, type 2", 2, k_Boss, false, false, false},
        {"only a monster, type 1", 1, k_Normal, false, false, true},
        {"only a monster, type 0", 0, k_Normal, false, false, false},
        {"nobody, type 0", 0, 0, false, false, true},
        {"nobody, type 1", 1, 0, false, false, true},
        {"nobody, type 2", 2, 0, false, false, true},
        {"type 3: the lever alone decides", 3, k_Normal, false, false, true},
        {"a spent lever", 2, 0, false, true, false},
        {"a lever that repeats", 2, 0, true, true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        c_Map* map = AreaMap(Area(c.type), Lever(c.repeat, c.activated));
        if (c.monster)
            Put(map, c.monster, 4, 3);
        EXPECT_EQ(c.filled, map->IsMonsterConditionFilled(3, 3) != nullptr);
        // The area ends at x = 5, so (6, 3) is the first column past its right edge.
        EXPECT_EQ(nullptr, map->IsMonsterConditionFilled(6, 3)) << "outside the area";
        delete map;
        // Load made this map the current one, so the pointer must be cleared once the map is
        // deleted, before the next round loads another.
        g_Game->m_CurrentMap = nullptr;
    }
    // Without its lever only the monsters decide.
    c_Map* map = AreaMap(Area(2), "");
    // (2, 5) is the bottom left corner of the area, which shows that the borders belong to it.
    EXPECT_NE(nullptr, map->IsMonsterConditionFilled(2, 5));
}

TEST_F(Levers, AStoredAreaIsWalkedOnlyWhereItLiesOnTheMap)
{
    // The corners span the whole int range, so the width no longer fits an int and a plain walk
    // over the area would not end in useful time. Only the 10 x 10 cells of the map may be
    // visited.
    std::string huge = "<MonsterCondition ID=\"1\" TopLeftX=\"-2147483648\" TopLeftY=\"-2147483648\" "
                       "BottomRightX=\"2147483647\" BottomRightY=\"2147483647\" ActionType=\"1\" ActionID=\"11\"/>";
    // The area is stored twice, so the counter can tell one report per call from one per area.
    c_Map* map = AreaMap(huge + huge, "");
    EXPECT_EQ(INT_MIN, map->m_MonstersConditions[0]->m_TopLeftX);
    EXPECT_NE(nullptr, map->IsMonsterConditionFilled(3, 3));
    EXPECT_EQ(1, Stats("WouldnormallySendNULLTile")) << "one report a call";
    Put(map, k_Boss, 9, 9);
    EXPECT_EQ(nullptr, map->IsMonsterConditionFilled(0, 0)) << "a boss left in the part on the map";
    EXPECT_EQ(2, Stats("WouldnormallySendNULLTile"));
}

TEST_F(Levers, LeversAreBuiltAndRemovedByTheirIds)
{
    // Two levers share id 4, and the first has no cell. This makes lookup and removal by id depend
    // on the order of the list.
    c_Map* map = AreaMap("", "<lever ID=\"4\" PosX=\"-1\" PosY=\"0\"/><lever ID=\"4\" PosX=\"2\" PosY=\"2\"/>");
    ASSERT_EQ(2u, map->m_Levers.size());
    c_Levers* cellLess = map->m_Levers[0];
    EXPECT_EQ(cellLess, map->GetLever(4)) << "the first of two with one id";
    EXPECT_EQ(map->m_Levers[1], At(map, 2, 2)->m_Lever);
    EXPECT_EQ(0, Stats("WouldnormallySendNULLTile")) << "no cell is asked for PosX -1";

    g_GameData->SetNextLeverID(30);
    map->CreateNewLever(7, 8, 100100502, 100100500, true, "a_sound_name_of_forty_five_characters_long__", 502);
    c_Levers* built = map->m_Levers.back();
    EXPECT_EQ(30, built->m_ID);
    EXPECT_EQ(31, g_GameData->GetNextLeverID());
    EXPECT_EQ(built, At(map, 7, 8)->m_Lever);
    EXPECT_TRUE(built->m_Repeat);
    EXPECT_FALSE(built->m_Activated);
    // The name is longer than the field and is cut to 39 characters, still with its terminator.
    EXPECT_EQ(39u, strlen(built->m_Sound));
    EXPECT_FALSE(map->m_MainInfoDirty) << "the caller marks the row";

    map->RemoveLever(30);
    EXPECT_EQ(nullptr, At(map, 7, 8)->m_Lever);
    // Just the first lever with id 4 goes. The second stays in the list, and its cell still points
    // to it.
    map->RemoveLever(4);
    EXPECT_EQ(1, Stats("WouldnormallySendNULLTile")) << "the lever without a cell";
    ASSERT_EQ(1u, map->m_Levers.size());
    EXPECT_EQ(map->m_Levers[0], At(map, 2, 2)->m_Lever);
    // An id that no lever has leaves the list as it is, and GetLever answers null.
    map->RemoveLever(99);
    EXPECT_EQ(nullptr, map->GetLever(99));
}
