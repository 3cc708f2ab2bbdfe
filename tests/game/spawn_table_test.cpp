/*
 * Exercises the two spawn tables held by g_Game, one for objects and one for monsters, through
 * countdown, lookup, cleanup, validation, loading and saving. A table keeps world records,
 * addressed as map 0, beside per-map slots of records. Its own m_LastUsedID bounds the countdown
 * over the world records, while the game's m_LastUsedMapSpawnID bounds the walk over the slots.
 * The tests write records straight into the tables, call a game or table method, and then compare
 * single fields or the raw bytes. Refused input is judged by the stats it sends as well as by the
 * returned value.
 */
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/seed_list.h"
#include "game/spawn_data.h"
#include "records/game_data.h"
#include "support/harness.h"
#include "support/world_test.h"
#include "world/map.h"

using test_support::c_FixtureMap;
using test_support::StatSentWith;
using test_support::StatsSent;

namespace
{
class SpawnTables : public WorldTest
{
protected:
    // A world map of that size to hold the records against.
    void WorldOf(int width, int height)
    {
        // World map and current map are the same object here. Only its size and spawn ID are set,
        // and ID 0 is the one that stands for the world records.
        c_Map* world = new c_Map("worldmap");
        world->m_SizeX = width;
        world->m_SizeY = height;
        world->m_SpawnID = 0;
        g_Game->m_WorldMap = g_Game->m_CurrentMap = world;
    }
};
}

TEST_F(SpawnTables, TheCountDownStopsAtZeroAndLeavesTimersOfNoneAlone)
{
    c_SpawnData& table = g_Game->m_SpawnData;
    // With a step of 1.0, a timer of 0.5 would reach -0.5 and has to be held at 0.0, because a
    // negative timer means that none is running. The -1.0 row therefore stays as it is, and the
    // last row shows that a record not in use is skipped.
    struct
    {
        uint8_t used;
        float timer;
        float after;
    } cases[] = {{1, -1.0f, -1.0f}, {1, 0.5f, 0.0f}, {1, 0.0f, 0.0f}, {1, 3.0f, 2.0f}, {0, 3.0f, 3.0f}};
    for (size_t i = 0; i < 5; ++i)
    {
        // The same five cases go into slot 4 and into world records 0 to 4, so one frame call
        // proves both walks. Slot 4 is also the last map in use, which shows that this bound is
        // inclusive.
        table.m_Maps[4][i] = s_SpawnState{cases[i].used, 0, 0, 0, 0, 0, cases[i].timer};
        table.m_World[i] = s_SpawnState{cases[i].used, 0, 0, 0, 0, 0, cases[i].timer};
    }
    // Slot 5 lies past the last map in use, world record 7 past the last one in use.
    table.m_Maps[5][0] = s_SpawnState{1, 0, 0, 0, 0, 0, 3.0f};
    table.m_World[7] = s_SpawnState{1, 0, 0, 0, 0, 0, 3.0f};
    // m_Maps has a slot 0 in memory, but the frame's walk must begin at slot 1, as map ID 0 leads
    // to m_World.
    table.m_Maps[0][0] = s_SpawnState{1, 0, 0, 0, 0, 0, 3.0f};
    table.m_LastUsedID = 4;
    g_Game->m_LastUsedMapSpawnID = 4;
    g_Game->UpdateSpawnTimers(1.0f);
    for (size_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(cases[i].after, table.m_Maps[4][i].m_Timer) << "slot record " << i;
        EXPECT_EQ(cases[i].after, table.m_World[i].m_Timer) << "world record " << i;
    }
    EXPECT_EQ(3.0f, table.m_Maps[5][0].m_Timer);
    EXPECT_EQ(3.0f, table.m_World[7].m_Timer);
    EXPECT_EQ(3.0f, table.m_Maps[0][0].m_Timer) << "slot 0 stands for the world records";
    // No world record in use at all: the world's walk stops before record 0.
    table.m_LastUsedID = -1;
    // Record 0 is still marked as used from the first case, so a walk that reached it would leave
    // 2.0 here.
    table.m_World[0].m_Timer = 3.0f;
    table.update(0, 1.0f);
    EXPECT_EQ(3.0f, table.m_World[0].m_Timer);
}

