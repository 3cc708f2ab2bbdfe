// The second layer's tiles: wall tops that hang over the cells below them,
// shaped by the walls of the main grid under and beside them, and the upper
// parts of objects, which show their own pictures.
#include "game/map_template.h"
#include "game/tile_template.h"
#include "render/draw_tiles.h"
#include "render/draw_tiles_rules.h"
#include "ui/sprite.h"
#include "world/map.h"
#include "world/tile.h"

using namespace draw_rules;

namespace
{
const float k_FullTopZ = 1.0f;

bool HasWall(c_Tile* cell) { return cell && cell->m_Childs.m_WallID != -1; }

bool HasWallKindWall(c_Tile* cell) { return WallKindWall(cell) != -1; }

// A position off the map has no second-layer tile.
bool UpperHasWall(c_Map* map, int x, int y) { return HasWall(UpperAt(map, x, y)); }

bool UpperHasWallKindWall(c_Map* map, int x, int y) { return HasWallKindWall(UpperAt(map, x, y)); }

// The three main cells below the column all have a wall.
bool WallsBelow(c_Map* map, int column, int y)
{
    for (int row = y + 1; row <= y + 3; ++row)
        if (!HasWall(CellAt(map, column, row)))
            return false;
    return true;
}

bool InteriorWithTops(int mapType)
{
    return mapType == MapTemplateType_Cave ||
           (mapType >= MapTemplateType_House && mapType <= MapTemplateType_DesertLabyrinth) ||
           (mapType >= MapTemplateType_CastleBasement && mapType <= MapTemplateType_Castle);
}

// The variant of a wall top inside, of TileEmpty.
int InteriorTop(c_Map* map, int x, int y)
{
    int width = map->m_SizeX;
    bool high = y < map->m_SizeY - 3;
    c_Tile* below = CellAt(map, x, y);
    if (x >= 1 && high && !WallsBelow(map, x - 1, y))
        return 0;
    if (x <= width - 2 && high && !WallsBelow(map, x + 1, y))
        return 2;
    if (x < width - 1 && HasWallKindWall(below) && !HasWall(CellAt(map, x + 1, y)))
        return 3;
    if (x >= 1 && HasWallKindWall(below) && !HasWall(CellAt(map, x - 1, y)))
        return 4;
    if (UpperHasWall(map, x + 1, y))
        return UpperHasWall(map, x - 1, y) ? 1 : 0;
    return 2;
}

// The variant of a wall top on the overworld, of TileEmpty.
int OverworldTop(c_Map* map, int x, int y)
{
    int width = map->m_SizeX;
    bool high = y < map->m_SizeY - 3;
    c_Tile* below = CellAt(map, x, y);
    if (x >= 1 && high && !WallsBelow(map, x - 1, y))
        return 2;
    if (x <= width - 2 && high && !WallsBelow(map, x + 1, y))
        return 4;
    if (x < width - 1 && HasWallKindWall(below) && !HasWallKindWall(CellAt(map, x + 1, y)))
        return 6;
    if (x == 0 || !HasWallKindWall(below) || HasWallKindWall(CellAt(map, x - 1, y)))
    {
        if (x < width - 1 && !UpperHasWallKindWall(map, x + 1, y))
            return 4;
        if (x == 0 || x == width - 1 || UpperHasWallKindWall(map, x - 1, y))
            return 3;
        return 2;
    }
    return 7;
}
}

void c_DrawTiles::DrawSecondLayer(c_Map* map, int x, int y, ListOfChilds*)
{
    c_Tile* upper = UpperAt(map, x, y);
    if (y == 0 || !upper || upper->m_Childs.m_WallID == -1)
        return;
    // A map whose template is unknown shows its grounds only.
    c_MapTemplate* mapTemplate = MapTemplateOf(map);
    if (!mapTemplate)
        return;
    int own = upper->m_Childs.m_WallID;
    int kind = KindOf(own);
    if (kind == TileType_Normal || kind == TileType_Decoration)
    {
        DrawOneTile(map, upper, nullptr, own);
        return;
    }
    if (kind != TileType_Wall)
        return;
    if (mapTemplate->m_Type == MapTemplateType_MainMap)
    {
        int piece = PieceId(mapTemplate->m_TileEmpty, OverworldTop(map, x, y));
        if (piece != -1)
            DrawOneTile(map, upper, nullptr, piece);
        return;
    }
    if (!InteriorWithTops(mapTemplate->m_Type))
        return;
    int piece = PieceId(mapTemplate->m_TileEmpty, InteriorTop(map, x, y));
    if (piece == -1)
        return;
    DrawOneTile(map, upper, nullptr, piece);
    // Inside, a wall top always covers what stands below it.
    if (upper->m_Sprite)
        upper->m_Sprite->setGlobalZOrder(k_FullTopZ);
    upper->m_FullTop = true;
}
