// The inferno tower: once per game, on the first overworld load that finds a
// free place in the middle ring of the world, the building of object 7013 is
// stamped there and its door becomes the way to a new zone. Until then the
// search runs at every load.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/clock.h"
#include "game/game.h"
#include "game/map_template.h"
#include "game/object_list.h"
#include "game/tile_template.h"
#include "generator/cell_sum.h"
#include "records/game_data.h"
#include "render/draw_tiles.h"
#include "ui/sprite.h"
#include "world/map.h"
#include "world/map_object.h"
#include "world/tile.h"

namespace
{
// Finds a place, prepares the ground and lays the building, in that order. GenerateInfernoTower
// runs the checks; FindTowerPlace tests the cells through TowerCellFree and picks one of the
// fitting places at random; ClearTowerGround removes deep water before StampTowerPiece lays the
// pieces, calling MakeTowerDoor on an entrance piece. Throughout, x is the building's lowest
// column and y its highest row number, with further rows counting down from y. The placed flag is
// set last, so an early return leaves the way open for a later call.
const int k_Tower = 7013;
const int k_DoorLeadX = 15;
const int k_DoorLeadY = 21;
const int k_ZoneSide = 30;
const int k_TowerLobby = 300000;
const int k_FlowerDecoration = 100000341;
const int k_OpenGate = 100100502;
const float k_FullTopZ = 1.0f;

c_TileTemplate* TemplateOf(int id) { return g_Game ? g_Game->GetTileTemplate(id) : nullptr; }

bool IsDeepWater(int kind) { return kind >= TileType_Water2 && kind <= TileType_Water4; }

bool IsTowerGround(int id)
{
    static const int k_Grounds[] = {0, 10, 15, 16, 17, 20, 52};
    for (int ground : k_Grounds)
        if (id == ground)
            return true;
    return false;
}

// Every piece of both layers has its template: the data files are outside input.
bool GridComplete(const c_ObjectList& tower)
{
    if (!c_Map::GridFits(tower.m_Tiles, tower.m_SizeX, tower.m_SizeY, 1))
        return false;
    // Piece ids follow one another from m_Tiles: the ground layer first, then as many for the
    // upper one. A 3 by 4 building uses offsets 0 to 11 and 12 to 23.
    for (int k = 0; k < 2 * tower.m_SizeX * tower.m_SizeY; ++k)
        if (!TemplateOf(tower.m_Tiles + k))
            return false;
    return true;
}
}

bool c_Map::TowerCellFree(int x, int y, int tileWall)
{
    if (x < 2 || x > m_SizeX - 3 || y < 4 || y > m_SizeY - 5)
        return false;
    c_Tile* cell = CellAt(m_Tiles, x, y);
    if (!cell)
        return false;
    // Deep water passes: the clearing turns it into ground.
    if (!IsTowerGround(cell->m_TileID) && !IsDeepWater(cell->m_Kind))
        return false;
    if (cell->m_Kind == TileType_Water1 || cell->m_ObjectOnMapID != -1)
        return false;
    if (cell->m_Object && cell->m_Object->m_Definition && cell->m_Object->m_Definition->m_Tiles != -1)
        return false;
    const ListOfChilds& childs = cell->m_Childs;
    if (childs.m_DecorationID == k_FlowerDecoration || childs.m_DecorationID == k_OpenGate)
        return false;
    if (childs.m_WallID != -1 || childs.m_VisualObjectID != -1 || CellAt(m_Tiles2, x, y))
        return false;
    c_TileTemplate* decoration = childs.m_DecorationID == -1 ? nullptr : TemplateOf(childs.m_DecorationID);
    // These two decorations may block and still be built over; StampTowerPiece clears the
    // decoration where it lays a ground piece.
    bool door = childs.m_DecorationID == PieceTile(tileWall, 50) || childs.m_DecorationID == PieceTile(tileWall, 51);
    if (decoration && decoration->m_Block && !door)
        return false;
    // The building never covers or touches a way to another map.
    for (int dx = -1; dx <= 1; ++dx)
    {
        for (int dy = -1; dy <= 1; ++dy)
        {
            c_Tile* near = CellAt(m_Tiles, x + dx, y + dy);
            if (near && near->m_IsTransition)
                return false;
        }
    }
    return true;
}

