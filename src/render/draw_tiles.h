#pragma once
#include <list>

class c_Map;
class c_Sprite;
class c_Tile;
struct ListOfChilds;

// The tile renderer (g_GlobalDrawTile): turns one map cell into sprites, the
// ground in the cell's base sprite and every other piece in one of the nine
// slots under it, and applies each piece's template to the cell (blocking,
// collision box, no-cross edges, draw depth). Keeps no state of a map. So far
// every piece is the cell's own id; the ground transitions, shores and the
// wall, fence and second-layer shapes come with the tile renderer's own work.
class c_DrawTiles
{
public:
    c_DrawTiles() = default;
    ~c_DrawTiles() { m_List.clear(); }
    c_DrawTiles(const c_DrawTiles&) = delete;
    c_DrawTiles& operator=(const c_DrawTiles&) = delete;

    // Draws cell (x, y) of the map completely; childs is that cell's record.
    void DrawTile(c_Map* map, int x, int y, ListOfChilds* childs);
    // Draws the piece id into the slot of the tile (null: the base sprite,
    // emptying every slot) and applies its template. The map is not used.
    void DrawOneTile(c_Map* map, c_Tile* tile, c_Sprite** slot, int id);
    // Draws the wall top of the second-layer cell at (x, y).
    void DrawSecondLayer(c_Map* map, int x, int y, ListOfChilds* childs);

    std::list<c_Sprite*> m_List;
};

extern c_DrawTiles* g_GlobalDrawTile;
