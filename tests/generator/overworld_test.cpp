// The overworld's 21 steps on a real save.db: sizes and stored rows, the passes
// each step runs, the Decoration quarters, and every way step 19 can fail.
#include <sqlite3.h>

#include "app/save_schema.h"
#include "game/game.h"
#include "game/map_template.h"
#include "generator_fixture.h"
#include "records/game_data.h"
#include "records/game_player_data.h"

namespace
{
// Fixture for driving the generator one step at a time. The test framework builds a fresh fixture,
// and so a fresh m_Gen, for each test, but loops inside a test share the world record and the
// save. They must therefore reset what the previous case left, or use a local generator.
class Overworld : public GeneratorTest
{
protected:
    // Reads the stored row, not the record in memory, so it shows what really reached the save.
    // The column name is pasted into the SQL and has to be a literal.
    int GameRowInt(const char* column)
    {
        return QueryInt(std::string("SELECT ") + column + " FROM Games WHERE id = '" + k_Game + "'");
    }

    // The pattern matches every key, so this only holds in tests where no earlier generation
    // succeeded.
    void ExpectNothingStored()
    {
        EXPECT_EQ(0, CountRows("Maps", "%"));
        EXPECT_EQ(0, CountRows("Monsters", "%"));
        EXPECT_EQ(0, CountRows("Objects", "%"));
    }

    c_TestGenerator m_Gen;
};

TEST_F(Overworld, EachWorldSizeIsStoredAsASquareWithItsStartAtTheCentre)
{
    struct
    {
        // The side is in cells and is cut into blocks of 40, with a partial block counting as one:
        // 168 / 40 gives 5 per side and 25 in all, 248 gives 7 and 49, 360 gives exactly 9 and 81.
        int size, side, blocks;
    } cases[] = {{0, 168, 25}, {1, 248, 49}, {2, 360, 81}};
    for (const auto& c : cases)
    {
        g_GameData->SetWorldSize(c.size);
        ASSERT_TRUE(GenerateWorld(m_Gen)) << c.size;
        EXPECT_FALSE(m_Gen.HasLayers()) << "the canvas goes at step 20";
        s_StoredElement root = Document("Maps", "worldmap_MainInfo");
        EXPECT_EQ(std::to_string(c.side), root.Child("tiles").Get("sizeX"));
        EXPECT_EQ(std::to_string(c.side), root.Child("tiles").Get("sizeY"));
        const s_StoredElement& info = root.Child("MapInfo");
        std::string centre = std::to_string(c.side / 2);
        EXPECT_EQ("worldmap", info.Get("RespawnMap"));
        EXPECT_EQ(centre, info.Get("RespawnX"));
        EXPECT_EQ(centre, info.Get("RespawnY"));
        // One row per block plus the MainInfo row. The sizes run upwards, so block rows of a
        // smaller world share names with the larger one's and cannot inflate the count.
        EXPECT_EQ(c.blocks + 1, CountRows("Maps", "worldmap_%"));
        EXPECT_TRUE(RowExists("Maps", "worldmap_" + std::to_string(c.blocks - 1)));
        EXPECT_EQ(c.side / 2, g_GamePlayerData->m_RespawnPositionX);
        EXPECT_EQ(c.side / 2, g_GamePlayerData->m_RespawnOutsidePositionY);
        EXPECT_EQ(c.side / 2, g_GamePlayerData->m_PlayerPosX);
        EXPECT_STREQ("worldmap", g_GamePlayerData->m_RespawnMap);
        EXPECT_EQ(c.size, GameRowInt("MapSize")) << "step 20 saved the whole game";
        // Generating claims a spawn slot. Giving slot 0 back lets the next size start from the
        // same state.
        g_GameData->SetMapSpawnIDUsed(0, false);
    }
}

TEST_F(Overworld, SmallWorldRowsHoldEveryCellOnceAndTheSpawnRows)
{
    // Leftovers planted in slot 0, the one this world will claim, so the zeros checked below prove
    // a wipe and not just untouched memory.
    g_Game->m_SpawnData.m_Maps[0][7].m_Used = 1;
    g_Game->m_SpawnMonsterData.m_Maps[0][7].m_Spawned = 1;
    ASSERT_TRUE(GenerateWorld(m_Gen));
    std::map<std::pair<int, int>, std::string> cells = Cells("worldmap", 168, 168);
    EXPECT_EQ("id=20 x=84 y=84 nomonster=1 noobject=1", cells[std::make_pair(84, 84)]) << "the start camp's middle";
    EXPECT_EQ("id=0 x=84 y=86 nomonster=1 noobject=1", cells[std::make_pair(84, 86)]) << "the camp ring's opening";
    // Four blocks of 40 cover 160 of the 168 cells, leaving 8 columns by 40 rows.
    EXPECT_EQ(320u, Document("Maps", "worldmap_4").Child("tiles").children.size()) << "last block column: 8 wide";
    // The corner block is cut both ways: 8 by 8.
    EXPECT_EQ(64u, Document("Maps", "worldmap_24").Child("tiles").children.size());
    for (const char* table : {"Monsters", "Objects"})
    {
        EXPECT_TRUE(RowExists(table, "worldmap")) << table;
        EXPECT_TRUE(RowExists(table, "game")) << table;
    }
    EXPECT_TRUE(g_GameData->IsMapSpawnIDUsed(0));
    EXPECT_EQ(0, g_Game->m_SpawnData.m_Maps[0][7].m_Used) << "the world's slot is wiped in both tables";
    EXPECT_EQ(0, g_Game->m_SpawnMonsterData.m_Maps[0][7].m_Spawned);
    EXPECT_TRUE(g_Game->m_NPCsChanged);
    EXPECT_EQ("0", Document("Maps", "worldmap_MainInfo").Child("MapInfo").Get("SpawnID"));
}

TEST_F(Overworld, StepZeroDrawsTheOceanOfTheWorldType)
{
    struct
    {
        int type;
        std::vector<std::string> calls;
    } cases[] = {{0, {}}, {1, {"Ocean(all)", "DarkWater"}}, {2, {"Ocean(some)", "DarkWater"}}};
    for (const auto& c : cases)
    {
        // A new generator per type, so the recorded calls belong to this type alone.
        c_TestGenerator gen;
        g_GameData->SetWorldType(c.type);
        ASSERT_TRUE(gen.GenerateMap("worldmap", nullptr, 0));
        EXPECT_EQ(c.calls, gen.m_Calls) << "type " << c.type;
        EXPECT_EQ(84, gen.m_EntryX);
        EXPECT_EQ(0, gen.m_Ground[gen.Index(5, 5)]) << "the template's ground";
    }
}

TEST_F(Overworld, DecorationRulesAreSharedOverFourSteps)
{
    // Ten rules do not divide evenly by four. The quarters end at 10 * k / 4 rounded down, which
    // is 2, 5, 7 and 10, hence shares of 2, 3, 2 and 3.
    g_Game->GetMapTemplate(0)->m_DecorationsPossibility.resize(10);
    std::vector<size_t> applied;
    for (int step = 0; step <= 16; step++)
    {
        size_t before = m_Gen.m_Rules.size();
        ASSERT_TRUE(m_Gen.GenerateMap("worldmap", nullptr, step));
        if (step >= 13)
            applied.push_back(m_Gen.m_Rules.size() - before);
    }
    EXPECT_EQ((std::vector<size_t>{2, 3, 2, 3}), applied);
    // The shares alone could hide a rule run twice and another skipped; the full list shows each
    // one applied once and in order.
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), m_Gen.m_Rules);
}