bool c_Map::FindTowerPlace(int sizeX, int sizeY, int& x, int& y)
{
    c_MapTemplate* own = g_Game->GetMapTemplate(m_TemplateID);
    int tileWall = own ? own->m_TileWall : -1;
    // Each cell is tested once; a candidate then asks for the failures of its area.
    c_CellSum failures;
    failures.Build(m_SizeX, m_SizeY, [&](int cx, int cy) { return !TowerCellFree(cx, cy, tileWall); });
    std::vector<std::pair<int, int>> candidates;
    // A building too large for the ring fits nowhere.
    if (sizeX + 2 > m_SizeX - 4 || sizeY + 2 > m_SizeY - 8)
        return false;
    for (int cx = 4; cx <= m_SizeX - 11; ++cx)
    {
        for (int cy = 12; cy <= m_SizeY - 7; ++cy)
        {
            int level = CalculateRegionLevel(cx + sizeX / 2, cy);
            if (level < 3 || level > 6)
                continue;
            // Uses the same margins as TowerCellFree, so the sum is asked only about cells on the
            // map. A building 7 wide at cx 10 needs columns 9 to 17.
            bool inside = cx - 1 >= 2 && cx + sizeX <= m_SizeX - 3 && cy - sizeY + 1 >= 4 && cy + 2 <= m_SizeY - 5;
            if (inside && failures.Count(cx - 1, cy - sizeY + 1, cx + sizeX, cy + 2) == 0)
                candidates.emplace_back(cx, cy);
        }
    }
    if (candidates.empty())
        return false;
    const std::pair<int, int>& picked = candidates[static_cast<size_t>(eng::Random::next()) % candidates.size()];
    x = picked.first;
    y = picked.second;
    return true;
}

void c_Map::ClearTowerGround(int x, int y, int sizeX)
{
    for (int cx = x - 1; cx <= x + sizeX; ++cx)
    {
        for (int cy = y - 6; cy <= y + 1; ++cy)
        {
            c_Tile* cell = CellAt(m_Tiles, cx, cy);
            if (!cell || !IsDeepWater(cell->m_Kind))
                continue;
            cell->m_Kind = TileType_Ground;
            cell->m_TileID = 0;
            cell->m_Blocking = false;
            // The cleared water must reach the save, also across a block border.
            SetMapDirty(cx, cy);
        }
    }
}

void c_Map::MakeTowerDoor(c_Tile* cell)
{
    // Taking the number and advancing the counter belong together, so that the next zone gets
    // another name: 12 gives Zone12 and leaves 13.
    int zone = g_GameData->GetNextZoneIDName();
    g_GameData->SetNextZoneIDName(zone + 1);
    char name[20];
    snprintf(name, sizeof(name), "Zone%i", zone);
    cell->SetTransition(name, k_DoorLeadX, k_DoorLeadY, false, false, k_ZoneSide, k_ZoneSide, k_TowerLobby, 0, -1,
                        false);
    // Transitions are stored in the MainInfo document, so marking the cell's block alone would not
    // save the door.
    m_MainInfoDirty = true;
    // A cross centred one row past the door: for a door at (50, 60) the cells are (50, 60), (50,
    // 61), (50, 62), (49, 61) and (51, 61).
    const int around[5][2] = {{0, 0}, {0, 1}, {0, 2}, {-1, 1}, {1, 1}};
    for (const auto& offset : around)
    {
        c_Tile* near = CellAt(m_Tiles, cell->m_PosX + offset[0], cell->m_PosY + offset[1]);
        if (!near)
            continue;
        near->m_NoMonster = true;
        near->m_NoObject = true;
    }
}

