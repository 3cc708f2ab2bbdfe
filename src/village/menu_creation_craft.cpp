// The craft of the detail page, its quantity stepping and the taking of ingredients.
#include <algorithm>
#include <climits>
#include <cstring>

#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "game/game.h"
#include "game/game_records.h"
#include "game/map_template.h"
#include "game/object_list.h"
#include "game/recipe_list.h"
#include "inventory/chest.h"
#include "inventory/inventory_services.h"
#include "inventory/main_interface.h"
#include "player/player.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/global_stats.h"
#include "records/record_validation.h"
#include "records/stats.h"
#include "records/user_data.h"
#include "screens/screen_measures.h"
#include "ui/action_word_handlers.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"
#include "village/auto_equip.h"
#include "village/craft_room.h"
#include "village/craft_rules.h"
#include "village/menu_creation.h"
#include "village/menu_creation_detail.h"
#include "village/village_screen.h"
#include "world/map.h"

namespace
{
const int k_Torch = 4001;
const int k_Candle = 4002;
const int k_Lamp = 4005;
const int k_LampOil = 5012;
const int k_InHand = 51;
const int k_PickaxeTutorial = 50;
const int k_ContainerRecipe = 293;
const int k_ContainerRecipeGift = 8001;
const int k_LightSlot = 10;
const int k_OilSlot = 13;
const int k_WeaponSlot = 0;
// Stands for no limit in AddCreationNumber, and still fits an int.
const int k_MaxQuantity = 999999999;
const int k_RequireWorkbench = 28;
const int k_AfterCreate = 4;
const int k_FirstCraftPotion = 32;
const float k_TipSeconds = 4.0f;
// Indexed by the player's m_Direction, 0 to 3; TakeIngredients checks that range before using it.
const char* const k_Idle[] = {"Arret_Arriere", "Arret_Droit", "Arret_Devant", "Arret_Gauche"};

// The report of an equipping of object -1, by table row.
const int k_FirstEquipStat = 47;

// Links a crafted result to one or two indexes in m_TutorialsRead; a second of -1 means there is
// just one.
struct s_TutorialFlags
{
    int result;
    int first;
    int second;
};
const s_TutorialFlags k_TutorialFlags[] = {{50, 24, -1},   {2808, 36, 43}, {2809, 36, 43}, {2813, 51, 52},
                                           {2814, 51, 52}, {2800, 8, 45},  {2801, 8, 45}};

c_Chest* Backpack() { return g_GamePlayerData ? g_GamePlayerData->GetBackpack() : nullptr; }

c_Chest* Equipment() { return g_GamePlayerData ? g_GamePlayerData->GetEquipments() : nullptr; }

// Returns -1 without an equipment chest as well, so callers treat that case like an empty slot.
int EquippedIn(int slot)
{
    c_Chest* equipment = Equipment();
    return equipment ? equipment->SlotItem(slot) : -1;
}

int Diamonds() { return g_UserData ? g_UserData->m_Diamonds : 0; }

bool OnHouseMap()
{
    const c_MapTemplate* map = CurrentMapTemplate();
    return map && (map->m_Type == MapTemplateType_Tipi || map->m_Type == MapTemplateType_House ||
                   map->m_Type == MapTemplateType_Castle);
}

// A torch or candle goes to the light slot when it is free or holds the same light.
bool GoesToLightSlot(int result)
{
    // With a different light equipped the answer is no, and the crafted one goes to the backpack.
    // Without an equipment chest the slot reads as free, which is why GiveResult tests for the
    // chest again.
    int light = EquippedIn(k_LightSlot);
    return (result == k_Torch || result == k_Candle) && (light == -1 || light == result);
}

void Tutorial(int kind, int value)
{
    if (g_Hollowmere)
        g_Hollowmere->CheckForTutorial(kind, value, 0, nullptr);
}

int AddClamped(int total, long long amount)
{
    // The sum is formed in 64 bits and then clamped, so a total of 2147483600 plus 100 stops at
    // 2147483647 instead of wrapping round to a negative count.
    return static_cast<int>(std::min<long long>(std::max<long long>(total + amount, INT_MIN), INT_MAX));
}

// Limits the upper side alone, which is enough for the counts passed here.
int ToInt(long long amount) { return static_cast<int>(std::min<long long>(amount, INT_MAX)); }

void SaveWholeGame()
{
    if (g_GameData && g_Hollowmere)
        g_GameData->SaveGameData(g_Hollowmere->m_CurrentGameID, false);
}

void ReportNegative(int objectID, int code)
{
    if (objectID == -1)
        ReportStat("removing_item_negatif", code);
}
}

