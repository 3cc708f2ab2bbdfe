/*
 * Reads the saved games from the SQLite save database into a list of owned s_SavedGame pointers
 * and shows a window of it in a fixed set of reused rows. LoadGames rebuilds the list and draws it
 * from the top. A drag goes from update to InitiateScroll, which moves the row elements and, after
 * a full row height, puts them back and shifts the window by one entry. Taps go from row to entry
 * through EntryOfRow. LoadGames appends, so ClearGames has to run before a reload.
 */
#include "screens/menu_my_games.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/hollowmere.h"
#include "app/input.h"
#include "app/localization.h"
#include "app/save_schema.h"
#include "app/sound.h"
#include "engine/utf8.h"
#include "records/random_id.h"
#include "records/user_data.h"
#include "screens/screen_measures.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"
#include "ui/menu_factory.h"
#include "ui/scene_manager.h"

namespace
{
using screen_measures::Numbered;
const char* const k_RowLabels[] = {"Name%d", "PlayTimeResult%d", "Level%d"};
const char* const k_RowButtons[] = {"Box%d",  "ButtonPlay%d", "Difficulty%d", "Size%d",
                                    "Screenshot%d", "TrashCan%d", "Clock%d",      "Seal%d"};
const char* const k_DifficultyImages[] = {"difficulty1", "difficulty2", "difficulty3", "difficulty4"};
const char* const k_SizeImages[] = {"mapsize0", "mapsize1", "mapsize2"};
const char* const k_TypeImages[] = {"screenshot_mountain", "screenshot_islands", "screenshot_mixed"};
const int k_Tips = 24;
// 31 characters and the terminator exactly fill m_ID.
const int k_GameIDLength = 31;
// A played time beyond this (about 31,700 years) is not a time.
const double k_LongestPlayedTime = 1e12;

using screen_measures::Dragging;

void Click()
{
    if (g_Sound)
        g_Sound->playSound("sound_menu_click", 100);
}

// A stored played time that is no time reads as 0.
double PlayedTime(sqlite3_stmt* statement, int column)
{
    // Asked before any conversion, since SQLite would turn a text such as "12abc" into 12, and the
    // column's type is undefined after a conversion.
    int type = sqlite3_column_type(statement, column);
    if (type != SQLITE_INTEGER && type != SQLITE_FLOAT)
        return 0.0;
    double seconds = sqlite3_column_double(statement, column);
    // The upper limit also keeps the cast in FormatPlayedTime in range: 1e12 seconds are about
    // 277,777,777 hours, which fits an int.
    if (!std::isfinite(seconds) || seconds < 0.0 || seconds > k_LongestPlayedTime)
        return 0.0;
    return seconds;
}

// The row's game, or null when its id is not one the game could have made.
s_SavedGame* ReadGame(sqlite3_stmt* statement)
{
    const char* id = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    if (!random_id::IsWellFormed(id, k_GameIDLength))
        return nullptr;
    // The caller takes ownership: LoadGames puts the game into m_Games, and ClearGames deletes it.
    s_SavedGame* game = new s_SavedGame();
    snprintf(game->m_ID, sizeof(game->m_ID), "%s", id);
    const char* name = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
    if (name)
    {
        // The byte count is asked after the text, as it belongs to the UTF-8 form that call
        // produced. strnlen then stops at a zero byte inside the name, and one byte of m_Name is
        // held back for the terminator.
        size_t length = static_cast<size_t>(sqlite3_column_bytes(statement, 1));
        size_t kept = eng::Utf8PrefixBytes(name, strnlen(name, length), sizeof(game->m_Name) - 1);
        memcpy(game->m_Name, name, kept);
        game->m_Name[kept] = '\0';
    }
    game->m_PlayedTime = PlayedTime(statement, 2);
    game->m_MapSize = sqlite3_column_int(statement, 3);
    game->m_MapType = sqlite3_column_int(statement, 4);
    game->m_Difficulty = sqlite3_column_int(statement, 5);
    game->m_Level = sqlite3_column_int(statement, 6);
    return game;
}

// The table's picture of a value; null (the picture is hidden) outside the table.
template <size_t N>
const char* Picture(const char* const (&images)[N], int value)
{
    // With the three size pictures, 2 gives mapsize2, while 3 and -1 give null.
    return value >= 0 && static_cast<size_t>(value) < N ? images[value] : nullptr;
}
}

