#include <gtest/gtest.h>

#include <cstdlib>

#include "game/game.h"
#include "game/map_template.h"
#include "game/monster_list.h"
#include "population_fixture.h"
#include "records/game_data.h"
#include "support/harness.h"

namespace
{
const int k_Map = 900010;
const int k_Walker = 990010;
const int k_Second = 990011;
const int k_Boss = 990012;
const int k_OtherBoss = 990013;

class PopulationMonsters : public PopulationTest
{
protected:
    c_MapTemplate* Rules(int type, std::vector<std::pair<int, int>> rules, int ground = k_Plain)
    {
        c_MapTemplate* templ = Template(k_Map, type, ground);
        for (const auto& rule : rules)
            AddRule(templ->m_MonstersPossibility, rule.first, rule.second);
        return templ;
    }

    const s_GenerateMonster* Boss() const
    {
        for (const s_GenerateMonster& m : m_Gen.m_Monsters)
            if (m.posRandom == 0)
                return &m;
        return nullptr;
    }

    // Walls of 250 over the whole canvas but where the rows open it ('.').
    void Rock(std::vector<std::string> rows, int x0, int y0, int deco = -1)
    {
        for (int i = 0; i < m_Gen.m_SizeX * m_Gen.m_SizeY; i++)
            m_Gen.m_Wall[i] = 250;
        test_support::s_CanvasCell open;
        open.wall = -1;
        open.deco = deco;
        test_support::DrawRows(m_Gen, x0, y0, rows, {{'.', open}});
    }
};

// With SpawnFactor 1 a monster takes `base` suitable cells: exactly that
// many give one copy whatever the fraction draw, so each case pins its base.
TEST_F(PopulationMonsters, AMonsterTakesTheBaseAreaOfItsWorldSettings)
{
    struct
    {
        bool overworld;
        bool hardcore;
        int level;
        int base;
    } cases[] = {{true, false, 0, 2300},  {true, false, 1, 2200},  {true, false, 2, 2000},  {true, false, 3, 1750},
                 {true, false, 4, 1675},  {true, false, 5, 1600},  {true, false, 6, 1500},  {true, false, 9, 2000},
                 {true, true, 3, 1300},   {false, false, 0, 2200}, {false, false, 1, 2000}, {false, false, 2, 1800},
                 {false, false, 3, 1650}, {false, false, 4, 1550}, {false, false, 5, 1400}, {false, false, 6, 1250},
                 {false, false, -1, 2000}, {false, true, 0, 1150}};
    for (const auto& c : cases)
    {
        g_GameData->SetMonsterLevel(c.level);
        g_GameData->SetHardcore(c.hardcore ? 1 : 0);
        int cells = c.base % 50 == 0 ? 50 : 25;
        Monster(k_Walker, std::vector<int>(c.base / cells, k_Marked));
        if (c.overworld)
        {
            c_MapTemplate* world = g_Game->GetMapTemplate(0);
            world->m_MonstersPossibility.clear();
            AddRule(world->m_MonstersPossibility, k_Walker, 1);
            test_support::BeginCanvas(m_Gen, 0, 168, 168, k_Plain);
        }
        else
        {
            Rules(MapTemplateType_Cave, {{k_Walker, 1}});
            Interior(k_Map, 40, 40);
        }
        for (int draw : {99, 0})
        {
            m_Gen.ClearRecords();
            for (int i = 0; i < 168 * 168 && i < m_Gen.m_SizeX * m_Gen.m_SizeY; i++)
                m_Gen.m_Ground[i] = k_Plain;
            MarkCells(24, 24, 31, 31, cells);
            Script({}, [draw] { return draw; });
            m_Gen.GenerateMonsters();
            EXPECT_EQ(1, MonstersOf(k_Walker)) << "base " << c.base << (c.overworld ? " overworld" : " interior")
                                               << " draw " << draw;
        }
    }
}

// Respawn times by difficulty, hardcore and the kind of record; -1 stays.
TEST_F(PopulationMonsters, RespawnTimesGrowOnEasyWorldsByTheKindOfRecord)
{
    struct
    {
        int type;
        int difficulty;
        bool hardcore;
        std::vector<int> timers;  // first record of each group
    } cases[] = {
        {MapTemplateType_Tower, 2, false, {100}},
        {MapTemplateType_CastleBasement, 2, false, {122, 115}},
        {MapTemplateType_DesertTower, 2, false, {125}},
        {MapTemplateType_Cave, 2, false, {100}},
        {MapTemplateType_CastleBasement, 0, false, {150, 150}},
        {MapTemplateType_Cave, 1, false, {125}},
        {MapTemplateType_CastleBasement, 1, true, {122, 115}},
        {MapTemplateType_Cave, 0, true, {100}},
    };
    for (const auto& c : cases)
        for (int timer : {100, -1})
        {
            g_GameData->SetDifficulty(c.difficulty);
            g_GameData->SetHardcore(c.hardcore ? 1 : 0);
            Monster(k_Walker, {k_Marked})->m_SpawnTimer = timer;
            Rules(c.type, {{k_Walker, 1000}});
            Interior(k_Map, 20, 60, 1);
            MarkCells(2, 2, 7, 7, 30);
            Script({}, [] { return 0; });
            m_Gen.GenerateMonsters();
            ASSERT_FALSE(m_Gen.m_Monsters.empty());
            EXPECT_EQ(timer == -1 ? -1 : c.timers[0], m_Gen.m_Monsters.front().timer) << "type " << c.type;
            if (c.timers.size() > 1)
            {
                EXPECT_EQ(timer == -1 ? -1 : c.timers[1], m_Gen.m_Monsters.back().timer) << "type " << c.type;
            }
        }
}

// Overworld bosses come by their percent, anywhere off the border; the sea
// serpent never in a world without sea.
TEST_F(PopulationMonsters, OverworldBossesComeByTheirPercentAndNoSeaBossOnLand)
{
    c_MapTemplate* world = g_Game->GetMapTemplate(0);
    world->m_MonstersPossibility.clear();
    AddRule(world->m_MonstersPossibility, 25040, 100);
    AddRule(world->m_MonstersPossibility, 5, 30, true);
    struct
    {
        int type;
        std::vector<int> draws;
        int serpents;
        int trolls;
        size_t draws_used;
    } cases[] = {{0, {29}, 0, 1, 1}, {0, {30}, 0, 0, 1}, {1, {99, 29}, 1, 1, 2}, {2, {0, 99}, 1, 0, 2}};
    for (const auto& c : cases)
    {
        g_GameData->SetWorldType(c.type);
        test_support::BeginCanvas(m_Gen, 0, 168, 168, k_Plain);
        Script(c.draws, [] { return 99; });
        m_Gen.GenerateMonsters();
        EXPECT_EQ(c.serpents, MonstersOf(25040)) << "type " << c.type;
        EXPECT_EQ(c.trolls, MonstersOf(5)) << "type " << c.type;
        EXPECT_EQ(c.draws_used, m_Draws);
        for (const s_GenerateMonster& m : m_Gen.m_Monsters)
        {
            EXPECT_EQ(1, m.posRandom);
            EXPECT_EQ(3, m.topleftX);
            EXPECT_EQ(165, m.bottomrightY);
            EXPECT_EQ(m.MonsterId == 5, m.night == 1);
        }
    }
}

// Tower floors: a boss on every third floor at (9, 6), and a count of each
// other rule's monster by the floor left behind.
TEST_F(PopulationMonsters, TowerFloorsHaveTheirBossEveryThirdFloorAndCountsByFloor)
{
    Monster(k_Walker, {k_Marked});
    Monster(k_Boss, {k_Marked}, 0, 9, true);
    const int counts[10] = {2, 3, 4, 2, 3, 4, 2, 3, 4, 0};
    for (int floor = 0; floor <= 9; floor++)
    {
        Rules(MapTemplateType_Tower, {{k_Walker, 1}, {k_Boss, 1}});
        Interior(k_Map, 20, 20, floor, floor == 0 ? 0 : 15);
        Script({}, [] { return 0; });
        m_Gen.GenerateMonsters();
        EXPECT_EQ(counts[floor], MonstersOf(k_Walker)) << "floor " << floor;
        bool boss = floor == 2 || floor == 5 || floor == 8;
        ASSERT_EQ(boss ? 1 : 0, MonstersOf(k_Boss)) << "floor " << floor;
        for (const s_GenerateMonster& m : m_Gen.m_Monsters)
        {
            if (m.MonsterId == k_Boss)
            {
                EXPECT_EQ(9, m.posX);
                EXPECT_EQ(6, m.posY);
                EXPECT_EQ(-1, m.timer);
                EXPECT_EQ(0, m.id);
                continue;
            }
            EXPECT_EQ(2, m.topleftX);
            EXPECT_EQ(18, m.bottomrightX);
            EXPECT_EQ(18, m.bottomrightY);
        }
    }
}

// Castle basements: five of each rule in each of the two rooms (three in a
// final basement), cut at id 199 without a word.
TEST_F(PopulationMonsters, BasementsFillTheirTwoRoomsAndStopAtTheLastId)
{
    Monster(k_Walker, {k_Marked});
    Monster(k_Second, {});
    struct
    {
        int type;
        int firstId;
        int each;
    } cases[] = {{MapTemplateType_CastleBasement, 0, 10}, {MapTemplateType_FinalBasement, 0, 6},
                 {MapTemplateType_CastleBasement, 195, 5}};
    for (const auto& c : cases)
    {
        Rules(c.type, {{k_Walker, 1}, {k_Second, 1}});
        Interior(k_Map, 20, 60);
        m_Gen.m_NextMonsterSpawnID = c.firstId;
        Script({}, [] { return 0; });
        m_Gen.GenerateMonsters();
        int walkers = MonstersOf(k_Walker);
        EXPECT_EQ(c.firstId == 0 ? c.each : 5, walkers);
        EXPECT_EQ(c.firstId == 0 ? c.each : 0, MonstersOf(k_Second));
        int half = c.each / 2;
        for (int i = 0; i < walkers; i++)
        {
            const s_GenerateMonster& m = m_Gen.m_Monsters[i];
            EXPECT_EQ(i < half || c.firstId ? 27 : 47, m.topleftY) << i;
            EXPECT_EQ(i < half || c.firstId ? 33 : 53, m.bottomrightY) << i;
            EXPECT_EQ(10, m.bottomrightX);
        }
    }
    EXPECT_EQ(0, test_support::StatsSent("WouldSpawnTooManyMonstersInZone"));
}

// An infernal-tower floor: its boss at (15, 5) first, then twenty of one
// other monster, none respawning; without a boss rule nothing and a report.
TEST_F(PopulationMonsters, AnInfernalTowerFloorHoldsItsBossAndTwentyOfOneKind)
{
    Monster(k_Walker, {k_Marked});
    Monster(k_Second, {k_Marked});
    Monster(k_Boss, {}, 0, 9, true);
    Rules(MapTemplateType_InfernalTower, {{k_Walker, 4}, {k_Boss, 1}, {k_Second, 4}});
    Interior(k_Map, 30, 30);
    MarkCells(2, 2, 27, 27, 600);
    // The monster first (second of the others), then the boss.
    Script({1, 0}, [] { return 0; });
    m_Gen.GenerateMonsters();
    ASSERT_EQ(21u, m_Gen.m_Monsters.size());
    EXPECT_EQ(2u, m_Draws);
    const s_GenerateMonster& boss = m_Gen.m_Monsters[0];
    EXPECT_EQ(k_Boss, boss.MonsterId);
    EXPECT_EQ(15, boss.posX);
    EXPECT_EQ(5, boss.posY);
    EXPECT_EQ(0, boss.HeartChestDrop);
    for (size_t i = 1; i < 21; i++)
    {
        const s_GenerateMonster& m = m_Gen.m_Monsters[i];
        EXPECT_EQ(k_Second, m.MonsterId);
        EXPECT_EQ(-1, m.timer);
        EXPECT_EQ(2, m.topleftX);
        EXPECT_EQ(28, m.bottomrightY);
        EXPECT_EQ((int)i, m.id);
    }

    Rules(MapTemplateType_InfernalTower, {{k_Walker, 4}});
    Interior(k_Map, 30, 30);
    CountDraws(1);
    m_Gen.GenerateMonsters();
    EXPECT_TRUE(m_Gen.m_Monsters.empty());
    EXPECT_EQ(0u, m_Draws);
    EXPECT_EQ(1, test_support::StatsSent("GeneratorInfernalTowerWithoutMonsters"));
}

// An interior boss stands on the first site its searches find: a clear 5 x 5,
// a clear 3 x 3 away from the entry, a clear L of cells, in the upper part of
// a temple; then over the whole map; no site tells the server.
TEST_F(PopulationMonsters, AnInteriorBossTakesTheFirstSiteItsSearchesFind)
{
    Monster(k_Boss, {}, 0, 9, true);
    g_GameData->SetWorldType(1);
    const int k_Block = 6008000;
    struct
    {
        const char* name;
        std::vector<std::string> rows;
        int x0;
        int y0;
        int deco;
        int bossX;
        int bossY;
    } cases[] = {
        {"five by five", {".....", ".....", ".....", ".....", "....."}, 5, 3, -1, 7, 5},
        {"three by three", {"...", "...", "..."}, 5, 3, -1, 6, 4},
        {"two by three", {"..", "..", ".."}, 5, 3, -1, 5, 4},
        {"lower half", {".....", ".....", ".....", ".....", "....."}, 2, 16, -1, 4, 18},
        {"blocking decorations", {"...", "...", "..."}, 5, 3, k_Block, 5, 4},
        {"nothing", {}, 0, 0, -1, -1, -1},
    };
    for (const auto& c : cases)
    {
        Rules(MapTemplateType_Temple, {{k_Boss, 1}}, 2);
        Interior(k_Map, 30, 30);
        Rock(c.rows, c.x0, c.y0, c.deco);
        Script({}, [] { return 0; });
        m_Gen.GenerateMonsters();
        const s_GenerateMonster* boss = Boss();
        if (c.bossX == -1)
        {
            EXPECT_EQ(nullptr, boss) << c.name;
            continue;
        }
        ASSERT_NE(nullptr, boss) << c.name;
        EXPECT_EQ(c.bossX, boss->posX) << c.name;
        EXPECT_EQ(c.bossY, boss->posY) << c.name;
        EXPECT_EQ(-1, boss->timer);
        // Nothing else spawns within two steps of the boss.
        for (int dy = -3; dy <= 3; dy++)
            for (int dx = -3; dx <= 3; dx++)
            {
                size_t cell = m_Gen.Index(c.bossX + dx, c.bossY + dy);
                bool near = std::abs(dx) + std::abs(dy) <= 2;
                EXPECT_EQ(near, m_Gen.m_NoMonster[cell] == 1) << c.name << " " << dx << "," << dy;
                EXPECT_EQ(near, m_Gen.m_NoObject[cell] == 1) << c.name << " " << dx << "," << dy;
            }
    }
    std::vector<std::string> texts = StatValues("CannotLoadBoss");
    ASSERT_EQ(1u, texts.size());
    EXPECT_EQ("TemplateID_900010_Size_30_Type1_GenerateBoss", texts[0]);
}

// On a rock floor (ground 98, the ground of most interiors) the rock itself is
// no site: the boss takes the one open room, by the tight searches of a
// temple and by the loose ones of a cave.
TEST_F(PopulationMonsters, AnInteriorBossStandsInTheOpenRoomNotInTheRockAroundIt)
{
    Monster(k_Boss, {}, 0, 9, true);
    struct
    {
        int type;
        std::vector<std::string> rows;
        int bossX;
        int bossY;
    } cases[] = {
        {MapTemplateType_Temple, {"...", "...", "..."}, 6, 4},
        {MapTemplateType_Crypt, {"..", "..", ".."}, 5, 4},
        {MapTemplateType_Cave, {"..", "..", ".."}, 5, 4},
        {MapTemplateType_Cave, {"...", "..."}, 6, 3},
    };
    for (const auto& c : cases)
    {
        Rules(c.type, {{k_Boss, 1}}, 98);
        Interior(k_Map, 30, 30);
        Rock(c.rows, 5, 3);
        Script({}, [] { return 0; });
        m_Gen.GenerateMonsters();
        const s_GenerateMonster* boss = Boss();
        ASSERT_NE(nullptr, boss) << "type " << c.type;
        EXPECT_EQ(c.bossX, boss->posX) << "type " << c.type;
        EXPECT_EQ(c.bossY, boss->posY) << "type " << c.type;
    }
}

// Inside, the rock around a room adds nothing to a sector's count: a room of
// 20 cells on the rock floor gives one monster of a base-2200 rule.
TEST_F(PopulationMonsters, InteriorSectorsCountOnlyTheOpenCellsOfTheRockFloor)
{
    g_GameData->SetMonsterLevel(0);
    g_GameData->SetHardcore(0);
    Monster(k_Walker, std::vector<int>(110, 98));
    for (int draw : {99, 0})
    {
        Rules(MapTemplateType_Temple, {{k_Walker, 1}}, 98);
        Interior(k_Map, 40, 40);
        Rock({".....", ".....", ".....", "....."}, 24, 24);
        Script({}, [draw] { return draw; });
        m_Gen.GenerateMonsters();
        EXPECT_EQ(1, MonstersOf(k_Walker)) << "draw " << draw;
    }
}

// The boss is drawn before its cell; it drops the heart chest only on a map
// leading nowhere deeper whose door asked for one.
TEST_F(PopulationMonsters, TheBossIsDrawnBeforeItsCellAndDropsTheHeartChestAtTheEnd)
{
    Monster(k_Boss, {}, 0, 9, true);
    Monster(k_OtherBoss, {}, 0, 9, true);
    struct
    {
        bool heart;
        bool deeper;
        int drop;
    } cases[] = {{true, false, 1}, {true, true, 0}, {false, false, 0}};
    for (const auto& c : cases)
    {
        Rules(MapTemplateType_Crypt, {{k_Boss, 1}, {k_OtherBoss, 1}}, 2);
        Interior(k_Map, 30, 30, 0, 0, c.heart);
        if (c.deeper)
            m_Gen.m_Entrances.push_back(s_Entrances());
        Rock({"..", "..", ".."}, 5, 3);
        Script({1, 1}, [] { return 0; });
        m_Gen.GenerateMonsters();
        const s_GenerateMonster* boss = Boss();
        ASSERT_NE(nullptr, boss);
        EXPECT_EQ(k_OtherBoss, boss->MonsterId);
        EXPECT_EQ(6, boss->posX);
        EXPECT_EQ(4, boss->posY);
        EXPECT_EQ(c.drop, boss->HeartChestDrop);
    }
}

// Monsters on the coast: a beach entry counts 3 beside the sea, 4 where the
// cell is beach ground too, nothing inland; a monster without tile entries
// counts every open cell.
TEST_F(PopulationMonsters, BeachMonstersCountTheCoastAndUnboundOnesEveryOpenCell)
{
    int beach = g_Game->m_BeachTileID;
    int sea = g_Game->m_WaterTileID[1];
    auto copies = [&](std::vector<int> tiles, std::function<void()> draw) {
        Monster(k_Walker, tiles);
        Rules(MapTemplateType_Cave, {{k_Walker, 1000}});
        Interior(k_Map, 40, 40);
        for (int i = 0; i < 40 * 40; i++)
            m_Gen.m_NoMonster[i] = 1;
        draw();
        Script({}, [] { return 99; });
        m_Gen.GenerateMonsters();
        return MonstersOf(k_Walker);
    };
    auto open = [&](int x, int y) { m_Gen.m_NoMonster[m_Gen.Index(x, y)] = 0; };
    int three = copies({k_Marked}, [&] {
        MarkCells(10, 10, 10, 12, 3);
        open(10, 10), open(10, 11), open(10, 12);
    });
    int four = copies({k_Marked}, [&] {
        MarkCells(10, 10, 10, 13, 4);
        open(10, 10), open(10, 11), open(10, 12), open(10, 13);
    });
    EXPECT_GT(four, three);
    EXPECT_EQ(three, copies({beach}, [&] {
                  Ground(11, 10) = sea;
                  open(10, 10);
              }));
    EXPECT_EQ(four, copies({beach}, [&] {
                  Ground(11, 10) = sea;
                  Ground(10, 10) = beach;
                  open(10, 10);
              }));
    EXPECT_EQ(0, copies({beach}, [&] {
                  Ground(10, 10) = beach;
                  open(10, 10);
              }));
    EXPECT_EQ(three, copies({}, [&] {
                  open(10, 10), open(10, 11), open(10, 12), open(10, 13);
                  Wall(10, 13) = 250;
              }));
}
}
