/*
 * Marks the giver of a quest on the world overview. init resolves the quest id to a villager
 * through the game's quest and villager tables, and ReloadMap draws the map and both markers, or
 * hides them when that lookup or the world map gives null.
 */
#include "render/quest_map.h"

#include <cstdint>

#include "game/game.h"
#include "ui/menu_factory.h"
#include "village/npc.h"
#include "village/quest.h"
#include "world/map.h"

namespace
{
c_NPC* GiverOf(long questId)
{
    // The table's key has 32 bits while a long may have 64: without this check, 4294967297 would
    // be cut down to quest 1.
    if (!g_Game || questId < INT32_MIN || questId > INT32_MAX)
        return nullptr;
    auto quest = g_Game->m_Quests.find(static_cast<int32_t>(questId));
    if (quest == g_Game->m_Quests.end() || !quest->second)
        return nullptr;
    auto giver = g_Game->m_NPCs.find(quest->second->m_NPCID);
    return giver == g_Game->m_NPCs.end() ? nullptr : giver->second;
}
}

c_QuestMap::c_QuestMap(const char* name) : c_MapOverview(name) {}

c_QuestMap* c_QuestMap::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_QuestMap>(name, value, flag);
}

bool c_QuestMap::init(long questId, bool flag)
{
    c_Menu::init(questId, flag);
    ReloadMap(GiverOf(questId));
    return true;
}

void c_QuestMap::update(float dt)
{
    if (m_Active)
        c_Menu::update(dt);
}

void c_QuestMap::ReloadMap(c_NPC* villager)
{
    c_Map* world = WorldMap();
    if (!villager || !world)
    {
        for (const char* name : {"MapBackground", "mypos", "questpos"})
            SetElementVisible(name, false);
        return;
    }
    // The picture and the markers are placed between BeginOverview and FinishOverview; the early
    // return above enters neither.
    BeginOverview(QuestAndPortalLayout(*world));
    ShowPicture("MapBackground");
    PlacePlayerMarker();
    PlaceMarker("questpos", villager->m_OutsidePosX, villager->m_OutsidePosY);
    FinishOverview();
}