c_MenuMyGames::c_MenuMyGames(const char* name) : c_Menu(name) {}

c_MenuMyGames::~c_MenuMyGames() { ClearGames(); }

c_MenuMyGames* c_MenuMyGames::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_MenuMyGames>(name, value, flag);
}

// Pointers handed out by Entry are dead after this. Emptying the vector keeps a later call, such
// as the destructor's, from deleting the same games twice.
void c_MenuMyGames::ClearGames()
{
    for (s_SavedGame* game : m_Games)
        delete game;
    m_Games.clear();
}

// An element that isn't found is passed on as null, so the action has to cope with that. The
// action is a plain function pointer: a lambda given here can't capture and gets its number
// through value.
void c_MenuMyGames::ForEachRowElement(void (*action)(eng::Node* element, float value), float value)
{
    for (int row = 0; row < k_Rows; row++)
    {
        for (const char* format : k_RowLabels)
            action(FindLabel(Numbered(format, row).c_str()), value);
        for (const char* format : k_RowButtons)
            action(FindButton(Numbered(format, row).c_str()), value);
    }
}

bool c_MenuMyGames::init(long value, bool flag)
{
    c_Menu::init(value, flag);
    m_ScrollOffset = 0.0f;
    SetElementVisible("empty", false);
    screen_measures::PlaceSideDecorations(*this);
    // Rows start hidden at normal size; LoadGames below shows those that have an entry.
    ForEachRowElement(
        [](eng::Node* element, float) {
            if (!element)
                return;
            element->setScale(1.0f);
            element->setVisible(false);
        },
        0.0f);
    ShowTip();
    LoadGames();
    return true;
}

void c_MenuMyGames::ShowTip()
{
    if (!g_UserData)
        return;
    // A reference into the user data, so the step below changes the stored number: 23 becomes 24,
    // while 24 and -5 become 1. It is saved before the label is looked up, so the count moves on
    // even where no label shows it.
    int& tip = g_UserData->m_LastTipShown;
    // The tips cycle 1..24; a stored number outside them starts again at 1.
    tip = tip >= k_Tips || tip < 0 ? 1 : tip + 1;
    g_UserData->SaveUserData();
    c_InterfaceLabel* label = FindLabel("Tip");
    if (!label)
        return;
    char key[32];
    snprintf(key, sizeof(key), "QuickHelp%i", tip);
    char text[500];
    // A long text is cut at 499 bytes; a negative result means the formatting failed, and the
    // label gets an empty text.
    if (snprintf(text, sizeof(text), "%s %s", LocalizedText("Tip"), LocalizedText(key)) < 0)
        text[0] = '\0';
    label->setString(text);
}

void c_MenuMyGames::LoadGames()
{
    sqlite3* db = nullptr;
    bool open = SaveSchema::Open(&db) == SQLITE_OK;
    // Pushed before the query, so index 0 is the placeholder even when the database can't be
    // opened or holds no games.
    m_Games.push_back(new s_SavedGame());
    sqlite3_stmt* statement = nullptr;
    // ReadGame picks the columns by position, so their order here must match it, from id at 0 to
    // Level at 6.
    if (open && sqlite3_prepare_v2(db,
                                   "SELECT id,name,playedtime,MapSize,MapType,Difficulty,Level,date FROM Games order "
                                   "by date desc",
                                   -1, &statement, nullptr) == SQLITE_OK)
    {
        while (sqlite3_step(statement) == SQLITE_ROW)
        {
            if (s_SavedGame* game = ReadGame(statement))
                m_Games.push_back(game);
        }
    }
    // The statement goes first, as sqlite3_close refuses while one is open. Both calls accept
    // null, and a handle from a failed open still needs closing.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    m_FirstVisible = 0;
    InsertElements(0);
}