// The frame's walk over long runs of both tables: the cases cycle over the
// world records and the slots, so each meets every place among its
// neighbours and the runs' ends. Only the timer of a counting record may
// change, and only records inside the walk.
TEST_F(SpawnTables, EveryRecordOfALongWalkFollowsItsOwnTimerAlone)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The step is 0.5. A used byte of 7 or 255 counts just like 1. Negative zero, infinity and NaN
    // must come through with their bits unchanged, while the tiny 1e-40 ends at plain zero like
    // other timers shorter than the step.
    const struct
    {
        uint8_t used;
        uint8_t spawned;
        float timer;
        float after;
    } cases[] = {
        {1, 0, 3.0f, 2.5f},   {1, 1, 0.5f, 0.0f},  {1, 0, 0.25f, 0.0f}, {1, 0, 0.0f, 0.0f}, {1, 0, -0.0f, -0.0f},
        {1, 1, -1.0f, -1.0f}, {1, 0, -3.0f, -3.0f}, {0, 1, 3.0f, 3.0f}, {0, 0, 3.0f, 3.0f}, {7, 0, 3.0f, 2.5f},
        {1, 0, inf, inf},     {1, 0, nan, nan},    {0, 0, nan, nan},    {1, 0, 1e-40f, 0.0f}, {255, 1, 2.0f, 1.5f}};
    // An odd number of cases: each meets every place in a block of eight.
    const int nbCases = sizeof(cases) / sizeof(cases[0]);
    // The walk covers records 0 to 19990, which is 2498 blocks of eight and a tail of seven, so
    // the handling of an incomplete block is tested too. The records after 19990 must stay
    // untouched.
    const int lastWorld = 19990;
    const int lastSlot = 37;
    // Builds both the starting record and the expected one from the same index, so they can differ
    // in the timer alone. Index 20 takes case 5 (20 modulo 15), with variant 100 and reserved byte
    // 61. Large indices do not fit the narrow fields, but they are cut down identically on both
    // sides.
    auto recordAt = [&](int index, bool after) {
        const auto& c = cases[index % nbCases];
        // The other bytes vary with the place, so a lane mixed up shows.
        return s_SpawnState{c.used,
                            c.spawned,
                            static_cast<uint8_t>(index * 5),
                            static_cast<uint8_t>(index * 3 + 1),
                            static_cast<int16_t>(index),
                            static_cast<int16_t>(-index),
                            after ? c.after : c.timer};
    };
    // Slot 0 and the slot after the last one are filled as well, so that a walk starting too early
    // or ending too late changes a record the test looks at.
    auto fill = [&](c_SpawnTable& table) {
        for (int i = 0; i < c_SpawnTable::k_NbWorldRecords; ++i)
            table.m_World[i] = recordAt(i, false);
        for (int slot = 0; slot <= lastSlot + 1; ++slot)
            for (int i = 0; i < c_SpawnTable::k_NbSlotRecords; ++i)
                table.m_Maps[slot][i] = recordAt(slot * 1000 + i, false);
        table.m_LastUsedID = lastWorld;
    };
    // Bytes are compared instead of fields: a NaN then equals itself, and -0.0 differs from 0.0,
    // neither of which holds for a float comparison.
    auto same = [](const s_SpawnState& a, const s_SpawnState& b) { return memcmp(&a, &b, sizeof(a)) == 0; };
    c_SpawnTable* tables[] = {&g_Game->m_SpawnData, &g_Game->m_SpawnMonsterData};
    for (c_SpawnTable* table : tables)
        fill(*table);
    g_Game->m_LastUsedMapSpawnID = lastSlot;
    // A single call has to step the object table and the monster table, each by its own
    // m_LastUsedID but by the one shared slot bound.
    g_Game->UpdateSpawnTimers(0.5f);
    for (c_SpawnTable* table : tables)
    {
        // The last used ID is itself walked, hence <= in the expectation. ASSERT ends the test at
        // the first wrong record instead of reporting thousands.
        for (int i = 0; i < c_SpawnTable::k_NbWorldRecords; ++i)
            ASSERT_TRUE(same(recordAt(i, i <= lastWorld), table->m_World[i])) << "world record " << i;
        for (int slot = 0; slot <= lastSlot + 1; ++slot)
            for (int i = 0; i < c_SpawnTable::k_NbSlotRecords; ++i)
            {
                bool walked = slot >= 1 && slot <= lastSlot;
                ASSERT_TRUE(same(recordAt(slot * 1000 + i, walked), table->m_Maps[slot][i]))
                    << "slot " << slot << " record " << i;
            }
    }
    // A last map past the table walks up to its last record and no further.
    c_SpawnTable& objects = g_Game->m_SpawnData;
    // The record is written anew because the first call has already stepped the tables. Case 0
    // then goes from 3.0 to 2.5 if the very last record is reached.
    objects.m_Maps[c_SpawnTable::k_NbMapSlots - 1][c_SpawnTable::k_NbSlotRecords - 1] = recordAt(0, false);
    g_Game->m_LastUsedMapSpawnID = 5000;
    g_Game->UpdateSpawnTimers(0.5f);
    EXPECT_TRUE(same(recordAt(0, true), objects.m_Maps[c_SpawnTable::k_NbMapSlots - 1][c_SpawnTable::k_NbSlotRecords - 1]));
    EXPECT_EQ(lastWorld, objects.m_LastUsedID);
}

