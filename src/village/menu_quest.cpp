/*
 * Lists the story quests in progress and opens the detail or the map for a tapped one. ListQuests
 * collects at most one quest id per villager into m_QuestIDs, and InsertElements lays a window of
 * those ids over the screen rows, mirroring them in m_RowQuests for RowQuest. As in the shop list,
 * m_FirstEntry is the index shown on row 0 and -1 leaves that row blank. InsertElements calls
 * ListQuests itself, so each refill reflects the current quest state, while InitiateScroll works
 * with the count of the last fill.
 */
#include "village/menu_quest.h"

#include "app/localization.h"
#include "game/game.h"
#include "records/record_validation.h"
#include "screens/screen_measures.h"
#include "ui/menu_factory.h"
#include "ui/scene_manager.h"
#include "village/npc.h"
#include "village/quest.h"
#include "village/row_scroll.h"
#include "village/tab_marks.h"
#include "village/village_screen.h"

using screen_measures::Numbered;

namespace
{
const row_scroll::Formats k_RowParts = {"menuiconitem%d", "menutextitem%d", "menumapitem%d", "menu_item%d"};

c_NPC* Villager(int id)
{
    if (!g_Game)
        return nullptr;
    auto found = g_Game->m_NPCs.find(id);
    return found == g_Game->m_NPCs.end() ? nullptr : found->second;
}
}

// The in-game tab opened last, which the HUD's menu button reopens.
c_MenuQuest::c_MenuQuest(const char* name) : c_Menu(name)
{
    if (g_Game)
        g_Game->m_LastInventoryMenu = 2;
}

c_MenuQuest::~c_MenuQuest() { m_RowQuests.clear(); }

c_MenuQuest* c_MenuQuest::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_MenuQuest>(name, value, flag);
}

bool c_MenuQuest::init(long value, bool flag)
{
    m_ScrollOffset = 0;
    c_Menu::init(value, flag);
    ShowExclamations();
    return true;
}

// m_FirstEntry is reset along with the fill from -1, so a later scroll or activation continues
// from the same position.
void c_MenuQuest::LoadPage(int page)
{
    c_Menu::LoadPage(page);
    m_FirstEntry = -1;
    m_SelectedItem = 1;
    InsertElements(-1);
}

// The story quests the player has started, one a villager at most.
void c_MenuQuest::ListQuests()
{
    m_QuestCount = 0;
    if (!g_Game)
        return;
    for (auto& entry : g_Game->m_NPCs)
    {
        // A null villager in the table is treated like one without a quest.
        int id = entry.second ? entry.second->GetCurrentQuest() : -1;
        // The capacity test keeps the write to m_QuestIDs below inside the array. Further quests
        // are left out.
        if (id == -1 || m_QuestCount == k_MaxQuests)
            continue;
        c_Quest* quest = FindQuestByID(id);
        if (!quest)
        {
            ReportStatOnce("CannotFindQuestToDisplay", id);
            continue;
        }
        // The giver is found through the quest's m_NPCID, which c_NPC::AddQuest writes, and not
        // through the loop's own entry. FillRow looks it up the same way, so a quest without a
        // giver is dropped here before it can take up a row.
        if (!Villager(quest->m_NPCID))
        {
            ReportStatOnce("CannotFindNPC", quest->m_NPCID);
            continue;
        }
        // GetCurrentQuest does not look at whether the quest has started, so that is tested here.
        // Repeatable quests are left out.
        if (!quest->m_Repeat && quest->m_NameKey && quest->m_Started)
            m_QuestIDs[m_QuestCount++] = id;
    }
}

// Returns without touching the row when the quest or giver is missing; ListQuests has already
// filtered out both cases for the ids it passes on.
void c_MenuQuest::FillRow(int row, int questID)
{
    c_Quest* quest = FindQuestByID(questID);
    c_NPC* giver = quest ? Villager(quest->m_NPCID) : nullptr;
    if (!giver)
        return;
    std::string icon = Numbered("menuiconitem%d", row);
    std::string name = Numbered("menu_item%d", row);
    SetElementVisible(Numbered("menutextitem%d", row).c_str(), true);
    SetElementVisible(icon.c_str(), true);
    village_screen::ShowPortrait(*this, icon.c_str(), giver, screen_measures::Scale());
    village_screen::SetText(*this, name.c_str(), "%s", village_screen::Localized(quest->m_NameKey));
    SetElementVisible(name.c_str(), true);
    // GetQuest returns the first ready quest of the giver, so the name turns green only when that
    // is this very quest.
    bool ready = giver->GetQuest() == questID;
    village_screen::SetColour(*this, name.c_str(), ready ? village_screen::k_Green : village_screen::k_Brown);
    // An outside X of -1 means the giver has no outside position, so there is no place for the map
    // button to show.
    SetElementVisible(Numbered("menumapitem%d", row).c_str(), giver->m_OutsidePosX != -1);
}

