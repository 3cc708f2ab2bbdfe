/*
 * Lays the whole world map out in the middle of the screen and turns world cells into screen
 * points. A screen takes a layout from QuestAndPortalLayout or LocatorLayout and hands it to
 * BeginOverview; ShowPicture, the marker methods and FinishOverview read m_Layout, so they have to
 * come after it. Picture, markers, fog and frame are all measured from the screen's middle, which
 * keeps them aligned. The fog and frame sprites are made with new and stay in m_OverlaySprites
 * until ClearOverlay deletes them.
 */
#include "render/map_overview.h"

#include <algorithm>
#include <cmath>

#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "engine/texture2d.h"
#include "game/game.h"
#include "player/player.h"
#include "records/game_data.h"
#include "screens/screen_measures.h"
#include "ui/interface_touch.h"
#include "ui/sprite.h"
#include "world/map.h"

namespace
{
const float k_PictureZ = 3.0f;
const float k_OverlayZ = 3.1f;
const int k_ExploredBit = 1;

int WorldSize() { return g_GameData ? g_GameData->GetWorldSize() : 0; }

// A crop that leaves less than one column (row) counts as none.
int CroppedSize(int size, int first, int last)
{
    // Widened before subtracting, so large crop values cannot overflow an int. A size of 100 with
    // crops 60 and 50 leaves -10 and falls back to 100; a size of 0 ends as 1, so the layouts
    // never divide by zero.
    long long kept = static_cast<long long>(size) - first - last;
    if (kept < 1)
        kept = size;
    return static_cast<int>(std::max<long long>(1, kept));
}

// Pixels a unit: at least 1, also where the screen is lower than the map.
int UnitPixels(long long width, long long height, int columns, int rows)
{
    // The tighter direction decides: 1280 x 620 pixels for 124 x 124 units gives min(10, 5) = 5.
    // The lower bound of 1 also covers a negative height and keeps the later divisions by
    // m_UnitPixels valid; with it the map may be larger than the space given.
    long long pixels = std::min(width / std::max(1, columns), height / std::max(1, rows));
    return static_cast<int>(std::clamp<long long>(pixels, 1, 100000));
}
}

c_Map* WorldMap() { return g_Game ? g_Game->m_WorldMap : nullptr; }

int MinimapStep() { return WorldSize() == 0 ? 1 : 2; }

bool ExploredCell(const c_Map& map, int ex, int ey)
{
    // Both coordinates are checked because the bitmap is stored row after row: an ex equal to
    // k_DiscoveredSide would otherwise read the first cell of the next row.
    if (ex < 0 || ey < 0 || ex >= c_Map::k_DiscoveredSide || ey >= c_Map::k_DiscoveredSide)
        return false;
    return (map.m_Discovered[ex + c_Map::k_DiscoveredSide * ey] & k_ExploredBit) != 0;
}

void PlayerWorldCell(double& x, double& y)
{
    c_Map* current = g_Game ? g_Game->m_CurrentMap : nullptr;
    // A template ID other than 0 marks an interior, whose own cells mean nothing on the world map.
    // Both outputs are set on every path, so callers may pass uninitialised variables.
    if (current && current->m_TemplateID != 0)
    {
        x = current->m_LightRespawnX;
        y = current->m_LightRespawnY;
        return;
    }
    x = g_Player ? g_Player->m_PosX : 0;
    y = g_Player ? g_Player->m_PosY : 0;
}

c_MapOverview::c_MapOverview(const char* name) : c_Menu(name) {}

c_MapOverview::~c_MapOverview()
{
    removeAllChildrenWithCleanup(true);
    ClearOverlay();
}

