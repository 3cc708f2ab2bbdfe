/*
 * Keeps items in parallel arrays of id, amount and HP, where the index is the slot and the id -1
 * marks an empty one. Adding goes either to one given slot or in passes over the whole chest, and
 * returns what found no place. Removing takes from one slot at a time and then merges partial
 * stacks. While no game is running, stacks have no limit and HP is left to the loader. When the
 * chest is the player's backpack, a first find also raises a notice.
 */
#include "inventory/chest.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "app/hollowmere.h"
#include "game/game.h"
#include "game/object_list.h"
#include "inventory/main_interface.h"
#include "records/found_notice.h"
#include "records/game_player_data.h"
#include "records/record_validation.h"

namespace
{
// Caps the passes of one add and the takes of one removal. With a stack limit of 1, a single call
// can therefore place at most 500 items.
const int kProtectionLoops = 500;
// Without definitions (no game scene) nothing limits a stack.
const int kNoLimit = INT_MAX;

bool GameRunning() { return g_Game != nullptr; }

int MaxStack(int id)
{
    if (!GameRunning())
        return kNoLimit;
    c_ObjectList* definition = FindObjectDefinition(id);
    // A data file could say 0 or less; one item a slot keeps the passes moving.
    return definition ? std::max(1, definition->m_MaxStack) : 1;
}

// Sum of two amounts without overflow (forced adds are unlimited).
int AddAmounts(int a, int b)
{
    // Added in 64 bits and then clamped, because signed overflow is undefined: INT_MAX plus 5
    // stays INT_MAX.
    long long sum = (long long)a + b;
    return (int)std::min<long long>(std::max<long long>(sum, INT_MIN), INT_MAX);
}

void UnlockRecipe(int recipeID)
{
    // The two records are independent: marking the recipe as new needs a game, marking it as known
    // needs the player data.
    if (g_Game)
    {
        g_Game->m_NewRecipes.set(recipeID);
        g_Game->CheckForNewRecipe();
    }
    if (g_GamePlayerData)
        g_GamePlayerData->m_RecipesKnown[recipeID] = true;
}

// Some items teach a recipe the moment an empty slot receives them.
void UnlockRecipeOf(int id)
{
    if (id == 8003)
        UnlockRecipe(292);
    else if (id == 8004)
        UnlockRecipe(298);
}

void CheckBackpackFullTutorial()
{
    if (g_Hollowmere)
        g_Hollowmere->CheckForTutorial(24, 0, 0, nullptr);
}
}

c_Chest::c_Chest(int bagItemID, int slotCount)
    : m_Type(0), m_PosX(0), m_PosY(0), m_Map(), m_BagItemID(bagItemID), m_BagSize(0), m_Coin(0)
{
    // m_BagSize starts at 0 because AddSlots adds to it; setting it in the list above as well
    // would count the slots twice.
    AddSlots(slotCount);
}

c_Chest::~c_Chest() = default;

void c_Chest::AddSlots(int n)
{
    if (n <= 0)
        return;
    // The arrays and m_BagSize must grow together, since ValidSlot checks m_BagSize alone before
    // the arrays are indexed. Existing slots keep their contents.
    m_ItemID.resize(m_ItemID.size() + n, -1);
    m_Nb.resize(m_Nb.size() + n, 0);
    m_HP.resize(m_HP.size() + n, 0);
    m_BagSize += n;
}

bool c_Chest::ValidSlot(int slot) const { return slot >= 0 && slot < m_BagSize; }

// A slot out of range reads as empty, so callers may pass the -1 that means "no slot".
int c_Chest::SlotItem(int slot) const { return ValidSlot(slot) ? m_ItemID[slot] : -1; }

int c_Chest::SlotAmount(int slot) const { return ValidSlot(slot) ? m_Nb[slot] : 0; }

