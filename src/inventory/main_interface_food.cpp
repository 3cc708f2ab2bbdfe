// The food button's food, eating, and the food and seed selectors.
#include <algorithm>
#include <climits>
#include <cstring>

#include "app/hollowmere.h"
#include "app/localization.h"
#include "app/sound.h"
#include "game/object_list.h"
#include "inventory/main_interface.h"
#include "inventory/main_interface_state.h"
#include "player/player.h"
#include "records/global_stats.h"
#include "records/stats.h"
#include "records/user_data.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"
#include "ui/widget_name.h"

using namespace hud_state;

namespace
{
// Item 10 stands for the account's full-heal potions.
const int k_FullHealPotion = 10;
const int k_FoodType = 14;
const int k_SeedType = 19;
const int k_FoodSlots = 9;
const int k_SeedSlots = 6;
const float k_EatCooldown = 4.0f;

// An empty slot (-1) or an unknown id heals 0, so such an entry sorts behind the foods that heal.
int HealValue(int item)
{
    c_ObjectList* definition = item == -1 ? nullptr : FindObjectDefinition(item);
    return definition ? definition->GetHealValue() : 0;
}

int Potions() { return g_UserData ? g_UserData->m_FullHealPotions : 0; }

// Adds in 64 bits and then limits the result to the int range: 2147483647 + 5 stays 2147483647
// instead of overflowing. The limit is that of the type, not the player's maximum health.
int AddCapped(int value, int more)
{
    long long sum = static_cast<long long>(value) + more;
    return static_cast<int>(std::min<long long>(std::max<long long>(sum, INT_MIN), INT_MAX));
}

// A missing button counts as empty, which sends the paging back to slot 0. A button without a
// picture name does not count as empty.
bool ShowsEmpty(c_InterfaceTouch* button, const char* empty)
{
    return !button || (button->m_ResourceName && strcmp(button->m_ResourceName, empty) == 0);
}
}

// --- the food list ---

void c_MainInterface::GenerateFoodItems()
{
    // Rebuilt from nothing each time, so the list is only as fresh as the last call; counts are
    // not stored and are asked from FoodLeft when needed.
    m_FoodItems.clear();
    if (Potions() >= 1)
        m_FoodItems.push_back(k_FullHealPotion);
    c_Chest* backpack = Backpack();
    for (int slot = 0; backpack && slot < backpack->m_BagSize; ++slot)
    {
        int item = backpack->m_ItemID[slot];
        c_ObjectList* definition = item == -1 ? nullptr : FindObjectDefinition(item);
        if (!definition || definition->m_Type != k_FoodType)
            continue;
        // A food spread over several slots is listed once; its amount is the total over the
        // backpack.
        if (std::find(m_FoodItems.begin(), m_FoodItems.end(), item) == m_FoodItems.end())
            m_FoodItems.push_back(item);
    }
    // An empty list gives the range 0 to -1, which ends the sort at once.
    quickSort(0, static_cast<int>(m_FoodItems.size()) - 1);
}

// Highest heal value first; recursion on the part before the pivot, a loop
// over the part after it.
void c_MainInterface::quickSort(int first, int last)
{
    while (first < last)
    {
        int pivot = partition(first, last);
        quickSort(first, pivot - 1);
        first = pivot + 1;
    }
}

// Moves the foods that heal more than the last one to the front and returns the place where that
// last one ends up. Heal values 5, 20, 10: the pivot is 10, 20 changes places with 5, then 10 with
// 5, giving 20, 10, 5 and the result 1. Foods of equal value do not keep their order.
int c_MainInterface::partition(int first, int last)
{
    int pivot = HealValue(m_FoodItems[last]);
    int next = first;
    for (int i = first; i < last; ++i)
    {
        if (HealValue(m_FoodItems[i]) > pivot)
        {
            // Both pointers may name the same element, when no smaller food has been passed yet;
            // the exchange then changes nothing.
            swap(&m_FoodItems[next], &m_FoodItems[i]);
            ++next;
        }
    }
    swap(&m_FoodItems[next], &m_FoodItems[last]);
    return next;
}