// --- the quantity ---

void c_MenuCreationDetail::AddCreationNumber(int step, int)
{
    c_RecipeList* recipe = Recipe();
    if (screen_measures::Dragging() || !recipe)
        return;
    long long byIngredients = k_MaxQuantity;
    for (int i = 0; i < craft_rules::IngredientCount(*recipe); ++i)
    {
        int nb = craft_rules::Nb(*recipe, i);
        long long have = craft_rules::Available(recipe->m_Ingredients[i]);
        // The scarcest ingredient sets the limit: with 10 of one at 4 each and 9 of another at 3
        // each, it is min(2, 3) = 2. An amount of 0 gives a limit of 0 and avoids dividing by
        // zero.
        byIngredients = std::min<long long>(byIngredients, nb == 0 ? 0 : have / nb);
    }
    // Asks the price of the quantity after the step. A price of -1 leaves the ingredients as the
    // limit; with any other answer the quantity may go past what the player holds.
    int price = craft_rules::DiamondPrice(*recipe, (long long)m_Quantity + step);
    long long limit = price == -1 ? byIngredients : k_MaxQuantity;
    const c_ObjectList* result = craft_rules::Result(*recipe);
    // A maximum of -1 means the object may be created without limit.
    bool limited = result && result->m_Max != -1;
    if (limited)
    {
        long long remaining = (long long)result->m_Max - GameRecords::ObjectsCreated(recipe->m_Create);
        if (remaining < limit)
            limit = remaining / craft_rules::CraftAmount(*recipe);
    }
    if (recipe->GotMax())
        m_Quantity = 0;
    else
    {
        // The test uses the quantity before the step: a large step may pass the limit.
        bool down = step < 0 && m_Quantity > 1;
        bool up = step > 0 && m_Quantity < limit;
        if (down || up)
        {
            // The floor of 1 catches a large step down: from 4 a step of -10 gives 1, not -6.
            m_Quantity = static_cast<int>(std::min<long long>(std::max<long long>((long long)m_Quantity + step, 1), INT_MAX));
            village_screen::Click();
        }
        if (m_Quantity != 0)
        {
            ShowPrice(HowManyDiamondRequired(m_RecipeID));
            ShowIngredients(*recipe, m_Quantity);
        }
    }
    int now = HowManyDiamondRequired(m_RecipeID);
    // MenuItemClick applies the same test before crafting, so the button's dimming and its effect
    // agree. A price below 1 does not count as payable.
    bool ready = recipe->CanCreate(m_Quantity) || (now >= 1 && now <= Diamonds());
    SetElementOpacity("menucreate", ready ? 1.0f : 0.5f);
    village_screen::SetText(*this, "menu_Qte_number", "%d", m_Quantity);
}

// --- the craft ---

bool c_MenuCreationDetail::ResultFits(c_RecipeList& recipe, long long amount)
{
    c_Chest* backpack = Backpack();
    // The chest takes an int, so an amount beyond that range is refused before the cast below can
    // cut it.
    if (amount > INT_MAX || !backpack)
        return false;
    return backpack->CanAddItem(recipe.m_Create, static_cast<int>(amount)) || GoesToLightSlot(recipe.m_Create);
}

