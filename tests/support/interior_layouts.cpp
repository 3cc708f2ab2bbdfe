/*
 * Measures generated interiors, so tests can check that they can be played through. OpenReach is a
 * plain flood over cells without a wall. PlayerReach uses c_PlayerWalk for the fuller rules of
 * ground, water, people, decorations and levers, flooding again after levers are switched until
 * nothing new opens. SpikeCrossings, DesertRoomsReached and LeversAndConditionsFit check
 * particular layouts and the lever records. The generator is only read, and template lookups go
 * through g_Game.
 */
#include "support/interior_layouts.h"

#include <algorithm>
#include <map>
#include <vector>

#include "game/game.h"
#include "game/map_template.h"
#include "game/tile_template.h"
#include "generator/map_generator.h"

namespace test_support
{
namespace
{
// The one piece id that SpikeCrossings lets the player step on.
const int k_Lowered = 110000070;
using Cell = std::pair<int, int>;

void PushNeighbours(std::vector<Cell>& todo, const Cell& cell)
{
    todo.push_back({cell.first + 1, cell.second});
    todo.push_back({cell.first - 1, cell.second});
    todo.push_back({cell.first, cell.second + 1});
    todo.push_back({cell.first, cell.second - 1});
}
}

// Looks at walls alone: decorations, water and levers play no part. A start outside the canvas or
// on a wall gives an empty set.
std::set<Cell> OpenReach(const c_MapGenerator& gen, int x, int y)
{
    std::set<Cell> seen;
    std::vector<Cell> todo = {{x, y}};
    while (!todo.empty())
    {
        Cell cell = todo.back();
        todo.pop_back();
        // Inside must come before Index. The insert also marks the cell as visited, so a cell
        // pushed by several neighbours spreads once.
        if (!gen.Inside(cell.first, cell.second) || gen.m_Wall[gen.Index(cell.first, cell.second)] != -1 ||
            !seen.insert(cell).second)
            continue;
        PushNeighbours(todo, cell);
    }
    return seen;
}

namespace
{
const c_TileTemplate* Piece(int id) { return id == -1 ? nullptr : g_Game->GetTileTemplate(id); }

// A piece without a template blocks: nothing says it can be walked over.
bool Blocks(int id)
{
    const c_TileTemplate* piece = Piece(id);
    return id != -1 && (!piece || piece->m_Block);
}

// Rock that gives an object when mined, a placed piece taken down the same way.
bool Removable(int id)
{
    const c_TileTemplate* piece = Piece(id);
    return piece && piece->m_Extra && piece->m_Extra->m_ObjectWhenRemoved != -1;
}

const int k_CrackedWall = 202900;
const int k_LockedDoor = 50;

class c_PlayerWalk
{
public:
    // m_Cleared starts as a copy of the zeroed m_Opened, so m_Opened must stay declared before it.
    c_PlayerWalk(const c_MapGenerator& gen, bool mining, bool boats)
        : m_Gen(gen), m_Mining(mining), m_Boats(boats), m_Opened((size_t)gen.m_SizeX * (size_t)gen.m_SizeY, 0),
          m_Cleared(m_Opened)
    {
        const c_MapTemplate* map = g_Game->GetMapTemplate(gen.m_TemplateID);
        // Without a map template this is -1, which opens nothing extra, since a decoration of -1
        // does not block anyway.
        m_LockedDoor = map ? PieceTile(map->m_TileWall, k_LockedDoor) : -1;
    }

    // Answers whether the cell can be occupied with the levers switched so far, asking ground and
    // people first, then the wall, then the decoration. The position must be inside the canvas.
    bool Stands(int x, int y) const
    {
        size_t cell = m_Gen.Index(x, y);
        const c_TileTemplate* ground = Piece(m_Gen.m_Ground[cell]);
        // Ground without a template does not stop the player, unlike a wall or decoration without
        // one. The people layer may be absent.
        if ((ground && (ground->m_Block || !Floats(ground->m_Type))) || (m_Gen.m_NPCs && m_Gen.m_NPCs[cell]))
            return false;
        // An explosive opens a cracked wall, a key the map's locked door.
        int wall = m_Gen.m_Wall[cell];
        if (Blocks(wall) && wall != k_CrackedWall && !(m_Mining && Removable(wall)) && !m_Cleared[cell])
            return false;
        // A piece placed with an object's id is the player's to take down.
        int deco = m_Gen.m_Deco[cell];
        bool placed = m_Gen.m_ObjectOnMapID && m_Gen.m_ObjectOnMapID[cell] != -1;
        // Mining matters only for walls: a removable decoration can be passed even when mining is
        // false.
        return !Blocks(deco) || m_Opened[cell] || placed || Removable(deco) || deco == m_LockedDoor;
    }

