// Picking up the object on a cell: into the backpack, the coin purse, the
// diamonds or the collections, or caught with the net; the grown plant's
// seeds come with it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "app/sound.h"
#include "engine/clock.h"
#include "game/game.h"
#include "game/object_list.h"
#include "game/seed_list.h"
#include "game/spawn_list.h"
#include "inventory/chest.h"
#include "inventory/main_interface.h"
#include "player/player.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/global_stats.h"
#include "records/stats.h"
#include "records/user_data.h"
#include "world/map.h"
#include "world/map_object.h"
#include "world/tile.h"

namespace
{
// Takes an object off a cell and settles everything that hangs on it. PickUpObject runs the
// refusals first, TakeObject credits the right store, and AfterPickUp then clears the cell, hands
// on the object and harvests the crop. Item and amount travel by reference through TakeObject,
// which may replace them, so the later steps see the replaced values. A refusal returns false with
// the object still on its cell and sometimes leaves a text key for the caller.
const size_t k_MessageSize = 100;
const int k_CoinType = 2;
const int k_DiamondType = 3;
const int k_CollectionType = 36;
const int k_AnimalType = 38;
const int k_CoinPicture = 30;
const int k_DiamondPicture = 40;
const int k_CatchingItem = 2835;
const int k_NoToolObject = 4203;
const int k_HintItemA = 4200;
const int k_HintItemB = 4207;
const int k_HintCraft = 50;
const int k_BetterSeed = 2425;
const int k_FoodKept = 10;
const int k_HintTutorialFlag = 29;

c_ObjectList* Definition(int id) { return FindObjectDefinition(id); }

// The caller's buffer must hold at least 100 characters; a null buffer is accepted, and a null key
// writes an empty text.
void Message(char* message, const char* key)
{
    if (message)
        snprintf(message, k_MessageSize, "%s", key ? key : "");
}

// A held amount fills a stack only partly ("MaxStack" 0: any amount, -1: never).
bool PartlyFilled(c_Chest& backpack, int item)
{
    int total = backpack.GetItemAmountTotal(item);
    if (total <= 0)
        return false;
    c_ObjectList* definition = Definition(item);
    // An unknown item counts as having no room.
    int maxStack = definition ? definition->m_MaxStack : -1;
    if (maxStack == 0)
        return true;
    if (maxStack < 1)
        return false;
    // With a stack limit of 20, holding 45 leaves a stack of 5 that can take more, while 40 fills
    // its stacks exactly.
    return total % maxStack != 0;
}

// With a crop on the cell the seeds need room as well as the picked item.
bool RoomForHarvest(c_Chest& backpack, const c_Tile& cell, int item)
{
    if (!cell.m_Seed || cell.m_Seed->m_SeedID == -1)
        return true;
    int empty = backpack.GetNbEmptySpaces();
    if (empty >= 2)
        return true;
    int seed = cell.m_Seed->m_SeedID;
    // One empty slot can take either the seed or the item, so the other needs a part-filled stack.
    // Without an empty slot both need one.
    if (empty == 1)
        return PartlyFilled(backpack, seed) || PartlyFilled(backpack, item);
    return PartlyFilled(backpack, seed) && PartlyFilled(backpack, item);
}

void AddAccountCoins(int amount)
{
    if (g_Stats)
        g_Stats->m_GoldCoinGathered += amount;
    if (!g_GlobalStats)
        return;
    g_GlobalStats->m_GoldCoinGathered += amount;
    g_GlobalStats->m_Changed = true;
    g_GlobalStats->CheckForCompletion();
}

// The prefix joins DirectionWord to name a picture: item 2805 held while facing 1 gives
// Shovel_Droit. Items outside these ids use the attack picture.
const char* ToolPrefix(int held)
{
    if ((held >= 2800 && held <= 2803) || held == 2832)
        return "Axe_";
    if ((held >= 2804 && held <= 2807) || held == 2833)
        return "Shovel_";
    if ((held >= 2808 && held <= 2812) || held == 2834)
        return "Pickaxe_";
    if (held == 2818 || held == 2819)
        return "Hammer_";
    return "Attack_";
}

const char* DirectionWord(int d)
{
    static const char* const k_Words[4] = {"Arriere", "Droit", "Devant", "Gauche"};
    return k_Words[d >= 0 && d < 4 ? d : 2];
}

int HarvestAmount(int seed)
{
    // This seed gets an extra draw before the common one, so it yields two in about 28 of 100
    // harvests (10 plus a fifth of the other 90) against 20 for the rest.
    if (seed == k_BetterSeed && eng::Random::next() % 100 < 10)
        return 2;
    return eng::Random::next() % 100 < 20 ? 2 : 1;
}
}