// An empty slot takes an item: HP as given, the full HP for -1; without a game
// the loader sets the HP itself right after.
void c_Chest::FillEmptySlot(int slot, int id, int nb, int hp)
{
    m_ItemID[slot] = id;
    m_Nb[slot] = nb;
    if (!GameRunning())
        return;
    c_ObjectList* definition = FindObjectDefinition(id);
    m_HP[slot] = hp == -1 ? (definition ? definition->GetHP() : 0) : hp;
}

int c_Chest::AddItem(int id, int nb, int hp, int slot, bool force)
{
    // The result is the amount not placed. 0 also comes back for an item the running game does not
    // define.
    if (nb == 0)
        return 0;
    if (GameRunning() && !FindObjectDefinition(id))
        return 0;
    if (slot != -1)
        return AddToSlot(id, nb, hp, slot, force);
    return AddAnywhere(id, nb, hp, force);
}

// A given slot: all or nothing.
int c_Chest::AddToSlot(int id, int nb, int hp, int slot, bool force)
{
    if (!ValidSlot(slot))
        return nb;
    int maxStack = MaxStack(id);
    if (!force)
    {
        // A partial stack elsewhere must be topped up first (through slot -1).
        for (int i = 0; i < m_BagSize; i++)
        {
            if (i == slot || m_ItemID[i] != id)
                continue;
            // Without a game no stack counts as full, so any other slot with this item turns the
            // add down.
            if (!GameRunning() || m_Nb[i] < maxStack)
                return nb;
        }
    }
    if (m_ItemID[slot] != -1 && m_ItemID[slot] != id)
        return nb;
    if (m_ItemID[slot] == -1)
    {
        if (!force && nb > maxStack)
            return nb;
        FillEmptySlot(slot, id, nb, hp);
        SetExplanationNewItem(id);
        CheckBackpackFullTutorial();
        UnlockRecipeOf(id);
        return 0;
    }
    // No partial fill here: with a limit of 20, adding 10 to a stack of 15 returns 10 and leaves
    // the 15.
    if (!force && (long long)m_Nb[slot] + nb > maxStack)
        return nb;
    m_Nb[slot] = AddAmounts(m_Nb[slot], nb);
    SetExplanationNewItem(id);
    return 0;
}

// Anywhere: one partial stack or one empty slot per pass, until all is placed or
// a pass places nothing.
int c_Chest::AddAnywhere(int id, int nb, int hp, bool force)
{
    // With a limit of 20, a stack of 15 and one empty slot, adding 30 goes like this: the first
    // pass fills the stack and leaves 25, the second puts 20 into the empty slot and leaves 5, the
    // third finds no place and returns 5.
    int maxStack = MaxStack(id);
    int rest = nb;
    for (int pass = 0; pass < kProtectionLoops; pass++)
    {
        int firstEmpty = -1;
        int newRest = rest;
        bool toppedUp = false;
        for (int i = 0; i < m_BagSize && !toppedUp; i++)
        {
            if (m_ItemID[i] == -1)
            {
                if (firstEmpty < 0)
                    firstEmpty = i;
                continue;
            }
            if (m_ItemID[i] != id)
                continue;
            // A forced add ignores the limit: the first slot with the item takes the whole amount,
            // and without such a slot the first empty one does.
            if (force)
            {
                m_Nb[i] = AddAmounts(m_Nb[i], rest);
                SetExplanationNewItem(id);
                return 0;
            }
            if (m_Nb[i] >= maxStack)
                continue;
            if ((long long)m_Nb[i] + rest <= maxStack)
            {
                m_Nb[i] += rest;
                SetExplanationNewItem(id);
                return 0;
            }
            newRest = m_Nb[i] + rest - maxStack;
            m_Nb[i] = maxStack;
            toppedUp = true;
        }
        // An empty slot is used only when no partial stack was found in this pass, so existing
        // stacks fill up first.
        if (!toppedUp && firstEmpty >= 0)
        {
            if (force || rest <= maxStack)
            {
                FillEmptySlot(firstEmpty, id, rest, hp);
                SetExplanationNewItem(id);
                CheckBackpackFullTutorial();
                UnlockRecipeOf(id);
                return 0;
            }
            FillEmptySlot(firstEmpty, id, maxStack, hp);
            CheckBackpackFullTutorial();
            UnlockRecipeOf(id);
            newRest = rest - maxStack;
        }
        if (newRest < nb)
            SetExplanationNewItem(id);
        if (newRest == rest)
            return rest;
        rest = newRest;
    }
    char text[200];
    snprintf(text, sizeof(text), "Item_%i_Nb_%i_Hp%i_Location_%i", id, nb, hp, -1);
    ReportStat("ProtectionChestCounter", text);
    return rest;
}

