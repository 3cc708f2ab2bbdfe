/*
 * Sets up generator state by hand, so that one pass can run on a known layout. For an interior,
 * MakeCurrentMap first installs the map being left, MakeDoor turns one of its tiles into a door,
 * and BeginInteriorCanvas reads both into the generator. BeginCanvas gives a bare canvas without a
 * door, and DrawRows then paints on either kind. The map and its doors are reached through g_Game,
 * which must exist before them.
 */
#include "support/generator_canvas.h"

#include <cstdio>

#include "game/game.h"
#include "game/map_template.h"
#include "generator/map_generator.h"
#include "world/map.h"
#include "world/tile.h"

namespace test_support
{
void BeginCanvas(c_MapGenerator& gen, int templateID, int width, int height, int ground, int wall, int entryX,
                 int entryY)
{
    gen.ClearRecords();
    gen.m_SizeX = width;
    gen.m_SizeY = height;
    gen.m_TemplateID = templateID;
    // A negative coordinate picks the middle, so a width of 40 gives 20, while 0 is kept as a real
    // position.
    gen.m_EntryX = entryX >= 0 ? entryX : width / 2;
    gen.m_EntryY = entryY >= 0 ? entryY : height / 2;
    int first = templateID == 0 ? 100000 : 0;
    gen.m_NextObjectSpawnID = gen.m_NextMonsterSpawnID = first;
    gen.m_NextObjectOnMapID = 0;
    snprintf(gen.m_MapName, sizeof(gen.m_MapName), "%s", templateID == 0 ? "worldmap" : "Zone1");
    // The layers are allocated from the sizes set above, and the loop below writes width * height
    // cells into them.
    gen.AllocateLayers();
    for (int i = 0; i < width * height; i++)
    {
        gen.m_Ground[i] = ground;
        gen.m_Wall[i] = wall;
    }
}

void DrawRows(c_MapGenerator& gen, int x0, int y0, const std::vector<std::string>& rows, const t_Legend& legend)
{
    auto put = [](int32_t& cell, int value) {
        if (value != s_CanvasCell::k_Keep)
            cell = value;
    };
    auto flag = [](uint8_t& cell, int value) {
        if (value != s_CanvasCell::k_Keep)
            cell = (uint8_t)value;
    };
    for (size_t r = 0; r < rows.size(); r++)
        for (size_t c = 0; c < rows[r].size(); c++)
        {
            auto found = legend.find(rows[r][c]);
            int x = x0 + (int)c;
            int y = y0 + (int)r;
            // Drawings may hang over the edge: Inside is asked before Index, and cells off the
            // canvas are skipped.
            if (found == legend.end() || !gen.Inside(x, y))
                continue;
            const s_CanvasCell& cell = found->second;
            size_t i = gen.Index(x, y);
            put(gen.m_Ground[i], cell.ground);
            put(gen.m_Wall[i], cell.wall);
            put(gen.m_Deco[i], cell.deco);
            put(gen.m_Layer2[i], cell.layer2);
            flag(gen.m_NoMonster[i], cell.noMonster);
            flag(gen.m_NoObject[i], cell.noObject);
        }
}

c_Map* MakeCurrentMap(const std::string& name, int templateID, int floorLevel, int side)
{
    c_Map* map = new c_Map(name.c_str());
    map->m_TemplateID = templateID;
    map->m_FloorLevel = floorLevel;
    map->m_SizeX = map->m_SizeY = side;
    snprintf(map->m_RespawnMap, sizeof(map->m_RespawnMap), "%s", name.c_str());
    for (int i = 0; i < side * side; i++)
    {
        c_Tile* tile = new c_Tile(0);
        // As loaded cells are: a door made on it is listed with its map.
        tile->m_Map = map;
        // Tiles are stored row by row: with a side of 40, tile 85 is at x 5, y 2. MakeDoor relies
        // on this order.
        tile->m_PosX = (int16_t)(i % side);
        tile->m_PosY = (int16_t)(i / side);
        map->m_Tiles.push_back(tile);
    }
    // Tiles and doors taken from the previous current map must not be used after this.
    delete g_Game->m_CurrentMap;
    g_Game->m_CurrentMap = map;
    return map;
}

c_Tile* MakeDoor(int x, int y, const s_DoorFields& fields)
{
    c_Map* map = g_Game->m_CurrentMap;
    // The position is not checked, so x and y must lie inside the current map.
    c_Tile* door = map->m_Tiles[(size_t)x + (size_t)y * (size_t)map->m_SizeX];
    door->SetTransition(fields.name.c_str(), fields.leadToX, fields.leadToY, fields.towardCave, fields.towardUpperLevel,
                        fields.sizeX, fields.sizeY, fields.templateID, fields.mapLevel, fields.artifact,
                        fields.mustSpawnHeartChest);
    door->m_SubsequentEntranceGenerated = fields.subsequentEntranceGenerated;
    for (const auto& level : fields.subsequent)
        door->AddSubsequentEntrance(level.first, level.second.c_str());
    return door;
}

bool BeginInteriorCanvas(c_MapGenerator& gen, c_Tile* door, const char* name)
{
    c_MapTemplate* templ = g_Game->GetMapTemplate(door->m_TransitionTemplateID);
    // An unknown template or an unreadable origin ends here, before the canvas is begun.
    if (!templ || !gen.ReadOriginMap(door, gen.m_Origin))
        return false;
    BeginCanvas(gen, door->m_TransitionTemplateID, door->m_TransitionSizeX, door->m_TransitionSizeY,
                templ->m_TileGround, templ->m_TileEmpty, door->m_LeadToX, door->m_LeadToY);
    // BeginCanvas has just written its own default name, so the given one must come after it.
    snprintf(gen.m_MapName, sizeof(gen.m_MapName), "%s", name);
    gen.m_EntranceTile = door;
    gen.m_MustSpawnHeartChest = door->m_MustSpawnHeartChest;
    return true;
}
}
