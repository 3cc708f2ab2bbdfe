#pragma once
#include <vector>

class c_Chest;

// The backpack's slots copied, so that a craft can be tried before anything
// is taken or given: adds fill the object's partial stacks, then empty slots,
// in slot order, and takes empty non-full stacks first, as the backpack does.
// Its merging of partial stacks after a take is not copied: the copy never
// has more room than the backpack will.
class c_CraftRoom
{
public:
    explicit c_CraftRoom(const c_Chest& backpack);

    // False when some of the amount does not fit (what fits stays placed). An
    // object without a definition takes no room (the backpack drops it).
    bool Add(int objectID, long long amount);
    void Take(int objectID, long long amount);

private:
    int FirstToTake(int objectID, long long maxStack) const;

    std::vector<int> m_ItemID;
    std::vector<long long> m_Nb;
};
