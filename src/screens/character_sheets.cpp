/*
 * Adds or removes the sprite sheets of one sex. Load and Remove differ only in the action they
 * hand to EachSheet, so both go through the same files in the same order.
 */
#include "screens/character_sheets.h"

#include <cstdio>

#include "engine/sprite_frame_cache.h"

namespace character_sheets
{
namespace
{
const char* const k_GirlOrder[6] = {"marche", "attack", "work", "obtient", "tools", "grapin"};
const char* const k_BoyOrder[6] = {"attack", "marche", "obtient", "work", "tools", "grapin"};

// The sex's kinds in their loading order, or null for a sex without sheets.
const char* const* Kinds(int sex, const char** prefix)
{
    *prefix = sex == 1 ? "girl" : "boy";
    // The prefix is "boy" even for an unknown sex, but the null list then keeps EachSheet from
    // using it.
    if (sex == 1)
        return k_GirlOrder;
    return sex == 2 ? k_BoyOrder : nullptr;
}

template <class Action>
void EachSheet(int sex, Action action)
{
    const char* prefix = nullptr;
    const char* const* kinds = Kinds(sex, &prefix);
    for (int i = 0; kinds && i < 6; i++)
    {
        // The path is rebuilt for each kind, for instance "kvol_res/girl_marche.plist", and is
        // valid only during the action.
        char plist[100];
        snprintf(plist, sizeof(plist), "kvol_res/%s_%s.plist", prefix, kinds[i]);
        action(plist);
    }
}
}

void Remove(int sex)
{
    EachSheet(sex, [](const char* plist) { eng::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(plist); });
}

void Load(int sex)
{
    EachSheet(sex, [](const char* plist) { eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist); });
}
}
