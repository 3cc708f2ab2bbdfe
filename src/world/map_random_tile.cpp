// The random free cell of a spawn: every acceptable cell of the area is
// collected, column by column from the left, each column from the top, and
// one is drawn with the game's rand(). The draw depends on that order.
//
// A search first reads each cell of the area (and two cells around it) once
// into a byte of flags, so that the neighbourhood tests of each candidate
// read bytes instead of cells; the answer is the same as testing the cells.
#include <cstdio>
#include <vector>

#include "engine/clock.h"
#include "game/game.h"
#include "game/map_template.h"
#include "game/object_list.h"
#include "game/tile_template.h"
#include "player/player.h"
#include "records/game_player_data.h"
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
const int k_ShoreGround = 52;
const int k_MountainFloor = 98;
const int k_NearRespawnObject = 4201;
const int k_PlankObject = 3002;
// Around a candidate: its 3 x 3 square, and 5 x 5 for a wide object.
const int k_Margin = 2;

int s_WrongPos2Reports = 0;
int s_MonsterAtBorderReports = 0;

enum CellFlag : uint8_t
{
    CellFlag_Lava = 1,
    CellFlag_DeepWater = 2,
    CellFlag_Object = 4,
    CellFlag_WideObject = 8,
    CellFlag_Decoration = 16,
    CellFlag_Wall = 32,
    CellFlag_Upper = 64,
};

bool IsWaterKind(int kind) { return kind >= TileType_Water1 && kind <= TileType_Water4; }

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

bool IsWide(const c_MapObject* object) { return object->m_Definition && object->m_Definition->m_SizeX > 1; }

// A cell the grid does not hold is reported at most ten times a run.
void ReportWrongPosition(const c_Map& map, int id, int x, int y, int offX, int offY)
{
    if (s_WrongPos2Reports++ >= k_MaxReports)
        return;
    char text[200];
    snprintf(text, sizeof(text), "TemplateID_%i_Id_%i_X_%i_Y_%i_SizeX_%i_SizeY_%i_OffX_%i_OffY_%i", map.m_TemplateID,
             id, x, y, map.m_SizeX, map.m_SizeY, offX, offY);
    ReportStat("FindRandomTileWrongPos2", text);
}

// One search: what does not change from cell to cell, and the flags of the
// cells it looks at.
class c_TileSearch
{
public:
    c_TileSearch(c_Map& map, const std::vector<TileList>& tiles, bool forMonster, int id, c_ObjectList* definition)
        : m_Map(map), m_Tiles(tiles), m_ForMonster(forMonster), m_ID(id), m_Definition(definition),
          m_Overworld(map.m_TemplateID == 0), m_AnyGround(tiles.empty() || MapTypeOf(map.m_TemplateID) ==
                                                                                MapTemplateType_InfernalTower),
          m_Beach(g_Game ? g_Game->m_BeachTileID : -1)
    {
        for (const TileList& entry : tiles)
            m_EntryTypes.push_back(TypeOf(entry.m_ID));
        m_PlayerX = g_Player ? g_Player->m_PosX : -1;
        m_PlayerY = g_Player ? g_Player->m_PosY : -1;
        m_Wide = definition && definition->m_SizeX > 1;
        m_Treasures = m_Overworld && g_GamePlayerData && !g_GamePlayerData->m_TreasureMaps.empty();
    }

    // The flags of the area widened by the margin, on the map.
    void ReadFlags(int left, int top, int right, int bottom)
    {
        m_Left = left - k_Margin > 0 ? left - k_Margin : 0;
        m_Top = top - k_Margin > 0 ? top - k_Margin : 0;
        int lastX = right + k_Margin < m_Map.m_SizeX ? right + k_Margin : m_Map.m_SizeX - 1;
        int lastY = bottom + k_Margin < m_Map.m_SizeY ? bottom + k_Margin : m_Map.m_SizeY - 1;
        m_Width = lastX >= m_Left ? lastX - m_Left + 1 : 0;
        m_Rows = lastY >= m_Top ? lastY - m_Top + 1 : 0;
        std::vector<uint8_t>& flags = Flags();
        flags.assign(static_cast<size_t>(m_Width) * static_cast<size_t>(m_Rows), 0);
        size_t cells = static_cast<size_t>(m_Map.m_SizeX) * static_cast<size_t>(m_Map.m_SizeY);
        bool upperGrid = m_Map.m_Tiles2.size() >= cells;
        if (m_Map.m_Tiles.size() < cells)
            return;
        for (int y = m_Top; y <= lastY; ++y)
        {
            size_t row = static_cast<size_t>(y) * static_cast<size_t>(m_Map.m_SizeX);
            uint8_t* out = &flags[static_cast<size_t>(y - m_Top) * m_Width];
            for (int x = m_Left; x <= lastX; ++x)
            {
                uint8_t cell = FlagsOf(m_Map.m_Tiles[row + x]);
                if (upperGrid && m_Map.m_Tiles2[row + x])
                    cell |= CellFlag_Upper;
                out[x - m_Left] = cell;
            }
        }
    }

