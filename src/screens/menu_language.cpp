/*
 * Lets the player pick a language from a list that scrolls by recycling its rows. init copies the
 * names and builds the display order; InsertElements fills the rows from m_TopIndex and records
 * their codes in m_Rows. Drags, and keys at the edge of the rows, go through InitiateScroll, which
 * shifts the rows and refills them after a full row. The selection is a row number, and the
 * language in that row is copied to m_SelectedLanguage, which Accept saves.
 */
#include "screens/menu_language.h"

#include <algorithm>
#include <cstdio>

#include "app/input.h"
#include "app/localization.h"
#include "engine/device.h"
#include "records/user_data.h"
#include "screens/screen_measures.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"
#include "ui/menu_factory.h"
#include "ui/scene_manager.h"

namespace
{
using screen_measures::Numbered;
// code indexes m_LanguageNames, so it must stay below k_Codes (22). The codes have gaps, so a code
// is not a position.
struct s_Offered
{
    int code;
    const char* key;
};

const s_Offered k_Offered[] = {
    {0, "English"},  {1, "Traditional Chinese"}, {2, "French"},   {3, "Italian"},    {4, "German"},
    {5, "Spanish"},  {7, "Russian"},             {8, "Korean"},   {9, "Japanese"},   {11, "Portuguese"},
    {14, "Polish"},  {15, "Turkish"},            {20, "Thai"},    {21, "Indonesian"},
};

// After the device's language and English.
const int k_Order[] = {2, 5, 11, 7, 4, 15, 9, 8, 3, 1, 14, 21, 20};
// Differs from -1, so callers can tell the blank row from a row that isn't filled.
const int k_NoCode = -2;

const char* RowPicture(bool selected) { return selected ? "menuitemsextrasmall_selector" : "menuitemsextrasmall"; }
}

c_MenuLanguage::c_MenuLanguage(const char* name) : c_Menu(name) {}

c_MenuLanguage::~c_MenuLanguage() = default;

c_MenuLanguage* c_MenuLanguage::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_MenuLanguage>(name, value, flag);
}

bool c_MenuLanguage::IsOffered(int code)
{
    return std::any_of(std::begin(k_Offered), std::end(k_Offered), [code](const s_Offered& o) { return o.code == code; });
}

bool c_MenuLanguage::init(long value, bool flag)
{
    m_ScrollOffset = 0;
    // The array starts as zeros and 0 is the code of English, so unused places would otherwise
    // count as languages.
    std::fill(std::begin(m_Languages), std::end(m_Languages), -1);
    for (const s_Offered& offered : k_Offered)
        snprintf(m_LanguageNames[offered.code], sizeof(m_LanguageNames[offered.code]), "%s", LocalizedText(offered.key));
    FillDisplayOrder();
    c_Menu::init(value, flag);
    return true;
}

// Device language 2 gives 2, 0, 5, 11 and so on; device language 0 gives 0, 2, 5. If the device's
// language isn't offered, place 0 stays -1 and English takes place 1.
void c_MenuLanguage::FillDisplayOrder()
{
    int device = eng::Device::getCurrentLanguage();
    int place = 0;
    if (IsOffered(device))
        m_Languages[0] = device;
    place = 1;
    if (device != 0)
        m_Languages[place++] = 0;
    for (int code : k_Order)
    {
        if (code != device)
            m_Languages[place++] = code;
    }
}

void c_MenuLanguage::LoadPage(int page)
{
    m_CurrentPage = page;
    m_TopIndex = -1;
    m_SelectedItem = 1;
    InsertElements(-1);
}

void c_MenuLanguage::InsertElements(int first)
{
    m_Rows.clear();
    int row = 0;
    // The blank row gets an entry too, which keeps row numbers and m_Rows indexes equal.
    if (first == -1)
    {
        m_Rows.push_back(-1);
        row = 1;
    }
    for (int place = std::max(first, 0); place < k_Places && row < k_Rows; place++)
    {
        int code = m_Languages[place];
        // An empty place is passed over without using up a row.
        if (!IsOffered(code))
            continue;
        SetElementVisible(Numbered("menutextitem%d", row).c_str(), true);
        if (c_InterfaceLabel* label = FindLabel(Numbered("language_item%d", row).c_str()))
        {
            label->setVisible(true);
            label->setString(m_LanguageNames[code]);
        }
        m_Rows.push_back(code);
        row++;
    }
    for (; row < k_Rows; row++)
    {
        SetElementVisible(Numbered("menutextitem%d", row).c_str(), false);
        SetElementVisible(Numbered("language_item%d", row).c_str(), false);
    }
    if (first == 0 && m_ScrollOffset == 0)
        SetElementVisible("menutextitem0", false);
    // A selection left past the filled rows (after a drag to the end) keeps its language.
    int code = RowCode(m_SelectedItem);
    // The highlight stays on its row while the texts move, so a refill can change the chosen
    // language.
    if (code != k_NoCode)
        m_SelectedLanguage = code;
}

int c_MenuLanguage::RowCode(int row) const
{
    if (row < 0 || static_cast<size_t>(row) >= m_Rows.size())
        return k_NoCode;
    return m_Rows[static_cast<size_t>(row)];
}

// A place of -1 counts from 0; empty places hold no offered code and add nothing.
int c_MenuLanguage::OfferedFrom(int place) const
{
    int count = 0;
    for (int i = std::max(place, 0); i < k_Places; i++)
        count += IsOffered(m_Languages[i]);
    return count;
}