TEST_F(SpawnTables, LookupsNameOneRecordOrReportAndYieldNone)
{
    // A fresh table serves as the reference for the byte comparison at the end, so the game's
    // object table must not be written before that point.
    std::unique_ptr<c_SpawnData> before(new c_SpawnData());
    c_SpawnData& objects = g_Game->m_SpawnData;
    c_SpawnMonsterData& monsters = g_Game->m_SpawnMonsterData;
    // World spawn IDs start at 100000: 100005 names record 5 and 119999 the last record, 19999.
    // For the other maps the spawn ID is the index within the slot, from 0 to 199.
    EXPECT_EQ(&objects.m_World[5], objects.GetData(0, 100005));
    EXPECT_EQ(&objects.m_World[19999], objects.GetData(0, 119999));
    EXPECT_EQ(&objects.m_Maps[3][7], objects.GetData(3, 7));
    EXPECT_EQ(&monsters.m_Maps[1999][199], monsters.GetData(1999, 199));
    // Map 0 with an ID below 100000 has a stat of its own. Everything else out of bounds shares
    // the range stat, including 120000, which would be world record 20000, one past the end.
    const struct
    {
        int map;
        int spawn;
        const char* objectStat;
        const char* monsterStat;
    } refused[] = {{0, 5, "WrongSpawnDataIDMap0", "WrongSpawnDataMonsterIDMap0"},
                   {0, -3, "WrongSpawnDataIDMap0", "WrongSpawnDataMonsterIDMap0"},
                   {2000, 0, "WrongSpawnDataIDRange", "WrongSpawnDataMonsterIDRange"},
                   {-1, 0, "WrongSpawnDataIDRange", "WrongSpawnDataMonsterIDRange"},
                   {3, 200, "WrongSpawnDataIDRange", "WrongSpawnDataMonsterIDRange"},
                   {0, 120000, "WrongSpawnDataIDRange", "WrongSpawnDataMonsterIDRange"}};
    for (const auto& lookup : refused)
    {
        // Several rows share a stat name, so the count is taken before each lookup and only its
        // growth by one is checked.
        int objectReports = StatsSent(lookup.objectStat);
        int monsterReports = StatsSent(lookup.monsterStat);
        EXPECT_EQ(nullptr, objects.GetData(lookup.map, lookup.spawn)) << lookup.map << ", " << lookup.spawn;
        EXPECT_EQ(nullptr, monsters.GetData(lookup.map, lookup.spawn));
        EXPECT_EQ(objectReports + 1, StatsSent(lookup.objectStat)) << "one report a lookup";
        EXPECT_EQ(monsterReports + 1, StatsSent(lookup.monsterStat));
    }
    // A slot outside the table is refused whole.
    objects.Cleanup(-1);
    objects.Cleanup(2000);
    objects.update(2000, 1.0f);
    objects.update(-1, 1.0f);
    EXPECT_EQ(0, memcmp(before.get(), &objects, sizeof(c_SpawnData))) << "nothing written";
}

