/*
 * Places monsters and pets on small grass maps, runs their updates by hand and checks hit points,
 * spawning, movement, poison, fading, area levers and pet following. The Monsters fixture supplies
 * the chain: World stores and loads a map, Point registers a spawn point with its record, and
 * Spawned asks the point to spawn and reads the monster back from the cell. Results are read from
 * shared state, namely the cells' m_Monster pointers, the map's m_DyingMonsters and m_Monsters,
 * and the records in g_Game. Random draws come from one shared source, so it is seeded or scripted
 * before outcomes that hang on it. Pets builds on the same fixture and replaces the map's single
 * pet through PetAt.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "game/game.h"
#include "game/map_template.h"
#include "game/monster_list.h"
#include "game/spawn_data.h"
#include "game/spawn_monster.h"
#include "player/player.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "support/harness.h"
#include "support/world_test.h"
#include "world/levers.h"
#include "world/map.h"
#include "world/map_monster.h"
#include "world/map_pet.h"
#include "world/tile.h"

using test_support::c_FixtureMap;

namespace
{
// Monsters of the content pack: slime 1, bat 2 (flying), wolf 3 (big), the
// troll boss 5 (extrabig, drawn in two parts), chicken 6, crab 11 (water),
// ogre 18 (extrabig, walks).
const int k_Slime = 1;
const int k_Bat = 2;
const int k_Wolf = 3;
const int k_Troll = 5;
const int k_Chicken = 6;
const int k_Crab = 11;
const int k_Ogre = 18;
// Lies inside the day window that NightMonstersLeaveInTheDayWindowOnly probes, from 14400 up to
// but not including 79200, so night monsters need their own clock value.
const float k_Day = 40000.0f;
const unsigned k_Seed = 1;

// A 20 x 20 overworld of grass (0) with the player at (10, 10); monsters come
// from world points (spawn ids from 100000) whose records are in use.
class Monsters : public WorldTest
{
protected:
    // The base set-up has to come first, since the lines after it write through g_Game,
    // g_GamePlayerData and g_Player.
    void SetUp() override
    {
        WorldTest::SetUp();
        // The shell seeds the draws from the clock; unseeded, a spawn turns
        // into its rare variant (a first draw of 0 .. 3 in 100) on some runs.
        eng::Random::seed(k_Seed);
        g_Game->m_Clock = k_Day;
        g_GamePlayerData->m_Level = 30;
        g_GamePlayerData->m_Hp = 100;
        g_Player->m_PosX = 10;
        g_Player->m_PosY = 10;
    }

    // Scripted sources are lambdas installed globally. Taking the source out here keeps one test's
    // script from feeding the draws of the next.
    void TearDown() override
    {
        eng::Random::setSource(nullptr);
        WorldTest::TearDown();
    }

    // The position is written twice: into g_GamePlayerData before the load, and into g_Player
    // afterwards, so the live player stands at (10, 10) whatever loading did. Empty rows leave the
    // fixture as plain ground. A test that calls this in a loop deletes the map and clears both
    // map pointers at the end of each round.
    c_Map* World(const std::vector<std::string>& rows = {}, const std::map<char, test_support::s_FixtureCell>& legend = {},
                 int templateID = 0)
    {
        c_FixtureMap fixture("worldmap", 20, 20, 0);
        fixture.m_TemplateID = templateID;
        if (!rows.empty())
            fixture.Rows(0, 0, rows, legend);
        g_GamePlayerData->m_PlayerPosX = g_GamePlayerData->m_PlayerPosY = 10;
        c_Map* map = StoreAndLoad(fixture);
        g_Player->m_PosX = g_Player->m_PosY = 10;
        return map;
    }

    // A point of the world map with its record in use, in its bucket.
    c_SpawnMonster* Point(int monsterID, int x, int y, int time = 60, bool night = false)
    {
        // Ids count up from 100000 and the record index is the id less 100000: the third point of
        // a test gets id 100002 and uses m_World[2]. The record is marked used before the point is
        // built on it.
        int id = 100000 + m_NextPoint++;
        g_Game->m_SpawnMonsterData.m_World[id - 100000].m_Used = 1;
        c_SpawnMonster* point = new c_SpawnMonster(id);
        point->Init(0, static_cast<unsigned>(monsterID), x, y, time, false, false, false, night, false);
        g_Game->m_MonsterSpawnBuckets[c_Game::SpawnBucket(id)].push_back(point);
        return point;
    }

    // Returns whatever stands on the cell after the attempt, so null means the spawn was refused.
    // On a cell that was already taken it would return the earlier monster, so callers pick free
    // cells.
    c_MapMonster* Spawned(c_Map* map, int monsterID, int x, int y, bool night = false)
    {
        Point(monsterID, x, y, 60, night)->Spawn();
        return At(map, x, y)->m_Monster;
    }

    // Valid for points made by Point only; an id below 100000, such as the corrupt point's 0,
    // would index before the start of the array.
    static s_SpawnState& Record(const c_SpawnMonster* point)
    {
        return g_Game->m_SpawnMonsterData.m_World[point->m_SpawnID - 100000];
    }

    int m_NextPoint = 0;
};

test_support::s_FixtureCell Water()
{
    test_support::s_FixtureCell cell;
    cell.id = 4;
    return cell;
}

// Draws from a script, then zeros.
void Script(std::vector<int> draws)
{
    // The numbers and the read position are held by shared pointers because the lambda outlives
    // this call, and copies of it must go on reading from one position. Script({50}) yields 50,
    // then 0 for every later draw.
    auto queue = std::make_shared<std::vector<int>>(draws);
    auto at = std::make_shared<size_t>(0);
    eng::Random::setSource([queue, at] { return *at < queue->size() ? (*queue)[(*at)++] : 0; });
}

// Frames of the monster alone until it stands again (at most n).
void WalkStep(c_MapMonster* monster, float dt, int n = 200)
{
    // Stopping as soon as m_Moving drops leaves the monster on the cell it reached, before another
    // update could choose a new step. The cap n ends the loop for a monster that never arrives.
    for (int i = 0; i < n && monster->m_Moving; ++i)
        monster->update(dt);
}
}

TEST(MonsterChase, RangeFollowsTheLevelGap)
{
    // At player level 30 the range climbs with the monster's minimum level, from 2 at level 2 to 6
    // at level 8, and stays 6 at level 12. The flags are set against the same pair: 8 against 30
    // gives 6 plain, 3 with tower and 7 with hardcore.
    struct
    {
        int minLevel, playerLevel;
        bool tower, hardcore;
        int range;
    } cases[] = {
        {2, 30, false, false, 2}, {5, 30, false, false, 3}, {6, 30, false, false, 4}, {7, 30, false, false, 5},
        {8, 30, false, false, 6}, {12, 30, false, false, 6}, {9, 80, false, false, 3}, {9, 60, false, false, 3},
        {7, 80, false, false, 2}, {13, 80, false, false, 6}, {8, 30, true, false, 3}, {8, 30, false, true, 7}, {2, 30, true, true, 4},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.minLevel) + " against " + std::to_string(c.playerLevel));
        EXPECT_EQ(c.range, MonsterChaseRange(c.minLevel, c.playerLevel, c.tower, c.hardcore));
    }
}

TEST_F(Monsters, HitPointsSpreadButABossKeepsItsOwn)
{
    c_Map* map = World();
    const int base = g_Game->m_Monsters[k_Slime]->GetHP();
    ASSERT_GE(base, 10);
    // rand() % 41 - 20: 0 gives -20, 40 gives +20.
    Script({0});
    c_MapMonster* low = Spawned(map, k_Slime, 3, 3);
    Script({40});
    c_MapMonster* high = Spawned(map, k_Slime, 5, 3);
    ASSERT_TRUE(low && high);
    // Spawning draws the variant roll first; the spread is the draw after.
    EXPECT_GE(low->m_MaxHP, base - base / 5);
    EXPECT_LE(high->m_MaxHP, base + base / 5);
    // The probe is built straight from its point without Spawn, so the scripted number is the
    // spread itself. With a base of 50, draw 30 gives 50 + 50 * 10 / 100 = 55. Multiplying before
    // the integer division matters, as (draw - 20) / 100 alone would be 0 for each of these draws.
    for (int draw = 0; draw < 41; ++draw)
    {
        Script({draw});
        c_MapMonster probe(Point(k_Slime, 1, 1));
        EXPECT_EQ(base + base * (draw - 20) / 100, probe.m_MaxHP) << draw;
    }
    // The last script is used up by now, so draws return 0, which would take a fifth off a slime.
    // The boss still has the full value of its definition.
    c_MapMonster boss(Point(k_Troll, 1, 1));
    EXPECT_EQ(g_Game->m_Monsters[k_Troll]->GetHP(), boss.m_MaxHP);

    // A full bar has scale 16. In plain proportion 1 of 100 would be 0.16, but the bar does not go
    // below 1, and a maximum of 0 gives that same lowest scale instead of a division by zero.
    low->m_HP = 1;
    low->m_MaxHP = 100;
    low->IsAttacked();
    EXPECT_EQ(1.0f, low->m_HealthBar->getScaleX());
    low->m_HP = 100;
    low->IsAttacked();
    EXPECT_EQ(16.0f, low->m_HealthBar->getScaleX());
    low->m_MaxHP = 0;
    low->IsAttacked();
    EXPECT_EQ(1.0f, low->m_HealthBar->getScaleX()) << "no hit points to measure against";
    EXPECT_EQ(9, low->m_ShakeCount);
}

TEST_F(Monsters, AWideMonsterNeedsRoomBesideIt)
{
    c_Map* map = World();
    // The ogre also takes the cells left and right of its own. At (11, 10) its left side would be
    // (10, 10), where the player stands.
    EXPECT_EQ(nullptr, Spawned(map, k_Ogre, 11, 10)) << "beside the player";
    EXPECT_NE(nullptr, Spawned(map, k_Slime, 4, 4));
    EXPECT_EQ(nullptr, Spawned(map, k_Ogre, 5, 4)) << "beside a monster";
    // At column 0 the left side would be column -1, which does not hinder the spawn; the right
    // side, (1, 15), must still be claimed.
    c_MapMonster* ogre = Spawned(map, k_Ogre, 0, 15);
    ASSERT_NE(nullptr, ogre) << "a side off the map counts as free";
    EXPECT_EQ(ogre, At(map, 1, 15)->m_Monster);
    EXPECT_EQ(ogre, At(map, 0, 15)->m_Monster);
}

TEST_F(Monsters, TwoPartNamesAndOneReportForAllMissingPictures)
{
    c_Map* map = World();
    c_MapMonster* troll = Spawned(map, k_Troll, 4, 4);
    ASSERT_NE(nullptr, troll);
    ASSERT_NE(nullptr, troll->m_TopSprite);
    EXPECT_STREQ("troll_boss_bottom", troll->m_ResourceName);
    EXPECT_STREQ("troll_boss_top", troll->m_TopSprite->m_ResourceName);
    // A name that already ends in _bottom must not get the ending twice, and the top half's name
    // is still derived from it. The calls with "nothing_bottom" and "nothing" below therefore lead
    // to the same pair of names.
    troll->SetMonsterImage("troll_boss_bottom", 0.2f);
    EXPECT_STREQ("troll_boss_bottom", troll->m_ResourceName);
    EXPECT_STREQ("troll_boss_top", troll->m_TopSprite->m_ResourceName);
    // The count is compared with its value before the calls, so earlier reports do not matter.
    // Both calls lack pictures for two parts, yet may add one report at most.
    int before = Stats("ImageCorrupted");
    troll->SetMonsterImage("nothing_bottom", 0.2f);
    troll->SetMonsterImage("nothing", 0.2f);
    EXPECT_STREQ("nothing_top", troll->m_TopSprite->m_ResourceName);
    EXPECT_STREQ("nothing_bottom", troll->m_ResourceName);
    EXPECT_LE(Stats("ImageCorrupted") - before, 1);
}

TEST_F(Monsters, NightMonstersLeaveInTheDayWindowOnly)
{
    // The four clocks sit on the edges of the window: 14400 is the first value that clears night
    // monsters and 79199 still does, while 79200 and 14399 leave them alone.
    struct
    {
        float clock;
        bool gone;
    } cases[] = {{14400.0f, true}, {79199.0f, true}, {79200.0f, false}, {14399.0f, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.clock);
        c_Map* map = World();
        // Clock 0 is outside the day window, so the monster starts out at night and only the later
        // change of clock can make it leave.
        g_Game->m_Clock = 0.0f;
        c_SpawnMonster* point = Point(k_Slime, 6, 6, 300, true);
        point->Spawn();
        ASSERT_NE(nullptr, At(map, 6, 6)->m_Monster);
        g_Game->m_Clock = c.clock;
        map->CleanNightMonsters();
        EXPECT_EQ(c.gone, At(map, 6, 6)->m_Monster == nullptr);
        // The point was made with a time of 300, but a monster cleared by day leaves a timer of 1
        // rather than that full wait. One that stays leaves the timer at 0.
        EXPECT_EQ(c.gone ? 1.0f : 0.0f, Record(point).m_Timer) << "a quiet night kill comes back at once";
        // The map is freed by hand, so both pointers in g_Game are cleared before the next round
        // loads its own map; otherwise they would dangle.
        delete map;
        g_Game->m_CurrentMap = g_Game->m_WorldMap = nullptr;
    }
}

TEST_F(Monsters, ALongFrameMovesNoFurtherThanAShortOne)
{
    c_Map* map = World();
    c_MapMonster* slow = Spawned(map, k_Slime, 3, 3);
    c_MapMonster* fast = Spawned(map, k_Slime, 3, 6);
    ASSERT_TRUE(slow && fast);
    // The step is set up by hand: the flag, the claimed target cell and the target coordinates
    // together put both monsters in mid-step, so update carries on this step instead of choosing
    // one.
    slow->m_Moving = fast->m_Moving = true;
    At(map, 4, 3)->SetMonster(slow, true, true);
    At(map, 4, 6)->SetMonster(fast, true, true);
    slow->m_TargetX = fast->m_TargetX = 4;
    slow->m_TargetY = 3;
    fast->m_TargetY = 6;
    float slowStart = slow->m_PixelX;
    float fastStart = fast->m_PixelX;
    g_Game->m_Paused = false;
    slow->update(0.1f);
    // A frame ten times as long has to cover the same distance, which means the time used for
    // movement is capped at 0.1 or less. Without a cap a slow frame could carry a monster far
    // along its path at once.
    fast->update(1.0f);
    EXPECT_GT(slow->m_PixelX, slowStart);
    EXPECT_FLOAT_EQ(slow->m_PixelX - slowStart, fast->m_PixelX - fastStart);
    WalkStep(slow, 0.1f);
    EXPECT_EQ(4, slow->m_PosX);
    EXPECT_EQ(nullptr, At(map, 3, 3)->m_Monster) << "the cell left is freed on arrival";
    EXPECT_EQ(slow, At(map, 4, 3)->m_Monster);
}

TEST_F(Monsters, PoisonTintsAndItsLastFrameDealsNothing)
{
    c_Map* map = World();
    c_MapMonster* slime = Spawned(map, k_Slime, 3, 3);
    ASSERT_NE(nullptr, slime);
    slime->m_HP = 50;
    // The three calls pass 0.1, 0.2 and 0.2, together the whole 0.5 of poison. The tick is due at
    // 0.25, so it falls in the second call (0.3 elapsed) and takes 50 to 45. The third call uses
    // up the poison, removes the tint and leaves 45.
    slime->m_PoisonTime = 0.5f;
    slime->m_PoisonTick = 0.25f;
    slime->m_PoisonDamage = 5;
    slime->UpdatePoisonTimer(0.1f);
    EXPECT_EQ(eng::Color3B(150, 255, 150), slime->getColor());
    slime->UpdatePoisonTimer(0.2f);
    EXPECT_EQ(45, slime->m_HP) << "a tick";
    slime->UpdatePoisonTimer(0.2f);
    EXPECT_EQ(eng::Color3B(255, 255, 255), slime->getColor());
    EXPECT_EQ(45, slime->m_HP) << "the last frame deals nothing";
}

TEST_F(Monsters, WhereAMonsterMayStep)
{
    // ~ water (4, made walkable here), # blocking wall cell, b beach.
    c_Map* map = World({"....~~....", "....~~...."}, {{'~', Water()}});
    // The block is lifted from the water cells so that a refusal below comes from the rule for the
    // monster's kind and not from the cell itself.
    for (int x : {4, 5})
        for (int y : {0, 1})
            At(map, x, y)->m_Blocking = false;
    c_MapMonster* slime = Spawned(map, k_Slime, 3, 0);
    c_MapMonster* crab = Spawned(map, k_Crab, 5, 0);
    c_MapMonster* bat = Spawned(map, k_Bat, 3, 1);
    ASSERT_TRUE(slime && crab && bat);
    // The tile list belongs to the definition shared by the kind, so a change here takes effect at
    // once for the bat already on the map.
    c_MonsterList* batKind = g_Game->m_Monsters[k_Bat];
    EXPECT_FALSE(slime->CanMoveTo(At(map, 4, 0))) << "a land monster stays off water";
    EXPECT_FALSE(crab->CanMoveTo(At(map, 6, 0))) << "a water monster stays off land";
    batKind->m_TilePossible.clear();
    EXPECT_FALSE(bat->CanMoveTo(At(map, 4, 1))) << "a flier needs the water id listed";
    batKind->m_TilePossible.push_back(TileList{4, -1});
    EXPECT_TRUE(bat->CanMoveTo(At(map, 4, 1))) << "a flier on a listed water id";
    batKind->m_TilePossible.clear();
    batKind->m_TilePossible.push_back(TileList{99, -1});
    EXPECT_FALSE(bat->CanMoveTo(At(map, 4, 1))) << "the wildcard never names a water id";
    batKind->m_TilePossible.clear();

    // Spacing: a small one keeps off a big one's side, a big one off anyone's.
    c_MapMonster* wolf = Spawned(map, k_Wolf, 10, 5);
    c_MapMonster* small = Spawned(map, k_Slime, 12, 5);
    ASSERT_TRUE(wolf && small);
    EXPECT_FALSE(small->CanMoveTo(At(map, 11, 5)));
    EXPECT_FALSE(wolf->CanMoveTo(At(map, 11, 5)));
    EXPECT_TRUE(small->CanMoveTo(At(map, 12, 6)));
    EXPECT_FALSE(wolf->CanMoveTo(At(map, 10, 6)) && At(map, 11, 6)->m_Monster) << "sanity";

    // A wall side stops both the step and the attack.
    c_MapMonster* guard = Spawned(map, k_Slime, 10, 9);
    ASSERT_NE(nullptr, guard);
    EXPECT_TRUE(guard->UpdateIsPlayerNextToMe());
    // Side 2 of the guard's cell faces the player's cell below it, and side 3 faces (9, 9) on the
    // left. Closing a side stops passage that way only, so the step right to (11, 9) stays open at
    // the end.
    At(map, 10, 9)->m_CantCross[2] = true;
    EXPECT_FALSE(guard->UpdateIsPlayerNextToMe());
    EXPECT_FALSE(guard->CanMoveTo(At(map, 10, 10)));
    At(map, 10, 9)->m_CantCross[3] = true;
    EXPECT_FALSE(guard->CanMoveTo(At(map, 9, 9)));
    EXPECT_TRUE(guard->CanMoveTo(At(map, 11, 9)));
}

TEST_F(Monsters, AShoreMonsterKeepsToTheShore)
{
    c_Map* map = World();
    Script({50});  // not the gold variant, whose tile list stays as it was
    c_MapMonster* slime = Spawned(map, k_Slime, 3, 3);
    ASSERT_NE(nullptr, slime);
    ASSERT_EQ(0, slime->m_Spawn->m_Variant);
    c_MonsterList* kind = g_Game->m_Monsters[k_Slime];
    // The map's ground is not 99, so the listed id itself never matches and only the -1 entry can
    // let the slime step.
    kind->m_TilePossible.assign(1, TileList{99, -1});
    EXPECT_FALSE(slime->CanMoveTo(At(map, 4, 3))) << "no shore near the target";
    // The changed cell is two columns from the target (4, 3). What counts is (5, 3): land, within
    // one cell of the target and next to the deep water.
    At(map, 6, 3)->m_Kind = 3;
    EXPECT_TRUE(slime->CanMoveTo(At(map, 4, 3))) << "land beside deep water within a cell of it";
    // The deep water is taken away again, so the shore rule would refuse this step as it did at
    // first. Only the chicken flag can allow it now.
    kind->m_Chicken = true;
    At(map, 6, 3)->m_Kind = 0;
    EXPECT_TRUE(slime->CanMoveTo(At(map, 4, 3))) << "a chicken goes anywhere";
}

TEST_F(Monsters, AChickenFleesButNotInAHouse)
{
    for (int templateID : {0, 11})
    {
        SCOPED_TRACE(templateID);
        c_Map* map = World({}, {}, templateID);
        // (13, 12) is 3 + 2 = 5 cells from the player. A step to (12, 12) would make it 4 and fail
        // the check below, while (14, 12) makes it 6.
        c_MapMonster* chicken = Spawned(map, k_Chicken, 13, 12);
        ASSERT_NE(nullptr, chicken);
        eng::Random::setSource([] { return 1; });
        chicken->update(0.01f);
        // The expectation comes from the template's own type, so the test follows the definitions
        // instead of fixing which of the two ids is a house.
        bool housed = IsDwellingType(g_Game->GetMapTemplate(templateID)->m_Type);
        EXPECT_EQ(!housed, chicken->m_Moving);
        if (chicken->m_Moving)
        {
            EXPECT_GE(std::abs(chicken->m_TargetX - 10) + std::abs(chicken->m_TargetY - 10), 5);
        }
        delete map;
        g_Game->m_CurrentMap = g_Game->m_WorldMap = nullptr;
    }
}

TEST_F(Monsters, ADiagonalPlayerIsChasedVerticallyFirst)
{
    c_Map* map = World();
    // The chase range depends on the gap between the levels, so the player drops from the
    // fixture's level 30 to 1 to be worth chasing.
    g_GamePlayerData->m_Level = 1;
    c_MapMonster* slime = Spawned(map, k_Slime, 9, 9);
    ASSERT_NE(nullptr, slime);
    eng::Random::setSource([] { return 1; });
    slime->update(0.01f);
    ASSERT_TRUE(slime->m_Moving);
    // The player is one column and one row away. The row is closed first, so the target is (9, 10)
    // and the column stays 9.
    EXPECT_EQ(9, slime->m_TargetX);
    EXPECT_EQ(10, slime->m_TargetY);
    EXPECT_EQ(slime, At(map, 9, 10)->m_Monster) << "the target is held for the step";
}

TEST_F(Monsters, AWallOnAMovingWideMonsterFreesEveryCell)
{
    c_Map* map = World();
    c_MapMonster* ogre = Spawned(map, k_Ogre, 5, 4);
    ASSERT_NE(nullptr, ogre);
    // In mid-step the ogre holds cells in the row it leaves and in the row it enters, three
    // columns wide. The wall lands on the old centre, and the cells of both rows have to be let
    // go, or they would point at a monster about to be deleted.
    ogre->m_TargetX = 5;
    ogre->m_TargetY = 5;
    ogre->m_Moving = true;
    At(map, 5, 5)->SetMonster(ogre, true, true);
    At(map, 5, 4)->SetWallID(201);
    for (int y : {4, 5})
        for (int x : {4, 5, 6})
            EXPECT_EQ(nullptr, At(map, x, y)->m_Monster) << x << "," << y;
    // One entry, although the ogre held several cells: a second entry would have it deleted twice
    // once the fade ends.
    EXPECT_EQ(1u, map->m_DyingMonsters.size());
    map->UpdateDisapearMonster(1.0f);
    EXPECT_TRUE(map->m_DyingMonsters.empty());
    for (auto& bucket : map->m_Monsters)
        EXPECT_TRUE(bucket.empty());
}

TEST_F(Monsters, ACorruptPointsMonsterLeavesNoCellPointingAtIt)
{
    c_Map* map = World();
    // Id 0 lies outside the world points' range and has no record there. The point skips Init, so
    // its monster id is set directly, and it goes into a bucket by hand as Point does for regular
    // ones.
    c_SpawnMonster* corrupt = new c_SpawnMonster(0);
    corrupt->m_MonsterID = k_Slime;
    g_Game->m_MonsterSpawnBuckets[0].push_back(corrupt);
    ASSERT_TRUE(map->CreateNewMonster(corrupt, 7, 7));
    c_MapMonster* monster = At(map, 7, 7)->m_Monster;
    // One update takes the monster off its cell, but it is deleted only when the fade ends in
    // UpdateDisapearMonster. The monster pointer must not be used after that call.
    monster->update(0.01f);
    EXPECT_EQ(nullptr, At(map, 7, 7)->m_Monster);
    map->UpdateDisapearMonster(1.0f);
    EXPECT_TRUE(map->m_DyingMonsters.empty());
    // And through the night cleaning.
    ASSERT_TRUE(map->CreateNewMonster(corrupt, 8, 7));
    map->CleanNightMonsters();
    EXPECT_EQ(nullptr, At(map, 8, 7)->m_Monster);
    EXPECT_GE(Stats("MonsterSpawn0Cleannightmonster"), 1);
}

TEST_F(Monsters, AFadedMonsterAtAnInsanePlaceIsStillDeleted)
{
    c_Map* map = World();
    c_MapMonster* slime = Spawned(map, k_Slime, 3, 3);
    ASSERT_NE(nullptr, slime);
    // The cells are released while the position is still the real one. Column 700 is far off the
    // 20 x 20 map, so afterwards the position no longer leads to the cell the slime stood on.
    slime->ClearCells(map);
    slime->m_PosX = 700;
    map->CreateDeadAnimation(0, 0, slime);
    map->UpdateDisapearMonster(1.0f);
    EXPECT_EQ(1, Stats("Monsterbug1"));
    EXPECT_TRUE(map->m_DyingMonsters.empty());
    for (auto& bucket : map->m_Monsters)
        EXPECT_TRUE(bucket.empty()) << "deleted, the leak checker says so too";
}

TEST_F(Monsters, APointWithoutDefinitionMakesNoMonster)
{
    c_Map* map = World();
    c_SpawnMonster* point = Point(4242, 3, 3);
    point->Spawn();
    EXPECT_EQ(nullptr, At(map, 3, 3)->m_Monster);
    EXPECT_FALSE(point->m_Remove) << "the point is left alone";
    // Because the point was not marked for removal it can be asked again, and a second failure has
    // to end as quietly as the first.
    point->Spawn();
    EXPECT_LE(Stats("SetMonsterImageNull"), 2) << "once a run";
}

TEST_F(Monsters, OnlyMonstersNearThePlayerAreShown)
{
    SetView(640, 640);
    c_FixtureMap fixture("worldmap", 60, 60, 0);
    c_Map* map = StoreAndLoad(fixture);
    // The player is at (10, 10), so one slime is two cells away and the other forty. Both exist on
    // their cells; being shown means being a child of m_ObjectNode.
    c_MapMonster* near = Spawned(map, k_Slime, 12, 12);
    c_MapMonster* far = Spawned(map, k_Slime, 50, 50);
    ASSERT_TRUE(near && far);
    EXPECT_TRUE(near->isChildOf(map->m_ObjectNode));
    EXPECT_FALSE(far->isChildOf(map->m_ObjectNode));
    // Writing the player's position directly changes nothing on the map, so ReloadMonsters has to
    // sort the monsters again. The two slimes then swap roles.
    g_Player->m_PosX = g_Player->m_PosY = 50;
    map->ReloadMonsters(true);
    EXPECT_FALSE(near->isChildOf(map->m_ObjectNode));
    EXPECT_TRUE(far->isChildOf(map->m_ObjectNode));
}

TEST_F(Monsters, ALeverFiresWhenTheAreaEmpties)
{
    c_FixtureMap fixture("worldmap", 20, 20, 0);
    fixture.m_Conditions = "<MonsterCondition ID=\"1\" TopLeftX=\"2\" TopLeftY=\"2\" BottomRightX=\"4\" "
                           "BottomRightY=\"4\" ActionType=\"-1\" ActionID=\"11\"/>"
                           "<MonsterCondition ID=\"2\" TopLeftX=\"12\" TopLeftY=\"2\" BottomRightX=\"14\" "
                           "BottomRightY=\"4\" ActionType=\"2\" ActionID=\"12\"/>";
    fixture.m_Levers = "<lever ID=\"11\" PosX=\"1\" PosY=\"1\"/><lever ID=\"12\" PosX=\"1\" PosY=\"2\"/>";
    g_GamePlayerData->m_PlayerPosX = g_GamePlayerData->m_PlayerPosY = 10;
    c_Map* map = StoreAndLoad(fixture);
    ASSERT_NE(nullptr, Spawned(map, k_Slime, 3, 3));
    // Putting a wall on a monster's cell removes the monster, which empties the area without any
    // combat.
    At(map, 3, 3)->SetWallID(201);
    EXPECT_FALSE(map->GetLever(11)->m_Activated) << "a stored negative type never fires";
    // Two slimes share the second area. The first removal must leave lever 12 alone, and only the
    // one that empties the area switches it.
    ASSERT_NE(nullptr, Spawned(map, k_Slime, 13, 3));
    ASSERT_NE(nullptr, Spawned(map, k_Slime, 13, 4));
    At(map, 13, 3)->SetWallID(201);
    EXPECT_FALSE(map->GetLever(12)->m_Activated) << "one is left in the area";
    At(map, 13, 4)->SetWallID(201);
    EXPECT_TRUE(map->GetLever(12)->m_Activated);
    map->FireMonsterCondition(13, 4);
    EXPECT_TRUE(map->GetLever(12)->m_Activated) << "fired once, not switched back";
}

// --- pets ---

namespace
{
class Pets : public Monsters
{
protected:
    // An existing pet is deleted first, because CreateNewPet returns false while the map has one;
    // pointers to the earlier pet are dead from then on. The new pet is then moved to the wanted
    // cell, with its target on the same cell so that it starts at rest.
    c_MapPet* PetAt(c_Map* map, int x, int y, int kind = k_Chicken)
    {
        g_GamePlayerData->m_Pet = kind;
        g_GamePlayerData->m_RespawnOutsidePositionX = x;
        g_GamePlayerData->m_RespawnOutsidePositionY = y;
        map->DeletePet();
        EXPECT_TRUE(map->CreateNewPet());
        c_MapPet* pet = map->m_Pet;
        pet->SetPosX(x);
        pet->SetPosY(y);
        pet->m_TargetX = static_cast<int16_t>(x);
        pet->m_TargetY = static_cast<int16_t>(y);
        return pet;
    }
};
}

TEST_F(Pets, FollowSnapOrStayByDistance)
{
    eng::Random::setSource([] { return 1; });
    // With the player at (10, 10), a pet 6 cells away snaps to the player's cell and one 5 away
    // walks. At 2 cells it follows only while the player walks, and one diagonally adjacent stays
    // put even then.
    struct
    {
        int x, y;
        bool walking;
        bool snapped, moves;
    } cases[] = {
        {16, 10, false, true, false},  {15, 10, false, false, true}, {12, 10, true, false, true},
        {12, 10, false, false, false}, {11, 11, true, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + (c.walking ? " walking" : ""));
        c_Map* map = World();
        c_MapPet* pet = PetAt(map, c.x, c.y);
        g_Player->m_IsWalking = c.walking;
        pet->update(0.01f);
        EXPECT_EQ(c.snapped, pet->m_PosX == 10 && pet->m_PosY == 10);
        EXPECT_EQ(c.moves, pet->m_Moving);
        delete map;
        g_Game->m_CurrentMap = g_Game->m_WorldMap = nullptr;
    }
}

TEST_F(Pets, AboveLeftTriesTheDiagonalFirst)
{
    c_Map* map = World();
    // The pet is three columns and three rows away, so one diagonal step to (12, 12) shortens both
    // gaps at once.
    c_MapPet* pet = PetAt(map, 13, 13);
    pet->update(0.01f);
    ASSERT_TRUE(pet->m_Moving);
    EXPECT_EQ(12, pet->m_TargetX);
    EXPECT_EQ(12, pet->m_TargetY);
}

TEST_F(Pets, HiddenWhileThePlayerIsOnWaterItCannotEnter)
{
    c_Map* map = World();
    c_MapPet* pet = PetAt(map, 12, 10);
    g_Player->m_PosX = 10;
    g_Player->m_PosY = 10;
    pet->update(0.01f);
    EXPECT_TRUE(pet->isVisible());
    g_Player->m_PosX = 10;
    g_Player->m_PosY = 10;
    // Only the kind of the player's cell changes, so the player counts as on water without moving.
    // The hidden pet is kept at the player's column, ready to show again when the ground returns.
    At(map, 10, 10)->m_Kind = 2;
    pet->update(0.01f);
    EXPECT_FALSE(pet->isVisible());
    EXPECT_EQ(10, pet->m_PosX);
    At(map, 10, 10)->m_Kind = 0;
    pet->update(0.01f);
    EXPECT_TRUE(pet->isVisible());
    map->DeletePet();
    PetAt(map, 12, 10, k_Bat);
    At(map, 10, 10)->m_Kind = 2;
    map->m_Pet->update(0.01f);
    EXPECT_TRUE(map->m_Pet->isVisible()) << "a flier goes along";
}

TEST_F(Pets, FurtherBehindCatchesUpFaster)
{
    c_Map* map = World();
    c_MapPet* four = PetAt(map, 14, 10);
    // The short first update gets the step going, so the starting pixel is taken with the pet
    // already moving. Both pets are then measured over the same 0.05.
    four->update(0.01f);
    float fourStart = four->m_PixelX;
    four->update(0.05f);
    // The distance has to be worked out before DeletePet, which ends the life of the pet that four
    // points to.
    float fourMoved = std::fabs(four->m_PixelX - fourStart);
    map->DeletePet();
    c_MapPet* three = PetAt(map, 13, 10);
    three->update(0.01f);
    float threeStart = three->m_PixelX;
    three->update(0.05f);
    float threeMoved = std::fabs(three->m_PixelX - threeStart);
    EXPECT_GT(fourMoved, threeMoved);
}

TEST_F(Pets, InsideAHouseTheOverworldHasATwin)
{
    c_Map* world = World();
    c_FixtureMap house = c_FixtureMap::Zone(3, 20, 20, 0);
    house.m_TemplateID = 11;
    Store(house);
    c_Map* inside = Load(house.m_Name);
    // The overworld is named explicitly, since creating a pet inside the house also makes one
    // there: at the outside respawn position (4, 5), while the pet inside starts at the player's
    // column, 10.
    g_Game->m_WorldMap = world;
    g_GamePlayerData->m_Pet = k_Chicken;
    g_GamePlayerData->m_RespawnOutsidePositionX = 4;
    g_GamePlayerData->m_RespawnOutsidePositionY = 5;
    ASSERT_TRUE(inside->CreateNewPet());
    ASSERT_NE(nullptr, world->m_Pet);
    EXPECT_EQ(4, world->m_Pet->m_PosX);
    EXPECT_EQ(10, inside->m_Pet->m_PosX);
    EXPECT_FALSE(inside->CreateNewPet());
    // Deleting through the house map must remove the twin as well, or the overworld would keep a
    // pet that the player no longer has.
    inside->DeletePet();
    EXPECT_EQ(nullptr, inside->m_Pet);
    EXPECT_EQ(nullptr, world->m_Pet);
    g_GamePlayerData->m_Pet = 4242;
    EXPECT_FALSE(inside->CreateNewPet()) << "a pet id without definition makes no pet";
    delete inside;
    // The house map is gone, so the current map is set to the overworld, which is still alive when
    // the test ends.
    g_Game->m_CurrentMap = world;
}
