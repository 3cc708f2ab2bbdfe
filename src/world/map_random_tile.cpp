// The random free cell of a spawn: every acceptable cell of the area is
// collected, column by column from the left, each column from the top, and
// one is drawn with the game's rand(). The draw depends on that order.
#include <cstdio>
#include <vector>

#include "engine/clock.h"
#include "game/game.h"
#include "game/map_template.h"
#include "game/object_list.h"
#include "game/tile_template.h"
#include "player/player.h"
#include "records/record_validation.h"
#include "world/map.h"
#include "world/map_object.h"
#include "world/tile.h"

namespace
{
const int k_MaxArea = 1000;
const int k_MaxReports = 10;
const int k_BorderTemplate = 200002;
const int k_BorderColumns = 6;
const int k_LavaGround = 54;
const int k_MountainFloor = 98;
const int k_NearRespawnObject = 4201;
const int k_PlankObject = 3002;

int s_WrongPos2Reports = 0;
int s_MonsterAtBorderReports = 0;

// A cell the grid does not hold is reported at most ten times a run.
void ReportWrongPosition(const char* stat, int& counter, const c_Map& map, int id, int x, int y, int offX, int offY)
{
    if (counter++ >= k_MaxReports)
        return;
    char text[200];
    snprintf(text, sizeof(text), "TemplateID_%i_Id_%i_X_%i_Y_%i_SizeX_%i_SizeY_%i_OffX_%i_OffY_%i", map.m_TemplateID,
             id, x, y, map.m_SizeX, map.m_SizeY, offX, offY);
    ReportStat(stat, text);
}

bool IsOneTileWide(const c_MapObject* object)
{
    return !object->m_Definition || object->m_Definition->m_SizeX <= 1;
}

int TypeOf(int templateId)
{
    c_TileTemplate* tileTemplate = g_Game ? g_Game->GetTileTemplate(templateId) : nullptr;
    return tileTemplate ? tileTemplate->m_Type : -1;
}

int MapTypeOf(int templateId)
{
    c_MapTemplate* mapTemplate = g_Game ? g_Game->GetMapTemplate(templateId) : nullptr;
    return mapTemplate ? mapTemplate->m_Type : -1;
}

// The candidates of the current search, kept between searches.
std::vector<int>& Candidates()
{
    static std::vector<int> s_Candidates;
    return s_Candidates;
}
}

int c_Map::WallAt(int x, int y) const
{
    c_Tile* tile = CellAt(m_Tiles, x, y);
    return tile ? tile->m_Childs.m_WallID : -1;
}

bool c_Map::FindRandomTile(const std::vector<TileList>& tiles, int& x, int& y, bool inRectangle, int x1, int y1,
                           int x2, int y2, bool forMonster, int id)
{
    int width = inRectangle ? x2 - x1 + 1 : m_SizeX;
    int height = inRectangle ? y2 - y1 + 1 : m_SizeY;
    int offX = inRectangle ? x1 : 0;
    int offY = inRectangle ? y1 : 0;
    if (width < 0 || height < 0 || offX < 0 || offY < 0 || width > k_MaxArea || height > k_MaxArea ||
        offX > k_MaxArea || offY > k_MaxArea)
    {
        char text[300];
        snprintf(text, sizeof(text),
                 "TemplateID_%i_Id_%i_SizeX_%i_SizeY_%i_OffX_%i_OffY_%i_topleftX_%i_TopLeftY_%i_BottomX_%i_BottomY_%i_%s",
                 m_TemplateID, id, m_SizeX, m_SizeY, offX, offY, x1, y1, x2, y2,
                 inRectangle ? "CornerYes" : "CornerNo");
        ReportStat("FindRandomLoopInfinite", text);
        return false;
    }
    c_ObjectList* definition = forMonster ? nullptr : FindObjectDefinition(id);
    if (!forMonster && !definition)
        return false;
    std::vector<int>& candidates = Candidates();
    candidates.clear();
    for (int cx = offX; cx < offX + width; ++cx)
    {
        for (int cy = offY; cy < offY + height; ++cy)
        {
            if (cx >= m_SizeX || cy >= m_SizeY)
                continue;
            size_t index = static_cast<size_t>(cx) + static_cast<size_t>(cy) * static_cast<size_t>(m_SizeX);
            if (index >= m_Tiles.size() || !m_Tiles[index])
            {
                ReportWrongPosition("FindRandomTileWrongPos2", s_WrongPos2Reports, *this, id, cx, cy, offX, offY);
                return false;
            }
            c_Tile* tile = m_Tiles[index];
            if (IsCandidate(tile, cx, cy, forMonster, !tiles.empty(), id, definition) &&
                GroundAccepts(tiles, tile, cx, cy))
                candidates.push_back(static_cast<int>(index));
        }
    }
    if (candidates.empty())
    {
        if (m_TemplateID == k_BorderTemplate && s_MonsterAtBorderReports == 0)
            ReportStat("MonsterAtBorder", "CoulNotLoadMob");
        return false;
    }
    int picked = candidates[static_cast<size_t>(eng::Random::next()) % candidates.size()];
    x = picked % m_SizeX;
    y = picked / m_SizeX;
    if (m_TemplateID == k_BorderTemplate && x <= k_BorderColumns)
    {
        char text[100];
        snprintf(text, sizeof(text), "LoadingMobWrongX_X_%i_Y_%i_Monster_%i", x, y, id);
        ReportStat("MonsterAtBorder", text);
        ++s_MonsterAtBorderReports;
        return false;
    }
    return true;
}