TEST_F(SpawnTables, CleaningASlotKeepsTheReservedByteAndTheOtherSlots)
{
    g_Game->m_SpawnData.m_Maps[6][3] = s_SpawnState{1, 1, 1, 9, 4, 5, 2.0f};
    // Record 199 is the last of its slot, so the cleanup has to run through the slot's whole
    // length.
    g_Game->m_SpawnMonsterData.m_Maps[6][199] = s_SpawnState{1, 1, 1, 0, 4, 5, 2.0f};
    g_Game->m_SpawnData.m_Maps[7][3] = s_SpawnState{1, 0, 0, 0, 0, 0, 0.0f};
    // The game's Cleanup has to clear the slot in both tables, although each table also has a
    // Cleanup of its own.
    g_Game->Cleanup(6);
    const s_SpawnState& cleaned = g_Game->m_SpawnData.m_Maps[6][3];
    // One sum stands for five fields: they began as 1, 1, 1, 4 and 5, so leftovers cannot cancel
    // each other out.
    EXPECT_EQ(0, cleaned.m_Used + cleaned.m_Spawned + cleaned.m_Variant + cleaned.m_PosX + cleaned.m_PosY);
    EXPECT_EQ(0.0f, cleaned.m_Timer);
    EXPECT_EQ(9, cleaned.m_Reserved);
    EXPECT_EQ(0, g_Game->m_SpawnMonsterData.m_Maps[6][199].m_Used);
    EXPECT_EQ(1, g_Game->m_SpawnData.m_Maps[7][3].m_Used);
}

// A table made where another lay starts empty, whichever of its pages the old
// one had written (its first byte, a middle one, the last of its records).
TEST(SpawnTable, ATableMadeOverUsedMemoryStartsEmpty)
{
    std::vector<unsigned char> zero(sizeof(c_SpawnData), 0);
    // The last offset is the byte just before a closing int32_t, which puts it at the end of the
    // records.
    for (size_t written : {size_t{0}, sizeof(c_SpawnData) / 2 + 5, sizeof(c_SpawnData) - sizeof(int32_t) - 1})
    {
        // The trailing parentheses zero the buffer, so the one byte set below is the only thing
        // the constructor has to clear.
        std::unique_ptr<unsigned char[]> memory(new unsigned char[sizeof(c_SpawnData)]());
        memory[written] = 0x5a;
        c_SpawnData* table = new (memory.get()) c_SpawnData();
        EXPECT_EQ(0, memcmp(table, zero.data(), sizeof(c_SpawnData))) << "byte " << written;
        // The table was built inside memory that the unique_ptr owns. Its destructor is therefore
        // called by hand, and the bytes are released by the pointer, not by deleting the table.
        table->~c_SpawnData();
    }
}

