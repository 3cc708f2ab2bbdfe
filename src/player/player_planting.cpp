// Planting with a filled water container, and the loot chest of a dug-up
// treasure.
#include <cstdlib>

#include "app/hollowmere.h"
#include "app/sound.h"
#include "engine/clock.h"
#include "game/game.h"
#include "game/object_list.h"
#include "game/seed_list.h"
#include "game/spawn_monster.h"
#include "inventory/chest.h"
#include "player/player.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/global_stats.h"
#include "records/stats.h"
#include "world/map.h"
#include "world/tile.h"

namespace
{
const int k_WaterContainerType = 21;
const int k_TreasureChest = 4010;
const int k_Diamond = 40;
const int k_FullHeal = 10;
const int k_FirstCharm = 8301;
// The lesson goes beside the potions' slot 4, which it would otherwise take.
const int k_LessonSlot = 5;

// Cells tried around the faced one for the chest, nearest first.
const int k_ChestSpots[][2] = {
    {0, 0},   {1, 0},   {-1, 0},  {0, 1},  {0, -1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1},
    {2, 0},   {-2, 0},  {0, 2},   {0, -2}, {-2, -1}, {-2, 1}, {2, -1}, {2, 1},  {-1, -2},
    {-1, 2},  {1, -2},  {1, 2},   {-2, -2}, {-2, 2}, {2, -2}, {2, 2},
};

void PlaySound(const char* name, int volume)
{
    if (g_Sound)
        g_Sound->playSound(name, volume);
}

void CountSeedPlanted(int seed)
{
    if (g_Stats)
        g_Stats->AddSeedPlanted(seed);
    if (!g_GlobalStats)
        return;
    // Raised before CheckForCompletion, so that the check sees the new total.
    g_GlobalStats->m_NbSeedPlanted += 1;
    g_GlobalStats->m_Changed = true;
    g_GlobalStats->CheckForCompletion();
}

// The emptied container goes on the hot bar when it is not there yet.
void KeepContainerOnHotBar(int container)
{
    // The first pass looks for the container in the whole bar before the second takes the first
    // slot holding -1; a single pass could add a duplicate. A full bar stays as it is.
    int* slots = g_GamePlayerData->m_HotBarItems;
    for (int i = 0; i < c_GamePlayerData::k_NbHotBarSlots; ++i)
        if (slots[i] == container)
            return;
    for (int i = 0; i < c_GamePlayerData::k_NbHotBarSlots; ++i)
    {
        if (slots[i] != -1)
            continue;
        slots[i] = container;
        return;
    }
}

void ReportNegative(int operation)
{
    if (g_Hollowmere)
        g_Hollowmere->SendStat("removing_item_negatif", operation, nullptr);
}

int TreasureCoins(const s_TreasureMap& map)
{
    static const int k_Coins[] = {10, 15, 20, 30, 50, 70, 90, 110, 130, 160};
    // A level outside 1 to 10 gives no coins.
    int coins = map.Level >= 1 && map.Level <= 10 ? k_Coins[map.Level - 1] : 0;
    // In whole numbers: 160 × 1.3 is 208, not a hair below.
    if (map.NbPart == 4)
        return coins * 115 / 100;
    if (map.NbPart == 5)
        return coins * 130 / 100;
    return coins;
}

void FillTreasureChest(c_Chest& chest, const s_TreasureMap& map)
{
    long long coins = static_cast<long long>(chest.m_Coin) + TreasureCoins(map);
    // A negative total is stored as 0.
    chest.m_Coin = coins < 0 ? 0 : static_cast<int>(coins);
    for (int slot = 0; slot < 4; ++slot)
        chest.AddItem(k_Diamond, 5 + eng::Random::next() % 4, 0, slot, true);
    if (eng::Random::next() % 2 == 1)
    {
        chest.AddItem(k_FullHeal, 3, -1, 4, true);
    }
    else
    {
        static const int k_Lessons[] = {8070, 8072, 8075};
        int extra = eng::Random::next() % 4;
        // The second draw happens just when extra is 0 and splits that case between more diamonds
        // and potions. Values 1 to 3 pick a lesson, so extra 3 gives 8075.
        if (extra == 0 && eng::Random::next() % 2 == 1)
            chest.AddItem(k_Diamond, 5 + eng::Random::next() % 4, 0, 0, true);
        else if (extra == 0)
            chest.AddItem(k_FullHeal, 3, -1, 4, true);
        else
            chest.AddItem(k_Lessons[extra - 1], 1, -1, k_LessonSlot, true);
    }
    // Added whatever the draws above gave, including when they already put potions in slot 4.
    chest.AddItem(k_FullHeal, 3, -1, 4, true);
    for (int slot : {6, 7})
    {
        // Ids 8301 to 8304, one or two of them. The two slots draw independently, so both may hold
        // the same charm.
        int charm = k_FirstCharm + eng::Random::next() % 4;
        chest.AddItem(charm, 1 + eng::Random::next() % 2, -1, slot, true);
    }
}
}

