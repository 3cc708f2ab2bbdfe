// The finish of a map (step 12 of the overworld, and the end of most
// interiors): mountain floor under mountain tops, the last smoothing of the
// ground and the second layer of cliff tops.
#include <climits>
#include <vector>

#include "game/game.h"
#include "game/map_template.h"
#include "game/tile_template.h"
#include "generator/change_stamps.h"
#include "generator/map_generator.h"
#include "generator/terrain_tiles.h"

namespace
{
const int k_MountainFloor = 98;
}

void c_MapGenerator::FillFloorMountain()
{
    s_TerrainTiles tiles;
    if (!ReadTerrainTiles(*this, tiles) || m_SizeX < 7 || m_SizeY <= 8)
        return;
    auto wall = [&](int x, int y) { return m_Wall[Index(x, y)]; };
    auto side = [&](int x, int y) { return wall(x, y) == tiles.empty || wall(x, y) == tiles.wall; };
    for (int x = 3; x <= m_SizeX - 4; x++)
        for (int y = 5; y <= m_SizeY - 4; y++)
        {
            if (wall(x, y) != tiles.empty || !side(x - 1, y) || !side(x + 1, y))
                continue;
            if (side(x, y + 1) || wall(x, y + 1) == tiles.entrance)
                m_Ground[Index(x, y)] = k_MountainFloor;
        }
}

namespace
{
// One cell of the last smoothing; true when it changed.
bool SmoothCell(int32_t& c, int left, int right, int up, int down, const s_TerrainTiles& tiles)
{
    const int floor = k_MountainFloor;
    int before = c;
    if (!tiles.IsWater(c))
    {
        bool upright = up == c && down == c;
        if (left != c && left == right && left != floor && !upright)
            c = left;
        else if (left != c && right != c && !upright)
        {
            if ((left == up && up != floor) || (left == down && left != floor))
                c = left;
            else if ((right == up && up != floor) || (right == down && down != floor))
                c = right;
        }
    }
    if (!tiles.IsWater(c))
    {
        bool level = left == c && right == c;
        if (up != c && up == down && up != floor && !level)
            c = up;
        else if (up != c && down != c && !level)
        {
            bool wetDown = tiles.IsWater(up) && tiles.IsWater(down);
            bool wetAcross = tiles.IsWater(left) && tiles.IsWater(right);
            if (left == up && up != floor)
                c = up;
            else if (left == down && left != floor)
                c = down;
            else if (right == up && up != floor)
                c = up;
            else if (right == down && down != floor)
                c = down;
            else if (wetDown && !tiles.IsWater(left) && !tiles.IsWater(right))
                c = down;
            else if (wetAcross && !tiles.IsWater(up) && !tiles.IsWater(down))
                c = right;
        }
    }
    if (!tiles.IsWater(c) && tiles.IsOcean(up) && tiles.IsOcean(down))
        c = down;
    if (!tiles.IsWater(c) && tiles.IsOcean(right) && tiles.IsOcean(left))
        c = right;
    return c != before;
}
}