// The whole row is shown or hidden first; the picture loop can then hide single elements again
// when a value has no picture.
void c_MenuMyGames::ShowRow(int row, const s_SavedGame* game)
{
    for (const char* format : k_RowLabels)
        SetElementVisible(Numbered(format, row).c_str(), game != nullptr);
    for (const char* format : k_RowButtons)
        SetElementVisible(Numbered(format, row).c_str(), game != nullptr);
    if (!game)
        return;
    if (c_InterfaceLabel* name = FindLabel(Numbered("Name%d", row).c_str()))
        name->setString(game->m_Name);
    char text[32];
    FormatPlayedTime(game->m_PlayedTime, text, sizeof(text));
    if (c_InterfaceLabel* time = FindLabel(Numbered("PlayTimeResult%d", row).c_str()))
        time->setString(text);
    snprintf(text, sizeof(text), "%i", game->m_Level);
    if (c_InterfaceLabel* level = FindLabel(Numbered("Level%d", row).c_str()))
        level->setString(text);
    const struct
    {
        const char* format;
        const char* image;
    } pictures[] = {{"Difficulty%d", Picture(k_DifficultyImages, game->m_Difficulty)},
                    {"Size%d", Picture(k_SizeImages, game->m_MapSize)},
                    {"Screenshot%d", Picture(k_TypeImages, game->m_MapType)}};
    for (const auto& picture : pictures)
    {
        c_InterfaceTouch* button = FindButton(Numbered(picture.format, row).c_str());
        if (!button)
            continue;
        button->setVisible(picture.image != nullptr);
        if (picture.image)
            button->SetImage(picture.image, false, false);
    }
}

// With first 2, rows 0 to 6 take entries 2 to 8. Past the end of the list Entry gives null, which
// hides the row.
void c_MenuMyGames::InsertElements(int first)
{
    for (int row = 0; row < k_Rows; row++)
        ShowRow(row, Entry(first + row));
    // At rest at the top, the placeholder row is the new-game slot.
    if (first == 0 && m_ScrollOffset == 0.0f)
        SetElementVisible("Box0", false);
    SetElementVisible("empty", m_Games.size() == 1);
}

void c_MenuMyGames::FormatPlayedTime(double seconds, char* text, size_t size)
{
    // Both casts cut off: 3725 seconds give 1 hour with 125 seconds left, so 2 minutes and
    // "01:02". Hours past 99 take more digits, as in "100:00".
    int hours = static_cast<int>(seconds / 3600.0);
    int minutes = static_cast<int>((seconds - 3600.0 * hours) / 60.0);
    snprintf(text, size, "%02i:%02i", hours, minutes);
}

const s_SavedGame* c_MenuMyGames::Entry(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_Games.size())
        return nullptr;
    return m_Games[static_cast<size_t>(index)];
}