    // Dry ground, or water a canoe (the two shallower kinds) or a ship (the
    // third) crosses; the deepest is crossed by nothing.
    bool Floats(int kind) const
    {
        if (!IsWaterTileType(kind))
            return true;
        return m_Boats && kind != TileType_Water4;
    }

    void Flood(int x, int y, s_PlayerReach& reach) const
    {
        // Starts afresh, because levers switched since the last flood may have changed what can be
        // crossed.
        std::fill(reach.seen.begin(), reach.seen.end(), 0);
        std::vector<Cell> todo;
        if (m_Gen.Inside(x, y))
        {
            // The start is marked without asking Stands, so a player placed on a blocked cell can
            // still walk off it.
            reach.seen[m_Gen.Index(x, y)] = 1;
            PushNeighbours(todo, {x, y});
        }
        while (!todo.empty())
        {
            Cell cell = todo.back();
            todo.pop_back();
            if (!m_Gen.Inside(cell.first, cell.second))
                continue;
            uint8_t& seen = reach.seen[m_Gen.Index(cell.first, cell.second)];
            if (seen || !Stands(cell.first, cell.second))
                continue;
            seen = 1;
            PushNeighbours(todo, cell);
        }
    }

    // A cell the lever's on state gives a piece that does not block: its own
    // cell, and those of its list.
    void Switch(const s_GenerateLever& lever)
    {
        // The lever's own piece opens only the decoration on its cell; a blocking wall there
        // stays.
        const c_TileTemplate* own = Piece(lever.TileOn);
        if (m_Gen.Inside(lever.PosX, lever.PosY) && own && !own->m_Block)
            m_Opened[m_Gen.Index(lever.PosX, lever.PosY)] = 1;
        for (const s_GenerateLeverTile& tile : lever.TilesOn)
        {
            const c_TileTemplate* piece = Piece(tile.TemplateID);
            // Second-layer pieces do not change the walk, and blocking ones are skipped, so a way
            // that a lever closes is not modelled.
            if (!m_Gen.Inside(tile.PosX, tile.PosY) || !piece || piece->m_Block || piece->m_SecondLayer)
                continue;
            size_t cell = m_Gen.Index(tile.PosX, tile.PosY);
            m_Opened[cell] = 1;
            // Laid over a wall, a floor piece unblocks the cell, as its
            // drawing does (the inferno tower's gate).
            m_Cleared[cell] = piece->m_Type != TileType_Wall && piece->m_Type != TileType_Decoration;
        }
    }

private:
    const c_MapGenerator& m_Gen;
    bool m_Mining;
    bool m_Boats;
    int64_t m_LockedDoor = -1;
    std::vector<uint8_t> m_Opened;
    std::vector<uint8_t> m_Cleared;
};
}

// Repeats flood and switch until a round finds no new lever. If lever A opens the way to lever B,
// round 0 switches A, round 1 switches B, and round 2 floods with both on and stops. The result is
// therefore the reach after every usable lever was switched on.
s_PlayerReach PlayerReach(const c_MapGenerator& gen, int x, int y, bool mining, bool boats)
{
    s_PlayerReach reach;
    reach.width = gen.m_SizeX;
    reach.height = gen.m_SizeY;
    reach.seen.assign((size_t)gen.m_SizeX * (size_t)gen.m_SizeY, 0);
    c_PlayerWalk walk(gen, mining, boats);
    std::vector<bool> switched(gen.m_Levers.size(), false);
    // Each round switches at least one more lever, or ends.
    for (size_t round = 0; round <= gen.m_Levers.size(); round++)
    {
        walk.Flood(x, y, reach);
        bool more = false;
        for (size_t i = 0; i < gen.m_Levers.size(); i++)
        {
            const s_GenerateLever& lever = gen.m_Levers[i];
            // A lever at -1, -1 has no cell to walk to, so it is switched in the first round.
            bool hidden = lever.PosX == -1 && lever.PosY == -1;
            if (switched[i] || (!hidden && !reach.Touches(lever.PosX, lever.PosY)))
                continue;
            switched[i] = more = true;
            walk.Switch(lever);
            if (lever.HasEntrance)
                reach.leverEntrances.push_back({lever.EntrancePosX, lever.EntrancePosY});
        }
        if (!more)
            break;
    }
    return reach;
}

// Counts in how many of the 16 settings of four levers the spike field can be crossed from column
// 6 to column 9, over the five rows from R. Returns -1 when the layout is not the expected one:
// not exactly four levers in column 4 on those rows, a field beyond the canvas, or a lever that
// changes a cell outside the field.
int SpikeCrossings(const c_MapGenerator& gen, int R)
{
    std::vector<const s_GenerateLever*> levers;
    for (const s_GenerateLever& lever : gen.m_Levers)
        if (lever.PosX == 4 && lever.PosY >= R && lever.PosY <= R + 4)
            levers.push_back(&lever);
    if (levers.size() != 4 || !gen.Inside(9, R + 4))
        return -1;
    int crossings = 0;
    // Each bit of on is one lever: 5 is binary 0101, so levers 0 and 2 apply TilesOn while 1 and 3
    // apply TilesOff.
    for (int on = 0; on < 16; on++)
    {
        // The field as the levers leave it: all off, then those on switched.
        std::map<Cell, int> field;
        for (int y = R; y <= R + 4; y++)
            for (int x = 6; x <= 9; x++)
                field[{x, y}] = gen.m_Deco[gen.Index(x, y)];
        for (int l = 0; l < 4; l++)
            for (const s_GenerateLeverTile& tile : (on >> l) & 1 ? levers[l]->TilesOn : levers[l]->TilesOff)
            {
                if (!field.count({tile.PosX, tile.PosY}))
                    return -1;
                // Where two levers set the same cell, the later one in the generator's list wins.
                field[{tile.PosX, tile.PosY}] = tile.TemplateID;
            }
        std::set<Cell> seen;
        std::vector<Cell> todo;
        // Every row of the near column is a possible start; those not lowered are dropped when
        // taken from the list.
        for (int y = R; y <= R + 4; y++)
            todo.push_back({6, y});
        bool crossed = false;
        while (!todo.empty())
        {
            Cell cell = todo.back();
            todo.pop_back();
            auto found = field.find(cell);
            if (found == field.end() || found->second != k_Lowered || !seen.insert(cell).second)
                continue;
            crossed = crossed || cell.first == 9;
            PushNeighbours(todo, cell);
        }
        crossings += crossed;
    }
    return crossings;
}

// Probes one cell for each of 18 rooms, three across and six down. The last, u 2 and r 5, is at
// 25, 79. Each probe adds 1 or 0, so 18 means that all were reached from the entry without
// crossing a wall.
int DesertRoomsReached(const c_MapGenerator& gen)
{
    std::set<Cell> reach = OpenReach(gen, gen.m_EntryX, gen.m_EntryY);
    int rooms = 0;
    for (int u = 0; u < 3; u++)
        for (int r = 0; r < 6; r++)
            rooms += (int)reach.count({3 + 11 * u, 19 + 12 * r});
    return rooms;
}

// Lever ids must be unique, condition ids too, and each condition must name an existing lever.
// Several conditions may share a lever, and empty lists pass.
bool LeversAndConditionsFit(const c_MapGenerator& gen)
{
    std::set<int> ids;
    for (const s_GenerateLever& lever : gen.m_Levers)
        if (!ids.insert(lever.ID).second)
            return false;
    std::set<int> conditions;
    // All lever ids are collected by now, so the order of the records does not matter.
    for (const s_GenerateMonstersCondition& condition : gen.m_MonstersConditions)
        if (!ids.count(condition.ActionID) || !conditions.insert(condition.ID).second)
            return false;
    return true;
}
}
