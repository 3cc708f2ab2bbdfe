/*
 * Scrolls the questions through a few fixed rows by shifting the rows and then refilling them.
 * InitiateScroll adds a drag to m_RowOffset; at a full row it puts the rows back, steps
 * m_FirstEntry and has InsertElements write the new texts. InsertElements also records each row's
 * question in m_RowIDs, which MenuItemClick uses to open the answer.
 */
#include "screens/menu_faq.h"

#include <algorithm>
#include <cstdio>

#include "app/input.h"
#include "app/localization.h"
#include "screens/screen_measures.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"
#include "ui/menu_factory.h"
#include "ui/scene_manager.h"

namespace
{
using screen_measures::Numbered;
}

c_MenuFAQ::c_MenuFAQ(const char* name) : c_Menu(name) {}

c_MenuFAQ::~c_MenuFAQ() = default;

c_MenuFAQ* c_MenuFAQ::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_MenuFAQ>(name, value, flag);
}

bool c_MenuFAQ::init(long value, bool flag)
{
    c_Menu::init(value, flag);
    m_RowOffset = 0;
    return true;
}

void c_MenuFAQ::LoadPage(int page)
{
    m_CurrentPage = page;
    m_SelectedItem = 1;
    m_FirstEntry = -1;
    InsertElements(-1);
}

void c_MenuFAQ::ShowRow(int row, bool shown)
{
    SetElementVisible(Numbered("menutextitem%d", row).c_str(), shown);
    SetElementVisible(Numbered("menu_item%d", row).c_str(), shown);
}

void c_MenuFAQ::InsertElements(int first)
{
    // The label keys below use the entry itself while the id opened comes from this table, so
    // changing the order here alone would make the two disagree.
    for (int i = 0; i < k_Questions; i++)
        m_FAQOrder[i] = i;
    m_EntryCount = k_Questions;
    m_RowIDs.clear();
    int row = 0;
    // Past the last question m_RowIDs stays empty, so no row can be clicked.
    if (first > k_Questions - 1)
    {
        for (; row < k_Rows; row++)
            ShowRow(row, false);
    }
    else
    {
        // From -1 the rows hold the header and questions 0 to 5; from 14 they hold 14 to 19 and
        // row 6 is hidden.
        for (int entry = std::max(first, -1); entry < m_EntryCount && row < k_Rows; entry++, row++)
        {
            // The header row keeps what its scene file shows.
            if (entry == -1)
            {
                m_RowIDs.push_back(-1);
                continue;
            }
            ShowRow(row, true);
            if (c_InterfaceLabel* label = FindLabel(Numbered("menu_item%d", row).c_str()))
                label->setString(LocalizedText(Numbered("FAQ%d", entry).c_str()));
            m_RowIDs.push_back(m_FAQOrder[entry]);
        }
        for (; row < k_Rows; row++)
            ShowRow(row, false);
    }
    if (first == 0 && m_RowOffset == 0)
        SetElementVisible("menutextitem0", false);
}

void c_MenuFAQ::ShiftRows(int pixels)
{
    for (int row = 0; row < k_Rows; row++)
    {
        screen_measures::ShiftDown(FindButton(Numbered("menutextitem%d", row).c_str()), static_cast<float>(pixels));
        screen_measures::ShiftDown(FindLabel(Numbered("menu_item%d", row).c_str()), static_cast<float>(pixels));
    }
}

void c_MenuFAQ::InitiateScroll(int drag)
{
    int at = m_RowOffset;
    int first = m_FirstEntry;
    // Entries after row 0: 20 with the header on top, 5 with question 14 there, which is where the
    // list ends.
    int below = m_EntryCount - first - 1;
    // Limits the offset to one row either way, so a call changes m_FirstEntry by one at most. At
    // -30 a drag of -40 becomes -20 and the rest is dropped.
    int step = at + drag > k_RowHeight ? k_RowHeight - at : drag;
    step = at + step < -k_RowHeight ? -k_RowHeight - at : step;
    bool may = false;
    // Each direction is refused at its own end, except to undo an offset made in the other
    // direction.
    if (step > 0)
        may = !(first == -1 && at >= 0);
    else if (step < 0)
        may = below > 5 || at > 0;
    if (may)
    {
        m_RowOffset = at + step;
        // The rows go back exactly to their places at the two ends.
        if ((first == -1 && m_RowOffset > 0) || (below == 5 && m_RowOffset < 0))
        {
            // At -10 with the header on top, a drag of 30 moves the rows by 10, not 30.
            step = -at;
            m_RowOffset = 0;
        }
        ShiftRows(step);
    }
    if (m_RowOffset >= k_RowHeight || m_RowOffset <= -k_RowHeight)
    {
        bool up = m_RowOffset >= k_RowHeight;
        ShiftRows(-m_RowOffset);
        if (!up)
            m_FirstEntry = first + 1;
        else if (first != -1)
            m_FirstEntry = first - 1;
        // Cleared before the refill because InsertElements tests it for row 0's button.
        m_RowOffset = 0;
        InsertElements(m_FirstEntry);
    }
}

void c_MenuFAQ::update(float dt) { screen_measures::ListFrame(*this, dt); }

void c_MenuFAQ::SetActive(bool active)
{
    c_Menu::SetActive(active);
    InsertElements(m_FirstEntry);
}

void c_MenuFAQ::MenuItemClick(int row)
{
    // The end of a drag must not count as a tap.
    if (row == 0 || screen_measures::Dragging())
        return;
    // A row past the filled ones, or the header, names no question.
    if (row < 0 || static_cast<size_t>(row) >= m_RowIDs.size() || m_RowIDs[static_cast<size_t>(row)] < 0)
        return;
    c_Menu::MenuItemClick(row);
    if (g_SceneManager)
        g_SceneManager->PushMenu("menufaqdetail", m_RowIDs[static_cast<size_t>(row)], true, false, nullptr);
}