TEST_F(Overworld, HeartChestBudgetIsSetAgainAtEveryStep)
{
    g_GameData->SetWorldSize(1);
    ASSERT_TRUE(m_Gen.GenerateMap("worldmap", nullptr, 0));
    EXPECT_EQ(35, m_Gen.m_HeartChestBudget);
    // Stands for a budget partly spent during step 0; the next step must start from the full 35
    // again.
    m_Gen.m_HeartChestBudget = 2;
    ASSERT_TRUE(m_Gen.GenerateMap("worldmap", nullptr, 1));
    EXPECT_EQ(35, m_Gen.m_HeartChestBudget);
}

TEST_F(Overworld, StepsOutsideTheRangeOrWithoutACanvasDoNothing)
{
    // This has to come before any step 0, as it is the absent canvas that makes a valid step
    // number fail.
    EXPECT_FALSE(m_Gen.GenerateMap("worldmap", nullptr, 5)) << "no step 0 yet";
    EXPECT_FALSE(m_Gen.GenerateMap("worldmap", nullptr, 21));
    EXPECT_FALSE(m_Gen.GenerateMap("worldmap", nullptr, -1));
    EXPECT_FALSE(m_Gen.HasLayers());

    // One past the largest size, so step 0 itself fails: no canvas is made and the map size stays
    // 0.
    g_GameData->SetWorldSize(3);
    EXPECT_FALSE(m_Gen.GenerateMap("worldmap", nullptr, 0)) << "world size 3";
    EXPECT_FALSE(m_Gen.HasLayers());
    EXPECT_TRUE(ToldUnableToSave());
    EXPECT_EQ(0, m_Gen.m_SizeX);
}

