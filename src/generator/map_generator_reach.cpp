// What a player reaches from the camp of the overworld: a cave door is placed
// only where its front joins that land, and a door that the mountains'
// shaping closed off gets a way opened to it.
#include <deque>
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

// The templates of a layer's ids; a run of equal ids is looked up once.
class c_Pieces
{
public:
    const c_TileTemplate* Of(int id)
    {
        if (id != m_Last)
        {
            m_Last = id;
            m_Piece = Piece(id);
        }
        return m_Piece;
    }

private:
    int m_Last = -1;
    const c_TileTemplate* m_Piece = nullptr;
};

struct s_CellPieces
{
    c_Pieces ground, wall, deco;
};

// A canoe and a ship cross every water but the deepest; a decoration placed
// as an object or giving one is the player's to take down.
bool WalkableCell(const c_MapGenerator& gen, size_t cell, s_CellPieces& pieces)
{
    const c_TileTemplate* ground = pieces.ground.Of(gen.m_Ground[cell]);
    int wall = gen.m_Wall[cell];
    if ((ground && (ground->m_Block || ground->m_Type == TileType_Water4)) || PieceBlocks(wall, pieces.wall.Of(wall)))
        return false;
    int deco = gen.m_Deco[cell];
    const c_TileTemplate* piece = pieces.deco.Of(deco);
    bool placed = gen.m_ObjectOnMapID && gen.m_ObjectOnMapID[cell] != -1;
    return !PieceBlocks(deco, piece) || placed || Removable(piece);
}
}

bool c_MapGenerator::Walkable(size_t cell) const
{
    s_CellPieces pieces;
    return WalkableCell(*this, cell, pieces);
}

std::vector<uint8_t> c_MapGenerator::CampReach() const
{
    size_t cells = (size_t)m_SizeX * (size_t)m_SizeY;
    std::vector<uint8_t> reach(cells, 0);
    if (!HasLayers() || !Inside(m_EntryX, m_EntryY))
        return reach;
    // Each cell asked once, in layer order, where the ids run.
    std::vector<uint8_t> open(cells);
    s_CellPieces pieces;
    for (size_t cell = 0; cell < cells; cell++)
        open[cell] = WalkableCell(*this, cell, pieces);
    std::vector<size_t> todo = {Index(m_EntryX, m_EntryY)};
    reach[todo[0]] = 1;
    while (!todo.empty())
    {
        size_t cell = todo.back();
        todo.pop_back();
        ForNeighbours(*this, cell, [&](size_t next) {
            if (reach[next] || !open[next])
                return;
            reach[next] = 1;
            todo.push_back(next);
        });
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
