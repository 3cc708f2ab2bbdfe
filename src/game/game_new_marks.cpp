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

void c_Game::SetNewMonster(int monsterID)
{
    auto found = m_Monsters.find(monsterID);
    if (found == m_Monsters.end())
        return;
    const c_MonsterList* monster = found->second;
    if (monster->m_Rare && !monster->m_Chicken)
        m_NewRareMonsters.push_back(monster->GetResource());
    else if (monster->m_Boss)
        m_NewBossMonsters.push_back(monster->GetResource());
    else
        m_NewNormalMonsters.push_back(monster->GetResource());
}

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

bool c_Game::HasNewMonster() const
{
    return !m_NewNormalMonsters.empty() || !m_NewRareMonsters.empty() || !m_NewBossMonsters.empty();
}