    bool Accepts(c_Tile* tile, int x, int y)
    {
        if (!CentreAllows(tile, x, y))
            return false;
        uint8_t around3 = Around(x, y, 1);
        if (around3 & CellFlag_Lava)
            return false;
        bool shore = !IsWaterKind(tile->m_Kind) && tile->m_TileID != k_ShoreGround && AroundOnly(x, y) & CellFlag_DeepWater;
        if (!m_ForMonster && !NeighboursAllow(tile, x, y, around3, shore))
            return false;
        if (!GroundAccepts(tile, x, y, shore))
            return false;
        // Only the overworld buries treasures.
        return m_ForMonster || !m_Treasures || !tile->HasTreasureChest();
    }

private:
    static std::vector<uint8_t>& Flags()
    {
        static std::vector<uint8_t> s_Flags;
        return s_Flags;
    }

    static uint8_t FlagsOf(const c_Tile* tile)
    {
        if (!tile)
            return 0;
        uint8_t flags = 0;
        flags |= tile->m_TileID == k_LavaGround ? CellFlag_Lava : 0;
        flags |= tile->m_Kind >= TileType_Water2 && tile->m_Kind <= TileType_Water4 ? CellFlag_DeepWater : 0;
        flags |= tile->m_Object ? CellFlag_Object : 0;
        flags |= tile->m_Object && IsWide(tile->m_Object) ? CellFlag_WideObject : 0;
        flags |= tile->m_Childs.m_DecorationID != -1 ? CellFlag_Decoration : 0;
        flags |= tile->m_Childs.m_WallID != -1 ? CellFlag_Wall : 0;
        return flags;
    }

    // The flags of (x, y); 0 off the map.
    uint8_t FlagsAt(int x, int y) const
    {
        if (x < m_Left || x >= m_Left + m_Width || y < m_Top || y >= m_Top + m_Rows)
            return 0;
        return Flags()[static_cast<size_t>(x - m_Left) + static_cast<size_t>(y - m_Top) * static_cast<size_t>(m_Width)];
    }

    // The flags of the square of that reach around (x, y), the cell included.
    uint8_t Around(int x, int y, int reach) const
    {
        uint8_t found = 0;
        for (int cy = y - reach; cy <= y + reach; ++cy)
            for (int cx = x - reach; cx <= x + reach; ++cx)
                found |= FlagsAt(cx, cy);
        return found;
    }

    // The eight neighbours only.
    uint8_t AroundOnly(int x, int y) const
    {
        uint8_t found = 0;
        for (int cy = y - 1; cy <= y + 1; ++cy)
            for (int cx = x - 1; cx <= x + 1; ++cx)
                if (cx != x || cy != y)
                    found |= FlagsAt(cx, cy);
        return found;
    }

    bool CentreAllows(c_Tile* tile, int x, int y) const
    {
        const ListOfChilds& childs = tile->m_Childs;
        if (tile->m_NPC || childs.m_VisualObjectID != -1 || (tile->m_Blocking && childs.m_DecorationID != -1))
            return false;
        if (x == m_PlayerX && y == m_PlayerY)
            return false;
        if (m_Overworld)
        {
            int dx = x - m_Map.m_RespawnX;
            int dy = y - m_Map.m_RespawnY;
            if (dx == 0 && dy == 0)
                return false;
            if (dx >= -2 && dx <= 2 && dy >= -2 && dy <= 2 && m_ID != k_NearRespawnObject)
                return false;
        }
        if (m_ForMonster)
            return (!m_Tiles.empty() || childs.m_WallID == -1) && !tile->m_NoMonster && !tile->m_Monster;
        return !tile->m_Object && y != 0 && childs.m_DecorationID == -1 && !tile->m_NoObject;
    }