s_OverviewLayout c_MapOverview::QuestAndPortalLayout(const c_Map& world)
{
    s_OverviewLayout layout;
    int size = WorldSize();
    if (size == 1 || size == 2)
    {
        // A unit is 2 tiles here (shift 1), so 124 units span 248 tiles and 180 units span 360.
        layout.m_Columns = layout.m_Rows = size == 1 ? 124 : 180;
        layout.m_UnitShift = 1;
    }
    else
    {
        layout.m_Columns = CroppedSize(world.m_SizeX, world.m_MinimapCropL, world.m_MinimapCropR);
        layout.m_Rows = CroppedSize(world.m_SizeY, world.m_MinimapCropT, world.m_MinimapCropB);
    }
    long long s = g_GlobalScalingInterface;
    // May turn negative on a very low screen; UnitPixels then still returns 1.
    layout.m_UnitPixels = UnitPixels(GetVisibleWidth(), GetVisibleHeight() - 100 * s, layout.m_Columns, layout.m_Rows);
    // The minimap has 4 pixels a unit on world sizes 0 to 2: 4 pixels a tile at step 1, or 2
    // pixels a tile at step 2 with units of 2 tiles. With 8 pixels a unit the scale is 2, and 4 x
    // 2 gives the 8 wanted.
    layout.m_PictureScale = static_cast<float>(layout.m_UnitPixels) * 0.25f;
    return layout;
}

s_OverviewLayout c_MapOverview::LocatorLayout(const c_Map& world)
{
    s_OverviewLayout layout;
    layout.m_Columns = std::max(1, world.m_SizeX);
    layout.m_Rows = std::max(1, world.m_SizeY);
    long long side = 400LL * g_GlobalScalingInterface;
    layout.m_UnitPixels = UnitPixels(side, side, layout.m_Columns, layout.m_Rows);
    // A unit is one tile here, which the minimap draws with 4 / step pixels, so the step enters
    // the scale. At step 2 and 2 pixels a unit the scale is 1: the tile's 2 minimap pixels already
    // fit.
    layout.m_PictureScale = static_cast<float>(layout.m_UnitPixels * MinimapStep()) * 0.25f;
    return layout;
}

void c_MapOverview::ClearOverlay()
{
    // Deleting a sprite takes it off the screen as well; the newest first,
    // which the screen finds at once.
    for (auto it = m_OverlaySprites.rbegin(); it != m_OverlaySprites.rend(); ++it)
        delete *it;
    m_OverlaySprites.clear();
}

void c_MapOverview::BeginOverview(const s_OverviewLayout& layout)
{
    // The old fog and frame were placed by the previous layout and would not match the new one.
    ClearOverlay();
    m_Layout = layout;
}

void c_MapOverview::ShowPicture(const char* element)
{
    c_InterfaceTouch* picture = FindButton(element);
    c_Map* world = WorldMap();
    if (!picture)
        return;
    picture->setGlobalZOrder(k_PictureZ);
    picture->setVisible(true);
    // Without a minimap texture the element keeps the picture it has, but is still scaled and
    // centred. The texture rectangle is set along with the texture so that the whole minimap
    // shows, whatever size the element had.
    if (world && world->m_MinimapTexture)
    {
        picture->setTexture(world->m_MinimapTexture);
        picture->setTextureRect(eng::Rect(eng::Vec2(), world->m_MinimapTexture->getContentSize()));
    }
    picture->setScale(m_Layout.m_PictureScale);
    picture->setPosition(screen_measures::HalfWidth(), screen_measures::HalfHeight());
}

eng::Vec2 c_MapOverview::CellToScreen(double x, double y) const
{
    double unit = static_cast<double>(1 << m_Layout.m_UnitShift);
    // One cell ends up m_UnitPixels / unit pixels wide, and the 48 added below is half a cell, so
    // the point is the cell's centre. With 124 columns, shift 1 and 8 pixels a unit the divisor is
    // 24: cell 124 gives 48 / 24 = 2 pixels right of the middle, the centre of a cell 4 pixels
    // wide.
    double divisor = 96.0 / m_Layout.m_UnitPixels * unit;
    double halfColumns = m_Layout.m_Columns * unit / 2.0;
    double halfRows = m_Layout.m_Rows * unit / 2.0;
    double screenX = std::floor(((x - halfColumns) * 96.0 + 48.0) / divisor + screen_measures::HalfWidth());
    double screenY = std::floor(((y - halfRows) * 96.0 + 48.0) / divisor + screen_measures::HalfHeight());
    return eng::Vec2(static_cast<float>(screenX), static_cast<float>(screenY));
}

