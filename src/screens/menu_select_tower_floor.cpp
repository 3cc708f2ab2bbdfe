/*
 * Lists tower floors in reused rows and sends the player into the chosen one. InsertElements turns
 * list positions into floors, counting down from the size of the score records, and notes them by
 * row in m_RowFloors, where MenuItemClick looks up the tapped floor. A drag goes from update to
 * InitiateScroll, which moves the elements and refills the rows after a full row height.
 * EnterFloor stores the floor and its template before it starts the map change.
 */
#include "screens/menu_select_tower_floor.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "game/game.h"
#include "player/player.h"
#include "records/game_player_data.h"
#include "screens/screen_measures.h"
#include "screens/tower_screen.h"
#include "ui/menu_factory.h"
#include "ui/scene_manager.h"
#include "village/village_screen.h"
#include "world/map.h"
#include "world/tile.h"

using screen_measures::Numbered;

namespace
{
const char* const k_RowElements[] = {"menu_LevelResult%d", "menu_BestScoreResult%d", "menu_BestTimeResult%d",
                                     "menuplayitem%d",     "menu_BestScore%d",       "menu_BestTime%d"};
// Lies beyond the row values 0 to 6, so a row's tap can't be mistaken for it.
const int k_WalkAway = 8;
const int k_WalkX = 12;
const int k_WalkY = 15;
const int k_EntranceX = 11;
const int k_EntranceY = 15;
const int k_HighestFloor = 99999;
const int k_FirstFloorTemplate = 300100;
const float k_Fade = 0.04f;
const size_t k_MapNameLength = 99;

c_Tile* CurrentTile(int x, int y)
{
    c_Map* map = g_Game ? g_Game->m_CurrentMap : nullptr;
    return map ? map->GetTile(x, y) : nullptr;
}

// A non-null result also proves that g_Player, g_Game and the current map exist, which
// MenuItemClick and EnterFloor rely on.
c_Tile* PlayerTile() { return g_Player ? CurrentTile(g_Player->m_PosX, g_Player->m_PosY) : nullptr; }
}

c_MenuSelectTowerFloor::c_MenuSelectTowerFloor(const char* name) : c_Menu(name) {}

c_MenuSelectTowerFloor::~c_MenuSelectTowerFloor() = default;

c_MenuSelectTowerFloor* c_MenuSelectTowerFloor::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_MenuSelectTowerFloor>(name, value, flag);
}

// Floors 1 to 10 give 300100 to 301000 in steps of 100; floor 11 starts again at 300100 and floor
// 12 gives 300200. The floor must be 1 or more.
int c_MenuSelectTowerFloor::FloorTemplate(int floor) { return (floor - 1) % 10 * 100 + k_FirstFloorTemplate; }

bool c_MenuSelectTowerFloor::init(long value, bool flag)
{
    m_ScrollOffset = 0;
    c_Menu::init(value, flag);
    for (int row = 0; row < k_Rows; row++)
        village_screen::SetScale(*this, Numbered("menu_BestTime%d", row).c_str(), 2.0f);
    tower_screen::HideEnergyHeader(*this);
    return true;
}

void c_MenuSelectTowerFloor::LoadPage(int page)
{
    m_CurrentPage = page;
    // Starts with the blank position on row 0, so the topmost floor appears on row 1.
    m_FirstRow = -1;
    m_SelectedItem = 1;
    InsertElements(-1);
}

// --- the rows ---

void c_MenuSelectTowerFloor::ShowRow(int row, bool shown)
{
    for (const char* format : k_RowElements)
        SetElementVisible(Numbered(format, row).c_str(), shown);
}

void c_MenuSelectTowerFloor::FillRow(int row, int floor)
{
    ShowRow(row, true);
    village_screen::SetText(*this, Numbered("menu_LevelResult%d", row).c_str(), "%i", floor);
    std::string score = Numbered("menu_BestScoreResult%d", row);
    std::string time = Numbered("menu_BestTimeResult%d", row);
    int best = g_GamePlayerData ? tower_screen::FloorEntry(g_GamePlayerData->m_InfernoScores, floor) : 0;
    int seconds = g_GamePlayerData ? tower_screen::FloorEntry(g_GamePlayerData->m_InfernoBestTimes, floor) : 0;
    // A 0 counts as no record and shows as dashes, for the score and the time alike; 125 seconds
    // show as 2:05.
    if (best != 0)
        village_screen::SetText(*this, score.c_str(), "%i", best);
    else
        village_screen::SetText(*this, score.c_str(), "---");
    if (seconds != 0)
        village_screen::SetText(*this, time.c_str(), "%i:%02d", seconds / 60, seconds % 60);
    else
        village_screen::SetText(*this, time.c_str(), "---");
}

// With three score records and first -1, row 0 is blank, rows 1 to 3 show floors 3, 2 and 1, and
// rows 4 to 6 are hidden. m_RowFloors then has four entries, so it can be shorter than the number
// of rows.
void c_MenuSelectTowerFloor::InsertElements(int first)
{
    m_FloorCount = g_GamePlayerData ? static_cast<int>(g_GamePlayerData->m_InfernoScores.size()) : 0;
    m_RowFloors.clear();
    int row = 0;
    for (; row < k_Rows && first + row < m_FloorCount; row++)
    {
        int position = first + row;
        if (position == -1)
        {
            // The blank row still gets an entry, or the floors after it would slip by one against
            // their rows.
            m_RowFloors.push_back(-1);
            continue;
        }
        int floor = m_FloorCount - position;
        m_RowFloors.push_back(floor);
        FillRow(row, floor);
    }
    for (; row < k_Rows; row++)
        ShowRow(row, false);
    if (first == -1 && m_ScrollOffset == 0)
        ShowRow(0, false);
}

