// What a kill pays: the point's respawn timer, the loot and coins of an
// ordinary monster, the loot chest of a rare or boss one, the final boss's
// chests, the freed ground around a boss and the tower floor's count.
#include <cstdio>

#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "app/sound.h"
#include "engine/clock.h"
#include "game/game.h"
#include "game/game_records.h"
#include "game/map_template.h"
#include "game/monster_list.h"
#include "game/object_list.h"
#include "game/spawn_data.h"
#include "game/spawn_monster.h"
#include "inventory/chest.h"
#include "inventory/main_interface.h"
#include "player/player.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/global_stats.h"
#include "records/record_validation.h"
#include "records/stats.h"
#include "ui/interface.h"
#include "ui/scene_manager.h"
#include "world/map.h"
#include "world/map_object.h"
#include "world/tile.h"

namespace
{
const int k_CoinPile = 30;
const int k_BossChest = 4010;
const int k_RareChest = 4011;
const int k_HeartChest = 4012;
const int k_SpecialItem = 4023;
const int k_Currency = 40;
const int k_HardcoreReward = 1659;
const int k_SecondChestItem = 8004;
const int k_PetFood = 2835;
const int k_LootKind = 38;
const int k_FinalBoss = 30000;
const int k_TowerType = 19;
const int k_TowerMapType = 10;
const int k_LavaCaveType = 7;
const int k_ChestSlots = 8;
// Bounds RollLoot when the chances are so small that the wanted number of drops does not come.
const int k_MostLootPasses = 1000;
// The 24 cells of the 5 x 5 square around a drop, its centre left out. The order is the
// preference: DropCell takes the first that passes, so direct neighbours come before diagonals and
// cells two away come last.
const int k_DropOffsets[24][2] = {{1, 0},   {-1, 0},  {0, 1},   {0, -1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1},
                                  {2, 0},   {-2, 0},  {0, 2},   {0, -2}, {-2, -1}, {-2, 1}, {2, -1}, {2, 1},
                                  {-1, -2}, {-1, 2},  {1, -2},  {1, 2},  {-2, -2}, {-2, 2}, {2, -2}, {2, 2}};

c_Map* CurrentMap() { return g_Game ? g_Game->m_CurrentMap : nullptr; }

// Without a template the type is -1, which equals none of the types compared here, so the special
// cases simply do not apply.
int TemplateType()
{
    c_MapTemplate* map = CurrentMapTemplate();
    return map ? map->m_Type : -1;
}

// No map or no tile counts as not free, so callers need no check of their own before creating an
// object there.
bool FreeOfObjects(int x, int y)
{
    c_Map* map = CurrentMap();
    c_Tile* tile = map ? map->GetTile(x, y) : nullptr;
    return tile && !tile->m_Object;
}

// Where a drop goes when its own cell cannot take it; false when nowhere.
bool DropCell(int x, int y, int& cx, int& cy)
{
    // The drop's own cell is not in the table; callers test it first with offset 0, 0.
    for (const auto& offset : k_DropOffsets)
    {
        if (c_SpawnMonster::CanDropTo(x, y, offset[0], offset[1], false))
        {
            cx = x + offset[0];
            cy = y + offset[1];
            return true;
        }
    }
    // Last resort is the player's tile, which only has to be free of objects. On failure cx and cy
    // keep the caller's values.
    if (!g_Player || !FreeOfObjects(g_Player->m_PosX, g_Player->m_PosY))
        return false;
    cx = g_Player->m_PosX;
    cy = g_Player->m_PosY;
    return true;
}

const char* MapName()
{
    c_Map* map = CurrentMap();
    return map ? map->getName().c_str() : "";
}

void SaveGame()
{
    if (g_GameData && g_Hollowmere)
        g_GameData->SaveGameData(g_Hollowmere->m_CurrentGameID, false);
}

// The overworld cell in front of the current interior's way out, or null.
c_Tile* EntranceOutside()
{
    c_Map* map = CurrentMap();
    c_Map* world = g_Game ? g_Game->m_WorldMap : nullptr;
    if (!map || !world || map->m_TemplateID == 0)
        return nullptr;
    // One row above the stored respawn cell: a respawn at (40, 25) gives the tile (40, 24).
    return world->GetTile(map->m_LightRespawnX, map->m_LightRespawnY - 1);
}

void PlaySound(const char* name, int volume)
{
    if (g_Sound)
        g_Sound->playSound(name, volume);
}

// AddSpecialItems takes a result of 0 as "added" and counts the item only then.
int AddToChest(c_Chest* chest, int item, int amount)
{
    return chest->AddItem(item, amount, -1, -1, false);
}

bool AtReceivedLimit(int item)
{
    // A maximum of -1 means unlimited, and an item without a definition never counts as limited.
    c_ObjectList* object = FindObjectDefinition(item);
    return object && object->m_Max != -1 && GameRecords::ObjectsReceived(item) >= object->m_Max;
}

// No drop of the list can ever succeed: the passes would never end.
bool Hopeless(const c_MonsterList* definition)
{
    // One entry with a chance above 0 and room below its limit is enough to go on. An empty list
    // is hopeless too.
    for (size_t j = 0; j < definition->m_DropID.size(); ++j)
        if (definition->m_DropChance[j] > 0 && !AtReceivedLimit(definition->m_DropID[j]))
            return false;
    return true;
}

// Passes over the loot list until count drops succeeded or the chest holds 8.
void RollLoot(const c_MonsterList* definition, c_Chest* chest, int n, int limit, bool special)
{
    // A list shorter than the limit lowers the goal: limit 4 with 3 entries asks for 3 drops.
    int count = std::min<int>(limit, static_cast<int>(definition->m_DropID.size()));
    if (count == 0 || Hopeless(definition))
        return;
    // k counts only the drops rolled here, while n starts with the special items already in the
    // chest. Those use up room but do not lower the number of drops wanted.
    int k = 0;
    for (int pass = 0; pass < k_MostLootPasses; ++pass)
    {
        for (size_t j = 0; j < definition->m_DropID.size(); ++j)
        {
            // Drawn before the tests, so each entry takes one random number even when it is
            // skipped. The unsigned cast keeps the remainder within 0 to 99: a chance of 25
            // succeeds on 0 to 24.
            unsigned int draw = static_cast<unsigned int>(eng::Random::next());
            int item = definition->m_DropID[j];
            if (n >= k_ChestSlots || draw % 100 >= static_cast<unsigned int>(definition->m_DropChance[j]) ||
                AtReceivedLimit(item))
                continue;
            int amount = definition->m_DropNb[j];
            // Varies larger stacks a little: 16 becomes 16 - 2 plus a remainder by 4, so at most
            // 17. The test for more than 3 also keeps amount / 4 from being a zero divisor.
            if (amount > 3)
                amount = amount - amount / 8 + eng::Random::next() % (amount / 4);
            if (special)
                amount /= 2;
            // Halving can turn 1 into 0; a successful drop still gives at least one.
            if (amount < 2)
                amount = 1;
            AddToChest(chest, item, amount);
            ++k;
            ++n;
        }
        // The goal is tested only after a full pass, so a pass can exceed it: five entries that
        // all succeed give five drops even when two were wanted. Only the chest's 8 stops a pass
        // early.
        if (k >= count || n >= k_ChestSlots)
            return;
    }
    ReportStat("LootPassesBounded", definition->m_ID);
}
}

