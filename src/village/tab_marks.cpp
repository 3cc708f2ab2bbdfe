/*
 * Works out the tab bar's marks from the current game state each time Show is called. Without a
 * game Show leaves the marks as they are, and StoryQuestReady says no.
 */
#include "village/tab_marks.h"

#include "game/game.h"
#include "ui/interface.h"
#include "village/npc.h"
#include "village/quest.h"

namespace
{
bool ReadyStoryQuest(c_NPC& villager)
{
    int story = villager.GetCurrentQuest();
    c_Quest* quest = story == -1 ? nullptr : FindQuestByID(story);
    // GetQuest must return the story quest itself; a villager for whom it returns another quest
    // does not count.
    return quest && !quest->m_Repeat && quest->m_NameKey && villager.GetQuest() == story;
}

bool BookNews()
{
    // Uses g_Game unchecked, so the caller must have tested it, as Show does.
    return g_Game->HasNewAchievement() || g_Game->HasNewMonster() || g_Game->HasNewCollection();
}
}

namespace tab_marks
{
bool StoryQuestReady()
{
    if (!g_Game)
        return false;
    for (auto& entry : g_Game->m_NPCs)
    {
        if (entry.second && ReadyStoryQuest(*entry.second))
            return true;
    }
    return false;
}

void Show(c_Interface& screen)
{
    if (!g_Game)
        return;
    screen.SetElementVisible("QuestCompletedMark_tabs", StoryQuestReady());
    screen.SetElementVisible("menu_exclamation_items_tabs", g_Game->m_HasNewItem);
    screen.SetElementVisible("menu_exclamation_craft_tabs", g_Game->m_HasNewRecipe);
    screen.SetElementVisible("menu_exclamation_treasure_tabs", g_Game->m_HasNewTreasureMap);
    screen.SetElementVisible("menu_exclamation_book_tabs", BookNews());
}
}
