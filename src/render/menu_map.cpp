/*
 * Shows the player's treasure maps in seven recycled rows. InsertElements is the centre: LoadPage,
 * SetActive and InitiateScroll call it to refill m_RowMaps, which records the treasure index
 * behind each row, and it has ReloadMap draw each picture. Opening a row passes that index on to
 * the detail screen. Index -1 stands for the blank row above the first map, so at rest the first
 * map sits in row 1. Each row owns one reference to its image and one to its texture, given up in
 * ForgetThumbnail.
 */
#include "render/menu_map.h"

#include <string>

#include "app/input.h"
#include "engine/image.h"
#include "engine/texture2d.h"
#include "game/game.h"
#include "records/game_player_data.h"
#include "render/treasure_picture.h"
#include "screens/screen_measures.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"
#include "ui/menu_factory.h"
#include "ui/scene_manager.h"
#include "village/row_scroll.h"
#include "village/tab_marks.h"
#include "world/map.h"

using screen_measures::Numbered;

namespace
{
const int k_WheelStep = 6;
const float k_PictureScale = 0.25f;
// Rows 100 screen pixels apart; the list rests where three maps follow the first shown one.
const row_scroll::s_Rows k_Rows = {100, 3, true};

const row_scroll::Formats k_RowElements = {"menuiconitem%d", "x%d", "cover%d", "menutextitem%d", "menu_item%d",
                                           "menu_item_part_%d", "menuinfoitem%d"};

int TreasureMapCount()
{
    return g_GamePlayerData ? static_cast<int>(g_GamePlayerData->m_TreasureMaps.size()) : 0;
}

const s_TreasureMap* TreasureMap(int index)
{
    // Index -1, the blank row, is an expected input here and gives null.
    if (index < 0 || index >= TreasureMapCount())
        return nullptr;
    return g_GamePlayerData->m_TreasureMaps[static_cast<size_t>(index)];
}
}

// The in-game tab opened last, which the HUD's menu button reopens.
c_MenuMap::c_MenuMap(const char* name) : c_Menu(name)
{
    if (g_Game)
        g_Game->m_LastInventoryMenu = 3;
}

c_MenuMap::~c_MenuMap()
{
    for (int row = 0; row < k_NbRows; ++row)
        ForgetThumbnail(row);
}

c_MenuMap* c_MenuMap::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_MenuMap>(name, value, flag);
}

bool c_MenuMap::init(long value, bool flag)
{
    c_Menu::init(value, flag);
    m_ScrollOffset = 0;
    // Opening the tab counts as having seen the new map, so the flag is cleared before the tab
    // marks are drawn.
    if (g_Game)
        g_Game->m_HasNewTreasureMap = false;
    ShowExclamations();
    return true;
}

void c_MenuMap::LoadPage(int page)
{
    c_Menu::LoadPage(page);
    m_Page = page;
    // Row 0 is blank when the fill starts at -1, so the first real map is in row 1.
    m_SelectedRow = 1;
    m_FirstIndex = -1;
    m_ScrollOffset = 0;
    InsertElements(-1);
}

void c_MenuMap::SetActive(bool active)
{
    c_Menu::SetActive(active);
    // Refills from the current position instead of the top, so changes to the player's treasure
    // maps show without losing the place in the list.
    InsertElements(m_FirstIndex);
}

void c_MenuMap::update(float dt) { screen_measures::ListFrame(*this, dt, &c_MenuMap::ShowExclamations); }

void c_MenuMap::ShowExclamations() { tab_marks::Show(*this); }

void c_MenuMap::OpenRow(int row)
{
    // Row 0 cannot be opened, whether it is blank or holds a map scrolled to the top. Rows beyond
    // m_RowMaps have no index to pass on, and a click that belongs to a drag is ignored.
    if (row <= 0 || row >= static_cast<int>(m_RowMaps.size()) || screen_measures::Dragging())
        return;
    c_Menu::MenuItemClick(row);
    if (g_SceneManager)
        g_SceneManager->PushMenu("detailmap", m_RowMaps[static_cast<size_t>(row)], true, false, nullptr);
}

void c_MenuMap::MenuItemClick(int row) { OpenRow(row); }

void c_MenuMap::MenuItemInfo(int row) { OpenRow(row); }

void c_MenuMap::ScrollUp()
{
    c_Menu::ScrollUp();
    // Positive steps move the rows down towards earlier maps. At a scale of 1.5 the wheel step is
    // 9 pixels; fractions are cut off.
    InitiateScroll(static_cast<int>(k_WheelStep * screen_measures::Scale()));
}

void c_MenuMap::ScrollDown()
{
    c_Menu::ScrollDown();
    InitiateScroll(static_cast<int>(-k_WheelStep * screen_measures::Scale()));
}