using player_rules::KeepOnHotBar;
using player_rules::NeedsTool;

// An empty list or a first entry of -1 means bare hands will do. A true result also guarantees
// callers that the list has a front entry.
bool player_rules::NeedsTool(const c_ObjectList& definition)
{
    return !definition.m_ToolPossible.empty() && definition.m_ToolPossible.front() != -1;
}

// The hot bar keeps a placeable, a container or a tool once, in its first
// empty slot; true when it changed.
bool player_rules::KeepOnHotBar(int item)
{
    c_ObjectList* definition = Definition(item);
    // Without a loaded object list there is nothing to check against, and any item passes.
    bool placeable = !g_Game || g_Game->m_Objects.empty() ||
                     (definition && (definition->m_Type == 13 || definition->m_Type == 21 || definition->m_CanPlace));
    if (!placeable || !g_GamePlayerData)
        return false;
    int* slots = g_GamePlayerData->m_HotBarItems;
    int count = c_GamePlayerData::k_NbHotBarSlots;
    if (std::find(slots, slots + count, item) != slots + count)
        return false;
    int* empty = std::find(slots, slots + count, -1);
    if (empty == slots + count)
        return false;
    *empty = item;
    return true;
}

// Tries to take the object at a cell, either by an action or by walking onto it, and returns true
// once it is taken. The checks up to TakeObject change nothing but the message.
bool c_Player::PickUpObject(int x, int y, bool fromAction, char* message)
{
    if (!player_rules::EdgeOpen(m_PosX, m_PosY, x, y, m_Direction))
        return false;
    c_Tile* cell = player_rules::CellAt(x, y);
    c_MapObject* object = cell ? cell->m_Object : nullptr;
    c_ObjectList* definition = object ? object->m_Definition : nullptr;
    c_Chest* backpack = g_GamePlayerData ? g_GamePlayerData->GetBackpack() : nullptr;
    if (!definition || !backpack)
        return false;
    if (player_rules::IsTreasure(definition->m_ID) && !player_rules::DetectorWorks())
        return false;
    // Walking takes just those objects that are marked for automatic pickup and not hidden.
    if (!fromAction && !(definition->m_AutoPickup && !definition->m_Hidden))
        return false;
    bool tool = NeedsTool(*definition);
    if (tool && !definition->HasTool())
    {
        if (definition->m_ID == k_NoToolObject)
            Message(message, "code_44");
        else
        {
            // The hint is the tooltip of the first tool that would work.
            c_ObjectList* first = Definition(definition->m_ToolPossible.front());
            Message(message, first ? first->m_Tooltip : "");
        }
        return false;
    }
    // An object may give a different item from itself; -1 means it gives itself.
    int item = definition->m_GiveItem != -1 ? definition->m_GiveItem : definition->m_ID;
    int amount = object->m_Amount;
    if (!TakeObject(*cell, *definition, item, amount, message))
        return false;
    AfterPickUp(x, y, *cell, *object, *definition, item, amount, fromAction, tool);
    return true;
}

// Credits the object by its type. Coins, diamonds and collections bypass the backpack and its
// space checks; other types can be refused for lack of room.
bool c_Player::TakeObject(c_Tile& cell, const c_ObjectList& definition, int& item, int& amount, char* message)
{
    c_Chest& backpack = *g_GamePlayerData->GetBackpack();
    switch (definition.m_Type)
    {
    case k_CoinType:
        // The purse stops at zero: 5 coins and an amount of -8 leave 0.
        backpack.m_Coin = std::max(backpack.m_Coin + amount, 0);
        AddAccountCoins(amount);
        // From here on the item is the coin's picture id, which is what the hot bar, tutorials and
        // records receive.
        item = k_CoinPicture;
        return true;
    case k_DiamondType:
        if (g_UserData)
            g_UserData->m_Diamonds += amount;
        item = k_DiamondPicture;
        return true;
    case k_CollectionType:
        if (g_GlobalStats)
            g_GlobalStats->SetCollectionFound(item);
        amount = 1;
        return true;
    case k_AnimalType:
        return CatchAnimal(item, amount, message);
    default:
        break;
    }
    // Both checks come before anything is added, so a refused harvest leaves the backpack and the
    // crop unchanged.
    if (!backpack.CanAddItem(item, amount) || !RoomForHarvest(backpack, cell, item))
    {
        Message(message, "code_24");
        return false;
    }
    backpack.AddItem(item, amount, -1, -1, false);
    if (g_Stats)
        g_Stats->AddObjectReceived(item, amount);
    return true;
}

