// The villager's timer: filler quests, quest chains and restocks.
#include <cstdio>
#include <cstring>

#include "app/hollowmere.h"
#include "engine/clock.h"
#include "game/game.h"
#include "records/game_data.h"
#include "ui/scene.h"
#include "ui/scene_manager.h"
#include "village/npc.h"
#include "village/quest.h"
#include "world/map.h"

namespace
{
const float k_FillerSeconds = 180.0f;
const float k_StoryQuestWait = 120.0f;
const float k_ChainSeconds = 300.0f;
const float k_RestockSeconds = 240.0f;
const float k_SlowRestockSeconds = 360.0f;
const int k_QuestGiver = 0;
const int k_SlowShop = 2;

// A dialogue or a villager shop holds every villager's timer.
bool VillagersHeld()
{
    // With no scene manager or no scene on top, the timers run.
    c_Scene* top = g_SceneManager ? g_SceneManager->GetTopScene() : nullptr;
    if (!top)
        return false;
    return top->getName() == "dialog" || top->getName() == "menunpcshop";
}

void RedrawAroundPlayer()
{
    if (g_Game && g_Game->m_CurrentMap)
        g_Game->m_CurrentMap->ReloadTiles(false, false);
}
}

// Counts the timer down, then renews stock or quests when it runs out. The filler check comes
// before the timer test because MakeFillerQuest restarts the timer, which puts off the next chain
// by its 180 seconds. It also asks for its own save, so the false returned after it loses nothing.
bool c_NPC::update(float dt)
{
    if (VillagersHeld())
        return false;
    m_Timer -= dt;
    if (m_NPCType == k_QuestGiver && !m_QuestIDs.empty() && NeedsFiller())
        MakeFillerQuest();
    if (m_Timer > 0)
        return false;
    if (m_NPCType != k_QuestGiver)
    {
        GenerateNewShop();
        m_Timer = m_NPCType == k_SlowShop ? k_SlowRestockSeconds : k_RestockSeconds;
        return true;
    }
    // The task of a generated chain has a name too, so a chain whose task is still listed is not
    // replaced; the timer is tried again after 120 seconds.
    if (GetCurrentQuest() != -1)
    {
        // The story quest stays until it is done.
        m_Timer = k_StoryQuestWait;
        return false;
    }
    GenerateNewQuest();
    RedrawAroundPlayer();
    m_Timer = k_ChainSeconds;
    return true;
}

// Every quest of the list is done or only small talk, and none is a filler.
bool c_NPC::NeedsFiller()
{
    for (int id : m_QuestIDs)
    {
        c_Quest* quest = FindQuestByID(id);
        // An id without a quest also answers no, so the list is left as it is.
        if (!quest || (!quest->m_Repeat && !quest->m_Completed))
            return false;
        // Matches the keys MakeFillerQuest writes. Without this test a filler, being repeatable,
        // would be replaced on every update.
        if (quest->m_TextKey && strstr(quest->m_TextKey, "quest_5"))
            return false;
    }
    return true;
}

void c_NPC::MakeFillerQuest()
{
    m_QuestIDs.clear();
    if (g_Game)
        g_Game->CleanupQuests();
    int id = TakeNewQuestID();
    // Without a valid id or a game the list stays empty, but the timer still restarts, and a chain
    // follows when it runs out.
    if (id >= 0 && g_Game)
    {
        char key[32];
        snprintf(key, sizeof(key), "quest_5_%i", eng::Random::next() % 4);
        c_Quest* filler = new c_Quest(id);
        filler->Init(key, -1, true, false);
        g_Game->m_Quests[id] = filler;
        AddQuest(id);
    }
    m_Timer = k_FillerSeconds;
    if (g_Game)
        g_Game->m_NPCsChanged = true;
    if (g_GameData && g_Hollowmere)
        g_GameData->SaveGameData(g_Hollowmere->m_CurrentGameID, false);
    RedrawAroundPlayer();
}
