#include <algorithm>

#include "game/game.h"
#include "game/monster_list.h"
#include "game/game_records.h"

namespace
{
// Recipe 298 is marked new when item 8004 is obtained; it counts only once the
// player record knows both.
const int k_RecipeOfItem8004 = 298;
const int k_Item8004 = 8004;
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
    m_HasNewRecipe = false;
}

void c_Game::CheckforNewItem()
{
    for (int id = 0; id < k_NbItemMarks; ++id)
    {
        if (m_NewItems.test(id) && FindObjectDefinition(id))
        {
            m_HasNewItem = true;
            return;
        }
    }
    m_HasNewItem = false;
}

std::list<std::string>* c_Game::NewMonsterList(int monsterID)
{
    auto found = m_Monsters.find(monsterID);
    if (found == m_Monsters.end() || !found->second)
        return nullptr;
    const c_MonsterList* monster = found->second;
    if (monster->m_Rare && !monster->m_Chicken)
        return &m_NewRareMonsters;
    if (monster->m_Boss)
        return &m_NewBossMonsters;
    return &m_NewNormalMonsters;
}

void c_Game::SetNewMonster(int monsterID)
{
    if (std::list<std::string>* list = NewMonsterList(monsterID))
        list->push_back(m_Monsters[monsterID]->GetResource());
}

void c_Game::RemoveNewMonster(int monsterID)
{
    if (std::list<std::string>* list = NewMonsterList(monsterID))
        list->remove(m_Monsters[monsterID]->GetResource());
}

bool c_Game::HasNewMonster(int monsterID) const
{
    auto found = m_Monsters.find(monsterID);
    if (found == m_Monsters.end() || !found->second)
        return false;
    std::string picture = found->second->GetResource();
    for (const std::list<std::string>* list : {&m_NewNormalMonsters, &m_NewRareMonsters, &m_NewBossMonsters})
    {
        if (std::find(list->begin(), list->end(), picture) != list->end())
            return true;
    }
    return false;
}

bool c_Game::HasNewNormalMonster() const { return !m_NewNormalMonsters.empty(); }

bool c_Game::HasNewRareMonster() const { return !m_NewRareMonsters.empty(); }

bool c_Game::HasNewBossMonster() const { return !m_NewBossMonsters.empty(); }

void c_Game::RemoveAllNewItems()
{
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

bool c_Game::HasNewCollection(int kind) const
{
    if (kind < 0 || kind >= k_NbCollectionKinds)
        return false;
    for (bool mark : m_NewCollections[kind])
    {
        if (mark)
            return true;
    }
    return false;
}

bool c_Game::HasNewMonster() const
{
    return !m_NewNormalMonsters.empty() || !m_NewRareMonsters.empty() || !m_NewBossMonsters.empty();
}

