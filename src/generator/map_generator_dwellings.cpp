// Rooms people live in, cut out of the rock: the tipi, the house and the
// castle, each of fixed layout, with the way up to the next floor when the
// door plans one.
#include <climits>
#include <cstdio>

#include "game/game.h"
#include "game/map_template.h"
#include "generator/map_generator.h"
#include "world/tile.h"

namespace
{
// Each of these ids goes into m_Wall as a plain cell value. The two WayUp ids are written by
// AddWayUp together with an entrance record; the other two are set directly on an upper floor,
// without one.
const int k_HouseStairs = 110000000;
const int k_CastleUpper = 110000001;
const int k_HouseWayUp = 110000002;
const int k_CastleWayUp = 110000003;

// Both corners belong to the rectangle, because FillWalls loops up to and including x1 and y1:
// {29, 14, 29, 14} is a single cell.
struct s_Rect
{
    int x0;
    int y0;
    int x1;
    int y1;
};

// The ground floor of a castle: six rooms, the doorways between them, the
// hall from the entry and the passages up to the upper rooms.
const s_Rect k_CastleFloor[] = {
    {19, 7, 25, 13},  {19, 20, 25, 26}, {29, 7, 39, 13},  {35, 20, 41, 26}, {43, 7, 51, 13},  {45, 20, 51, 26},
    {26, 23, 28, 24}, {32, 23, 34, 24}, {42, 23, 44, 24}, {40, 10, 42, 11}, {29, 14, 29, 14}, {30, 14, 31, 26},
    {29, 15, 29, 26}, {48, 14, 48, 19}, {22, 14, 22, 19},
};
}


void c_MapGenerator::SetPiece(int32_t* layer, int x, int y, int64_t tile)
{
    // Cells off the map are dropped silently, so the fixed layouts may overrun a small map. The
    // tile arrives as 64 bits so that a value too large for a layer is rejected before the cast
    // could change it.
    if (!Inside(x, y) || tile > INT32_MAX || tile < INT32_MIN)
        return;
    layer[Index(x, y)] = (int32_t)tile;
}

void c_MapGenerator::FillWalls(int x0, int y0, int x1, int y1, int64_t tile)
{
    // A reversed range writes nothing: with W = 20, the tipi's span from 10 to W - 11 = 9 is
    // empty.
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++)
            SetPiece(m_Wall, x, y, tile);
}

void c_MapGenerator::FillAllWalls(int tile)
{
    // Widened before multiplying, so the product is not computed in int. These writes skip
    // SetPiece, so m_Wall must hold the full SizeX * SizeY cells.
    size_t cells = (size_t)m_SizeX * (size_t)m_SizeY;
    for (size_t i = 0; i < cells; i++)
        m_Wall[i] = tile;
}

void c_MapGenerator::GenerateTipi()
{
    const c_MapTemplate* map = g_Game->GetMapTemplate(m_TemplateID);
    if (!map)
        return;
    int W = m_SizeX;
    int EY = m_EntryY;
    int wall = map->m_TileWall;
    FillAllWalls(map->m_TileEmpty);
    // The room spans columns 9 to W - 10, so W = 30 gives 9 to 20 with side walls at 8 and 21. Row
    // EY is cleared here too, but is walled again below.
    FillWalls(9, 7, W - 10, EY, -1);
    SetPiece(m_Wall, 9, 5, PieceTile(wall, 0));
    FillWalls(10, 5, W - 11, 5, PieceTile(wall, 1));
    SetPiece(m_Wall, W - 10, 5, PieceTile(wall, 2));
    SetPiece(m_Wall, 8, 5, PieceTile(wall, 3));
    SetPiece(m_Wall, W - 9, 5, PieceTile(wall, 4));
    FillWalls(9, 6, W - 10, 6, PieceTile(wall, 6));
    FillWalls(8, 6, 8, EY - 2, PieceTile(wall, 8));
    FillWalls(W - 9, 6, W - 9, EY - 2, PieceTile(wall, 9));
    SetPiece(m_Wall, 8, EY - 1, PieceTile(wall, 10));
    SetPiece(m_Wall, W - 9, EY - 1, PieceTile(wall, 11));
    SetPiece(m_Wall, 8, EY, PieceTile(wall, 12));
    SetPiece(m_Wall, W - 9, EY, PieceTile(wall, 13));
    FillWalls(9, EY, W - 10, EY, wall);
    SetPiece(m_Wall, 9, EY + 1, PieceTile(wall, 14));
    FillWalls(10, EY + 1, W - 11, EY + 1, PieceTile(wall, 15));
    SetPiece(m_Wall, W - 10, EY + 1, PieceTile(wall, 16));
    // The doorway is cut through both bottom rows last; filling those rows afterwards would seal
    // it.
    SetPiece(m_Wall, m_EntryX, EY, -1);
    SetPiece(m_Wall, m_EntryX, EY + 1, -1);

    int empty = map->m_TileEmpty;
    SetPiece(m_Layer2, 9, EY - 1, PieceTile(empty, 3));
    for (int x = 10; x <= W - 11; x++)
        SetPiece(m_Layer2, x, EY - 1, PieceTile(empty, 1));
    SetPiece(m_Layer2, W - 10, EY - 1, PieceTile(empty, 4));
    SetPiece(m_Layer2, m_EntryX, EY, PieceTile(map->m_TileEntrance, 1));
    // Must follow the loop over row EY - 1, whose piece it replaces at the entry column.
    SetPiece(m_Layer2, m_EntryX, EY - 1, PieceTile(map->m_TileEntrance, 0));
}

