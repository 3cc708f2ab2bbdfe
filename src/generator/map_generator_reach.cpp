// What a player reaches from the camp of the overworld: a cave door is placed
// only where its front joins that land, and a door that the mountains'
// shaping closed off gets a way opened to it.
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <vector>

#include "game/game.h"
#include "game/tile_template.h"
#include "generator/map_generator.h"

namespace
{
const c_TileTemplate* Piece(int id) { return id == -1 ? nullptr : g_Game->GetTileTemplate(id); }

// A piece without a template blocks: nothing says it can be walked over.
bool PieceBlocks(int id, const c_TileTemplate* piece) { return id != -1 && (!piece || piece->m_Block); }

// Taken down by the player, with the object it gives.
bool Removable(const c_TileTemplate* piece)
{
    return piece && piece->m_Extra && piece->m_Extra->m_ObjectWhenRemoved != -1;
}

// The four cells beside the cell that lie on the map.
template <class Visit>
void ForNeighbours(const c_MapGenerator& gen, size_t cell, Visit visit)
{
    int x = (int)(cell % (size_t)gen.m_SizeX);
    int y = (int)(cell / (size_t)gen.m_SizeX);
    const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& step : steps)
        if (gen.Inside(x + step[0], y + step[1]))
            visit(gen.Index(x + step[0], y + step[1]));
}

// What a piece says of walking over its cell, one bit a layer: the ground
// blocks, the wall blocks, the decoration blocks unless placed as an object.
const uint8_t k_GroundBlocks = 1;
const uint8_t k_WallBlocks = 2;
const uint8_t k_DecoBlocks = 4;

// A canoe and a ship cross every water but the deepest; a decoration giving
// an object is the player's to take down.
uint8_t PieceWalk(int id)
{
    const c_TileTemplate* piece = Piece(id);
    uint8_t walk = 0;
    if (piece && (piece->m_Block || piece->m_Type == TileType_Water4))
        walk |= k_GroundBlocks;
    if (PieceBlocks(id, piece))
        walk |= k_WallBlocks;
    if (PieceBlocks(id, piece) && !Removable(piece))
        walk |= k_DecoBlocks;
    return walk;
}

// The pieces of a map, each template asked once: a flood asks every cell.
// The table is whole from the start, so that a cell's look-up is one load.
class c_PieceWalks
{
public:
    c_PieceWalks() : m_Walk(new uint8_t[k_Size]) { memset(m_Walk.get(), k_Unknown, k_Size); }

    // Indexed by id + 1, so that the empty piece (-1) has its place.
    uint8_t operator()(int id)
    {
        size_t at = (size_t)id + 1;
        uint8_t walk = at < k_Size ? m_Walk[at] : k_Unknown;
        return walk != k_Unknown ? walk : Ask(id);
    }

private:
    __attribute__((noinline)) uint8_t Ask(int id)
    {
        uint8_t walk = PieceWalk(id);
        if ((size_t)id + 1 < k_Size)
            m_Walk[(size_t)id + 1] = walk;
        return walk;
    }

    static constexpr size_t k_Size = (1 << 16) + 1;
    static constexpr uint8_t k_Unknown = 0xff;
    std::unique_ptr<uint8_t[]> m_Walk;
};

// Every layer asked, without a branch on each answer; a decoration placed as
// an object is taken down with it.
template <class Walks>
bool OpenCell(int ground, int wall, int deco, bool placed, Walks& walk)
{
    int blocks = (walk(ground) & k_GroundBlocks) | (walk(wall) & k_WallBlocks);
    blocks |= placed ? 0 : walk(deco) & k_DecoBlocks;
    return blocks == 0;
}

bool Placed(const c_MapGenerator& gen, size_t cell) { return gen.m_ObjectOnMapID && gen.m_ObjectOnMapID[cell] != -1; }
}

bool c_MapGenerator::Walkable(size_t cell) const
{
    return OpenCell(m_Ground[cell], m_Wall[cell], m_Deco[cell], Placed(*this, cell), PieceWalk);
}