// Positive steps move the rows down towards later saves, negative ones up towards older saves. The
// drag arrives in pixels and the new offset is held within one row height, so a call shifts the
// window by at most one entry: at offset 50 a step of 40 is cut to 20.
void c_MenuMyGames::InitiateScroll(float drag)
{
    float step = drag / screen_measures::Scale();
    float at = m_ScrollOffset;
    int after = static_cast<int>(m_Games.size()) - m_FirstVisible - 1;
    if (at + step > k_RowHeight)
        step = k_RowHeight - at;
    if (at + step < -k_RowHeight)
        step = -k_RowHeight - at;
    // Both flags must hold for a step to count. downward fails for an upward drag when three or
    // fewer entries follow the first and no downward offset is left to undo; upward fails for a
    // downward drag at the top in the same way. With four entries at rest, neither direction
    // moves.
    bool downward = after > 3 || step > 0.0f || (step < 0.0f && at > 0.0f);
    bool upward = m_FirstVisible > 0 || step < 0.0f || (step > 0.0f && at < 0.0f);
    if (downward && upward)
    {
        m_ScrollOffset = at + step;
        // The list stops at its top and where its last four entries fill rows 0 to 3.
        if ((m_FirstVisible == 0 && m_ScrollOffset > 0.0f) || (after == 3 && m_ScrollOffset < 0.0f))
        {
            // Takes back just the old offset: at the top, offset -10 and a step of 25 would
            // overshoot to 15, so the rows move 10 and rest at exactly 0.
            step = -at;
            m_ScrollOffset = 0.0f;
        }
        ForEachRowElement(screen_measures::ShiftDownUnits, step);
    }
    if (m_ScrollOffset >= k_RowHeight || m_ScrollOffset <= -k_RowHeight)
    {
        // The elements jump back to their places while the entries move one row over, so the
        // picture stays still: at -70 the entry of row 1 has reached row 0's place, and row 0 now
        // draws it.
        ForEachRowElement(screen_measures::ShiftDownUnits, -m_ScrollOffset);
        m_FirstVisible += m_ScrollOffset > 0.0f ? -1 : 1;
        m_ScrollOffset = 0.0f;
        InsertElements(m_FirstVisible);
    }
}

void c_MenuMyGames::update(float dt)
{
    if (!m_Active)
        return;
    int drag = screen_measures::DragY();
    // A touch that began on an item scrolls just when that item allows it.
    if (Dragging() && drag != 0 && (!m_LastTouchItem || m_LastTouchItem->m_AllowScroll))
        InitiateScroll(static_cast<float>(drag));
    c_Menu::update(dt);
}

void c_MenuMyGames::SetActive(bool active)
{
    c_Menu::SetActive(active);
    // The remembered touch is dropped on deactivation too. The reload follows on activation alone
    // and picks up changes made while another screen was on top.
    m_LastTouchItem = nullptr;
    m_didSetLastTouchToNullThisRound = true;
    if (!active)
        return;
    ClearGames();
    LoadGames();
}

int c_MenuMyGames::EntryOfRow(int row) const
{
    if (Dragging())
        return -1;
    // With m_FirstVisible 3, row 2 stands for entry 5.
    int index = row + m_FirstVisible;
    // The placeholder is the new-game slot, not a game.
    if (index <= 0 || !Entry(index))
        return -1;
    return index;
}

void c_MenuMyGames::MenuItemClick(int row)
{
    int index = EntryOfRow(row);
    if (index < 0)
        return;
    c_Menu::MenuItemClick(row);
    if (g_SceneManager)
        g_SceneManager->SwitchTo("game");
    if (g_Hollowmere)
        snprintf(g_Hollowmere->m_CurrentGameID, sizeof(g_Hollowmere->m_CurrentGameID), "%s", Entry(index)->m_ID);
    Click();
}

void c_MenuMyGames::MenuItemInfo(int row)
{
    int index = EntryOfRow(row);
    if (index < 0)
        return;
    // Unlike in MenuItemClick, the base class gets the entry index here, and so does the popup: a
    // row number means nothing without the scroll position.
    c_Menu::MenuItemInfo(index);
    Click();
    if (g_SceneManager)
        g_SceneManager->PushMenu("popupwarningdeletegame", index, true, false, nullptr);
}

void c_MenuMyGames::TryNewGame()
{
    if (m_Games.size() <= k_MaxEntries)
    {
        if (g_SceneManager)
            g_SceneManager->PushMenu("menunewgame", 0, true, false, nullptr);
        return;
    }
    SetExplanation(LocalizedText("code_46"), 4.0f, false);
}

// The number is just stored; the rows are drawn from LoadGames and the scroll, not by page.
void c_MenuMyGames::LoadPage(int page) { m_CurrentPage = page; }
