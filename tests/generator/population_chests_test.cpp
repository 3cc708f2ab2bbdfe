#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/game.h"
#include "game/map_template.h"
#include "game/object_list.h"
#include "inventory/chest.h"
#include "population_fixture.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "support/harness.h"

namespace
{
const int k_Map = 900020;
const int k_Small = 4013;
const int k_Middle = 4015;
const int k_Large = 4017;

struct s_Loot
{
    int id;
    int type;
    int minLevel;
    int maxLevel;
    bool known;
    int giveItem = -1;
    int diamond = 0;
};

class PopulationChests : public PopulationTest
{
protected:
    // The chest loot of the game is only these items.
    void OnlyLoot(const std::vector<s_Loot>& loot)
    {
        for (auto entry = g_Game->m_Objects.begin(); entry != g_Game->m_Objects.end();)
        {
            int type = entry->second->m_Type;
            if (type != 30 && type != 16 && type != 17 && type != 19)
            {
                ++entry;
                continue;
            }
            delete entry->second;
            entry = g_Game->m_Objects.erase(entry);
        }
        for (const s_Loot& item : loot)
        {
            c_ObjectList* object = Object(item.id, {}, item.minLevel, item.maxLevel);
            object->m_Type = item.type;
            object->m_GiveItem = item.giveItem;
            object->m_Diamond = item.diamond;
            if (c_GamePlayerData::ValidObjectID(item.id))
                g_GamePlayerData->m_ObjectsFound[item.id] = item.known;
        }
    }

    c_Chest* OneChest(int chest, int level, bool halve)
    {
        Template(k_Map, MapTemplateType_Temple);
        Interior(k_Map, 20, 20);
        m_Gen.m_NextObjectOnMapID = 7;
        size_t before = g_GameData->GetChestList().size();
        m_Gen.SpawnOneChest(5, 6, chest, level, halve);
        std::vector<c_Chest*>& chests = g_GameData->GetChestList();
        return chests.size() == before + 1 ? chests.back() : nullptr;
    }

    // Item id -> amount of the chest's slots; a slot's item appearing twice fails.
    static std::map<int, int> Contents(c_Chest& chest)
    {
        std::map<int, int> items;
        for (size_t slot = 0; slot < chest.m_ItemID.size(); slot++)
        {
            if (chest.m_ItemID[slot] == -1)
                continue;
            EXPECT_EQ(0u, items.count(chest.m_ItemID[slot])) << "item " << chest.m_ItemID[slot] << " twice";
            items[chest.m_ItemID[slot]] = chest.m_Nb[slot];
        }
        return items;
    }

    // Two-cell-tall corridors under rows of rock: every rock cell above a
    // corridor is a niche (rows 4 and 29 of a 60-row map).
    void Niches(int width, int height)
    {
        for (int i = 0; i < width * height; i++)
            m_Gen.m_Wall[i] = 250;
        for (int row : {5, 6, 30, 31})
            for (int x = 2; x < width - 2; x++)
                Wall(x, row) = -1;
        (void)height;
    }