TEST_F(SpawnTables, TheSaveCheckHoldsEveryRecordAgainstTheWorldMapsSize)
{
    // No world map (or an empty one): nothing is looked at.
    g_Game->m_SpawnData.m_World[0].m_Timer = -9.0f;
    // A timer of -9 would fail the check if a world map were present. It is put back to zero
    // before the map is made, so that the cases below start from valid tables.
    EXPECT_TRUE(g_Game->ValidSpawnData());
    g_Game->m_SpawnData.m_World[0].m_Timer = 0.0f;
    WorldOf(100, 60);
    g_GameData->SetMapSpawnIDUsed(2, true);
    // This must follow SetMapSpawnIDUsed, which recomputes the last used ID and would set it to 2.
    // With 3, slot 3 is checked too, as a map that is not in use.
    g_Game->m_LastUsedMapSpawnID = 3;
    // Bounds are inclusive: 100, 60 and a timer of -2.0 pass in a world of 100 by 60. The used
    // byte is 0 in every row, so records not in use are checked as well, and the last row shows
    // that slot 0 is included. In a reported timer the minus sign and the point become
    // underscores, so -2.5 reads _2_500000, while positions keep their minus sign.
    const struct
    {
        int slot;  // -1: world record 0
        bool monsters;
        s_SpawnState record;
        const char* stat;
        const char* value;
    } cases[] = {
        {-1, false, {0, 0, 0, 0, 100, 60, -2.0f}, nullptr, nullptr},
        {-1, false, {0, 0, 0, 0, 101, 0, 0.0f}, "WrongSpawnPosXMM", "101"},
        {-1, false, {0, 0, 0, 0, 0, 61, 0.0f}, "WrongSpawnPosYMM", "61"},
        {-1, false, {0, 0, 0, 0, 0, 0, -2.5f}, "WrongSpawnTimerMM", "_2_500000"},
        {2, false, {0, 0, 0, 0, -1, 0, 0.0f}, "WrongSpawnPosXMapUsed", "-1"},
        {3, false, {0, 0, 0, 0, 0, 0, -3.0f}, "WrongSpawnTimerMapUnUsed", "_3_000000"},
        {3, false, {0, 0, 0, 0, 0, 99, 0.0f}, "WrongSpawnPosYMapUnUsed", "99"},
        {-1, true, {0, 0, 0, 0, 0, 0, -2.5f}, "WrongSpawnTimerMMM", "_2_500000"},
        {2, true, {0, 0, 0, 0, 0, 70, 0.0f}, "WrongSpawnPosYMapMUsed", "70"},
        {0, true, {0, 0, 0, 0, 500, 0, 0.0f}, "WrongSpawnPosXMapMUnUsed", "500"},
    };
    for (const auto& check : cases)
    {
        c_SpawnTable& table = check.monsters ? static_cast<c_SpawnTable&>(g_Game->m_SpawnMonsterData)
                                             : static_cast<c_SpawnTable&>(g_Game->m_SpawnData);
        s_SpawnState& record = check.slot < 0 ? table.m_World[0] : table.m_Maps[check.slot][17];
        record = check.record;
        bool valid = check.monsters ? g_Game->ValidSpawnMonsterData() : g_Game->ValidSpawnData();
        EXPECT_EQ(check.stat == nullptr, valid) << (check.stat ? check.stat : "a record on the edge");
        if (check.stat)
        {
            EXPECT_TRUE(StatSentWith(check.stat, check.value)) << check.stat;
        }
        // Clearing the record leaves at most one bad record in the tables at a time, so each
        // result belongs to its own row.
        record = s_SpawnState{};
    }
    // A slot past the last map in use is not looked at.
    g_Game->m_SpawnData.m_Maps[4][0].m_PosX = 500;
    EXPECT_TRUE(g_Game->ValidSpawnData());
}

TEST_F(SpawnTables, TheLastUsedIdsFollowTheWorldRecord)
{
    for (int id : {0, 3, 17})
        g_GameData->SetMapSpawnIDUsed(id, true);
    EXPECT_EQ(17, g_Game->m_LastUsedMapSpawnID) << "the world record's change updates it";
    g_Game->m_SpawnData.m_LastUsedID = 900;
    g_Game->UpdateLastSpawnIDUsed();
    // The search falls back to 0, not to -1, so an empty table still has record 0 inside its walk.
    EXPECT_EQ(0, g_Game->m_SpawnData.m_LastUsedID) << "no world record in use";
    // The used byte alone makes a record count, and each table is searched separately.
    g_Game->m_SpawnMonsterData.m_World[12345].m_Used = 1;
    g_Game->UpdateLastSpawnIDUsed();
    EXPECT_EQ(12345, g_Game->m_SpawnMonsterData.m_LastUsedID);
}

TEST_F(SpawnTables, StoredTablesAreCopiedAtMostWholeAndADamagedLastRecordIsWorkedOut)
{
    c_FixtureMap("worldmap", 10, 10).Store(m_Folder, k_Game);
    std::unique_ptr<c_SpawnData> stored(new c_SpawnData());
    stored->m_World[19999] = s_SpawnState{1, 1, 0, 0, 4, 5, 6.5f};
    stored->m_Maps[12][3] = s_SpawnState{1, 0, 1, 0, 0, 0, -1.0f};
    stored->m_LastUsedID = 19999;
    // The stored form is the table's raw memory. The text appended below makes the blob longer
    // than the table, and the load must copy no more than the table's size.
    std::string bytes(reinterpret_cast<const char*>(stored.get()), sizeof(c_SpawnData));
    c_FixtureMap::StoreData(m_Folder, k_Game, "Objects", "game", bytes + "trailing bytes");
    // The monster table is damaged: too short, and its last record out of range.
    std::unique_ptr<c_SpawnMonsterData> damaged(new c_SpawnMonsterData());
    damaged->m_World[3].m_Used = 1;
    std::string start(reinterpret_cast<const char*>(damaged.get()), 100);
    c_FixtureMap::StoreData(m_Folder, k_Game, "Monsters", "game", start);
    // The short blob ends long before this field, so the 50000 survives the copy. It is then found
    // out of range, reported, and replaced by 3, the highest world record in use.
    g_Game->m_SpawnMonsterData.m_LastUsedID = 50000;
    g_Game->m_SpawnMonsterData.m_Maps[5][5].m_Used = 1;

    g_Game->LoadSpawnTables();
    EXPECT_EQ(0, memcmp(stored.get(), &g_Game->m_SpawnData, sizeof(c_SpawnData)));
    EXPECT_EQ(1, g_Game->m_SpawnMonsterData.m_World[3].m_Used) << "the short blob fills the start";
    EXPECT_EQ(1, g_Game->m_SpawnMonsterData.m_Maps[5][5].m_Used) << "and leaves the rest";
    EXPECT_EQ(3, g_Game->m_SpawnMonsterData.m_LastUsedID);
    EXPECT_TRUE(StatSentWith("WrongSpawnMonsterLastUsedID", "50000"));
    EXPECT_EQ(0, StatsSent("WrongSpawnLastUsedID"));
}

