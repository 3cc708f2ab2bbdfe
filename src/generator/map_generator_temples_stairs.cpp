// The stairs down of a temple-family interior: whether the level gets them,
// the cell (away from the entry and the lava, on open floor, preferably in
// an open 3 x 3 block), and the record of the deeper zone they lead to.
#include <algorithm>
#include <cstdlib>

#include "engine/clock.h"
#include "game/game.h"
#include "game/map_template.h"
#include "generator/map_generator.h"
#include "world/tile.h"

namespace
{
const int k_Open = -1;
const int k_Lava = 54;
const int k_StairsDown = 110000002;
const int k_StairsUp = 110000000;
const int k_DeepestLevel = 10;
const int k_FinalDesert = 150010;
const int k_FinalBasement = 150030;

// Offsets count in cells from the stairs, with y growing downwards, so {0, -1} is the cell above.
struct s_Offset
{
    int dx;
    int dy;
};

// One of these around a stairs cell must be open.
const std::vector<std::vector<s_Offset>> k_OpenGroups = {
    {{-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}},
    {{0, -1}, {1, -1}, {1, 0}, {1, 1}},
    {{-1, 0}, {-1, 1}, {1, 0}, {1, 1}},
    {{-1, 0}, {-1, 1}, {-1, -1}, {0, -1}},
};

bool IsTempleKind(int type) { return type == MapTemplateType_Temple || type == MapTemplateType_FinalLabyrinth; }
}

bool c_MapGenerator::TempleStairsWanted(const c_MapTemplate* map)
{
    int type = map->m_Type;
    int floor = m_Origin.m_FloorLevel;
    int chance = floor == 0 ? 90 : floor == 1 ? 60 : 30;
    if (type == MapTemplateType_Crypt || type == MapTemplateType_Basement)
        chance = 0;
    // The roll is made before the final labyrinth's return and even when the chance is 0, so every
    // call uses up one random draw. Moving it below that return would shift the later draws of a
    // final labyrinth.
    bool lucky = (int)(eng::Random::next() % 100) < chance;
    if (type == MapTemplateType_FinalLabyrinth)
        return true;
    int artifact = m_EntranceTile ? m_EntranceTile->m_TransitionArtifact : -1;
    return lucky && artifact == -1 && map->m_Level != 1;
}

bool c_MapGenerator::StairsCandidate(const c_MapTemplate* map, int x, int y, bool lava) const
{
    // Both distances must be under 5 to refuse a cell, which bars the 9 x 9 block centred on the
    // entry. A cell 5 columns away on the entry's own row is still allowed.
    if (std::abs(x - m_EntryX) < 5 && std::abs(y - m_EntryY) < 5)
        return false;
    // A cell off the map counts as closed, so the tests near the edge never index outside the wall
    // layer.
    auto open = [this](int cx, int cy) { return Inside(cx, cy) && m_Wall[Index(cx, cy)] == k_Open; };
    if (!open(x, y) || !open(x, y + 1))
        return false;
    size_t cell = Index(x, y);
    if (m_Ground[cell] != map->m_TileGround || m_Layer2[cell] != -1)
        return false;
    // With lava false the loop ends at once; otherwise lava anywhere in the 5 x 5 block around the
    // cell refuses it.
    for (int dy = -2; dy <= 2 && lava; dy++)
        for (int dx = -2; dx <= 2; dx++)
            if (Inside(x + dx, y + dy) && m_Ground[Index(x + dx, y + dy)] == k_Lava)
                return false;
    // The groups lead round the top, the right, the bottom and the left of the cell. The third
    // leaves out {0, 1} because the cell below was already required to be open.
    for (const std::vector<s_Offset>& group : k_OpenGroups)
    {
        bool all = std::all_of(group.begin(), group.end(),
                               [&](const s_Offset& o) { return open(x + o.dx, y + o.dy); });
        if (all)
            return true;
    }
    return false;
}

// Appends to both lists without clearing them; good is always a subset of qualifying. Cells are
// gathered column by column, and StairsCell picks by index, so another scan order would give other
// stairs for the same draw.
void c_MapGenerator::CollectStairsCells(const c_MapTemplate* map, const s_StairsArea& area, bool lava,
                                        std::vector<s_Site>& qualifying, std::vector<s_Site>& good) const
{
    for (int x = area.x0; x <= area.x1; x++)
        for (int y = area.y0; y <= area.y1; y++)
        {
            if (!Inside(x, y) || !StairsCandidate(map, x, y, lava))
                continue;
            qualifying.push_back({x, y});
            bool block = true;
            for (int dy = -1; dy <= 1 && block; dy++)
                for (int dx = -1; dx <= 1 && block; dx++)
                    block = Inside(x + dx, y + dy) && m_Wall[Index(x + dx, y + dy)] == k_Open;
            if (block)
                good.push_back({x, y});
        }
}

