#pragma once
#include <string>

#include "app/hollowmere.h"

class c_DrawTiles;
class c_Map;

namespace eng
{
class Image;
}

// A stored world opened headless, as the game loads it: the shell on the
// folder's save.db (statistics stay on the machine), the game scene with the
// content pack's definitions and sprite sheets, the renderer, and a map read
// with the map model's own loading steps. Cells are drawn by the renderer in
// windows, and a window can be pictured at 32 pixels a cell.
class c_StoredWorld
{
public:
    c_StoredWorld() = default;
    ~c_StoredWorld();
    c_StoredWorld(const c_StoredWorld&) = delete;
    c_StoredWorld& operator=(const c_StoredWorld&) = delete;

    // False when the folder holds no save.db, or no game whose maps it can
    // tell (gameId empty: the save must hold one game).
    bool Open(const std::string& data, const std::string& folder, const std::string& gameId = "");
    // The map loaded with init's steps 0 to 14, in place of the map loaded
    // before it (the world map is kept); null when its rows are missing or
    // unreadable (the loader would have ended the program).
    c_Map* Load(const char* name);
    // Gives every cell of the window on the map a base sprite and draws it,
    // and draws the second-layer tiles over it; the part off the map is left
    // out.
    void DrawWindow(int x0, int y0, int width, int height);
    // The window's picture (the caller releases it), null when it is too
    // large for a picture.
    eng::Image* Picture(int x0, int y0, int width, int height);

    std::string m_GameID;
    Hollowmere m_Shell;
    c_Map* m_Map = nullptr;
    c_DrawTiles* m_Draw = nullptr;
};