void c_SpawnMonster::HasBeenKilled(int x, int y, bool silent)
{
    c_Interface::m_TimePressed = 0;
    // Drawn ahead of the early return, so the call takes this random number whether or not the
    // timer uses it.
    int r0 = eng::Random::next();
    if (m_MapSpawnID == 0 && m_SpawnID < 100000)
    {
        ReportStat("MonsterSpawn0hasbeenkilled", m_MonsterID);
        return;
    }
    if (s_SpawnState* record = Record())
    {
        // Times above 9 shift by up to 5 either way: 60 becomes 55 when r0 % 11 is 0 and 65 when
        // it is 10. Shorter times stay exact, and -1 is passed on unchanged.
        float timer = m_Time == -1 ? -1.0f : static_cast<float>(m_Time + (m_Time > 9 ? r0 % 11 - 5 : 0));
        // A night monster removed without a kill gets a timer of 1 instead of its full time,
        // unless its time is -1.
        if (m_Night && silent && m_Time != -1)
            timer = 1.0f;
        record->m_Timer = timer;
        record->m_Spawned = 0;
        record->m_PosX = 0;
        record->m_PosY = 0;
    }
    c_MonsterList* definition = nullptr;
    if (g_Game)
    {
        // Looked up with the variant's id, so a variant pays by its own definition. The record
        // above is already reset if none is found.
        auto found = g_Game->m_Monsters.find(GetMonsterID(true));
        definition = found == g_Game->m_Monsters.end() ? nullptr : found->second;
    }
    c_Map* map = CurrentMap();
    if (!definition || !map)
        return;
    // A boss or rare monster removed silently gets no chest and takes the DropLoot path below,
    // where silence restricts what may fall. On a tower map that path is closed, though coins
    // still drop.
    bool rewarded = !silent && (definition->m_Boss || definition->m_Rare);
    if (rewarded)
        FillLootChest(definition, x, y);
    else if (TemplateType() != k_TowerType)
        DropLoot(definition, x, y, silent);
    // The coins of a boss or rare monster are drawn in FillLootChest instead. For a silent
    // ordinary removal the amount is drawn and discarded.
    if (!definition->m_Boss && !definition->m_Rare && !silent)
        DropCoins(definition, x, y);
    else if (!definition->m_Boss && !definition->m_Rare)
        definition->Dropcurrency();
    // Runs for silent removals too, so the ground around a boss is freed however it left.
    if (definition->m_Boss)
        BossCleared(x, y);
    if (g_GameData)
        g_GameData->AddZoneExplored(MapName());
    if (c_Tile* outside = EntranceOutside())
        outside->ShowCaveElement();
    // Silent removals count as well; bosses do not.
    if (TemplateType() == k_TowerType && !definition->m_Boss && g_Game)
        --g_Game->m_TowerMonstersLeft;
}