// The net is used up by the catch; a full backpack keeps the animal on the
// map (a slot the last net frees counts).
bool c_Player::CatchAnimal(int item, int& amount, char* message)
{
    c_Chest& backpack = *g_GamePlayerData->GetBackpack();
    // Without the net in hand the catch fails silently; a lack of room is what gets a message.
    if (g_GamePlayerData->m_CurrentItem != k_CatchingItem || backpack.GetItemAmountTotal(k_CatchingItem) < 1)
        return false;
    amount = 1;
    if (!player_rules::RoomBesideLastNet(backpack, item))
    {
        Message(message, "code_24");
        return false;
    }
    if (g_Stats)
        g_Stats->AddObjectReceived(item, 1);
    // The net goes first, so that the slot it may free is there for the animal.
    backpack.RemoveItem(k_CatchingItem, 1, -1, false);
    backpack.AddItem(item, 1, -1, -1, false);
    return true;
}

// Finishes a pickup that TakeObject has already credited. The object reference is valid up to the
// pickup animation; after that, only the definition, cell and item may be used.
void c_Player::AfterPickUp(int x, int y, c_Tile& cell, c_MapObject& object, c_ObjectList& definition, int item,
                           int amount, bool fromAction, bool tool)
{
    player_rules::RecordDeed(player_rules::e_Deed::PickUp, item, amount, 0);
    c_Chest& backpack = *g_GamePlayerData->GetBackpack();
    c_MainInterface* hud = player_rules::Hud();
    c_Map* map = player_rules::CurrentMap();
    int held = g_GamePlayerData->m_CurrentItem;
    // The hint needs three of one item, one of the other and a craft not yet made. Testing count
    // first keeps the lookup from inserting an entry.
    if (hud && backpack.GetItemAmountTotal(k_HintItemA) >= 3 && backpack.GetItemAmountTotal(k_HintItemB) >= 1 &&
        !(g_Stats && g_Stats->m_ObjectsCreated.count(k_HintCraft) && g_Stats->m_ObjectsCreated[k_HintCraft] != 0))
        hud->ShowHand();
    int food = g_GamePlayerData->m_FoodItem;
    if (hud && food != k_FoodKept && backpack.GetItemAmountTotal(food) < 1)
        hud->SetFood(false);
    // Read now because SetAllImage below changes the current picture. The special picture is left
    // in place, and the sound step needs the answer later.
    bool special = strstr(m_CurrentAnim, "Obtient") != nullptr;
    if (fromAction && !special)
    {
        char animation[100];
        snprintf(animation, sizeof(animation), "%s%s", tool ? ToolPrefix(held) : "Attack_", DirectionWord(m_Direction));
        SetAllImage(animation, false, false);
    }
    if (tool && backpack.GetUsedItemSlot(held) >= 0)
        backpack.SetMaxItemHP(backpack.GetUsedItemSlot(held));
    // The object is still read after this, so the cell must let go of it without deleting it.
    cell.RemoveObject();
    // An object may own a second-layer tile beside or above its cell; each nonzero offset removes
    // one along its own axis.
    if (map && definition.m_OffsetX != 0)
        map->RemoveTile2(x + definition.m_OffsetX, y, true);
    if (map && definition.m_OffsetY != 0)
        map->RemoveTile2(x, y + definition.m_OffsetY, true);
    if (object.m_Spawn)
    {
        object.m_Spawn->HasBeenPickedUp();
        if (object.m_Spawn->m_Night && object.m_Spawn->m_Time == -1)
            object.m_Spawn->StopSpawning();
        // The link is cut before the object moves on to the animation.
        object.m_Spawn = nullptr;
    }
    bool hotBarChanged = KeepOnHotBar(item);
    // With a map the object passes to the animation; without one it has no taker and is deleted
    // here.
    if (map)
        map->CreatePickUpAnimation(x, y, &object, amount, false, 0, 0, -1.0f);
    else
        delete &object;
    if (g_Game)
        g_Game->CheckForAvailablerecipe();
    Harvest(x, y, cell);
    if (g_GameData && map)
        g_GameData->AddZoneExplored(map->getName());
    ShowCavePreview(map);
    PlayPickUpSound(definition, tool, special);
    if (g_Hollowmere)
    {
        g_Hollowmere->CheckForTutorial(2, item, 0, nullptr);
        g_Hollowmere->CheckForTutorial(3, item, 0, nullptr);
        g_Hollowmere->CheckForTutorial(19, item, 0, nullptr);
    }
    SetBeep();
    if (item == k_HintItemB && g_UserData)
    {
        g_UserData->m_TutorialsRead[k_HintTutorialFlag] = true;
        g_UserData->SaveUserData();
    }
    if (hud)
    {
        hud->ValidateHotBar();
        hud->ShowItems();
    }
    c_ObjectList* given = Definition(item);
    // Just a changed hot bar or a special item is worth a save. It comes last, so the harvest and
    // the cleared cell precede it.
    if ((hotBarChanged || (given && given->m_Special)) && g_GameData && g_Hollowmere)
        g_GameData->SaveGameData(g_Hollowmere->m_CurrentGameID, false);
}