void c_MainInterface::swap(int* a, int* b)
{
    int kept = *a;
    *a = *b;
    *b = kept;
}

// The best food goes on the button; real food before the potions.
void c_MainInterface::SetFood(bool potions)
{
    if (!g_GamePlayerData)
        return;
    // Chosen outright, without looking at how many potions the account has.
    if (potions)
    {
        g_GamePlayerData->m_FoodItem = k_FullHealPotion;
        return;
    }
    GenerateFoodItems();
    // With nothing to eat the button keeps its former food, whose count is then 0.
    if (m_FoodItems.empty() || m_FoodItems[0] == -1)
        return;
    if (m_FoodItems[0] != k_FullHealPotion)
    {
        g_GamePlayerData->m_FoodItem = m_FoodItems[0];
        return;
    }
    // The list is sorted by healing alone, so the potion may come first. The next entry is then
    // the best real food, and the potion is taken only when it stands alone.
    bool second = m_FoodItems.size() > 1 && m_FoodItems[1] != -1;
    g_GamePlayerData->m_FoodItem = second ? m_FoodItems[1] : k_FullHealPotion;
}

// --- eating ---

int c_MainInterface::FoodLeft(int food) { return food == k_FullHealPotion ? Potions() : BackpackTotal(food); }

// One of the food leaves the account or the backpack; false when there was none.
bool c_MainInterface::ConsumeFood(int food)
{
    // No food is set on the button; this is reported, whereas a food that has merely run out fails
    // silently below.
    if (food == -1)
    {
        if (g_Hollowmere)
            g_Hollowmere->SendStat("removing_item_negatif", 17, nullptr);
        return false;
    }
    // For potions this also guards the account pointer used below: without account data the count
    // is 0 and the method ends here.
    if (FoodLeft(food) < 1)
        return false;
    if (food != k_FullHealPotion)
    {
        Backpack()->RemoveItem(food, 1, -1, false);
        return true;
    }
    g_UserData->m_FullHealPotions -= 1;
    // The account is saved at once, so a used potion does not come back after a sudden exit.
    g_UserData->SaveUserData();
    if (g_GlobalStats)
    {
        g_GlobalStats->m_NbPotionUsed += 1;
        g_GlobalStats->m_Changed = true;
        g_GlobalStats->CheckForCompletion();
    }
    return true;
}

void c_MainInterface::Eat()
{
    if (!g_GamePlayerData)
        return;
    c_GamePlayerData& player = *g_GamePlayerData;
    int food = player.m_FoodItem;
    bool fighting = g_Player && g_Player->IsInCombat();
    // Outside combat hunger below 85 % of the maximum health is reason enough: with a maximum of
    // 100, 84 eats and 85 does not. In combat only missing health counts.
    bool eats = (!fighting && player.m_Hunger < 0.85 * player.m_MaxHP) || player.m_Hp < player.m_MaxHP;
    if (eats)
    {
        // Looked up before the food is taken away; it is set to 0 when nothing could be taken.
        int heal = HealValue(food);
        if (g_Stats)
            g_Stats->AddFoodconsumed(food);
        // Nothing eaten heals nothing.
        if (!ConsumeFood(food))
            heal = 0;
        player.SetHp(AddCapped(player.m_Hp, heal));
        // The same value feeds both health and hunger.
        player.SetHunger(player.m_Hunger + heal);
        m_FoodCooldown = k_EatCooldown;
        ShowItems();
        if (g_Sound)
            g_Sound->playSound("sound_eat", 80);
    }
    // Checked even when nothing was eaten, so a button whose food ran out elsewhere also moves on
    // to the next best.
    if (FoodLeft(food) <= 0)
        SetFood(false);
}

// --- food selector ---