void c_MenuQuest::InsertElements(int first)
{
    ListQuests();
    m_RowQuests.clear();
    int row = 0;
    for (int p = first; p < m_QuestCount && row < row_scroll::k_Rows; ++p, ++row)
    {
        // The blank row is stored as -1 so that m_RowQuests keeps the same indices as the screen
        // rows. MoveUp also reads this -1 as the sign that the list is at its top.
        if (p < 0)
        {
            m_RowQuests.push_back(-1);
            continue;
        }
        FillRow(row, m_QuestIDs[p]);
        m_RowQuests.push_back(m_QuestIDs[p]);
    }
    int hiddenFrom = first >= m_QuestCount ? 0 : row;
    // Rows are reused between fills, so those past the last quest must be hidden or they would
    // keep showing quests from the previous position.
    for (int r = hiddenFrom; r < row_scroll::k_Rows; ++r)
        for (const char* part : k_RowParts)
            SetElementVisible(Numbered(part, r).c_str(), false);
    if (first == -1 && m_ScrollOffset == 0)
        for (const char* part : {"menuiconitem0", "menutextitem0", "menumapitem0"})
            SetElementVisible(part, false);
    // An empty list says why it is empty.
    SetElementVisible("empty", m_QuestCount == 0);
}

// The drag is taken in screen pixels as it comes.
void c_MenuQuest::InitiateScroll(int delta)
{
    // Scroll has to run before the refill, since m_FirstEntry is read afterwards. When it returns
    // false the rows keep their contents.
    if (row_scroll::Scroll(*this, k_RowParts, delta, m_QuestCount, m_FirstEntry, m_ScrollOffset))
        InsertElements(m_FirstEntry);
}

void c_MenuQuest::update(float dt) { screen_measures::ListFrame(*this, dt, &c_MenuQuest::ShowExclamations); }

void c_MenuQuest::ShowExclamations() { tab_marks::Show(*this); }

// Refilling here picks up quests that were started, finished or abandoned while another screen was
// in front, without losing the scroll position.
void c_MenuQuest::SetActive(bool active)
{
    c_Menu::SetActive(active);
    InsertElements(m_FirstEntry);
}

int c_MenuQuest::RowQuest(int row)
{
    // The size includes the blank row: with two quests listed from -1 it is 3, so row 2 is the
    // last that passes.
    if (row <= 0 || row >= static_cast<int>(m_RowQuests.size()) || screen_measures::Dragging())
        return -1;
    return m_RowQuests[row];
}

void c_MenuQuest::MenuItemClick(int row)
{
    int quest = RowQuest(row);
    // The -1 of RowQuest has to stop here, or the detail would open with an id that belongs to no
    // quest.
    if (quest != -1 && g_SceneManager)
        g_SceneManager->PushMenu("detailquest", quest, true, false, nullptr);
}

void c_MenuQuest::MenuItemInfo(int row)
{
    int quest = RowQuest(row);
    if (quest != -1 && g_SceneManager)
        g_SceneManager->PushMenu("questmap", quest, true, false, nullptr);
}

void c_MenuQuest::ScrollUp()
{
    row_scroll::Wheel(*this, false, [this](int pixels) { InitiateScroll(pixels); });
}

void c_MenuQuest::ScrollDown()
{
    row_scroll::Wheel(*this, true, [this](int pixels) { InitiateScroll(pixels); });
}

void c_MenuQuest::MoveDown()
{
    row_scroll::MoveSelection(*this, static_cast<int>(m_RowQuests.size()), true, false,
                              [this](int pixels) { InitiateScroll(pixels); });
}

void c_MenuQuest::MoveUp()
{
    // Scrolling up makes sense only when row 0 holds a real quest. With quests 4, 7 and 9 shown
    // from index 0, row 0 holds 4 and the list may scroll; from index -1 it holds -1 and is
    // already at the top.
    bool scrollUp = !m_RowQuests.empty() && m_RowQuests[0] != -1;
    row_scroll::MoveSelection(*this, static_cast<int>(m_RowQuests.size()), false, scrollUp,
                              [this](int pixels) { InitiateScroll(pixels); });
}