// The craft tried on a copy of the backpack first: the result, each
// ingredient's take with its returned containers, and the recipe's gift.
bool c_MenuCreationDetail::EverythingFits(c_RecipeList& recipe, long long amount)
{
    c_Chest* backpack = Backpack();
    if (!backpack)
        return false;
    c_CraftRoom room(*backpack);
    // The result has to fit before any ingredient is taken out, because MenuItemClick also gives
    // the result first. Space that the ingredients would free does not help it.
    if (!GoesToLightSlot(recipe.m_Create) && !room.Add(recipe.m_Create, amount))
        return false;
    // RemoveItemGlobal takes this object from the weapon slot first, which frees nothing in the
    // backpack. The flag is cleared after one use, so a further entry of the same object counts
    // against the backpack.
    bool weaponInHand = EquippedIn(k_WeaponSlot) == k_InHand;
    long long quantity = m_Quantity;
    for (int k = 0; k < craft_rules::IngredientCount(recipe); ++k)
    {
        int id = recipe.m_Ingredients[k];
        long long need = quantity * craft_rules::Nb(recipe, k);
        // What is needed and what is there can differ when diamonds pay for the craft: needing 5
        // with 3 available takes 3.
        long long take = std::min<long long>(need, craft_rules::Available(id));
        if (id == k_InHand && weaponInHand)
            weaponInHand = false;
        else if (OnHouseMap())
            room.Take(id, std::min<long long>(take, backpack->GetItemAmountTotal(id)));
        else
            room.Take(id, take);
        const c_ObjectList* ingredient = FindObjectDefinition(id);
        // Containers come back for the full need, not merely for what was taken, as in
        // TakeIngredients.
        if (ingredient && ingredient->m_Container != -1 && !room.Add(ingredient->m_Container, need))
            return false;
    }
    return recipe.m_ID != k_ContainerRecipe || room.Add(k_ContainerRecipeGift, 1);
}

// Carries out the craft. The checks come first, so a refusal leaves the items and diamonds as they
// were. Then the result is given, the ingredients are taken and the price is paid, and both pages
// are rebuilt from the new amounts before the game is saved.
void c_MenuCreationDetail::MenuItemClick(int item)
{
    if (screen_measures::Dragging())
        return;
    c_Menu::MenuItemClick(item);
    c_RecipeList* recipe = Recipe();
    if (!recipe)
        return;
    if (!HasRequiredWorkBench())
    {
        Tutorial(k_RequireWorkbench, craft_rules::WorkbenchKind(*recipe));
        return;
    }
    // Fixed before anything is taken: asked again after TakeIngredients, the price would be based
    // on the reduced stock.
    int price = HowManyDiamondRequired(m_RecipeID);
    if (!recipe->CanCreate(m_Quantity) && !(price >= 1 && Diamonds() >= price))
        return;
    // Multiplied in 64 bits, so a large quantity cannot overflow before ResultFits looks at it.
    long long amount = (long long)m_Quantity * craft_rules::CraftAmount(*recipe);
    if (!ResultFits(*recipe, amount))
    {
        village_screen::HudTip("code_24", k_TipSeconds);
        village_screen::Click();
        return;
    }
    if (!EverythingFits(*recipe, amount))
    {
        village_screen::HudTip("code_24", k_TipSeconds);
        return;
    }
    const c_ObjectList* result = craft_rules::Result(*recipe);
    // An object that may exist once is crafted once whatever quantity was set, and the amount is
    // worked out again to match.
    if (result && result->m_Max == 1)
    {
        m_Quantity = 1;
        amount = craft_rules::CraftAmount(*recipe);
    }
    int made = ToInt(amount);
    CountCreation(recipe->m_Create, made);
    // Without a definition the craft ends here, before anything is given, taken or charged.
    if (!result)
    {
        ReportStat("MenuItemClickNoObject", recipe->m_ID);
        return;
    }
    int resultID = recipe->m_Create;
    GiveResult(resultID, made);
    if (g_Game)
        g_Game->CheckForAvailablerecipe();
    ShowCreated(resultID, made);
    Tutorial(k_AfterCreate, resultID);
    Tutorial(k_FirstCraftPotion, resultID);
    MarkTutorials(resultID);
    village_screen::PlaySound("sound_create_item", 100);
    // Reads m_Quantity, so it has to follow the lines above that may have reduced it to 1.
    TakeIngredients(*recipe);
    // EverythingFits has already tried this gift on the copy of the backpack.
    if (recipe->m_ID == k_ContainerRecipe && Backpack())
        Backpack()->AddItem(k_ContainerRecipeGift, 1, -1, -1, false);
    SetLightTimes(resultID);
    if (price >= 1 && g_UserData)
    {
        g_UserData->m_Diamonds -= price;
        g_UserData->SaveUserData();
    }
    if (g_Game)
    {
        g_Game->AddCraftForQuest(resultID, made);
        g_Game->SetCandle();
    }
    Setup();
    GenerateList();
    CreateBottomList();
    PutOnHotBar(resultID);
    Equip(resultID);
    // The list page may not be open. If it is, its slots still show the state before the craft,
    // and the list is made before the slots that display it.
    if (c_MenuCreation* list = action_words::FindMenu<c_MenuCreation>("menucreation"))
    {
        list->GenerateList();
        list->CreateEmptySlots();
    }
    // Saving comes after the hot bar and equipment steps so that the saved game includes them.
    SaveWholeGame();
    village_screen::Click();
}