void c_MapOverview::PlaceMarker(const char* name, double x, double y)
{
    c_InterfaceTouch* marker = FindButton(name);
    if (!marker)
        return;
    marker->setScale(2.0f * screen_measures::Scale());
    marker->setGlobalZOrder(k_OverlayZ);
    marker->setVisible(true);
    eng::Vec2 point = CellToScreen(x, y);
    marker->setPosition(point.x, point.y);
}

void c_MapOverview::PlacePlayerMarker()
{
    double x, y;
    PlayerWorldCell(x, y);
    PlaceMarker("mypos", x, y);
}

// The centred anchor makes x and y the sprite's middle, which the fog and frame positions count
// on. The list owns the sprite; the returned pointer is valid until the next ClearOverlay and must
// not be deleted by the caller.
c_Sprite* c_MapOverview::AddOverlay(const char* picture, float x, float y, float scaleX, float scaleY, float z)
{
    c_Sprite* sprite = new c_Sprite();
    sprite->SetImage(picture, false, false);
    sprite->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    sprite->setScale(scaleX, scaleY);
    sprite->setGlobalZOrder(z);
    addChild(sprite);
    sprite->setPosition(x, y);
    m_OverlaySprites.push_back(sprite);
    return sprite;
}

void c_MapOverview::AddFog(const c_Map& world, int i, int j)
{
    int unit = 1 << m_Layout.m_UnitShift;
    // Explored cells are 2 x 2 tiles, hence the halving: with units of 2 tiles unit 5 reads
    // explored cell 5, with units of 1 tile it reads cell 2. Units off the bitmap count as
    // unexplored and get fog.
    if (ExploredCell(world, i * unit / 2, j * unit / 2))
        return;
    float pixels = static_cast<float>(m_Layout.m_UnitPixels);
    float step = 96.0f / pixels;
    // Unlike CellToScreen this counts in units, not cells, so the added 48 leads to the centre of
    // the unit.
    float x = ((i - m_Layout.m_Columns / 2.0f) * 96.0f + 48.0f) / step + screen_measures::HalfWidth();
    float y = ((j - m_Layout.m_Rows / 2.0f) * 96.0f + 48.0f) / step + screen_measures::HalfHeight();
    float scale = pixels / 5.5f;
    AddOverlay("fog", x, y, scale, scale, k_OverlayZ);
}

void c_MapOverview::FinishOverview()
{
    c_Map* world = WorldMap();
    int v = m_Layout.m_Columns;
    int w = m_Layout.m_Rows;
    if (world)
    {
        // Odd units cover two each; the last column and row close the picture.
        for (int i = 1; v > 2 && w > 2 && i < v - 1; i += 2)
            for (int j = 1; j < w - 1; j += 2)
                AddFog(*world, i, j);
        // With 124 columns the pass above ends at i = 121; this one tests column 122 for each row
        // from 1 to w - 2. Columns 0 and 123 get no fog sprite of their own.
        for (int j = 1; w > 2 && j <= w - 2; ++j)
            AddFog(*world, v - 2, j);
        for (int i = 1; v > 2 && i <= v - 2; ++i)
            AddFog(*world, i, w - 2);
    }
    float s = screen_measures::Scale();
    float cx = screen_measures::HalfWidth();
    float cy = screen_measures::HalfHeight();
    float halfUnit = static_cast<float>(m_Layout.m_UnitPixels) / 2.0f;
    // halfUnit * w is half the map's height on the screen and halfUnit * v half its width. Each
    // piece is moved 4 scaled pixels inwards from its edge, so the frame lies over the picture's
    // border.
    AddOverlay("contour_fullmap_h", cx, cy - halfUnit * w + 4.0f * s, halfUnit * v, s, k_OverlayZ);
    AddOverlay("contour_fullmap_h", cx, cy + halfUnit * w - 4.0f * s, halfUnit * v, s, k_OverlayZ);
    AddOverlay("contour_fullmap_v", cx - halfUnit * v + 4.0f * s, cy, s, halfUnit * w, k_OverlayZ);
    AddOverlay("contour_fullmap_v", cx + halfUnit * v - 4.0f * s, cy, s, halfUnit * w, k_OverlayZ);
    // A world that is not null implies g_Game, since WorldMap returns null without it.
    if (world && g_Game->m_CurrentMap == world)
        world->ReloadTiles(false, false);
}