void c_MenuMap::MoveDown()
{
    row_scroll::MoveSelection(*this, m_SelectedRow, static_cast<int>(m_RowMaps.size()), true, false,
                              [this](int pixels) { InitiateScroll(pixels); });
}

void c_MenuMap::MoveUp()
{
    // Row 0 holding -1 means the list already starts at its first map, so there is nothing above
    // to scroll to.
    bool scrollUp = !m_RowMaps.empty() && m_RowMaps[0] != -1;
    row_scroll::MoveSelection(*this, m_SelectedRow, static_cast<int>(m_RowMaps.size()), false, scrollUp,
                              [this](int pixels) { InitiateScroll(pixels); });
}

void c_MenuMap::InitiateScroll(int step)
{
    // A flick up past a row becomes a step of offset - 100 here (the village
    // lists take -100 - offset): after a pull down it moves the rows part of a
    // map, not a whole one.
    int height = k_Rows.height;
    // Limits the offset to one row height downwards: at offset 60 a step of 70 is cut to 40 and
    // ends at 100.
    if (m_ScrollOffset + step > height)
        step = height - m_ScrollOffset;
    if (m_ScrollOffset + step < -height)
        step = m_ScrollOffset - height;
    // A true result asks for a refill; otherwise the rows keep their contents.
    if (row_scroll::Scroll(*this, k_RowElements, step, m_MapCount, m_FirstIndex, m_ScrollOffset, k_Rows))
        InsertElements(m_FirstIndex);
}

void c_MenuMap::ShowRow(int row, bool shown)
{
    for (const char* format : k_RowElements)
        SetElementVisible(Numbered(format, row).c_str(), shown);
}

void c_MenuMap::InsertElements(int first)
{
    m_RowMaps.clear();
    m_MapCount = TreasureMapCount();
    int row = 0;
    // The blank index takes a row as well: from -1 with two maps, m_RowMaps becomes -1, 0, 1. With
    // no maps it is just -1. The entry is pushed before ReloadMap runs because ReloadMap looks the
    // row up there.
    for (int k = first; k < m_MapCount && row < k_NbRows; ++k, ++row)
    {
        m_RowMaps.push_back(k);
        const s_TreasureMap* treasure = TreasureMap(k);
        if (!treasure)
            continue;
        ShowRow(row, true);
        if (c_InterfaceTouch* x = FindButton(Numbered("x%d", row).c_str()))
            x->setScale(0.35f);
        if (c_InterfaceTouch* cover = FindButton(Numbered("cover%d", row).c_str()))
            cover->setScale(0.25f);
        char text[100];
        FormatParts(*treasure, text, sizeof(text));
        if (c_InterfaceLabel* parts = FindLabel(Numbered("menu_item_part_%d", row).c_str()))
            parts->setString(text);
        ReloadMap(row);
    }
    // Drawing the pictures strips map cells of their sprites, so the world is streamed again when
    // it is the map being played. Once after the loop is enough for all rows.
    c_Map* world = g_Game ? g_Game->m_WorldMap : nullptr;
    if (world && g_Game->m_CurrentMap == world)
        world->ReloadTiles(false, false);
    for (int unfilled = row; unfilled < k_NbRows; ++unfilled)
        ShowRow(unfilled, false);
    // The loop skips ShowRow for the blank index, so at rest row 0 has to be hidden here, or it
    // would keep what an earlier fill showed.
    if (first == -1 && m_ScrollOffset == 0)
        ShowRow(0, false);
}

// Setting both pointers to null after the release lets this run again on an empty row, as the
// destructor does for rows that never had a picture.
void c_MenuMap::ForgetThumbnail(int row)
{
    if (m_ThumbnailImages[row])
        m_ThumbnailImages[row]->release();
    m_ThumbnailImages[row] = nullptr;
    if (m_Thumbnails[row])
        m_Thumbnails[row]->release();
    m_Thumbnails[row] = nullptr;
}

void c_MenuMap::ReloadMap(int row)
{
    if (row < 0 || row >= k_NbRows || row >= static_cast<int>(m_RowMaps.size()))
        return;
    const s_TreasureMap* treasure = TreasureMap(m_RowMaps[static_cast<size_t>(row)]);
    c_InterfaceTouch* icon = FindButton(Numbered("menuiconitem%d", row).c_str());
    if (!treasure)
        return;
    // The icon lets go of the old picture before it is released.
    if (icon)
        icon->SetImage("transparentdot", false, false);
    ForgetThumbnail(row);
    // The drawing runs before the icon test, so even without an icon the row holds the new
    // references, and the next ForgetThumbnail gives them up.
    if (!DrawTreasurePicture(*treasure, m_ThumbnailImages[row], m_Thumbnails[row]) || !icon)
        return;
    icon->setTexture(m_Thumbnails[row]);
    icon->setTextureRect(eng::Rect(eng::Vec2(), m_Thumbnails[row]->getContentSize()));
    icon->setScale(k_PictureScale);
}