// Single cells and one-cell runs of a ground that differs from both sides
// take the ground around them; one-cell land bridges between waters go under.
// Every change turns land into water, or keeps the land and lowers the number
// of unequal neighbour pairs, so the passes come to an end.
void c_MapGenerator::FinalGroundCleanup()
{
    s_TerrainTiles tiles;
    if (!ReadTerrainTiles(*this, tiles) || m_SizeY < 5)
        return;
    // The rows' cells run to the same bound as the rows (the overworld is
    // square); on a narrower map they stop short of its last column.
    int last = m_SizeY - 3;
    int lastX = last < m_SizeX - 2 ? last : m_SizeX - 2;
    // A cell reads only its four neighbours: a piece of a row whose
    // neighbourhood did not change since the last pass is passed over.
    const int chunk = 16;
    int chunks = (lastX - 2 + chunk) / chunk;
    c_ChangeStamps stamps(m_SizeX, m_SizeY, 1, m_SizeY * chunks);
    RepeatUntilStable(*this, "FinalGroundCleanup", INT_MAX, [&]() {
        int changes = 0;
        for (int y = 2; y <= last; y++)
        {
            if (!stamps.VisitRow(0, y, y - 1, y + 1))
                continue;
            for (int piece = 0; piece < chunks; piece++)
            {
                int x0 = 2 + piece * chunk;
                int x1 = x0 + chunk - 1 < lastX ? x0 + chunk - 1 : lastX;
                if (!stamps.Visit(0, y * chunks + piece, x0 - 1, y - 1, x1 + 1, y + 1))
                    continue;
                for (int x = x0; x <= x1; x++)
                {
                    size_t cell = Index(x, y);
                    if (!SmoothCell(m_Ground[cell], m_Ground[cell - 1], m_Ground[cell + 1],
                                    m_Ground[cell - m_SizeX], m_Ground[cell + m_SizeX], tiles))
                        continue;
                    changes++;
                    stamps.Changed(x, y);
                }
            }
        }
        return changes;
    });
}

namespace
{
// The entry of an interior keeps a clear second layer, so the way in is seen.
void ClearEntryTop(c_MapGenerator& gen, int type)
{
    bool fromWorld = gen.m_EntranceTile && gen.m_Origin.m_TemplateID == 0;
    bool wide = type == 8 || type == 13 || type == 15 || type == 16;
    if (fromWorld)
        wide = wide || type == 1 || type == 5 || type == 6 || type == 7 || type == 9 || type == 10 || type == 11 ||
               type == 14;
    auto clear = [&](int x, int y) {
        if (gen.Inside(x, y))
            gen.m_Layer2[gen.Index(x, y)] = -1;
    };
    if (wide)
    {
        clear(gen.m_EntryX - 1, gen.m_EntryY);
        clear(gen.m_EntryX + 1, gen.m_EntryY);
        clear(gen.m_EntryX, gen.m_EntryY);
    }
    else if (type == 3 || type == 4 || type == 18)
    {
        clear(gen.m_EntryX, gen.m_EntryY);
    }
}
}

void c_MapGenerator::GenerateSecondLayer()
{
    c_MapTemplate* map = g_Game ? g_Game->GetMapTemplate(m_TemplateID) : nullptr;
    if (!map || !HasLayers())
        return;
    int w = m_SizeX;
    int h = m_SizeY;
    // A wall id without a template is no wall cell.
    std::vector<uint8_t> walls((size_t)w * (size_t)h, 0);
    int lastID = -1;
    bool lastWall = false;
    for (size_t i = 0; i < walls.size(); i++)
    {
        int id = m_Wall[i];
        if (id == -1)
            continue;
        if (id != lastID)
        {
            c_TileTemplate* tile = g_Game->GetTileTemplate(id);
            lastID = id;
            lastWall = tile && tile->m_Type == TileType_Wall;
        }
        walls[i] = lastWall;
    }
    auto wall = [&](int x, int y) { return walls[Index(x, y)] != 0; };
    int top = map->m_TileEmpty;
    for (int x = 0; x < w; x++)
        for (int y = 1; y <= h - 2; y++)
        {
            size_t cell = Index(x, y);
            if (wall(x, y + 1) && !wall(x, y))
                m_Layer2[cell] = top;
            if (y >= h - 3 || !wall(x, y) || !wall(x, y + 1) || !wall(x, y + 2) || !wall(x, y + 3))
                continue;
            if (x < w - 1 && wall(x + 1, y + 1) && !wall(x + 1, y))
                m_Layer2[cell] = top;
            if (x > 0 && wall(x - 1, y + 1) && !wall(x - 1, y))
                m_Layer2[cell] = top;
        }
    ClearEntryTop(*this, map->m_Type);
}