// Relies on g_Game and the current map being set, which HasBeenKilled has established by finding
// the definition.
void c_SpawnMonster::DropLoot(c_MonsterList* definition, int x, int y, bool silent)
{
    c_MonsterList* own = nullptr;
    auto found = g_Game->m_Monsters.find(m_MonsterID);
    if (found != g_Game->m_Monsters.end())
        own = found->second;
    // Holds only for a silent removal of a plain monster: for a variant the two ids differ. The
    // flag is read from the plain definition.
    bool chickenOnly = silent && GetMonsterID(true) == m_MonsterID && own && own->m_Chicken;
    int loot = definition->FindLoot(chickenOnly);
    c_ObjectList* object = loot == -1 ? nullptr : FindObjectDefinition(loot);
    // A silent removal leaves nothing but objects of type k_LootKind.
    if (!object || (silent && object->m_Type != k_LootKind))
        return;
    if (definition->m_AutoLoot)
    {
        AutoLoot(loot, x, y);
        return;
    }
    int cx = x;
    int cy = y;
    // The monster's own cell is preferred; when no cell nearby and not even the player's can take
    // the object, it is lost.
    if (!CanDropTo(x, y, 0, 0, false) && !DropCell(x, y, cx, cy))
        return;
    CurrentMap()->CreateNewObject(nullptr, object, cx, cy, 1, GetMonsterID(true), true);
}

// The loot's definition must exist, since it is used here without a test; DropLoot has checked it.
void c_SpawnMonster::AutoLoot(int loot, int x, int y)
{
    c_Map* map = CurrentMap();
    c_ObjectList* object = FindObjectDefinition(loot);
    c_Chest* backpack = g_GamePlayerData ? g_GamePlayerData->GetBackpack() : nullptr;
    c_MapObject* picture = map->CreateNewObject(nullptr, object, 1);
    if (backpack)
    {
        // Loot of this kind costs one k_PetFood from the backpack, taken before the loot is added.
        if (object->m_Type == k_LootKind)
            backpack->RemoveItem(k_PetFood, 1, -1, false);
        // Only an item that really went into the backpack counts as received; the animation and
        // sounds below play either way.
        if (backpack->AddItem(loot, 1, -1, -1, false) == 0 && g_Stats)
            g_Stats->AddObjectReceived(loot, 1);
        // If the backpack holds none of the selected food any more, the interface is told to drop
        // it. The value 10 is exempt.
        int food = g_GamePlayerData->m_FoodItem;
        if (food != 10 && backpack->GetItemAmountTotal(food) == 0 && g_Game->m_Interface)
            g_Game->m_Interface->SetFood(false);
    }
    // Scales with the tile's size on screen: scale 2 with tiles of 64 gives 2 * 64 * -50 / 64 =
    // -100.
    int offsetY = static_cast<int>(static_cast<float>(g_GlobalScalingGame) * static_cast<float>(g_TileSize) * -50.0f /
                                   64.0f);
    map->CreatePickUpAnimation(x, y, picture, 1, false, 0, offsetY, -1.0f);
    g_Game->CheckForAvailablerecipe();
    PlaySound("sound_pickup_item", 100);
    if (g_Player && g_Player->SameAnimationNoDir("Obtient"))
        PlaySound("sound_got_special_item", 80);
    if (g_Hollowmere)
    {
        g_Hollowmere->CheckForTutorial(2, loot, 0, nullptr);
        g_Hollowmere->CheckForTutorial(3, loot, 0, nullptr);
    }
    if (g_Player)
        g_Player->SetBeep();
}