    // Chests placed by grade.
    std::map<int, int> Grades(size_t before)
    {
        std::map<int, int> grades;
        std::vector<c_Chest*>& chests = g_GameData->GetChestList();
        for (size_t i = before; i < chests.size(); i++)
            grades[chests[i]->m_BagItemID]++;
        return grades;
    }
};

// The chest on its cell: its picture, no objects there, the next object-on-map
// id, a loot chest of 8 slots in the world record; coins 85 % to 114 % of the
// level's base, none off the table.
TEST_F(PopulationChests, AChestStandsOnItsCellWithCoinsByItsLevel)
{
    OnlyLoot({});
    struct
    {
        int chest;
        int level;
        bool halve;
        int coinDraw;
        int coins;
    } cases[] = {{k_Small, 1, false, 14, 0},  {k_Small, 1, false, 15, 1},  {k_Small, 11, false, 29, 0},
                 {k_Small, 0, false, 29, 0},  {k_Middle, 10, false, 0, 22}, {k_Large, 10, false, 29, 61},
                 {k_Large, 10, true, 0, 22},  {k_Large, 3, true, 29, 6}};
    for (const auto& c : cases)
    {
        Script({c.coinDraw}, [] { return 99; });
        c_Chest* chest = OneChest(c.chest, c.level, c.halve);
        ASSERT_NE(nullptr, chest);
        EXPECT_EQ(c.coins, chest->m_Coin) << c.chest << " level " << c.level << " draw " << c.coinDraw;
        EXPECT_EQ(2, chest->m_Type);
        EXPECT_EQ(8, chest->m_BagSize);
        EXPECT_EQ(c.chest, chest->m_BagItemID);
        EXPECT_STREQ("Zone1", chest->m_Map);
        EXPECT_EQ(5, chest->m_PosX);
        EXPECT_EQ(6, chest->m_PosY);
        EXPECT_EQ(c.chest * 1000, Deco(5, 6));
        EXPECT_EQ(1, m_Gen.m_NoObject[m_Gen.Index(5, 6)]);
        EXPECT_EQ(7, m_Gen.m_ObjectOnMapID[m_Gen.Index(5, 6)]);
        EXPECT_EQ(8, m_Gen.m_NextObjectOnMapID);
    }
    // A chest object without a picture, or a cell off the map, places nothing.
    g_Game->m_Objects[k_Small]->m_Tiles = -1;
    EXPECT_EQ(nullptr, OneChest(k_Small, 1, false));
    EXPECT_EQ(-1, Deco(5, 6));
    g_Game->m_Objects[k_Small]->m_Tiles = 4013000;
    m_Gen.SpawnOneChest(20, 6, k_Small, 1, false);
    EXPECT_EQ(1, test_support::StatsSent("GeneratorChestNotPlaced"));
}

// Which items a chest may hold: materials within their levels (one in five of
// the unfound ones), crafted things only in the large chest, seeds in all,
// none that give another item, never 3200. With one candidate and every draw
// `draw`, the chest holds it exactly when it is one.
TEST_F(PopulationChests, CandidatesKeepToTheirLevelsKindsAndFoundFlags)
{
    const int k_Item = 9930;
    struct
    {
        const char* name;
        s_Loot loot;
        int chest;
        int level;
        int draw;
        bool in;
    } cases[] = {
        {"material in its levels", {k_Item, 30, 2, 5, true}, k_Small, 3, 56, true},
        {"material past its MaxLevel", {k_Item, 30, 2, 5, true}, k_Small, 6, 56, false},
        {"material below its MinLevel", {k_Item, 30, 3, 5, true}, k_Small, 2, 56, false},
        {"level 1 material at any level", {k_Item, 16, 1, 5, true}, k_Small, 4, 56, true},
        {"the large chest reaches a level up", {k_Item, 30, 3, 5, true}, k_Large, 2, 56, true},
        {"unfound material, draw 1", {k_Item, 16, 1, 5, false}, k_Small, 1, 56, false},
        {"unfound material, draw 0", {k_Item, 16, 1, 5, false}, k_Small, 1, 55, true},
        {"crafted thing, small chest", {k_Item, 17, 1, 5, true}, k_Middle, 1, 56, false},
        {"crafted thing, large chest", {k_Item, 17, 1, 5, true}, k_Large, 1, 56, true},
        {"unfound crafted thing", {k_Item, 17, 1, 5, false}, k_Large, 1, 55, false},
        {"seed", {k_Item, 19, 1, 5, true}, k_Small, 1, 56, true},
        {"seed a level up in a large chest", {k_Item, 19, 2, 5, true}, k_Large, 1, 56, false},
        {"material giving another", {k_Item, 30, 1, 5, true, 4210}, k_Small, 1, 56, false},
        {"item 3200", {3200, 30, 1, 5, true}, k_Small, 1, 56, false},
    };
    for (const auto& c : cases)
    {
        OnlyLoot({c.loot});
        Script({}, [&c] { return c.draw; });
        c_Chest* chest = OneChest(c.chest, c.level, false);
        ASSERT_NE(nullptr, chest);
        EXPECT_EQ(c.in, chest->GetItemAmountTotal(c.loot.id) > 0) << c.name;
    }
}

// Amounts by grade, halved for a halved chest and for crafted things and
// seeds, cut for dear materials, never below 1; a large chest comes with
// diamonds.
TEST_F(PopulationChests, AmountsFollowTheGradeAndTheItemsKindAndPrice)
{
    const int k_Item = 9931;
    struct
    {
        int chest;
        int type;
        int diamond;
        bool halve;
        int amount;
    } cases[] = {{k_Small, 30, 0, false, 4}, {k_Middle, 30, 0, false, 5}, {k_Large, 30, 0, false, 8},
                 {k_Small, 30, 0, true, 2},  {k_Large, 19, 0, true, 2},   {k_Middle, 16, 2, false, 3},
                 {k_Large, 16, 2, false, 5}, {k_Large, 16, 3, false, 4},  {k_Small, 19, 0, true, 1},
                 {k_Small, 16, 6, true, 1},  {k_Large, 17, 0, false, 4}};
    for (const auto& c : cases)
    {
        OnlyLoot({{k_Item, c.type, 1, 5, true, -1, c.diamond}});
        // Every draw 55: amounts 3 + 1, 4 + 1, 5 + 3; 13 diamonds; no extras.
        Script({}, [] { return 55; });
        c_Chest* chest = OneChest(c.chest, 1, c.halve);
        ASSERT_NE(nullptr, chest);
        std::map<int, int> items = Contents(*chest);
        EXPECT_EQ(c.amount, items[k_Item]) << c.chest << " type " << c.type << " cost " << c.diamond;
        EXPECT_EQ(c.chest == k_Large ? 13 : 0, items[40]);
    }
}

// Fewer candidates than the drawn count: each of them once.
TEST_F(PopulationChests, FewerCandidatesThanTheCountGoInEachOnce)
{
    OnlyLoot({{9940, 30, 1, 5, true}, {9941, 16, 1, 5, true}});
    for (unsigned int seed = 1; seed <= 20; seed++)
    {
        CountDraws(seed);
        c_Chest* chest = OneChest(k_Large, 2, false);
        ASSERT_NE(nullptr, chest);
        std::map<int, int> items = Contents(*chest);
        EXPECT_GE(items[9940], 1);
        EXPECT_GE(items[9941], 1);
    }
}

// The extra prize: a collection container one time in ten, else by the
// grade's chance a lesson or diamonds.
TEST_F(PopulationChests, TheExtraIsAContainerOrByTheGradesChanceALessonOrDiamonds)
{
    OnlyLoot({});
    struct
    {
        int chest;
        std::vector<int> draws;  // after the coins and the count (and a large chest's diamonds)
        int item;
        int amount;
    } cases[] = {{k_Small, {9, 0}, 8700, 1},    {k_Small, {10, 9, 0}, 8077, 1}, {k_Small, {10, 10}, -1, 0},
                 {k_Middle, {10, 24, 1}, 8076, 1}, {k_Middle, {10, 25}, -1, 0},  {k_Large, {10, 49, 2, 2}, 40, 25},
                 {k_Large, {10, 50}, 40, 13}};
    for (const auto& c : cases)
    {
        std::vector<int> draws = {0, 0};
        if (c.chest == k_Large)
            draws.push_back(3);
        draws.insert(draws.end(), c.draws.begin(), c.draws.end());
        Script(draws, [] { return 99; });
        c_Chest* chest = OneChest(c.chest, 1, false);
        ASSERT_NE(nullptr, chest);
        std::map<int, int> items = Contents(*chest);
        size_t expected = (c.item != -1 ? 1 : 0) + (c.chest == k_Large && c.item != 40 ? 1 : 0);
        EXPECT_EQ(expected, items.size()) << c.chest;
        if (c.item != -1)
        {
            EXPECT_EQ(c.amount, items[c.item]) << c.chest << " " << c.item;
        }
        EXPECT_EQ(draws.size(), m_Draws) << c.chest;
    }
}

// A chest holding a candidate before its draws (here the diamonds of a large
// chest, with diamonds made a material) redraws at most 500 times for an
// item, then takes no more; an item found on the 500th draw still goes in.
TEST_F(PopulationChests, RedrawsForAnItemStopAtFiveHundred)
{
    OnlyLoot({{9950, 30, 1, 5, true}});
    c_ObjectList* diamond = g_Game->m_Objects[40];
    diamond->m_Type = 30;
    diamond->m_MaxLevel = 5;
    diamond->m_MinLevel = 1;
    g_GamePlayerData->m_ObjectsFound[40] = true;
    for (int found : {500, 501})
    {
        // Coins, count, diamonds; then the first item's draws: index 0 (the
        // diamonds, held) up to the draw `found`, which is 9950.
        std::vector<int> draws = {0, 0, 0};
        for (int i = 1; i < found; i++)
            draws.push_back(0);
        draws.push_back(1);
        Script(draws, [] { return 0; });
        size_t stats = StatValues("ProtectionCounter").size();
        c_Chest* chest = OneChest(k_Large, 2, false);
        ASSERT_NE(nullptr, chest);
        EXPECT_EQ(found <= 500, chest->GetItemAmountTotal(9950) > 0) << found;
        EXPECT_EQ(stats + 1, StatValues("ProtectionCounter").size()) << found;
        if (found > 500)
        {
            // 500 draws for the item, then only the extra (a container: the
            // draw 1 and the collection's own).
            EXPECT_EQ(3u + 500u + 2u, m_Draws);
        }
    }
    EXPECT_EQ("TemplateID_900020_Size_20_Type2_SpawnOneChest", StatValues("ProtectionCounter")[0]);
}

// How many chests of each grade a temple-family interior gets.
TEST_F(PopulationChests, TempleFamilyInteriorsGetTheirChestsByTypeLevelWidthAndDepth)
{
    OnlyLoot({});
    struct
    {
        const char* name;
        int type;
        int level;
        bool deep;
        int width;
        std::pair<int, int> small;
        std::pair<int, int> middle;
        std::pair<int, int> large;
    } cases[] = {
        {"temple", MapTemplateType_Temple, 2, false, 40, {1, 2}, {1, 1}, {0, 0}},
        {"temple of level 1", MapTemplateType_Temple, 1, false, 40, {0, 0}, {1, 1}, {0, 0}},
        {"crypt, 60 wide", MapTemplateType_Crypt, 3, false, 60, {3, 5}, {2, 2}, {0, 0}},
        {"basement, 60 wide", MapTemplateType_Basement, 2, false, 60, {2, 3}, {1, 1}, {0, 0}},
        {"lava cave", MapTemplateType_LavaCave, 2, false, 40, {0, 0}, {1, 1}, {0, 0}},
        {"deep lava cave", MapTemplateType_LavaCave, 2, true, 40, {0, 0}, {0, 0}, {1, 1}},
        {"deep temple", MapTemplateType_Temple, 2, true, 40, {1, 2}, {1, 1}, {0, 1}},
        {"final labyrinth", MapTemplateType_FinalLabyrinth, 2, true, 60, {0, 0}, {0, 0}, {0, 0}},
    };
    for (const auto& c : cases)
    {
        std::set<int> smallSeen;
        std::set<int> largeSeen;
        for (unsigned int seed = 1; seed <= 30; seed++)
        {
            Template(k_Map, c.type, k_Plain, c.level, c.deep);
            Interior(k_Map, c.width, 60);
            Niches(c.width, 60);
            size_t before = g_GameData->GetChestList().size();
            CountDraws(seed);
            m_Gen.SpawnChests();
            std::map<int, int> grades = Grades(before);
            EXPECT_GE(grades[k_Small], c.small.first) << c.name;
            EXPECT_LE(grades[k_Small], c.small.second) << c.name;
            EXPECT_GE(grades[k_Middle], c.middle.first) << c.name;
            EXPECT_LE(grades[k_Middle], c.middle.second) << c.name;
            EXPECT_GE(grades[k_Large], c.large.first) << c.name;
            EXPECT_LE(grades[k_Large], c.large.second) << c.name;
            smallSeen.insert(grades[k_Small]);
            largeSeen.insert(grades[k_Large]);
            // Each in a niche of its own, at the door's level.
            std::vector<c_Chest*>& chests = g_GameData->GetChestList();
            std::set<std::pair<int, int>> cells;
            for (size_t i = before; i < chests.size(); i++)
            {
                EXPECT_TRUE(cells.insert({chests[i]->m_PosX, chests[i]->m_PosY}).second) << c.name;
                EXPECT_TRUE(chests[i]->m_PosY == 4 || chests[i]->m_PosY == 29) << c.name;
                EXPECT_EQ(chests[i]->m_BagItemID * 1000, Deco(chests[i]->m_PosX, chests[i]->m_PosY));
            }
        }
        EXPECT_EQ((size_t)(c.small.second - c.small.first + 1), smallSeen.size()) << c.name;
        EXPECT_EQ((size_t)(c.large.second - c.large.first + 1), largeSeen.size()) << c.name;
    }
}

// Too few niches: the later, larger chests are left out; a niche drawn again
// fails its attempt, and 500 failed attempts end the placing.
TEST_F(PopulationChests, FewNichesLeaveOutTheLargerChestsAndAReusedCellFails)
{
    OnlyLoot({});
    Template(k_Map, MapTemplateType_Crypt, k_Plain, 3);
    Interior(k_Map, 60, 60);
    Niches(60, 60);
    // Only two niches: wall in front of all but two rock cells.
    for (int x = 2; x < 58; x++)
        if (x != 10 && x != 20)
            Wall(x, 5) = 250;
    for (int x = 2; x < 58; x++)
        Wall(x, 30) = 250;
    size_t before = g_GameData->GetChestList().size();
    CountDraws(3);
    m_Gen.SpawnChests();
    std::map<int, int> grades = Grades(before);
    EXPECT_EQ(2, grades[k_Small]);
    EXPECT_EQ(0, grades[k_Middle]);
    EXPECT_TRUE(StatValues("ProtectionCounter").empty());

    // Every draw 0: the first niche again and again for the second chest.
    Interior(k_Map, 60, 60);
    Niches(60, 60);
    for (int x = 2; x < 58; x++)
        if (x != 10 && x != 20)
            Wall(x, 5) = 250;
    before = g_GameData->GetChestList().size();
    Script({}, [] { return 0; });
    m_Gen.SpawnChests();
    EXPECT_EQ(1u, g_GameData->GetChestList().size() - before);
    std::vector<std::string> stats = StatValues("ProtectionCounter");
    ASSERT_EQ(1u, stats.size());
    EXPECT_EQ("TemplateID_900020_Size_60_Type2_GenerateChest", stats[0]);
}
}
