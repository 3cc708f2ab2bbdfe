/*
 * Builds a map in memory whose cells follow from arithmetic on their coordinates alone, so the
 * same side gives the same layout in each run. The caller owns the returned map.
 */
#pragma once
#include "world/map.h"
#include "world/tile.h"

// A world of side x side tiles: grass and dirt with lakes, walls, decorations and tree tops.
inline c_Map* MakeBenchWorld(int side)
{
    c_Map* map = new c_Map("worldmap");
    map->m_TemplateID = 0;
    map->m_SpawnID = 0;
    map->m_SizeX = side;
    map->m_SizeY = side;
    map->m_RespawnX = side / 2;
    map->m_RespawnY = side / 2;
    map->m_Tiles.assign(side * side, nullptr);
    map->m_Tiles2.assign(side * side, nullptr);
    for (int y = 0; y < side; ++y)
    {
        for (int x = 0; x < side; ++x)
        {
            // Patches of 24 x 17 cells: (0, 0) sums to 0 and gives 4, which blocks; (33, 0) lies
            // in patch 1, and 33 * 7 = 231 divides by 11, so it gives 2.
            int ground = (x / 24 + y / 17) % 7 == 0 ? 4 : ((x * 7 + y * 3) % 11 == 0 ? 2 : 0);
            c_Tile* tile = new c_Tile(ground);
            tile->m_Map = map;
            tile->m_PosX = static_cast<int16_t>(x);
            tile->m_PosY = static_cast<int16_t>(y);
            tile->m_Blocking = ground == 4;
            if ((x + y) % 13 == 0)
                tile->m_Childs.m_DecorationID = 100000100;
            if (x % 29 < 3 && y % 31 < 6)
                tile->m_Childs.m_WallID = 201;
            map->m_Tiles[x + y * side] = tile;
        }
    }
    return map;
}

