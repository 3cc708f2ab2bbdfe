/*
 * Holds one villager's looks, quests and shop rows, and checks and saves them. Quests are kept as
 * ids and looked up in the game's quest table at each use, while AddQuest writes the villager's id
 * back into the quest, which is how the quest screens find the giver. The order of m_QuestIDs
 * matters, because GetQuest and GetCurrentQuest return the first match. TakeNewQuestID hands out
 * ids that are free in that same table.
 */
#include "village/npc.h"

#include <algorithm>
#include <cmath>

#include "engine/image.h"
#include "engine/texture2d.h"
#include "game/game.h"
#include "records/game_data.h"
#include "records/record_validation.h"
#include "records/record_xml.h"
#include "ui/sprite.h"
#include "village/quest.h"

c_NPC::c_NPC(int id)
    : m_Tile(nullptr), m_ID(id), m_Sexe(0), m_Body(0), m_PantsColor(0), m_ShirtColor(0), m_Hair(0), m_HairColor(0),
      m_Direction(0), m_UpperBody(nullptr), m_LowerBody(nullptr), m_UpperShirt(nullptr), m_LowerShirt(nullptr),
      m_UpperPants(nullptr), m_LowerPants(nullptr), m_UpperHair(nullptr), m_LowerHair(nullptr), m_NPCType(0),
      m_Timer(0.1f), m_FaceTexture(nullptr), m_FaceImage(nullptr), m_OutsidePosX(-1), m_OutsidePosY(-1)
{
}

c_NPC::~c_NPC()
{
    DestroySprites();
    ReleaseFace();
}

// Resets only the outside position, where -1 means none. Looks, quests and shop rows stay as they
// are.
void c_NPC::Init()
{
    m_OutsidePosX = -1;
    m_OutsidePosY = -1;
}

// The quest should already be in the table. Otherwise its id is kept but the link back to this
// villager is not set, and ValidData fails for as long as the id stays unknown.
void c_NPC::AddQuest(int questID)
{
    m_QuestIDs.push_back(questID);
    if (c_Quest* quest = FindQuestByID(questID))
        quest->m_NPCID = m_ID;
}

void c_NPC::AddShop(int item, int cost, int amount)
{
    // An amount of -1 is accepted because the shop shows it as a stock without a count; anything
    // lower is refused.
    if (!FindObjectDefinition(item) || cost < 0 || amount < -1)
    {
        ReportStatOnce("NPCShopRowRefused", item);
        return;
    }
    m_Shop.push_back(s_ShopItem{item, cost, amount});
}

int c_NPC::GetQuest()
{
    for (int id : m_QuestIDs)
    {
        c_Quest* quest = FindQuestByID(id);
        if (quest && quest->IsReady())
            return id;
    }
    return -1;
}

// Quests without a name key are passed over. Whether the quest has started is not considered, so
// callers that care must test it.
int c_NPC::GetCurrentQuest()
{
    for (int id : m_QuestIDs)
    {
        c_Quest* quest = FindQuestByID(id);
        if (quest && quest->m_NameKey)
            return id;
    }
    return -1;
}

bool c_NPC::ContainQuest(int questID)
{
    return std::find(m_QuestIDs.begin(), m_QuestIDs.end(), questID) != m_QuestIDs.end();
}

void c_NPC::RemoveQuest(int questID)
{
    auto found = std::find(m_QuestIDs.begin(), m_QuestIDs.end(), questID);
    if (found != m_QuestIDs.end())
        m_QuestIDs.erase(found);
}

void c_NPC::RemoveShopItem(int item, int n)
{
    // A negative n would otherwise add stock: taking -3 from 5 would leave 8.
    if (n <= 0)
        return;
    auto row = std::find_if(m_Shop.begin(), m_Shop.end(), [item](const s_ShopItem& r) { return r.item == item; });
    if (row == m_Shop.end())
        return;
    // Taking 2 from a row of 5 leaves 3, and taking 5 or more removes the row. Only the first row
    // of the item is touched.
    if (n >= row->amount)
        m_Shop.erase(row);
    else
        row->amount -= n;
}

