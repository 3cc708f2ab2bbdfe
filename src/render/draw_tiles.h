#pragma once
#include <list>

class c_Sprite;

// The tile renderer (g_GlobalDrawTile). So far only its one list, which the
// shell makes empty at start-up and clears at the end; the drawing of ground
// transitions, shores, walls and the second layer comes with the map drawing.
class c_DrawTiles
{
public:
    c_DrawTiles() = default;
    ~c_DrawTiles() { m_List.clear(); }
    c_DrawTiles(const c_DrawTiles&) = delete;
    c_DrawTiles& operator=(const c_DrawTiles&) = delete;

    std::list<c_Sprite*> m_List;
};

extern c_DrawTiles* g_GlobalDrawTile;