bool c_Map::IsCandidate(c_Tile* tile, int x, int y, bool forMonster, bool hasList, int id, c_ObjectList* definition)
{
    const ListOfChilds& childs = tile->m_Childs;
    if (tile->m_NPC || childs.m_VisualObjectID != -1 || (tile->m_Blocking && childs.m_DecorationID != -1))
        return false;
    if (g_Player && g_Player->m_PosX == x && g_Player->m_PosY == y)
        return false;
    if (m_TemplateID == 0)
    {
        int dx = x - m_RespawnX;
        int dy = y - m_RespawnY;
        if (dx == 0 && dy == 0)
            return false;
        bool near = dx >= -2 && dx <= 2 && dy >= -2 && dy <= 2;
        if (near && id != k_NearRespawnObject)
            return false;
    }
    for (int dx = -1; dx <= 1; ++dx)
    {
        for (int dy = -1; dy <= 1; ++dy)
        {
            c_Tile* around = CellAt(m_Tiles, x + dx, y + dy);
            if (around && around->m_TileID == k_LavaGround)
                return false;
        }
    }
    if (!forMonster)
        return IsObjectCandidate(tile, x, y, id, definition);
    return (hasList || childs.m_WallID == -1) && !tile->m_NoMonster && !tile->m_Monster;
}

bool c_Map::IsObjectCandidate(c_Tile* tile, int x, int y, int id, c_ObjectList* definition)
{
    if (tile->m_Object || CellAt(m_Tiles2, x, y) || y == 0)
        return false;
    // On the overworld a cell drawn with a ground transition must be shore land.
    if (m_TemplateID == 0 && tile->m_Childs.m_Transition[0] && id != k_PlankObject && !MustHaveBeachTile(x, y))
        return false;
    if (definition->m_OffsetY != 0)
    {
        c_Tile* above = CellAt(m_Tiles, x, y - 1);
        if (above && above->m_Object)
            return false;
    }
    if (definition->m_SizeY > 1 && CellAt(m_Tiles2, x, y - 1))
        return false;
    bool wide = definition->m_SizeX > 1;
    int reach = wide ? 2 : 1;
    for (int dx = -reach; dx <= reach; ++dx)
    {
        for (int dy = -reach; dy <= reach; ++dy)
        {
            c_Tile* around = CellAt(m_Tiles, x + dx, y + dy);
            if (!around)
                continue;
            bool inner = dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1;
            if (!wide && around->m_Object && !IsOneTileWide(around->m_Object))
                return false;
            if (!wide)
                continue;
            if (inner && (around->m_Object || around->m_Childs.m_DecorationID != -1))
                return false;
            if (around->m_Childs.m_WallID != -1 || CellAt(m_Tiles2, x + dx, y + dy) ||
                (around->m_Object && !IsOneTileWide(around->m_Object)))
                return false;
        }
    }
    return tile->m_Childs.m_DecorationID == -1 && !tile->m_NoObject && !tile->HasTreasureChest();
}

bool c_Map::GroundAccepts(const std::vector<TileList>& tiles, c_Tile* tile, int x, int y)
{
    if (tiles.empty() || MapTypeOf(m_TemplateID) == MapTemplateType_InfernalTower)
        return true;
    for (const TileList& entry : tiles)
        if (EntryAccepts(entry, tile, x, y))
            return true;
    return false;
}

bool c_Map::EntryAccepts(const TileList& entry, c_Tile* tile, int x, int y)
{
    int e = entry.m_ID;
    if (g_Game && e != g_Game->m_BeachTileID && MustHaveBeachTile(x, y))
        return false;
    bool tall = false;
    switch (entry.m_WallLevel)
    {
    case -1:
        return TileAccepts(e, tile, x, y);
    case 0:
        if (y < m_SizeY - 1 && (WallAt(x - 1, y + 1) == e || WallAt(x, y + 1) == e || WallAt(x + 1, y + 1) == e))
            return false;
        break;
    case 1:
        if (y >= m_SizeY - 2)
            return false;
        for (int cx = x - 1; cx <= x + 1; ++cx)
            if (WallAt(cx, y + 1) != e || WallAt(cx, y + 2) == e)
                return false;
        break;
    case 2:
        if (y >= m_SizeY - 3)
            return false;
        tall = true;
        break;
    default:
        break;
    }
    if (WallAt(x - 1, y) != e || WallAt(x + 1, y) != e)
        return false;
    for (int cx = x - 1; tall && cx <= x + 1; ++cx)
        if (WallAt(cx, y + 1) != e || WallAt(cx, y + 2) != e || WallAt(cx, y + 3) == e)
            return false;
    return TileAccepts(e, tile, x, y);
}

// The rule of an entry of the allowed grounds: its ground without a wall, the
// mountain floor, its wall, or the beach where the shore needs one.
bool c_Map::TileAccepts(int entryID, c_Tile* tile, int x, int y)
{
    int type = TypeOf(entryID);
    bool freeGround = tile->m_Childs.m_WallID == -1;
    if ((type == TileType_Ground || (type >= TileType_Water1 && type <= TileType_Water3)) &&
        tile->m_TileID == entryID && freeGround)
        return true;
    if (entryID == k_MountainFloor && tile->m_TileID == k_MountainFloor)
        return true;
    if (type == TileType_Wall && tile->m_Childs.m_WallID == entryID)
        return true;
    return g_Game && entryID == g_Game->m_BeachTileID && freeGround && MustHaveBeachTile(x, y);
}