bool c_Chest::CanAddItem(int id, int nb)
{
    if (m_BagSize == 0)
        return nb <= 0;
    // 64 bits, since without a game each empty slot counts for INT_MAX and two of them would
    // overflow an int.
    long long maxStack = MaxStack(id);
    long long room = 0;
    for (int i = 0; i < m_BagSize; i++)
    {
        if (m_ItemID[i] == -1)
            room += maxStack;
        else if (m_ItemID[i] == id)
            room += maxStack - m_Nb[i];
    }
    return room >= nb;
}

int c_Chest::GetNbEmptySpaces() { return (int)std::count(m_ItemID.begin(), m_ItemID.end(), -1); }

int c_Chest::GetItemAmountTotal(int id)
{
    int total = 0;
    for (int i = 0; i < m_BagSize; i++)
        if (m_ItemID[i] == id)
            total = AddAmounts(total, m_Nb[i]);
    return total;
}

int c_Chest::GetNumberOfItem() { return m_BagSize - GetNbEmptySpaces(); }

// The slot the next take comes from: the given one while it holds the item;
// anywhere, a partial stack first.
int c_Chest::ChooseSlotToTake(int id, int slot)
{
    if (slot != -1)
        return ValidSlot(slot) && m_ItemID[slot] == id ? slot : -1;
    int first = -1;
    for (int i = 0; i < m_BagSize; i++)
    {
        if (m_ItemID[i] != id)
            continue;
        // Partial stacks go first, which frees slots sooner: of 20, 7 and 20 with a limit of 20,
        // the 7 is chosen. Without a game the first match is taken.
        if (GameRunning() && m_Nb[i] != MaxStack(id))
            return i;
        if (first < 0)
            first = i;
    }
    return first;
}

void c_Chest::RemoveItem(int id, int nb, int slot, bool resetHP)
{
    if (id == -1)
    {
        ReportStat("removing_item_negatif", 0);
        return;
    }
    int rest = nb;
    for (int takes = 0; rest > 0; takes++)
    {
        if (takes == kProtectionLoops)
        {
            char text[200];
            snprintf(text, sizeof(text), "Item_%i_Nb_%i_Location_%i", id, rest, slot);
            ReportStat("ProtectionChestCounterRemove", text);
            return;
        }
        int chosen = ChooseSlotToTake(id, slot);
        // Too few items is not reported: what was there is gone and the rest is dropped, so
        // callers check the amount beforehand. A given slot does not spill over into others.
        if (chosen < 0)
            break;
        // Taking 10 from stacks of 7 and 20 with a limit of 20 empties the 7, then leaves 17 in
        // the other.
        int taken = std::min(rest, m_Nb[chosen]);
        m_Nb[chosen] -= taken;
        rest -= taken;
        // Has to happen while the slot still has its id, because SetMaxItemHP ignores an empty
        // slot.
        if (resetHP)
            SetMaxItemHP(chosen);
        if (m_Nb[chosen] <= 0)
        {
            m_ItemID[chosen] = -1;
            m_Nb[chosen] = 0;
        }
    }
    if (g_Game && g_Game->m_Interface)
        g_Game->m_Interface->ShowItems();
    // Merging can empty slots or change their amounts, so slot contents a caller read earlier may
    // be out of date after this.
    CombineStacks();
}