TEST_F(Overworld, FailedWritingStepCommitsNothingAndTellsThePlayer)
{
    struct
    {
        const char* name;
        // Null selects the case where the spawn slots run out. RAISE(ABORT) makes the statement
        // fail, while RAISE(IGNORE) skips the row and still reports success, so that loss shows
        // only in the number of rows changed.
        const char* sql;
    } cases[] = {
        {"a trigger aborts one block", "CREATE TRIGGER refuse BEFORE UPDATE ON Maps WHEN new.MapName = 'worldmap_3' "
                                       "BEGIN SELECT RAISE(ABORT, 'refused'); END;"},
        {"a trigger drops one block", "CREATE TRIGGER refuse BEFORE UPDATE ON Maps WHEN new.MapName = 'worldmap_3' "
                                      "BEGIN SELECT RAISE(IGNORE); END;"},
        {"the objects row is refused", "CREATE TRIGGER refuse BEFORE UPDATE ON Objects "
                                       "BEGIN SELECT RAISE(ABORT, 'refused'); END;"},
        {"every spawn slot is used", nullptr},
    };
    for (const auto& c : cases)
    {
        c_TestGenerator gen;
        // Cleared so that the message checked below comes from this case and not the one before.
        m_SceneManager.m_CreatePending = false;
        // Triggers live in the database and outlast the case that made them.
        Exec("DROP TRIGGER IF EXISTS refuse");
        // Marks all slots used for the case without SQL and frees them all for the others, so
        // those can fail only through their trigger.
        for (int slot = 0; slot < c_GameData::k_NbMapSpawnIDs; slot++)
            g_GameData->SetMapSpawnIDUsed(slot, c.sql == nullptr);
        if (c.sql)
        {
            ASSERT_TRUE(Exec(c.sql)) << c.name;
        }
        // Stops just before the writing step, so the trigger or the full slots can only strike in
        // step 19.
        ASSERT_TRUE(GenerateWorld(gen, 18));
        EXPECT_FALSE(gen.GenerateMap("worldmap", nullptr, 19)) << c.name;
        ExpectNothingStored();
        EXPECT_TRUE(ToldUnableToSave()) << c.name;
        EXPECT_FALSE(gen.HasLayers()) << c.name;
        // The failed step dropped the canvas, which leaves step 20 nothing to work on.
        EXPECT_FALSE(gen.GenerateMap("worldmap", nullptr, 20)) << "no hand-over after a failed store";
        EXPECT_FALSE(m_Shell.m_Database) << "no transaction left open";
    }
}

TEST_F(Overworld, CommitRefusedUnderAReadersLockStoresNothing)
{
    ASSERT_TRUE(GenerateWorld(m_Gen, 18));
    sqlite3* reader = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open(SaveSchema::DatabasePath().c_str(), &reader));
    // BEGIN alone takes no lock. The SELECT takes a shared one, and the open transaction keeps it,
    // so the generator's writes can go ahead but its commit is refused.
    ASSERT_EQ(SQLITE_OK, sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM Maps;", nullptr, nullptr, nullptr));
    EXPECT_FALSE(m_Gen.GenerateMap("worldmap", nullptr, 19));
    sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(reader);
    ExpectNothingStored();
    EXPECT_TRUE(ToldUnableToSave());
}

TEST_F(Overworld, FailedWholeGameSaveAtHandOverLeavesTheStoredWorld)
{
    ASSERT_TRUE(GenerateWorld(m_Gen, 19));
    // Step 19 has already committed the map rows. Without this table only the whole-game save in
    // step 20 can fail.
    ASSERT_TRUE(Exec("DROP TABLE Games"));
    m_SceneManager.m_CreatePending = false;
    // The step still succeeds: a failed save is reported to the player but does not undo the
    // world.
    EXPECT_TRUE(m_Gen.GenerateMap("worldmap", nullptr, 20));
    EXPECT_TRUE(ToldUnableToSave()) << "the save tells the player";
    // 25 blocks and the MainInfo row of the small world.
    EXPECT_EQ(26, CountRows("Maps", "worldmap_%"));
    EXPECT_TRUE(g_GameData->IsMapSpawnIDUsed(0)) << "stored with the next save";
}
}