bool c_NPC::ValidData()
{
    bool looks = CheckRanges({
        {"WrongNPCSexe", m_Sexe, 0, 2},
        {"WrongNPCBody", m_Body, 0, 4},
        {"WrongNPCPantsColor", m_PantsColor, 0, 5},
        {"WrongNPCShirtColor", m_ShirtColor, 0, 4},
        {"WrongNPCHair", m_Hair, 0, 7},
        {"WrongNPCHairColor", m_HairColor, 0, 9},
        {"WrongNPCDirection", m_Direction, 0, 3},
        {"WrongNPCType", m_NPCType, 0, k_NbTypes - 1},
    });
    if (!looks)
        return false;
    // Written as a negated range test so that NaN is refused too. NaN fails both comparisons, and
    // testing for below or above the limits would let it through.
    if (!(m_Timer >= -1.0f && m_Timer <= 10000.0f))
    {
        ReportStat("WrongNPCTimer", ClampToInt(m_Timer));
        return false;
    }
    for (int id : m_QuestIDs)
    {
        if (!FindQuestByID(id))
        {
            ReportStat("WrongQuest", id);
            return false;
        }
    }
    for (const s_ShopItem& row : m_Shop)
    {
        if (!FindObjectDefinition(row.item))
        {
            ReportStat("WrongShopItem", row.item);
            return false;
        }
    }
    return true;
}

void c_NPC::Save(rapidxml::xml_document<>& doc, rapidxml::xml_node<>* parent)
{
    using namespace RecordXml;
    Node* npc = AddElement(doc, parent, "NPC");
    AddInt(doc, npc, "id", m_ID);
    AddInt(doc, npc, "Sexe", m_Sexe);
    AddInt(doc, npc, "Body", m_Body);
    AddInt(doc, npc, "PantsColor", m_PantsColor);
    AddInt(doc, npc, "ShirtColor", m_ShirtColor);
    AddInt(doc, npc, "Hair", m_Hair);
    AddInt(doc, npc, "HairColor", m_HairColor);
    AddInt(doc, npc, "Direction", m_Direction);
    AddInt(doc, npc, "NPCType", m_NPCType);
    AddDouble(doc, npc, "Timer", m_Timer);
    // X alone decides whether the position exists, so both coordinates are written or neither is.
    if (m_OutsidePosX != -1)
    {
        AddInt(doc, npc, "OutsidePosX", m_OutsidePosX);
        AddInt(doc, npc, "OutsidePosY", m_OutsidePosY);
    }
    for (int id : m_QuestIDs)
        AddInt(doc, AddElement(doc, npc, "Quest"), "id", id);
    for (const s_ShopItem& row : m_Shop)
    {
        Node* shop = AddElement(doc, npc, "Shop");
        AddInt(doc, shop, "item", row.item);
        AddInt(doc, shop, "cost", row.cost);
        AddInt(doc, shop, "amount", row.amount);
    }
}

int TakeNewQuestID()
{
    if (!g_GameData)
        return -1;
    int id = g_GameData->GetNextQuestID();
    // The table is ordered by id, so its last key is the highest: with quests 0, 3 and 8 the
    // lowest free id above them is 9. An empty table starts at 0.
    int lowest = g_Game && !g_Game->m_Quests.empty() ? g_Game->m_Quests.rbegin()->first + 1 : 0;
    if (id < lowest || id >= k_MaxQuestID)
    {
        // Two quests under one id: the table would leak one and share the other.
        ReportStatOnce("NextQuestIDBehind", id);
        id = lowest;
    }
    // The counter moves on at once, so two calls give different ids even when the first quest is
    // not yet in the table. A stored 5 with a lowest of 9 gives 9, then 10.
    g_GameData->SetNextQuestID(id + 1);
    return id;
}