void c_SpawnMonster::DropCoins(c_MonsterList* definition, int x, int y)
{
    int coins = definition->Dropcurrency();
    c_ObjectList* pile = FindObjectDefinition(k_CoinPile);
    if (coins <= 0 || !pile)
        return;
    // A neighbour to try, together with the last two arguments its pile is created with.
    struct s_Place
    {
        int m_DX;
        int m_DY;
        int m_Value;
        bool m_SkipReload;
    };
    static const s_Place k_Places[] = {{1, 0, 0, true}, {-1, 0, 1, false}, {0, 1, 1, false}, {0, -1, 1, false}};
    c_Map* map = CurrentMap();
    // The whole amount goes into one pile. The own cell only has to be free of objects, while the
    // neighbours below must pass CanDropTo.
    if (FreeOfObjects(x, y))
    {
        map->CreateNewObject(nullptr, pile, x, y, coins, 0, false);
        return;
    }
    for (const s_Place& place : k_Places)
    {
        if (!CanDropTo(x, y, place.m_DX, place.m_DY, false))
            continue;
        map->CreateNewObject(nullptr, pile, x + place.m_DX, y + place.m_DY, coins, place.m_Value, place.m_SkipReload);
        return;
    }
    // If the player's tile is taken as well, the coins are lost.
    if (g_Player && FreeOfObjects(g_Player->m_PosX, g_Player->m_PosY))
        map->CreateNewObject(nullptr, pile, g_Player->m_PosX, g_Player->m_PosY, coins, 0, true);
}

void c_SpawnMonster::FillLootChest(c_MonsterList* definition, int x, int y)
{
    // The heart chest wins over the boss and rare kinds, but only for the object shown: the stored
    // chest below is still created as a boss or rare one.
    int chestObject = m_HeartChestDrop ? k_HeartChest : definition->m_Boss ? k_BossChest : k_RareChest;
    int cx = x;
    int cy = y;
    // A definition with m_AutoLoot never gets its chest on the monster's own cell.
    bool here = CanDropTo(x, y, 0, 0, false) && !definition->m_AutoLoot;
    if (!here && !DropCell(x, y, cx, cy))
        return;
    c_Map* map = CurrentMap();
    // The visible object and the stored contents are created separately and must share the same
    // cell.
    map->CreateNewObject(nullptr, FindObjectDefinition(chestObject), cx, cy, 1, GetMonsterID(true), true);
    c_Chest* chest = g_GameData ? g_GameData->CreateNewChest(definition->m_Boss ? k_BossChest : k_RareChest, cx, cy,
                                                             MapName(), 2, k_ChestSlots)
                                : nullptr;
    if (!chest)
        return;
    // A heart chest gets neither coins nor loot here.
    if (m_HeartChestDrop)
    {
        SaveGame();
        return;
    }
    int coins = definition->Dropcurrency();
    chest->m_Coin = std::max(0, chest->m_Coin + coins);
    int type = TemplateType();
    // An artifact replaces all other loot, though the coins stay. On a map of type k_TowerMapType
    // only the boss of floor level 9 yields it.
    if (map->m_Artifact != -1 && definition->m_Boss && (type != k_TowerMapType || map->m_FloorLevel == 9))
    {
        AddToChest(chest, map->m_Artifact, 1);
        SaveGame();
        return;
    }
    if (definition->m_ID == k_FinalBoss)
    {
        FillFinalBossChest(chest, cx, cy);
        SaveGame();
        return;
    }
    bool special = false;
    int limit = 0;
    // Must come before RollLoot, which needs the limit, the special flag that halves amounts, and
    // the number of items already added.
    int n = AddSpecialItems(definition, chest, special, limit);
    RollLoot(definition, chest, n, limit, special);
    SaveGame();
}