void c_MapGenerator::GenerateHouse()
{
    const c_MapTemplate* map = g_Game->GetMapTemplate(m_TemplateID);
    if (!map)
        return;
    int W = m_SizeX;
    int H = m_SizeY;
    FillAllWalls(map->m_TileEmpty);
    // Without an entrance tile the house counts as a ground floor.
    int level = m_EntranceTile ? m_EntranceTile->m_TransitionMapLevel : 0;
    if (level == 1)
    {
        if (W >= 19)
            FillWalls(9, 9, W - 10, H - 9, -1);
        SetPiece(m_Wall, W / 2, H / 2 - 3, k_HouseStairs);
    }
    else if (W >= 19)
        FillWalls(9, 9, W - 10, m_EntryY, -1);
    // This pass reads m_Wall to find cliff tops, so the room must be carved first.
    GenerateSecondLayer();
    AddWayUp(W / 2, H / 2 - 3, -1, -1, k_HouseWayUp);
}

void c_MapGenerator::GenerateCastle()
{
    const c_MapTemplate* map = g_Game->GetMapTemplate(m_TemplateID);
    if (!map)
        return;
    int level = m_EntranceTile ? m_EntranceTile->m_TransitionMapLevel : 0;
    if (level != 0)
    {
        FillWalls(28, 13, 42, 22, -1);
        // Overwrites the top right corner of the room just carved. AddWayUp's arrival cell (42,
        // 14) lies directly below it.
        SetPiece(m_Wall, 42, 13, k_CastleUpper);
    }
    else
    {
        FillAllWalls(map->m_TileEmpty);
        for (const s_Rect& r : k_CastleFloor)
            FillWalls(r.x0, r.y0, r.x1, r.y1, -1);
    }
    GenerateSecondLayer();
    AddWayUp(51, 7, 42, 14, k_CastleWayUp);
}

// The next floor planned behind the door, the same size as this one; a
// house arrives at the middle of it (leadX -1).
void c_MapGenerator::AddWayUp(int x, int y, int leadX, int leadY, int tile)
{
    c_Tile* door = m_EntranceTile;
    // A map too small for the layout keeps no way to a cell it lacks.
    if (!Inside(x, y) || !door || !door->m_SubsequentEntranceGenerated || !door->m_SubsequentEntrances ||
        door->m_SubsequentEntrances->empty())
        return;
    const s_SubsequentEntrance& next = door->m_SubsequentEntrances->front();
    s_Entrances up;
    up.x = x;
    up.y = y;
    up.SizeX = door->m_TransitionSizeX;
    up.SizeY = door->m_TransitionSizeY;
    // leadX alone selects the middle, and leadY is then ignored. A 50 by 40 floor gives (25, 18),
    // one cell below the house stairs at (25, 17).
    up.leadToX = leadX == -1 ? up.SizeX / 2 : leadX;
    up.leadToY = leadX == -1 ? up.SizeY / 2 - 2 : leadY;
    up.TemplateID = next.m_TemplateID;
    // The precision limits the read to m_Name's own size, so the source needs no terminator;
    // snprintf cuts the copy to fit and terminates it.
    snprintf(up.name, sizeof(up.name), "%.*s", (int)sizeof(next.m_Name), next.m_Name);
    up.MapLevel = door->m_TransitionMapLevel + 1;
    up.Lit = 1;
    up.MustSpawnHeartChest = 0;
    up.Artifact = -1;
    up.SubsequentEntranceGenerated = 1;
    m_Entrances.push_back(up);
    SetPiece(m_Wall, x, y, tile);
}
