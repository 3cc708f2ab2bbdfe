/*
 * Keeps the "new" marks of recipes, items, monsters, collections and achievements, and finds the
 * first tutorial's targets around the middle of the world map. Recipes and items have a bit per id
 * and a summary flag, which the two check methods work out again from the bits; monsters are held
 * by resource name in three lists; collections and achievements are searched when asked. The
 * tutorial scan stores pointers to world map tiles and objects, leaving out kinds the statistics
 * show as received, and the reset methods clear those pointers.
 */
#include <algorithm>

#include "game/game.h"
#include "game/game_records.h"
#include "game/monster_list.h"
#include "game/object_list.h"
#include "records/stats.h"
#include "world/map.h"
#include "world/map_object.h"
#include "world/tile.h"

namespace
{
// Recipe 298 is marked new when item 8004 is obtained; it counts only once the
// player record knows both.
const int k_RecipeOfItem8004 = 298;
const int k_Item8004 = 8004;
// The first tutorial's objects, in the order of m_TutorialItems.
const int k_TutorialObjects[4] = {4201, 4200, 4207, 3000};
// Cells each way from the centre, a square of 41 by 41. The farthest corner has a squared distance
// of 20 * 20 + 20 * 20 = 800, well below the 10000 that the search starts from.
const int k_TutorialScanRadius = 20;

bool Received(int objectID)
{
    if (!g_Stats)
        return false;
    // Looked up with find, so that asking about an object adds no entry; a stored count of 0 is
    // still not received.
    auto found = g_Stats->m_ObjectsReceived.find(objectID);
    return found != g_Stats->m_ObjectsReceived.end() && found->second > 0;
}

int TutorialIndex(int objectID)
{
    for (int i = 0; i < 4; ++i)
        if (k_TutorialObjects[i] == objectID)
            return i;
    return -1;
}
}

void c_Game::CheckForNewRecipe()
{
    for (int id = 0; id < k_NbRecipeMarks; ++id)
    {
        if (!m_NewRecipes.test(id))
            continue;
        if (id != k_RecipeOfItem8004)
        {
            m_HasNewRecipe = true;
            return;
        }
        if (GameRecords::KnowsRecipe(k_RecipeOfItem8004) && GameRecords::KnowsObject(k_Item8004))
            m_HasNewRecipe = true;
        return;
    }
    // Reached only when no recipe is marked at all.
    m_HasNewRecipe = false;
}

void c_Game::CheckforNewItem()
{
    for (int id = 0; id < k_NbItemMarks; ++id)
    {
        // A mark on an id without a definition does not raise the flag.
        if (m_NewItems.test(id) && FindObjectDefinition(id))
        {
            m_HasNewItem = true;
            return;
        }
    }
    m_HasNewItem = false;
}

// The bestiary list a monster is filed in: rare (not a chicken), else boss,
// else normal.
static std::list<std::string>* NewMonsterList(c_Game& game, const c_MonsterList& monster)
{
    // A rare chicken falls through to the tests below and is filed as boss or normal.
    if (monster.m_Rare && !monster.m_Chicken)
        return &game.m_NewRareMonsters;
    if (monster.m_Boss)
        return &game.m_NewBossMonsters;
    return &game.m_NewNormalMonsters;
}

void c_Game::SetNewMonster(int monsterID)
{
    auto found = m_Monsters.find(monsterID);
    if (found == m_Monsters.end() || !found->second)
        return;
    // Nothing checks for an earlier entry, so marking a monster twice lists its name twice.
    NewMonsterList(*this, *found->second)->push_back(found->second->GetResource());
}

void c_Game::RemoveNewMonster(int monsterID)
{
    auto found = m_Monsters.find(monsterID);
    if (found == m_Monsters.end() || !found->second)
        return;
    // Removes every equal name, repeats included. The monster's rare, chicken and boss flags must
    // be as they were when it was marked, or the wrong list is searched.
    NewMonsterList(*this, *found->second)->remove(found->second->GetResource());
}