std::vector<uint8_t> c_MapGenerator::CampReach() const
{
    size_t cells = (size_t)m_SizeX * (size_t)m_SizeY;
    std::vector<uint8_t> reach(cells, 0);
    if (!HasLayers() || !Inside(m_EntryX, m_EntryY))
        return reach;
    // Over a grid with a closed border of one cell, so that a neighbour is one
    // step in memory with nothing to check: 1 open, 2 reached.
    size_t side = (size_t)m_SizeX + 2;
    std::vector<uint8_t> grid(side * ((size_t)m_SizeY + 2), 0);
    c_PieceWalks walk;
    for (int y = 0; y < m_SizeY; y++)
    {
        uint8_t* row = &grid[(size_t)(y + 1) * side + 1];
        size_t first = Index(0, y);
        for (int x = 0; x < m_SizeX; x++)
        {
            size_t cell = first + (size_t)x;
            row[x] = OpenCell(m_Ground[cell], m_Wall[cell], m_Deco[cell], Placed(*this, cell), walk);
        }
    }
    // A run of a row at a time: each seed fills the open cells left and right
    // of it, and the runs above and below that touch it become seeds.
    std::vector<size_t> seeds;
    size_t entry = (size_t)(m_EntryY + 1) * side + (size_t)(m_EntryX + 1);
    grid[entry] = 2;
    for (size_t next : {entry - 1, entry + 1, entry - side, entry + side})
        seeds.push_back(next);
    while (!seeds.empty())
    {
        size_t seed = seeds.back();
        seeds.pop_back();
        if (grid[seed] != 1)
            continue;
        size_t left = seed;
        while (grid[left - 1] == 1)
            left--;
        size_t right = seed;
        while (grid[right + 1] == 1)
            right++;
        for (size_t at = left; at <= right; at++)
            grid[at] = 2;
        for (size_t row : {left - side, left + side})
        {
            size_t end = row + (right - left);
            for (size_t at = row; at <= end; at++)
                if (grid[at] == 1 && (at == row || grid[at - 1] != 1))
                    seeds.push_back(at);
        }
    }
    for (int y = 0; y < m_SizeY; y++)
    {
        const uint8_t* row = &grid[(size_t)(y + 1) * side + 1];
        uint8_t* to = &reach[Index(0, y)];
        for (int x = 0; x < m_SizeX; x++)
            to[x] = row[x] >> 1;
    }
    return reach;
}

bool c_MapGenerator::DoorReached(const std::vector<uint8_t>& reach, int x, int y) const
{
    auto at = [&](int cx, int cy) { return Inside(cx, cy) && reach[Index(cx, cy)]; };
    if (at(x, y) || at(x + 1, y) || at(x - 1, y) || at(x, y + 1) || at(x, y - 1))
        return true;
    return Inside(x, y + 1) && m_Wall[Index(x, y + 1)] != -1 && at(x, y + 2);
}

int c_MapGenerator::UnreachedDoor(const std::vector<uint8_t>& reach, std::vector<uint8_t>& tried) const
{
    tried.resize(m_Entrances.size(), 0);
    for (size_t i = 0; i < m_Entrances.size(); i++)
    {
        const s_Entrances& door = m_Entrances[i];
        if (tried[i] || !Inside(door.x, door.y) || DoorReached(reach, door.x, door.y))
            continue;
        tried[i] = 1;
        return (int)i;
    }
    return -1;
}

// A 0-1 search from the door's front cells: open cells cost nothing, the
// cells to clear one each, so the way clears the fewest.
std::vector<size_t> c_MapGenerator::WayToDoor(const std::vector<uint8_t>& reach, int x, int y,
                                              const std::function<int(size_t)>& price) const
{
    size_t cells = (size_t)m_SizeX * (size_t)m_SizeY;
    std::vector<int> cost(cells, -1);
    std::vector<size_t> from(cells, cells);
    std::deque<size_t> todo;
    const int fronts[5][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}, {x, y + 2}};
    for (const auto& front : fronts)
        if (Inside(front[0], front[1]) && Walkable(Index(front[0], front[1])))
        {
            cost[Index(front[0], front[1])] = 0;
            todo.push_back(Index(front[0], front[1]));
        }
    while (!todo.empty())
    {
        size_t cell = todo.front();
        todo.pop_front();
        if (reach[cell])
        {
            std::vector<size_t> way;
            for (; cell < cells; cell = from[cell])
                way.push_back(cell);
            return way;
        }
        ForNeighbours(*this, cell, [&](size_t next) {
            int p = price(next);
            if (p < 0 || (cost[next] != -1 && cost[next] <= cost[cell] + p))
                return;
            cost[next] = cost[cell] + p;
            from[next] = cell;
            if (p == 0)
                todo.push_front(next);
            else
                todo.push_back(next);
        });
    }
    return {};
}