// Checks everything that can refuse before changing the cell or the backpack, so a failed attempt
// costs neither seed nor water.
void c_Player::PlantSeed(int seedID)
{
    c_Chest* backpack = g_GamePlayerData ? g_GamePlayerData->GetBackpack() : nullptr;
    int held = g_GamePlayerData ? g_GamePlayerData->m_CurrentItem : -1;
    c_ObjectList* water = FindObjectDefinition(held);
    if (!backpack || held == -1 || backpack->GetItemAmountTotal(held) < 1 || !water ||
        water->m_Type != k_WaterContainerType)
        return;
    int container = water->m_Container;
    // Room is checked while the filled container is still in the backpack, so the place it would
    // free is not counted on.
    if (!backpack->CanAddItem(container, 1))
    {
        ShowTip("code_24");
        return;
    }
    int x = 0;
    int y = 0;
    GetFacedCell(x, y);
    c_Tile* cell = player_rules::CellAt(x, y);
    // Without a planting spot ahead nothing is used up.
    if (!cell || !cell->m_Seed)
        return;
    c_SeedList& spot = *cell->m_Seed;
    c_ObjectList* seed = FindObjectDefinition(seedID);
    spot.m_SeedID = seedID;
    // A seed without a definition gets zeros, which keeps values of an earlier plant from staying
    // in the spot.
    spot.m_Plant = seed ? seed->m_Plant : 0;
    spot.m_NbSteps = seed ? seed->m_NbSteps : 0;
    spot.m_PlantTimer = seed ? seed->m_PlantTimer : 0;
    // Growth starts after the seed's steps and timer have been written to the spot.
    spot.StartGrowth(-1, false);
    cell->SetPourTimer(m_Direction != 3);
    CountSeedPlanted(seedID);
    // The emptied container goes in first, into the room checked above; the filled one is taken
    // out afterwards.
    backpack->AddItem(container, 1, -1, -1, false);
    PlaySound("sound_pour_water", 100);
    KeepContainerOnHotBar(container);
    if (held == -1)
        ReportNegative(13);
    backpack->RemoveItem(held, 1, -1, false);
    if (seedID == -1)
        ReportNegative(12);
    backpack->RemoveItem(seedID, 1, -1, false);
    // Once, with the container in and the water and the seed gone.
    player_rules::SaveGame();
}

// Returns false, with nothing created, when no cell can take the chest; the caller can then keep
// the map.
bool c_Player::CreateTreasureChest(s_TreasureMap* map)
{
    c_Map* current = player_rules::CurrentMap();
    if (!map || !current)
        return false;
    int baseX = 0;
    int baseY = 0;
    GetFacedCell(baseX, baseY);
    int x = baseX;
    int y = baseY;
    bool found = false;
    for (const auto& spot : k_ChestSpots)
    {
        // The first spot accepted wins, so the order of the table decides where the chest lands.
        if (!c_SpawnMonster::CanDropTo(baseX, baseY, spot[0], spot[1], false))
            continue;
        x = baseX + spot[0];
        y = baseY + spot[1];
        found = true;
        break;
    }
    // When the whole surrounding block is refused, the player's own cell is tried, with the last
    // argument set to true.
    if (!found && c_SpawnMonster::CanDropTo(m_PosX, m_PosY, 0, 0, true))
    {
        x = m_PosX;
        y = m_PosY;
        found = true;
    }
    if (!found)
        return false;
    // The visible object and the chest record are made separately and must share the id and the
    // cell. The record's 8 slots match the slots 0 to 7 that FillTreasureChest uses.
    current->CreateNewObject(nullptr, FindObjectDefinition(k_TreasureChest), x, y, 1, 0, true);
    c_Chest* chest =
        g_GameData ? g_GameData->CreateNewChest(k_TreasureChest, x, y, current->getName().c_str(), 2, 8) : nullptr;
    // Without a record the object stays on the map and the result is still true.
    if (chest)
        FillTreasureChest(*chest, *map);
    return true;
}