bool c_Game::HasNewMonster(int monsterID) const
{
    auto found = m_Monsters.find(monsterID);
    if (found == m_Monsters.end() || !found->second)
        return false;
    std::string name = found->second->GetResource();
    // Names are compared, not ids: two monsters with the same resource name share one mark.
    for (const std::list<std::string>* list : {&m_NewNormalMonsters, &m_NewRareMonsters, &m_NewBossMonsters})
        for (const std::string& entry : *list)
            if (entry == name)
                return true;
    return false;
}

bool c_Game::HasNewCollection(int kind) const
{
    if (kind < 0 || kind >= k_NbCollectionKinds)
        return false;
    for (bool mark : m_NewCollections[kind])
        if (mark)
            return true;
    return false;
}

// The squared distance, enough for comparing without a root. On a 100 by 100 map the centre is
// (50, 50), and (53, 46) gives 9 + 16 = 25.
int c_Game::GetDistanceItemDistanceFromCenter(int x, int y)
{
    int cx = m_WorldMap ? m_WorldMap->m_SizeX / 2 : 0;
    int cy = m_WorldMap ? m_WorldMap->m_SizeY / 2 : 0;
    return (x - cx) * (x - cx) + (y - cy) * (y - cy);
}

void c_Game::FindBeginningItemsForTutorial()
{
    if (!m_WorldMap)
        return;
    bool satisfied = true;
    for (int i = 0; i < 4; ++i)
        satisfied = satisfied && (m_TutorialItems[i] || Received(k_TutorialObjects[i]));
    if (satisfied && m_TutorialCave)
        return;
    int cx = m_WorldMap->m_SizeX / 2;
    int cy = m_WorldMap->m_SizeY / 2;
    int best[4] = {10000, 10000, 10000, 10000};
    for (int dx = -k_TutorialScanRadius; dx <= k_TutorialScanRadius; ++dx)
    {
        for (int dy = -k_TutorialScanRadius; dy <= k_TutorialScanRadius; ++dy)
        {
            c_Tile* tile = m_WorldMap->CellAt(m_WorldMap->m_Tiles, cx + dx, cy + dy);
            if (!tile)
                continue;
            // The first matching transition in scan order is taken, not the nearest, and it stays
            // until a reset clears it.
            if (!m_TutorialCave && tile->m_IsTransition && tile->m_TransitionTemplateID == 1)
                m_TutorialCave = tile;
            c_MapObject* object = tile->m_Object;
            int index = object && object->m_Definition ? TutorialIndex(object->m_Definition->m_ID) : -1;
            if (index < 0 || Received(k_TutorialObjects[index]))
                continue;
            int distance = dx * dx + dy * dy;
            // best starts afresh on each call, so the first match of this scan replaces a target
            // kept from an earlier one. After that only a strictly nearer object wins; at equal
            // distance the first stays.
            if (m_TutorialItems[index] && distance >= best[index])
                continue;
            m_TutorialItems[index] = object;
            best[index] = distance;
        }
    }
}

void c_Game::ResetFirstTutorialItem(c_MapObject* object)
{
    for (c_MapObject*& target : m_TutorialItems)
    {
        if (target != object)
            continue;
        target = nullptr;
        m_HintTimer = 0.0f;
    }
    bool key = object && object->m_Definition && object->m_Definition->m_ID == 4204;
    if (key && m_TutorialCave && m_TutorialCave->HideHand())
        m_TutorialCave = nullptr;
}

void c_Game::ResetFirstTutorialCave()
{
    // The tile is forgotten only once HideHand returns true; otherwise it is kept and a later call
    // can try again.
    if (m_TutorialCave && m_TutorialCave->HideHand())
        m_TutorialCave = nullptr;
}

void c_Game::RemoveAllNewItems()
{
    // Bits and summary flag are cleared together, so they agree without a call to CheckforNewItem.
    m_NewItems.reset();
    m_HasNewItem = false;
}

bool c_Game::HasNewAchievement() const { return m_NewAchievements.any(); }

bool c_Game::HasNewCollection() const
{
    for (const auto& kind : m_NewCollections)
    {
        for (bool mark : kind)
        {
            if (mark)
                return true;
        }
    }
    return false;
}

bool c_Game::HasNewMonster() const
{
    return !m_NewNormalMonsters.empty() || !m_NewRareMonsters.empty() || !m_NewBossMonsters.empty();
}