    bool NeighboursAllow(c_Tile* tile, int x, int y, uint8_t around3, bool shore) const
    {
        uint8_t own = FlagsAt(x, y);
        if (own & CellFlag_Upper)
            return false;
        // On the overworld a cell drawn with a ground transition must be shore land.
        if (m_Overworld && tile->m_Childs.m_Transition[0] && m_ID != k_PlankObject && !shore)
            return false;
        uint8_t above = FlagsAt(x, y - 1);
        if (m_Definition->m_OffsetY != 0 && (above & CellFlag_Object))
            return false;
        if (m_Definition->m_SizeY > 1 && (above & CellFlag_Upper))
            return false;
        if (!m_Wide)
            return !(around3 & CellFlag_WideObject);
        if (around3 & (CellFlag_Object | CellFlag_Decoration))
            return false;
        return !(Around(x, y, 2) & (CellFlag_Wall | CellFlag_Upper | CellFlag_WideObject));
    }

    bool GroundAccepts(c_Tile* tile, int x, int y, bool shore) const
    {
        if (m_AnyGround)
            return true;
        for (size_t i = 0; i < m_Tiles.size(); ++i)
            if (EntryAccepts(m_Tiles[i], m_EntryTypes[i], tile, x, y, shore))
                return true;
        return false;
    }

    bool EntryAccepts(const TileList& entry, int type, c_Tile* tile, int x, int y, bool shore) const
    {
        int e = entry.m_ID;
        if (e != m_Beach && shore)
            return false;
        bool tall = false;
        switch (entry.m_WallLevel)
        {
        case -1:
            return TileAccepts(e, type, tile, shore);
        case 0:
            if (y < m_Map.m_SizeY - 1 && (WallAt(x - 1, y + 1) == e || WallAt(x, y + 1) == e || WallAt(x + 1, y + 1) == e))
                return false;
            break;
        case 1:
            if (y >= m_Map.m_SizeY - 2)
                return false;
            for (int cx = x - 1; cx <= x + 1; ++cx)
                if (WallAt(cx, y + 1) != e || WallAt(cx, y + 2) == e)
                    return false;
            break;
        case 2:
            if (y >= m_Map.m_SizeY - 3)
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
        return TileAccepts(e, type, tile, shore);
    }

    // The rule of an entry: its ground without a wall, the mountain floor, its
    // wall, or the beach where the shore needs one.
    bool TileAccepts(int entryID, int type, c_Tile* tile, bool shore) const
    {
        bool freeGround = tile->m_Childs.m_WallID == -1;
        if ((type == TileType_Ground || (type >= TileType_Water1 && type <= TileType_Water3)) &&
            tile->m_TileID == entryID && freeGround)
            return true;
        if (entryID == k_MountainFloor && tile->m_TileID == k_MountainFloor)
            return true;
        if (type == TileType_Wall && tile->m_Childs.m_WallID == entryID)
            return true;
        return entryID == m_Beach && freeGround && shore;
    }

    int WallAt(int x, int y) const
    {
        c_Tile* tile = m_Map.CellAt(m_Map.m_Tiles, x, y);
        return tile ? tile->m_Childs.m_WallID : -1;
    }

    c_Map& m_Map;
    const std::vector<TileList>& m_Tiles;
    bool m_ForMonster;
    int m_ID;
    c_ObjectList* m_Definition;
    bool m_Overworld;
    bool m_AnyGround;
    int m_Beach;
    std::vector<int> m_EntryTypes;
    int m_PlayerX = -1;
    int m_PlayerY = -1;
    bool m_Wide = false;
    bool m_Treasures = false;
    int m_Left = 0;
    int m_Top = 0;
    int m_Width = 0;
    int m_Rows = 0;
};

// The candidates of the current search, kept between searches.
std::vector<int>& Candidates()
{
    static std::vector<int> s_Candidates;
    return s_Candidates;
}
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
    c_TileSearch search(*this, tiles, forMonster, id, definition);
    search.ReadFlags(offX, offY, offX + width - 1, offY + height - 1);
    std::vector<int>& candidates = Candidates();
    candidates.clear();
    for (int cx = offX; cx < offX + width && cx < m_SizeX; ++cx)
    {
        for (int cy = offY; cy < offY + height && cy < m_SizeY; ++cy)
        {
            size_t index = static_cast<size_t>(cx) + static_cast<size_t>(cy) * static_cast<size_t>(m_SizeX);
            if (index >= m_Tiles.size() || !m_Tiles[index])
            {
                ReportWrongPosition(*this, id, cx, cy, offX, offY);
                return false;
            }
            if (search.Accepts(m_Tiles[index], cx, cy))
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