void c_MenuCreationDetail::CountCreation(int result, int amount)
{
    if (g_Stats)
        g_Stats->AddCreation(result, amount);
    if (g_GlobalStats)
    {
        g_GlobalStats->m_NbCreatedItem = AddClamped(g_GlobalStats->m_NbCreatedItem, amount);
        g_GlobalStats->m_Changed = true;
        g_GlobalStats->CheckForCompletion();
    }
    if (g_Stats)
        g_Stats->AddObjectReceived(result, amount);
}

void c_MenuCreationDetail::GiveResult(int result, int amount)
{
    // If the light slot is the target but there is no equipment chest, the result falls through to
    // the backpack.
    if (GoesToLightSlot(result) && Equipment())
        Equipment()->AddItem(result, amount, -1, k_LightSlot, true);
    else if (Backpack())
        Backpack()->AddItem(result, amount, -1, -1, false);
}

void c_MenuCreationDetail::ShowCreated(int result, int amount)
{
    village_screen::StartCreated(*this, m_CreatedTimer, result, amount);
    if (result == k_PickaxeTutorial && g_Game && g_Game->m_Interface)
        g_Game->m_Interface->HideHand();
}

void c_MenuCreationDetail::MarkTutorials(int result)
{
    if (!g_UserData)
        return;
    for (const s_TutorialFlags& entry : k_TutorialFlags)
    {
        // Results in the table are distinct, so at most one row matches and the user data is saved
        // at most once.
        if (entry.result != result)
            continue;
        g_UserData->m_TutorialsRead[entry.first] = true;
        if (entry.second != -1)
            g_UserData->m_TutorialsRead[entry.second] = true;
        g_UserData->SaveUserData();
    }
}

void c_MenuCreationDetail::TakeIngredients(c_RecipeList& recipe)
{
    for (int k = 0; k < craft_rules::IngredientCount(recipe); ++k)
    {
        int id = recipe.m_Ingredients[k];
        long long need = (long long)m_Quantity * craft_rules::Nb(recipe, k);
        // Takes no more than exists. For a quantity of 3 at 2 each, the need is 6; with 4
        // available, 4 are removed, while a container would still be returned 6 times.
        RemoveItemGlobal(id, ToInt(std::min<long long>(need, craft_rules::Available(id))));
        const c_ObjectList* ingredient = FindObjectDefinition(id);
        if (ingredient && ingredient->m_Container != -1 && Backpack())
            Backpack()->AddItem(ingredient->m_Container, ToInt(need), -1, -1, false);
        if (g_Player && g_Player->m_Direction >= 0 && g_Player->m_Direction <= 3)
            g_Player->SetAllImage(k_Idle[g_Player->m_Direction], false, false);
    }
}