// Adds the crop's seeds to the backpack and marks the crop as taken. It relies on PickUpObject
// having found a backpack.
void c_Player::Harvest(int x, int y, c_Tile& cell)
{
    c_SeedList* crop = cell.m_Seed;
    if (!crop || crop->m_SeedID == -1)
        return;
    int seed = crop->m_SeedID;
    int n = HarvestAmount(seed);
    g_GamePlayerData->GetBackpack()->AddItem(seed, n, -1, -1, false);
    if (g_Stats)
        g_Stats->AddObjectReceived(seed, n);
    c_Map* map = player_rules::CurrentMap();
    c_ObjectList* definition = Definition(seed);
    if (!definition && g_Hollowmere)
        g_Hollowmere->SendStat("PickSeedNull", seed, nullptr);
    // An unknown seed has already been added and counted; it merely gets no animation.
    c_MapObject* picture = definition && map ? map->CreateNewObject(nullptr, definition, n) : nullptr;
    // The offset grows with the tile, 60 at scale 1 and tile size 96, where the picked item passes
    // 0.
    if (picture)
        map->CreatePickUpAnimation(x, y, picture, n, false, 0,
                                   static_cast<int>(40.0 * g_GlobalScalingGame * g_TileSize / 64.0), -1.0f);
    // With the id at -1, a later pickup on this cell finds no crop and yields no second harvest.
    crop->m_SeedID = -1;
    crop->m_ObjectTaken = 1;
}

void c_Player::ShowCavePreview(c_Map* map)
{
    c_Map* world = g_Game ? g_Game->m_WorldMap : nullptr;
    if (!map || !world || map == world)
        return;
    // The other map's respawn point is read as world coordinates, one cell up, so it is checked
    // against the world's size before the lookup.
    int x = map->m_LightRespawnX;
    int y = map->m_LightRespawnY - 1;
    if (x < 0 || y < 0 || x >= world->m_SizeX || y >= world->m_SizeY)
        return;
    c_Tile* cell = world->GetTile(x, y);
    if (cell)
        cell->ShowCaveElement();
}

void c_Player::PlayPickUpSound(const c_ObjectList& definition, bool tool, bool special)
{
    if (!g_Sound)
        return;
    // The sound belongs to the first tool on the object's list, whichever one is held. Passing
    // tool as true requires that list to have an entry.
    c_ObjectList* first = tool ? Definition(definition.m_ToolPossible.front()) : nullptr;
    if (first && first->m_Sound && first->m_Sound[0])
        g_Sound->playSound(first->m_Sound, 100);
    else
        g_Sound->playSound("sound_pickup_item", 100);
    // Plays in addition to the pickup sound, not in its place.
    if (special)
        g_Sound->playSound("sound_got_special_item", 80);
}
