/*
 * Derives the tab bar's marks from the game's present state and sets them on the given screen.
 * Nothing is remembered between calls, so a mark changes only when ShowTabMarks runs again;
 * without a game the marks stay as they were.
 */
#include "screens/tab_marks.h"

#include "game/game.h"
#include "ui/interface.h"
#include "village/npc.h"
#include "village/quest.h"

namespace
{
// A villager's story quest is ready to be handed in.
bool StoryQuestReady(c_NPC& npc)
{
    int current = npc.GetCurrentQuest();
    if (current == -1 || !g_Game)
        return false;
    auto found = g_Game->m_Quests.find(current);
    if (found == g_Game->m_Quests.end() || !found->second)
        return false;
    const c_Quest& quest = *found->second;
    // The quest found under the current id must also be the one GetQuest() names; a repeatable or
    // unnamed quest raises no mark.
    return !quest.m_Repeat && quest.m_NameKey && quest.m_ID == npc.GetQuest();
}

bool AnyStoryQuestReady()
{
    // Uses g_Game untested: ShowTabMarks has already returned when there is none.
    for (auto& entry : g_Game->m_NPCs)
    {
        if (entry.second && StoryQuestReady(*entry.second))
            return true;
    }
    return false;
}
}

void ShowTabMarks(c_Interface& screen)
{
    if (!g_Game)
        return;
    screen.SetElementVisible("QuestCompletedMark_tabs", AnyStoryQuestReady());
    screen.SetElementVisible("menu_exclamation_items_tabs", g_Game->m_HasNewItem);
    screen.SetElementVisible("menu_exclamation_craft_tabs", g_Game->m_HasNewRecipe);
    screen.SetElementVisible("menu_exclamation_treasure_tabs", g_Game->m_HasNewTreasureMap);
    screen.SetElementVisible("menu_exclamation_book_tabs",
                             g_Game->HasNewAchievement() || g_Game->HasNewMonster() || g_Game->HasNewCollection());
}