// --- scrolling ---

void c_MenuSelectTowerFloor::MoveRows(int units)
{
    for (int row = 0; row < k_Rows; row++)
        for (const char* format : k_RowElements)
            screen_measures::ShiftDownUnits(FindElement(Numbered(format, row).c_str()), static_cast<float>(units));
}

void c_MenuSelectTowerFloor::InitiateScroll(int delta)
{
    // The scale is cut to a whole number, and the minimum of 1 prevents a division by zero when it
    // is below 1. At scale 2 a drag of 5 pixels gives 2 units.
    int s = std::max(1, static_cast<int>(screen_measures::Scale()));
    int before = m_ScrollOffset;
    int below = m_FloorCount - m_FirstRow - 1;
    // Keeps the new offset within one row height: at offset 40 a step of 30 is cut to 10.
    int step = std::clamp(delta / s, -k_RowHeight - before, k_RowHeight - before);
    // A drag is refused at the end it pushes against, unless it undoes an offset. The lower end is
    // reached with five positions after the first: with 10 floors that is m_FirstRow 4, where
    // floor 1 at position 9 stands on row 5.
    bool refused = (step > 0 && m_FirstRow == -1 && before >= 0) || (step < 0 && below <= 5 && before <= 0);
    if (step != 0 && !refused)
    {
        m_ScrollOffset = before + step;
        // The rows come to rest at the top and at the bottom of the list.
        if ((m_FirstRow == -1 && m_ScrollOffset > 0) || (below == 5 && m_ScrollOffset < 0))
        {
            // Moving by the old offset, not by the wanted step, brings the elements back to their
            // exact places.
            step = -before;
            m_ScrollOffset = 0;
        }
        MoveRows(step);
    }
    if (m_ScrollOffset < k_RowHeight && m_ScrollOffset > -k_RowHeight)
        return;
    // The elements return to their places and the list moves on by one position instead, so the
    // rows don't seem to jump.
    MoveRows(-m_ScrollOffset);
    if (m_ScrollOffset > 0)
        m_FirstRow = std::max(-1, m_FirstRow - 1);
    else
        m_FirstRow++;
    m_ScrollOffset = 0;
    InsertElements(m_FirstRow);
}

// --- each frame and the choice ---

void c_MenuSelectTowerFloor::update(float dt)
{
    if (!m_Active)
        return;
    int drag = screen_measures::DragY();
    if (drag != 0)
        InitiateScroll(drag);
    // Done again in each active frame, so the header also goes if something shows it after init.
    tower_screen::HideEnergyHeader(*this);
    c_Menu::update(dt);
}

void c_MenuSelectTowerFloor::SetActive(bool active)
{
    c_Menu::SetActive(active);
    // m_FirstRow is kept, so the list stays where it was scrolled to while its scores and times
    // are read anew.
    InsertElements(m_FirstRow);
}

void c_MenuSelectTowerFloor::MenuItemClick(int index)
{
    if (index == 0 || screen_measures::Dragging())
        return;
    // A choice counts just while the player stands on a transition tile, the same tile from which
    // EnterFloor takes the target map.
    c_Tile* here = PlayerTile();
    if (!here || !here->m_IsTransition)
        return;
    if (index == k_WalkAway)
    {
        g_Player->ForceMovePlayer(k_WalkX, k_WalkY, false);
        if (g_SceneManager)
            g_SceneManager->PopMenu(1);
        return;
    }
    // Rows past the last floor have no entry in m_RowFloors; the blank row's -1 is dropped by the
    // floor test below.
    if (index < 0 || static_cast<size_t>(index) >= m_RowFloors.size())
        return;
    int floor = m_RowFloors[static_cast<size_t>(index)];
    if (floor >= 1 && floor <= k_HighestFloor)
        EnterFloor(floor);
}

void c_MenuSelectTowerFloor::EnterFloor(int floor)
{
    c_Tile* entrance = CurrentTile(k_EntranceX, k_EntranceY);
    c_Tile* here = PlayerTile();
    // Without the entrance or a map to go to, the choice leads nowhere.
    if (!entrance || !here || !here->m_TransitionName || !here->m_TransitionName[0] || !g_GamePlayerData)
        return;
    // Nothing is written until the checks above have passed, so a refused choice leaves the
    // records and the entrance unchanged.
    g_GamePlayerData->m_CurrentTowerFloor = floor;
    entrance->m_TransitionTemplateID = FloorTemplate(floor);
    char target[k_MapNameLength + 1];
    strncpy(target, here->m_TransitionName, k_MapNameLength);
    // strncpy writes no terminator when the name has 99 or more characters.
    target[k_MapNameLength] = 0;
    g_Game->SetTransit(target, here->m_LeadToX, here->m_LeadToY, k_Fade);
    if (g_SceneManager)
        g_SceneManager->PopMenu(1);
}