// The first area, else the top of the map; a cell with its whole 3 x 3 block
// open before any other.
bool c_MapGenerator::StairsCell(const c_MapTemplate* map, const s_StairsArea& first, bool lava, int& sx,
                                int& sy) const
{
    int W = m_SizeX;
    int H = m_SizeY;
    std::vector<s_Site> qualifying;
    std::vector<s_Site> good;
    CollectStairsCells(map, first, lava, qualifying, good);
    // Only the big layout gains from this second search, since the ordinary first area already
    // contains these rows. With H = 90 it covers rows 2 to 36; with H = 22 only row 2.
    if (qualifying.empty() && W > 4 && H > 21)
        CollectStairsCells(map, {2, W - 3, 2, H / 2 < 12 ? 2 : H / 2 - 9}, lava, qualifying, good);
    const std::vector<s_Site>& from = good.empty() ? qualifying : good;
    // Returning here keeps the modulo below from dividing by zero, and leaves sx and sy untouched.
    if (from.empty())
        return false;
    const s_Site& cell = from[eng::Random::next() % from.size()];
    sx = cell.x;
    sy = cell.y;
    return true;
}

void c_MapGenerator::MarkStairsCells(int sx, int sy)
{
    FlagCells({{sx, sy}, {sx - 1, sy}, {sx + 1, sy}, {sx, sy - 1}, {sx, sy + 1}, {sx, sy + 2}, {sx - 1, sy + 1},
               {sx + 1, sy + 1}},
              m_NoMonster, m_NoObject);
}

void c_MapGenerator::PlaceTempleStairs(const c_MapTemplate* map)
{
    int W = m_SizeX;
    int H = m_SizeY;
    // The big layout searches the part where LayOutTemple grows the third section: at 80 x 90,
    // columns 43 to 77 and rows 48 to 88. Any other map searches its upper part: at 40 x 60,
    // columns 2 to 37 and rows 2 to 26.
    s_StairsArea area = BigTempleLayout() ? s_StairsArea{W / 2 + 3, W - 3, H / 2 + 3, H - 2}
                                          : s_StairsArea{2, W - 3, 2, H / 2 - 4};
    int sx = 0;
    int sy = 0;
    if (!StairsCell(map, area, true, sx, sy))
        return;
    int type = map->m_Type;
    bool temple = IsTempleKind(type);
    // Written only after the search, because StairsCandidate accepts open cells alone.
    m_Wall[Index(sx, sy)] = temple ? k_StairsDown : k_StairsUp;
    MarkStairsCells(sx, sy);
    s_Entrances stairs;
    stairs.x = sx;
    stairs.y = sy;
    int level = m_EntranceTile ? m_EntranceTile->m_TransitionMapLevel : 1;
    // Outside the temple kinds each floor below the first raises the level by one, capped just
    // below: level 10 becomes 11 and is stored as 10.
    if (!temple && m_Origin.m_FloorLevel != 0)
        level++;
    stairs.MapLevel = std::min(level, k_DeepestLevel);
    auto draw = [](int n) { return (int)(eng::Random::next() % n); };
    bool final = type == MapTemplateType_FinalLabyrinth;
    if (final)
    {
        stairs.SizeX = map->m_Deep ? 18 : 37;
        stairs.SizeY = map->m_Deep ? 71 : 95;
        stairs.leadToX = map->m_Deep ? stairs.SizeX / 2 - 6 : stairs.SizeX / 2;
        stairs.leadToY = stairs.SizeY - 6;
        stairs.TemplateID = map->m_Deep ? k_FinalBasement : k_FinalDesert;
    }
    else
    {
        if (type == MapTemplateType_LavaCave)
        {
            stairs.SizeX = 40 + draw(26);
            stairs.SizeY = 60 + draw(6);
        }
        else if (m_SizeX < 60)
        {
            stairs.SizeX = 40 + draw(11);
            stairs.SizeY = 60 + draw(6);
        }
        else
        {
            stairs.SizeX = 60 + draw(21);
            stairs.SizeY = 70 + draw(11);
        }
        stairs.leadToX = 6 + draw(stairs.SizeX - 12);
        // Lands in the lower half: a height of 60 gives rows 36 to 45. The heights drawn above are
        // at least 60; a height of 40 or 41 would make the draw's range zero and divide by zero.
        stairs.leadToY = stairs.SizeY / 2 + 6 + draw(stairs.SizeY / 2 - 20);
        stairs.TemplateID = g_Game->FindMapTemplateLevel(stairs.MapLevel, type, true, map->m_TileWall);
    }
    NameZone(stairs);
    stairs.Lit = 0;
    // Copied before GenerateTemple gets to SpawnChests, so the deeper zone receives the value as
    // it stands at this point.
    stairs.MustSpawnHeartChest = m_MustSpawnHeartChest;
    // Only a final labyrinth can pass on an artifact here, as TempleStairsWanted refuses stairs to
    // other types that have one.
    stairs.Artifact = m_EntranceTile ? m_EntranceTile->m_TransitionArtifact : -1;
    stairs.SubsequentEntranceGenerated = 0;
    m_Entrances.push_back(stairs);
}