void c_Chest::CombineStacks()
{
    if ((m_Type != 0 && m_Type != 1) || !GameRunning() || m_BagSize < 2)
        return;
    // Later stacks are pulled forward into earlier ones. With a limit of 20, the stacks 12, 15 and
    // 9 become 20, 7 and 9, then 20, 16 and an empty slot.
    for (int i = 0; i < m_BagSize - 1; i++)
    {
        int id = m_ItemID[i];
        if (id == -1)
            continue;
        int maxStack = FindObjectDefinition(id) ? MaxStack(id) : 1;
        if (maxStack < 2 || m_Nb[i] == maxStack)
            continue;
        for (int j = i + 1; j < m_BagSize; j++)
        {
            if (m_ItemID[j] != id || m_Nb[j] == maxStack)
                continue;
            long long sum = (long long)m_Nb[i] + m_Nb[j];
            if (sum <= maxStack)
            {
                m_Nb[i] = (int)sum;
                m_ItemID[j] = -1;
                m_Nb[j] = 0;
                continue;
            }
            m_Nb[i] = maxStack;
            m_Nb[j] = (int)std::min<long long>(sum - maxStack, INT_MAX);
        }
    }
}

int c_Chest::GetUsedItemSlot(int id)
{
    c_ObjectList* definition = FindObjectDefinition(id);
    if (!definition)
        return -1;
    for (int i = 0; i < m_BagSize; i++)
        if (m_ItemID[i] == id && m_HP[i] != definition->GetHP())
            return i;
    return -1;
}

void c_Chest::SetFirstItemHP(int id, int hp)
{
    for (int i = 0; i < m_BagSize; i++)
    {
        if (m_ItemID[i] != id)
            continue;
        SetItemHP(i, hp);
        return;
    }
}

void c_Chest::SetItemHP(int slot, int hp)
{
    if (!ValidSlot(slot))
        return;
    // Held between 0 and the full HP: with a full HP of 100, -5 becomes 0 and 130 becomes 100. An
    // empty slot or an unknown item has no upper bound.
    m_HP[slot] = std::max(hp, 0);
    c_ObjectList* definition = m_ItemID[slot] != -1 ? FindObjectDefinition(m_ItemID[slot]) : nullptr;
    if (definition)
        m_HP[slot] = std::min(m_HP[slot], definition->GetHP());
}

void c_Chest::SetMaxItemHP(int slot)
{
    if (!ValidSlot(slot) || m_ItemID[slot] == -1)
        return;
    c_ObjectList* definition = FindObjectDefinition(m_ItemID[slot]);
    if (definition)
        m_HP[slot] = definition->GetHP();
}

int c_Chest::GetItemHP(int slot)
{
    if (!ValidSlot(slot))
        return 0;
    c_ObjectList* definition = m_ItemID[slot] != -1 ? FindObjectDefinition(m_ItemID[slot]) : nullptr;
    // Reading also repairs: a stored HP above the definition's full HP is lowered for good, not
    // just in the result.
    if (definition && m_HP[slot] > definition->GetHP())
        m_HP[slot] = definition->GetHP();
    return m_HP[slot];
}

// First-pickup notice: only the player's backpack, once per item per game.
void c_Chest::SetExplanationNewItem(int id)
{
    if (!g_GamePlayerData || g_GamePlayerData->GetBackpack() != this)
        return;
    // The id is checked before it indexes m_ObjectsFound.
    if (!c_GamePlayerData::ValidObjectID(id) || g_GamePlayerData->m_ObjectsFound[id])
        return;
    // Recorded even without a game; the new-item mark and the notice need one.
    g_GamePlayerData->SetKnowInventory(id, true);
    if (!g_Game)
        return;
    g_Game->m_NewItems.set(id);
    g_Game->CheckforNewItem();
    ShowFoundNotice(id);
}
