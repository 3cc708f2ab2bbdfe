/*
 * Draws a map's cells one by one with the stored world's tile renderer and checks the sprites and
 * blocking flags that come out. The first pass draws a cell, compares its pieces with the
 * templates, notes whether it is open and frees its sprites before going on. The second pass looks
 * for doors and reads the noted flags, since a door's check also needs the row below it. Counts
 * and faults add up over calls, so figures for a single map need a fresh struct.
 */
#include "drawn_world_checks.h"

#include <cstdlib>

#include "game/game.h"
#include "game/map_template.h"
#include "game/tile_template.h"
#include "render/draw_tiles.h"
#include "stored_world.h"
#include "ui/sprite.h"
#include "world/map.h"
#include "world/tile.h"

namespace
{
const size_t k_FaultsKept = 20;

// Reads the leading digits of the resource name, so 12003.png would give 12003; no sprite or no
// name gives -1.
int PieceOf(c_Sprite* sprite) { return sprite && sprite->m_ResourceName ? atoi(sprite->m_ResourceName) : -1; }

// The slot sprites are the cell's to keep: a world drawn whole would hold
// them all at once.
void ForgetPieces(c_Tile* tile)
{
    for (int slot = 0; slot < ListOfChilds::k_NbSlots; ++slot)
    {
        c_Sprite** sprite = tile->m_Childs.Slot(slot);
        delete *sprite;
        *sprite = nullptr;
    }
}
}

void s_DrawnWorld::Fault(const std::string& what, int x, int y)
{
    // The count goes on after the texts stop: with 25 faults m_FaultCount is 25 and m_Faults holds
    // the first 20.
    if (m_FaultCount++ < (int)k_FaultsKept)
        m_Faults.push_back(what + " at " + std::to_string(x) + ", " + std::to_string(y));
}

bool s_DrawnWorld::Draw(c_StoredWorld& world, c_Map* map)
{
    const c_MapTemplate* walls = map ? g_Game->GetMapTemplate(map->m_TemplateID) : nullptr;
    if (!walls || !world.m_Draw)
        return false;
    int door = walls->m_TileEntrance;
    // An entrance of 7 has the deep form 7900.
    int deepDoor = door * 1000 + 900;
    // Cells start as open, so a missing cell, already reported as such, is not reported again as
    // blocking below a door.
    std::vector<bool> open((size_t)map->m_SizeX * map->m_SizeY, true);
    for (int y = 0; y < map->m_SizeY; ++y)
    {
        for (int x = 0; x < map->m_SizeX; ++x)
        {
            size_t index = (size_t)x + (size_t)y * map->m_SizeX;
            c_Tile* tile = map->m_Tiles[index];
            if (!tile)
            {
                Fault("no cell", x, y);
                continue;
            }
            world.m_Draw->DrawTile(map, x, y, &tile->m_Childs);
            for (int slot = 0; slot < ListOfChilds::k_NbSlots; ++slot)
            {
                c_Sprite* sprite = *tile->m_Childs.Slot(slot);
                if (sprite && !g_Game->GetTileTemplate(PieceOf(sprite)))
                    Fault(std::string("piece ") + sprite->m_ResourceName + " without a template", x, y);
            }
            int piece = PieceOf(tile->m_Childs.m_Wall);
            int base = piece / 1000;
            // A piece matches by its own number or by its thousands: with a wall template of 12,
            // both 12 and 12003 count.
            if (base == walls->m_TileWall || base == walls->m_TileEmpty || piece == walls->m_TileWall ||
                piece == walls->m_TileEmpty)
            {
                ++m_Cliffs;
                if (!tile->m_Blocking)
                    Fault("a face or rock piece " + std::to_string(piece) + " that does not block", x, y);
            }
            const ListOfChilds& ids = tile->m_Childs;
            c_TileTemplate* ground = g_Game->GetTileTemplate(tile->m_TileID);
            bool water = ground && c_DrawTiles::IsWater(ground->m_Type);
            bool bare = ids.m_WallID == -1 && ids.m_DecorationID == -1 && ids.m_VisualObjectID == -1;
            // Bare water blocks as its ground says: boats cross it, and the
            // avatar's own rules keep walkers off it.
            if (water && bare && tile->m_Blocking != ground->m_Block)
                Fault("water with its transitions blocking otherwise than its ground", x, y);
            open[index] = !tile->m_Blocking;
            ForgetPieces(tile);
        }
    }
    // Rows end one short so that y + 1 stays on the map; a door in the last row is not counted.
    for (int y = 0; y + 1 < map->m_SizeY; ++y)
    {
        for (int x = 0; x < map->m_SizeX; ++x)
        {
            c_Tile* tile = map->m_Tiles[(size_t)x + (size_t)y * map->m_SizeX];
            if (!tile || (tile->m_Childs.m_WallID != door && tile->m_Childs.m_WallID != deepDoor))
                continue;
            ++m_Doors;
            if (!open[(size_t)x + (size_t)y * map->m_SizeX])
                Fault("a door that blocks", x, y);
            if (!open[(size_t)x + (size_t)(y + 1) * map->m_SizeX])
                Fault("the cell below a door blocks", x, y + 1);
        }
    }
    return true;
}