void c_MainInterface::ShowFoodSelector()
{
    float s = Scale();
    ShowButton("FoodSelector", true);
    ShowButton("CloseFoodSelector", true);
    // The slots are first put into the empty look, because the backpack may have changed since the
    // selector was last open.
    for (int i = 0; i < k_FoodSlots; ++i)
    {
        if (c_InterfaceTouch* slot = Picture(WidgetName("food%i", i), "emptyfood"))
        {
            slot->setVisible(true);
            slot->SetOpacity(0.6f);
        }
        ShowLabel(WidgetName("foodamount%i", i), false);
    }
    GenerateFoodItems();
    // At most nine foods fit; as the list is sorted, those left out heal no more than the ones
    // shown.
    int listed = std::min(static_cast<int>(m_FoodItems.size()), k_FoodSlots);
    for (int i = 0; i < k_FoodSlots; ++i)
    {
        c_InterfaceTouch* slot = FindButton(WidgetName("food%i", i));
        // The index is tested before the list is read, since there may be fewer foods than slots.
        c_ObjectList* food = i < listed ? FindObjectDefinition(m_FoodItems[i]) : nullptr;
        if (!slot)
            continue;
        if (i >= listed)
        {
            slot->setScale(s);
            Picture(slot->getName().c_str(), "emptyfood");
            slot->SetOpacity(0.6f);
            continue;
        }
        if (food)
            Picture(slot->getName().c_str(), food->GetIconResource());
        slot->setScale(2.0f * s);
        slot->SetOpacity(1.0f);
        // Kept in a variable because the formatted name is needed for two calls.
        s_WidgetName amount = WidgetName("foodamount%i", i);
        ShowLabel(amount, true);
        Text(amount, "%i", FoodLeft(m_FoodItems[i]));
    }
    // Paging starts again at the best food.
    m_FoodPage = 0;
}

void c_MainInterface::CloseFoodSelector()
{
    ShowButton("FoodSelector", false);
    ShowButton("CloseFoodSelector", false);
    for (int i = 0; i < k_FoodSlots; ++i)
    {
        ShowButton(WidgetName("food%i", i), false);
        ShowLabel(WidgetName("foodamount%i", i), false);
        ShowButton(WidgetName("foodselector%i", i), false);
    }
}

// The selector's state is the visibility of its frame widget; no separate flag has to be kept in
// step.
bool c_MainInterface::FoodSelectorActif()
{
    c_InterfaceTouch* selector = FindButton("FoodSelector");
    return selector && selector->isVisible();
}

// --- seed selector ---