void c_MenuLanguage::ShiftRows(int units)
{
    for (int row = 0; row < k_Rows; row++)
    {
        screen_measures::ShiftDownUnits(FindButton(Numbered("menutextitem%d", row).c_str()), static_cast<float>(units));
        screen_measures::ShiftDownUnits(FindLabel(Numbered("language_item%d", row).c_str()), static_cast<float>(units));
    }
}

void c_MenuLanguage::InitiateScroll(int drag)
{
    // Turns pixels into whole interface units: at scale 2 a drag of 7 gives 3. The minimum of 1
    // prevents a division by zero when the scale is below 1.
    int s = std::max(1, static_cast<int>(screen_measures::Scale()));
    int step = drag / s;
    int left = OfferedFrom(m_TopIndex);
    int at = m_ScrollOffset;
    // Stops at one full row, so m_TopIndex changes by one at most: at 40 a step of 30 becomes 10.
    if (at + step > k_RowHeight)
        step = k_RowHeight - at;
    if (at + step < -k_RowHeight)
        step = -k_RowHeight - at;
    // Going down the list needs more than five languages left, going back needs the blank row not
    // to be on top yet. The remaining terms let a step undo an offset made in the opposite
    // direction.
    bool moves = ((left > 5 || step > 0) && (m_TopIndex != -1 || step < 0 || (step > 0 && at < 0))) ||
                 (left <= 5 && step < 0 && at > 0);
    if (moves)
    {
        m_ScrollOffset = at + step;
        // The list stops at its top and where five languages are left.
        if ((m_TopIndex == -1 && m_ScrollOffset > 0) || (left == 5 && m_ScrollOffset < 0))
        {
            step = -at;
            m_ScrollOffset = 0;
        }
        ShiftRows(step);
    }
    if (m_ScrollOffset >= k_RowHeight || m_ScrollOffset <= -k_RowHeight)
    {
        // The rows jump back and the texts move by one place instead. The offset is cleared before
        // InsertElements, which tests it for row 0.
        ShiftRows(-m_ScrollOffset);
        m_TopIndex += m_ScrollOffset > 0 ? -1 : 1;
        m_ScrollOffset = 0;
        InsertElements(m_TopIndex);
    }
}

void c_MenuLanguage::update(float dt) { screen_measures::ListFrame(*this, dt); }

void c_MenuLanguage::ScrollUp()
{
    c_Menu::ScrollUp();
    // InitiateScroll takes pixels, so the 6 units are scaled up here and divided down again there.
    InitiateScroll(static_cast<int>(6.0f * screen_measures::Scale()));
}

void c_MenuLanguage::ScrollDown()
{
    c_Menu::ScrollDown();
    InitiateScroll(static_cast<int>(-6.0f * screen_measures::Scale()));
}

void c_MenuLanguage::Highlight(int row, bool on)
{
    if (c_InterfaceTouch* button = FindButton(Numbered("menutextitem%d", row).c_str()))
        button->SetImage(RowPicture(on), false, false);
}

// The highlight walks down to row 5, then stays there while the list scrolls under it: if row 5
// holds place 4 under the blank row, the next press brings place 5 into it.
void c_MenuLanguage::MoveDown()
{
    if (m_Rows.size() == 1)
        return;
    Highlight(m_SelectedItem, false);
    int filled = static_cast<int>(m_Rows.size());
    if (m_SelectedItem <= 4 && m_SelectedItem < filled - 1)
    {
        m_SelectedItem++;
    }
    else if (filled >= k_Rows)
    {
        // The base method is called directly because this class's own ScrollDown would add another
        // 6 units.
        c_Menu::ScrollDown();
        InitiateScroll(static_cast<int>(-k_RowHeight * screen_measures::Scale()));
    }
    Highlight(m_SelectedItem, true);
    int code = RowCode(m_SelectedItem);
    if (code != k_NoCode)
        m_SelectedLanguage = code;
}

void c_MenuLanguage::MoveUp()
{
    if (m_Rows.size() == 1)
        return;
    Highlight(m_SelectedItem, false);
    // The highlight stops at row 1; from there the list scrolls back until the blank row is in row
    // 0.
    if (m_SelectedItem > 1)
    {
        m_SelectedItem--;
    }
    else if (RowCode(0) != -1)
    {
        c_Menu::ScrollUp();
        InitiateScroll(static_cast<int>(k_RowHeight * screen_measures::Scale()));
    }
    Highlight(m_SelectedItem, true);
    int code = RowCode(m_SelectedItem);
    if (code != k_NoCode)
        m_SelectedLanguage = code;
}

void c_MenuLanguage::MenuItemClick(int row)
{
    if (screen_measures::Dragging())
        return;
    // The blank row and rows past the filled ones hold no language.
    int code = RowCode(row);
    if (code < 0)
        return;
    c_Menu::MenuItemClick(row);
    m_SelectedLanguage = code;
    // Repaints all rows, so no old highlight remains whichever row had it.
    for (int r = 0; r < k_Rows; r++)
        Highlight(r, r == row);
    m_SelectedItem = row;
}

void c_MenuLanguage::SetActive(bool active)
{
    c_Menu::SetActive(active);
    InsertElements(m_TopIndex);
}

void c_MenuLanguage::Accept()
{
    if (screen_measures::Dragging())
        return;
    if (g_UserData)
    {
        // Stored before LoadLanguage, which takes no argument that could carry the choice.
        g_UserData->m_Language = m_SelectedLanguage;
        g_UserData->SaveUserData();
    }
    if (g_Localization)
        g_Localization->LoadLanguage();
    if (!g_SceneManager)
        return;
    // This menu may be among those removed, so no member is used from here on.
    g_SceneManager->RemoveAllMenus();
    g_SceneManager->PushMenu("mainmenu", 0, true, false, nullptr);
}
