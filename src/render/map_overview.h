#pragma once
#include <list>

#include "ui/menu.h"

class c_Map;
class c_Sprite;

// How an overview lays the world out: v x w units of 2^k tiles, B pixels a
// unit on the screen, and the picture's scale that gives the minimap that size.
struct s_OverviewLayout
{
    int m_Columns = 0;
    int m_Rows = 0;
    int m_UnitShift = 0;
    int m_UnitPixels = 1;
    float m_PictureScale = 0.25f;
};

// The whole world map at once, for the quest map, the portal map and the
// treasure locator: the minimap scaled into the middle of the screen, coarse
// fog over unexplored parts, a four-piece frame and markers placed by one
// cell-to-screen rule. The fog and frame sprites are the screen's children,
// listed in m_OverlaySprites; rebuilding or destroying the screen destroys them.
class c_MapOverview : public c_Menu
{
public:
    explicit c_MapOverview(const char* name);
    ~c_MapOverview() override;

    // The quest and portal maps' layout: 124 or 180 units of 2 tiles on the
    // worlds of size 1 and 2, else the cropped size in tiles, as large as fits
    // above the bottom 100 interface pixels.
    static s_OverviewLayout QuestAndPortalLayout(const c_Map& world);
    // The locator's: every tile, in a square of 400 interface pixels.
    static s_OverviewLayout LocatorLayout(const c_Map& world);

    // Destroys the previous fog and frame and takes the layout.
    void BeginOverview(const s_OverviewLayout& layout);
    // The world map's minimap on the picture element, centred on the screen.
    void ShowPicture(const char* element);
    // Fog, frame, and the world map's streaming when it is the current map.
    void FinishOverview();
    // The screen point (y down from the top) of a world cell; any int, far
    // off the map included, stays finite.
    eng::Vec2 CellToScreen(double x, double y) const;
    // Places a marker button at a cell: scale 2·s, global Z 3.1.
    void PlaceMarker(const char* name, double x, double y);
    // "mypos" at the player's place on the world map (PlayerWorldCell).
    void PlacePlayerMarker();
    void ClearOverlay();

    std::list<c_Sprite*> m_OverlaySprites;

protected:
    // The fog sprite of a unit when its explored cell is not explored.
    void AddFog(const c_Map& world, int i, int j);
    c_Sprite* AddOverlay(const char* picture, float x, float y, float scaleX, float scaleY, float z);

    s_OverviewLayout m_Layout;
};

// The game's world map, or null.
c_Map* WorldMap();
// The world map's minimap step d: 1 on the worlds of size 0, else 2; the
// minimap has 4 / d pixels a tile.
int MinimapStep();
// Whether explored cell (ex, ey) (2 x 2 tiles) of the map's explored bitmap is
// explored; false off the bitmap.
bool ExploredCell(const c_Map& map, int ex, int ey);
// The cell the map screens mark as the player's place on the world map: the
// player's cell, or on an interior the interior's light respawn point.
void PlayerWorldCell(double& x, double& y);
