// Talking to the villager on a cell: shopkeepers open their shop, the others
// their dialogue (a talk-only villager's own lines, or its ready quest).
#include "player/player.h"
#include "ui/scene_manager.h"
#include "village/npc.h"
#include "world/tile.h"

namespace
{
bool IsShopkeeper(int type) { return (type >= 1 && type <= 4) || type == 6 || type == 7; }

const int k_TalkOnly = 5;

void Open(const char* menu, long value)
{
    if (g_SceneManager)
        g_SceneManager->PushMenu(menu, value, true, false, nullptr);
}
}

bool c_Player::TalkToNPC(int x, int y)
{
    if (!player_rules::EdgeOpen(m_PosX, m_PosY, x, y, m_Direction))
        return false;
    c_Tile* cell = player_rules::CellAt(x, y);
    c_NPC* npc = cell ? cell->m_NPC : nullptr;
    if (!npc)
        return false;
    if (IsShopkeeper(npc->m_NPCType))
    {
        Open("menunpcshop", npc->m_ID);
        return true;
    }
    int quest = npc->GetQuest();
    // The dialogue tells its own lines from a quest by the id's complement.
    if (npc->m_NPCType == k_TalkOnly)
        Open("dialog", -static_cast<long>(npc->m_ID) - 1);
    else if (quest != -1)
        Open("dialog", quest);
    return true;
}
