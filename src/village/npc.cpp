#include "village/npc.h"

#include "game/game.h"
#include "village/quest.h"

namespace
{
c_Quest* FindQuest(int id)
{
    if (!g_Game)
        return nullptr;
    auto found = g_Game->m_Quests.find(id);
    return found == g_Game->m_Quests.end() ? nullptr : found->second;
}
}

int c_NPC::GetQuest()
{
    for (int id : m_QuestIDs)
    {
        c_Quest* quest = FindQuest(id);
        if (quest && quest->IsReady())
            return id;
    }
    return -1;
}

int c_NPC::GetCurrentQuest()
{
    for (int id : m_QuestIDs)
    {
        c_Quest* quest = FindQuest(id);
        if (quest && quest->m_NameKey)
            return id;
    }
    return -1;
}
