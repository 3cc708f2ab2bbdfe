// The check before the overworld is stored (step 19): every structure stamped
// into the wall layer is still whole. Broken ones are reported, not mended.
#include <cstdio>
#include <unordered_map>

#include "game/game.h"
#include "game/object_list.h"
#include "game/tile_template.h"
#include "generator/map_generator.h"

namespace
{
// Stamped structures by their first tile: the first object in id order that
// starts at that tile.
std::unordered_map<int, const c_ObjectList*> StructuresByTile()
{
    std::unordered_map<int, const c_ObjectList*> index;
    if (!g_Game)
        return index;
    for (const auto& entry : g_Game->m_Objects)
    {
        const c_ObjectList* object = entry.second;
        if (object && object->m_Tiles >= 0 && object->m_SizeX > 0 && object->m_SizeY > 0)
            index.emplace(object->m_Tiles, object);
    }
    return index;
}

// The tile of a grid that must be there: not Empty and with a template.
bool Stamped(int tile)
{
    c_TileTemplate* templ = g_Game->GetTileTemplate(tile);
    return templ && templ->m_Type != TileType_Empty;
}
}

bool c_MapGenerator::ValidMap()
{
    if (!HasLayers() || !g_Game)
        return true;
    std::unordered_map<int, const c_ObjectList*> structures = StructuresByTile();
    bool valid = true;
    // Cliffs run along the rows: a run of one tile is looked up once.
    int lastWall = -1;
    const c_ObjectList* lastObject = nullptr;
    for (int y = m_SizeY - 1; y >= 0; y--)
        for (int x = 0; x < m_SizeX; x++)
        {
            int wall = m_Wall[Index(x, y)];
            if (wall == -1)
                continue;
            if (wall != lastWall)
            {
                auto found = structures.find(wall);
                lastWall = wall;
                lastObject = found == structures.end() ? nullptr : found->second;
            }
            if (!lastObject)
                continue;
            const c_ObjectList* object = lastObject;
            int grid = object->m_SizeX * object->m_SizeY;
            for (int k = 0; k < object->m_SizeY; k++)
                for (int i = 0; i < object->m_SizeX; i++)
                {
                    int tile = object->m_Tiles + k * object->m_SizeX + i;
                    // A cell off the map cannot hold its tile.
                    bool on = Inside(x + i, y - k);
                    size_t cell = on ? Index(x + i, y - k) : 0;
                    if (Stamped(tile) && (!on || m_Wall[cell] != tile))
                    {
                        char text[120];
                        snprintf(text, sizeof(text), "object_%i_Tiledevrait_%i_TileRemplace_%i", object->m_ID, tile,
                                 on ? m_Wall[cell] : -1);
                        SendStat("BugMap", text);
                        valid = false;
                    }
                    if (Stamped(tile + grid) && (!on || m_Layer2[cell] != tile + grid))
                    {
                        SendStat("BugMapSecondLayer", object->m_ID);
                        valid = false;
                    }
                }
        }
    return valid;
}
