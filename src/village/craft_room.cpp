/*
 * Works out on two parallel vectors, object id and amount by slot, whether a craft's takes and
 * adds would fit, leaving the real backpack alone. An id of -1 marks an empty slot. A take that
 * empties a slot frees it for a later add, so the order of calls changes the answer.
 */
#include "village/craft_room.h"

#include <algorithm>

#include "game/game.h"
#include "game/object_list.h"
#include "inventory/chest.h"

namespace
{
long long MaxStack(const c_ObjectList& definition) { return std::max(1, definition.m_MaxStack); }
}

c_CraftRoom::c_CraftRoom(const c_Chest& backpack) : m_ItemID(backpack.m_ItemID)
{
    m_Nb.assign(backpack.m_Nb.begin(), backpack.m_Nb.end());
    // Pads or cuts the amounts to the number of ids, so that one index is valid in both vectors.
    m_Nb.resize(m_ItemID.size(), 0);
}

bool c_CraftRoom::Add(int objectID, long long amount)
{
    const c_ObjectList* definition = FindObjectDefinition(objectID);
    if (!definition || amount <= 0)
        return true;
    long long maxStack = MaxStack(*definition);
    for (size_t i = 0; i < m_ItemID.size() && amount > 0; ++i)
    {
        if (m_ItemID[i] != objectID || m_Nb[i] >= maxStack)
            continue;
        // With a limit of 99, adding 20 to a stack of 90 puts 9 here and leaves 11 for the next
        // partial stack or an empty slot.
        long long put = std::min(amount, maxStack - m_Nb[i]);
        m_Nb[i] += put;
        amount -= put;
    }
    for (size_t i = 0; i < m_ItemID.size() && amount > 0; ++i)
    {
        if (m_ItemID[i] != -1)
            continue;
        long long put = std::min(amount, maxStack);
        m_ItemID[i] = objectID;
        m_Nb[i] = put;
        amount -= put;
    }
    return amount <= 0;
}

int c_CraftRoom::FirstToTake(int objectID, long long maxStack) const
{
    int first = -1;
    for (size_t i = 0; i < m_ItemID.size(); ++i)
    {
        if (m_ItemID[i] != objectID)
            continue;
        if (m_Nb[i] != maxStack)
            return static_cast<int>(i);
        if (first < 0)
            first = static_cast<int>(i);
    }
    return first;
}

void c_CraftRoom::Take(int objectID, long long amount)
{
    const c_ObjectList* definition = FindObjectDefinition(objectID);
    long long maxStack = definition ? MaxStack(*definition) : 1;
    while (amount > 0)
    {
        int slot = FirstToTake(objectID, maxStack);
        if (slot < 0)
            return;
        long long taken = std::min(amount, m_Nb[slot]);
        m_Nb[slot] -= taken;
        amount -= taken;
        if (m_Nb[slot] <= 0)
        {
            // The id is cleared with the amount, or FirstToTake would find this slot again.
            m_ItemID[slot] = -1;
            m_Nb[slot] = 0;
        }
    }
}