TEST_F(SpawnTables, TheGameScenesPartOfTheSaveStopsAtItsFirstFailedRow)
{
    c_FixtureMap world("worldmap", 10, 10);
    world.Cell(2, 2).wall = 110000020;
    world.Seed(2, 2, 3104, "40.000000", false);
    world.m_NPCs = "<Npcs/><Quests/>";
    // Both rows start out empty, so the sizes and bytes compared later can only come from the
    // save.
    for (const char* table : {"Objects", "Monsters"})
        c_FixtureMap::StoreData(m_Folder, k_Game, table, "game", "");
    c_Map* map = StoreAndLoad(world);
    g_Game->m_WorldMap = map;
    g_Game->InitSeeds();
    g_Game->m_SpawnData.m_World[4] = s_SpawnState{1, 1, 0, 0, 3, 3, 7.5f};
    g_Game->m_SpawnMonsterData.m_Maps[9][9].m_Variant = 1;

    // The transaction is ended even when the save fails, so that the next call can start a new one
    // and the stored rows can be read in between.
    auto save = [this] {
        EXPECT_TRUE(m_Shell.StartDBTransaction());
        bool saved = g_Game->SaveSpawnData();
        EXPECT_TRUE(m_Shell.EndDBTransaction());
        return saved;
    };
    ASSERT_TRUE(save());
    std::string objects = StoredData("Objects", "game");
    ASSERT_EQ(sizeof(c_SpawnData), objects.size());
    EXPECT_EQ(0, memcmp(objects.data(), &g_Game->m_SpawnData, sizeof(c_SpawnData)));
    EXPECT_EQ(0, memcmp(StoredData("Monsters", "game").data(), &g_Game->m_SpawnMonsterData, sizeof(c_SpawnData)));
    EXPECT_EQ(1u, Elements(StoredData("Seeds", ""), "Seed").size());
    EXPECT_EQ("<?xml version=\"1.0\"?>\n<root>\n<Npcs/><Quests/></root>\n", StoredData("NPCs", ""))
        << "villagers that did not change are not written";

    // Without the villagers' table their row cannot be written: the save
    // fails and the villagers still wait to be written.
    ASSERT_TRUE(Exec("DROP TABLE NPCs"));
    // Unchanged villagers are not written, so without this flag the dropped table would go
    // unnoticed and the save would succeed.
    g_Game->m_NPCsChanged = true;
    EXPECT_FALSE(save());
    EXPECT_TRUE(g_Game->m_NPCsChanged);
    // Without the monsters' table nothing after the object table is reached.
    g_Game->m_SpawnData.m_World[4].m_Timer = 1.0f;
    // The seed is changed so that a Seeds row written by this save would read 9 instead of 40.
    g_Game->m_Seeds.front()->m_CurrentTime = 9.0f;
    ASSERT_TRUE(Exec("DROP TABLE Monsters"));
    // The NPCs table is still gone. Clearing the flag keeps the villagers out of this save, which
    // leaves the monsters' table as the cause of the failure.
    g_Game->m_NPCsChanged = false;
    EXPECT_FALSE(save());
    EXPECT_NE(std::string::npos, StoredData("Seeds", "").find("CurrentTime=\"40.000000\""));
}
