#include "render/draw_tiles.h"

c_DrawTiles* g_GlobalDrawTile = nullptr;