void c_MenuCreationDetail::SetLightTimes(int result)
{
    if (!g_GamePlayerData)
        return;
    // Read after GiveResult, so a torch or candle that has just gone into the light slot is found
    // there and its time is not set here.
    int light = EquippedIn(k_LightSlot);
    if (result == k_Torch && light != k_Torch)
        g_GamePlayerData->SetCandleTimeLeft(180.0f, k_Torch);
    if (result == k_Candle && light != k_Candle)
        g_GamePlayerData->SetCandleTimeLeft(480.0f, k_Candle);
    // Oil sets the lamp's time only while no lamp is in the light slot and the oil slot is empty.
    if (result == k_LampOil && light != k_Lamp && EquippedIn(k_OilSlot) == -1)
        g_GamePlayerData->SetCandleTimeLeft(480.0f, k_Lamp);
}

void c_MenuCreationDetail::PutOnHotBar(int result)
{
    if (!g_GamePlayerData || !inventory::GoesOnHotBar(result))
        return;
    int* bar = g_GamePlayerData->m_HotBarItems;
    // A result already on the bar is not added twice.
    if (std::find(bar, bar + c_GamePlayerData::k_NbHotBarSlots, result) != bar + c_GamePlayerData::k_NbHotBarSlots)
        return;
    for (int entry = 0; entry < c_GamePlayerData::k_NbHotBarSlots; ++entry)
    {
        // The first free entry, marked -1, takes the result; a full bar stays as it is.
        if (bar[entry] == -1)
        {
            g_GamePlayerData->SetHotBarItem(entry, result);
            return;
        }
    }
}

void c_MenuCreationDetail::Equip(int result) { auto_equip::EquipIfFree(result, k_FirstEquipStat); }

// --- taking ingredients ---

void c_MenuCreationDetail::RemoveItemGlobal(int objectID, int amount)
{
    c_Chest* backpack = Backpack();
    if (!backpack || amount <= 0)
        return;
    // The object in hand is used before those stored elsewhere, and one is removed whatever the
    // amount. A match also proves that the equipment chest exists, since EquippedIn returns -1
    // without it.
    if (objectID == k_InHand && EquippedIn(k_WeaponSlot) == k_InHand)
    {
        Equipment()->RemoveItem(k_InHand, 1, k_WeaponSlot, false);
        return;
    }
    // Away from a house map the backpack is the single source, so the chests are not searched.
    if (!OnHouseMap())
    {
        ReportNegative(objectID, 56);
        if (objectID != -1)
            backpack->RemoveItem(objectID, amount, -1, false);
        return;
    }
    ReportNegative(objectID, 57);
    // The backpack is emptied first and the chests supply the rest. For 8 with 3 in the backpack,
    // 5 remain; a chest holding 4 leaves 1 for the next.
    int fromBackpack = std::min(amount, backpack->GetItemAmountTotal(objectID));
    if (objectID != -1 && fromBackpack > 0)
        backpack->RemoveItem(objectID, fromBackpack, -1, false);
    int rest = amount - fromBackpack;
    const char* house = g_Game && g_Game->m_CurrentMap ? g_Game->m_CurrentMap->getName().c_str() : "";
    // Without game data the loop runs over an empty list and takes nothing.
    for (c_Chest* chest : g_GameData ? g_GameData->GetChestList() : std::vector<c_Chest*>())
    {
        if (rest <= 0)
            return;
        // Chests on other maps do not count as part of this house.
        if (strcmp(chest->m_Map, house) != 0)
            continue;
        ReportNegative(objectID, 46);
        int take = std::min(rest, chest->GetItemAmountTotal(objectID));
        if (objectID != -1 && take > 0)
            chest->RemoveItem(objectID, take, -1, false);
        rest -= take;
    }
}