void c_Map::StampTowerPiece(const c_ObjectList& tower, int cx, int cy, int n)
{
    c_Tile* cell = CellAt(m_Tiles, cx, cy);
    if (!cell)
        return;
    int groundId = tower.m_Tiles + n;
    c_TileTemplate* ground = TemplateOf(groundId);
    if (ground && ground->m_Type != TileType_Empty)
    {
        // The piece is laid as a wall, and the cell keeps its ground id. An empty piece does not
        // get here and leaves these fields as they were.
        cell->SetWallID(groundId);
        cell->m_Blocking = ground->m_Block;
        s_TileTemplateExtra* extra = ground->m_Extra;
        // Written even without extra data, so that nothing of the cell's former rules remains.
        cell->m_Sleep = extra && extra->m_Sleep;
        for (int side = 0; side < 4; ++side)
            cell->m_CantCross[side] = extra && extra->m_CantCross[side];
        cell->SetDecorationID(-1);
        if (extra && extra->m_Entrance)
            MakeTowerDoor(cell);
    }
    SetMapDirty(cx, cy);
    int upperId = tower.m_Tiles + tower.m_SizeX * tower.m_SizeY + n;
    c_TileTemplate* upper = TemplateOf(upperId);
    if (!upper || upper->m_Type == TileType_Empty)
        return;
    c_Tile* top = CreateTileLayer2(cx, cy, upperId);
    if (!top)
        return;
    top->SetWallID(upperId);
    top->m_ObjectOnMapID = m_NextObjectOnMapID;
    if (!upper->m_FullTop)
        return;
    if (top->m_Sprite)
        top->m_Sprite->setGlobalZOrder(k_FullTopZ);
    top->m_FullTop = true;
}

void c_Map::RedrawArea(int x0, int y0, int x1, int y1, bool upper)
{
    if (!g_GlobalDrawTile)
        return;
    for (int cx = x0; cx <= x1; ++cx)
    {
        for (int cy = y0; cy <= y1; ++cy)
        {
            c_Tile* ground = CellAt(m_Tiles, cx, cy);
            // With upper set, only ground that already has a sprite is redrawn; without it, every
            // ground cell in the area is.
            if (ground && (!upper || ground->m_Sprite))
                g_GlobalDrawTile->DrawTile(this, cx, cy, &ground->m_Childs);
            c_Tile* top = upper ? CellAt(m_Tiles2, cx, cy) : nullptr;
            if (top)
                g_GlobalDrawTile->DrawSecondLayer(this, cx, cy, &top->m_Childs);
        }
    }
}

void c_Map::GenerateInfernoTower()
{
    if (m_TemplateID != 0 || !g_GameData || g_GameData->m_InfernoTowerPlaced || !g_Game)
        return;
    // The loops of FindTowerPlace run from 4 to m_SizeX - 11 and from 12 to m_SizeY - 7, so a map
    // needs at least 15 by 19 cells for a single candidate.
    if (m_SizeX <= 14 || m_SizeY <= 18)
        return;
    c_ObjectList* tower = FindObjectDefinition(k_Tower);
    // A grid piece the data files lack: no tower, and no piece of it is read.
    if (!tower || !GridComplete(*tower))
        return;
    int x = 0;
    int y = 0;
    if (!FindTowerPlace(tower->m_SizeX, tower->m_SizeY, x, y))
        return;
    ClearTowerGround(x, y, tower->m_SizeX);
    RedrawArea(x - 2, y - 7, x + tower->m_SizeX + 1, y + 2, false);
    // Pieces are numbered along each row, starting with row y and going on to smaller y: n 0 lies
    // at (x, y), and n equal to the tower's m_SizeX at (x, y - 1).
    int n = 0;
    for (int cy = y; cy > y - tower->m_SizeY; --cy)
        for (int cx = x; cx < x + tower->m_SizeX; ++cx, ++n)
            StampTowerPiece(*tower, cx, cy, n);
    RedrawArea(x, y - tower->m_SizeY + 1, x + tower->m_SizeX - 1, y, true);
    c_Map* current = g_Game->m_CurrentMap;
    if (current)
        current->ReloadTiles(false, false);
    g_GameData->m_InfernoTowerPlaced = true;
}