int c_SpawnMonster::AddSpecialItems(c_MonsterList* definition, c_Chest* chest, bool& special, int& limit)
{
    int n = 0;
    if (!definition->m_Boss)
    {
        limit = 2;
        if (definition->m_MinLevel < 2)
            return 0;
        // Two independent draws, 3 in 200 and 5 in 200, so a chest can hold both items or neither.
        if (eng::Random::next() % 200 < 3)
        {
            special = true;
            n += AddToChest(chest, k_SpecialItem, 1) == 0 ? 1 : 0;
        }
        if (eng::Random::next() % 200 < 5 && g_GlobalStats)
            n += AddToChest(chest, g_GlobalStats->FindNewCollectionAmulet(), 1) == 0 ? 1 : 0;
        return n;
    }
    limit = 4;
    c_MapTemplate* map = CurrentMapTemplate();
    bool rich = map && (map->m_Type == k_LavaCaveType || map->m_TileEmpty == 311 || map->m_TileEmpty == 276 ||
                        map->m_TileEmpty == 321);
    int chance = rich ? 10 : 7;
    // Exactly one of three items is added. With chance 7 that is about 7% for the special item,
    // 30% of the remaining 93% for one of 8070 to 8072, and otherwise 8 to 11 of k_Currency. Below
    // level 2 it is always the currency.
    if (eng::Random::next() % 100 < chance && definition->m_MinLevel >= 2)
    {
        special = true;
        AddToChest(chest, k_SpecialItem, 1);
    }
    else if (eng::Random::next() % 100 < 30 && definition->m_MinLevel >= 2)
        AddToChest(chest, 8070 + eng::Random::next() % 3, 1);
    else
        AddToChest(chest, k_Currency, eng::Random::next() % 4 + 8);
    n = 1;
    if (eng::Random::next() % 100 < 20 && g_GlobalStats)
    {
        AddToChest(chest, g_GlobalStats->FindNewCollectionBook(), 1);
        n = 2;
    }
    return n;
}

void c_SpawnMonster::FillFinalBossChest(c_Chest* chest, int x, int y)
{
    if (g_GlobalStats)
        chest->AddItem(g_GlobalStats->FindNewCollectionWeapon(), 1, 0, 0, true);
    bool hardcore = g_GameData && g_GameData->GetHardcore();
    // Depends on the completion count still being 0, so it must be read before the increment
    // further down.
    if (hardcore && g_GlobalStats && g_GlobalStats->m_NbHardcoreCompleted == 0)
        chest->AddItem(k_HardcoreReward, 1, 0, 1, true);
    else
        chest->AddItem(k_Currency, eng::Random::next() % 3 + 3, 0, 1, true);
    // Slots 0 and 1 are filled above; this fills 2 to 7 with 5 to 8 each.
    for (int slot = 2; slot < k_ChestSlots; ++slot)
        chest->AddItem(k_Currency, eng::Random::next() % 4 + 5, 0, slot, true);
    if (hardcore && g_GlobalStats)
    {
        ++g_GlobalStats->m_NbHardcoreCompleted;
        g_GlobalStats->m_Changed = true;
        g_GlobalStats->CheckForCompletion();
    }
    c_Map* map = CurrentMap();
    // The second chest stands two rows above the first; object and contents again share one cell.
    map->CreateNewObject(nullptr, FindObjectDefinition(k_BossChest), x, y - 2, 1, GetMonsterID(true), true);
    if (c_Chest* second = g_GameData ? g_GameData->CreateNewChest(k_BossChest, x, y - 2, MapName(), 2, k_ChestSlots)
                                     : nullptr)
        second->AddItem(k_SecondChestItem, 1, -1, -1, false);
    PlaySound("sound_death", 100);
    if (g_SceneManager)
        g_SceneManager->PushMenu("finalcutscene", 0, true, false, nullptr);
}

void c_SpawnMonster::BossCleared(int x, int y)
{
    c_Map* map = CurrentMap();
    // Frees a 5 x 5 square: a boss at (20, 30) clears columns 18 to 22 and rows 28 to 32. Each
    // changed cell is marked dirty.
    for (int cy = y - 2; cy <= y + 2; ++cy)
        for (int cx = x - 2; cx <= x + 2; ++cx)
        {
            c_Tile* tile = map->CellAt(map->m_Tiles, cx, cy);
            if (!tile)
                continue;
            tile->m_NoMonster = false;
            map->SetMapDirty(cx, cy);
        }
    if (g_GameData)
        g_GameData->AddBossKilled(MapName());
    if (c_Tile* outside = EntranceOutside())
        outside->GenerateCaveElements();
    // Saved last, after the ground and the list of killed bosses have changed.
    SaveGame();
}