void c_MainInterface::ShowSeedSelector()
{
    // The game stands still while seeds are chosen, until CloseSeedSelector lets it run again. The
    // food selector does not pause it.
    if (g_Game)
        g_Game->SetGamePaused(true);
    ShowButton("SeedSelector", true);
    ShowButton("CloseSeedselector", true);
    for (int i = 0; i < k_SeedSlots; ++i)
    {
        if (c_InterfaceTouch* slot = Picture(WidgetName("seed%i", i), "emptyseed"))
        {
            slot->setVisible(true);
            slot->SetOpacity(0.6f);
            // Cleared so that the plant name of an earlier opening does not stay on a slot that is
            // now empty.
            if (slot->m_Tooltip)
                Text(slot->m_Tooltip, "%s", "");
        }
        ShowButton(WidgetName("seedselector%i", i), true);
        ShowLabel(WidgetName("seedamount%i", i), false);
        // -1 marks a slot without a seed; the slots filled below get their id.
        m_SeedItems[i] = -1;
    }
    if (!g_GamePlayerData)
        return;
    // The six highest ids of the known seeds.
    std::vector<int> known;
    // Goes by the objects found so far, not by the backpack, so a seed the player has used up is
    // still listed, with the amount 0.
    for (int id = 0; id < c_GamePlayerData::k_NbObjects; ++id)
    {
        if (!g_GamePlayerData->m_ObjectsFound[id])
            continue;
        c_ObjectList* definition = FindObjectDefinition(id);
        if (definition && definition->m_Type == k_SeedType)
            known.push_back(id);
    }
    // Ids were collected in rising order, so dropping the first ones keeps the highest. With 8
    // known seeds 2 are skipped and entries 2 to 7 fill slots 0 to 5; with 4 none is skipped and
    // slots 4 and 5 stay empty.
    size_t skipped = known.size() > k_SeedSlots ? known.size() - k_SeedSlots : 0;
    for (size_t k = 0; k + skipped < known.size(); ++k)
    {
        int seed = known[k + skipped];
        int slot = static_cast<int>(k);
        m_SeedItems[slot] = seed;
        // The inner look-up needs no check, as only ids with a definition entered the list. The
        // plant itself may be unknown; the slot then keeps its empty picture.
        c_ObjectList* plant = FindObjectDefinition(FindObjectDefinition(seed)->m_Plant);
        c_InterfaceTouch* button = Picture(WidgetName("seed%i", slot), plant ? plant->GetIconResource() : nullptr);
        if (button)
            button->SetOpacity(1.0f);
        if (button && button->m_Tooltip && plant && g_Localization)
        {
            const char* name = g_Localization->GetString(plant->m_Label);
            // The name is passed as an argument and not as the format, so a percent sign in a
            // translation does no harm.
            Text(button->m_Tooltip, "%s", name ? name : "");
        }
        s_WidgetName amount = WidgetName("seedamount%i", slot);
        ShowLabel(amount, true);
        Text(amount, "%i", BackpackTotal(seed));
    }
}

void c_MainInterface::CloseSeedSelector()
{
    // Lets the game run even if the selector was not open, so it should be called only when
    // nothing else needs the pause.
    if (g_Game)
        g_Game->SetGamePaused(false);
    ShowButton("SeedSelector", false);
    ShowButton("CloseSeedselector", false);
    for (int i = 0; i < k_SeedSlots; ++i)
    {
        ShowButton(WidgetName("seed%i", i), false);
        ShowLabel(WidgetName("seedamount%i", i), false);
        ShowButton(WidgetName("seedselector%i", i), false);
    }
}

bool c_MainInterface::SeedSelectorActif()
{
    c_InterfaceTouch* selector = FindButton("SeedSelector");
    return selector && selector->isVisible();
}

// --- highlight paging ---

void c_MainInterface::NextFood(int step)
{
    // The frame of the old slot is hidden before the page changes, or two frames would show at
    // once.
    ShowButton(WidgetName("foodselector%i", m_FoodPage), false);
    m_FoodPage += step;
    // Steps beyond either end land on the opposite end, slot 0 or 8, however large the step is.
    if (m_FoodPage > k_FoodSlots - 1)
        m_FoodPage = 0;
    if (m_FoodPage < 0)
        m_FoodPage = k_FoodSlots - 1;
    // Filled slots come first, so an empty one means the end of the list: with three foods a step
    // from slot 2 reaches slot 3 and returns to 0. A step back from 0 lands on 8 and stays there
    // only if that slot is filled.
    if (ShowsEmpty(FindButton(WidgetName("food%i", m_FoodPage)), "emptyfood"))
        m_FoodPage = 0;
    ShowButton(WidgetName("foodselector%i", m_FoodPage), true);
}

void c_MainInterface::NextSeed(int step)
{
    ShowButton(WidgetName("seedselector%i", m_SeedPage), false);
    // The remainder of a negative number is negative in C++, hence the second round: from 0 with
    // step -1 it is -1, plus 6 is 5. From 5 with step 1 it is 0.
    m_SeedPage = ((m_SeedPage + step) % k_SeedSlots + k_SeedSlots) % k_SeedSlots;
    if (ShowsEmpty(FindButton(WidgetName("seed%i", m_SeedPage)), "emptyseed"))
        m_SeedPage = 0;
    ShowButton(WidgetName("seedselector%i", m_SeedPage), true);
}
