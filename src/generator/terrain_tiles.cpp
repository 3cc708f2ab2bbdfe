/*
 * Reads the tile ids of the current map's template, the game's four water ids, and the world's
 * size and type.
 */
#include "generator/terrain_tiles.h"

#include "game/game.h"
#include "game/map_template.h"
#include "records/game_data.h"

bool ReadTerrainTiles(const c_MapGenerator& gen, s_TerrainTiles& tiles)
{
    c_MapTemplate* map = g_Game ? g_Game->GetMapTemplate(gen.m_TemplateID) : nullptr;
    if (!map || !gen.HasLayers())
        return false;
    // Both checks come before the first write, so a false result leaves tiles as it was.
    tiles.wall = map->m_TileWall;
    tiles.empty = map->m_TileEmpty;
    tiles.entrance = map->m_TileEntrance;
    tiles.ground = map->m_TileGround;
    for (int i = 0; i < 4; i++)
        tiles.water[i] = g_Game->m_WaterTileID[i];
    return true;
}

int WorldSize() { return g_GameData ? g_GameData->GetWorldSize() : 0; }

int WorldType() { return g_GameData ? g_GameData->GetWorldType() : 0; }
