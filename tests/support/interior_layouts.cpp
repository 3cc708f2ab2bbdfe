#include "support/interior_layouts.h"

#include <map>
#include <vector>

#include "generator/map_generator.h"

namespace test_support
{
namespace
{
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

std::set<Cell> OpenReach(const c_MapGenerator& gen, int x, int y)
{
    std::set<Cell> seen;
    std::vector<Cell> todo = {{x, y}};
    while (!todo.empty())
    {
        Cell cell = todo.back();
        todo.pop_back();
        if (!gen.Inside(cell.first, cell.second) || gen.m_Wall[gen.Index(cell.first, cell.second)] != -1 ||
            !seen.insert(cell).second)
            continue;
        PushNeighbours(todo, cell);
    }
    return seen;
}

int SpikeCrossings(const c_MapGenerator& gen, int R)
{
    std::vector<const s_GenerateLever*> levers;
    for (const s_GenerateLever& lever : gen.m_Levers)
        if (lever.PosX == 4 && lever.PosY >= R && lever.PosY <= R + 4)
            levers.push_back(&lever);
    if (levers.size() != 4 || !gen.Inside(9, R + 4))
        return -1;
    int crossings = 0;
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
                field[{tile.PosX, tile.PosY}] = tile.TemplateID;
            }
        std::set<Cell> seen;
        std::vector<Cell> todo;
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

int DesertRoomsReached(const c_MapGenerator& gen)
{
    std::set<Cell> reach = OpenReach(gen, gen.m_EntryX, gen.m_EntryY);
    int rooms = 0;
    for (int u = 0; u < 3; u++)
        for (int r = 0; r < 6; r++)
            rooms += (int)reach.count({3 + 11 * u, 19 + 12 * r});
    return rooms;
}

bool LeversAndConditionsFit(const c_MapGenerator& gen)
{
    std::set<int> ids;
    for (const s_GenerateLever& lever : gen.m_Levers)
        if (!ids.insert(lever.ID).second)
            return false;
    std::set<int> conditions;
    for (const s_GenerateMonstersCondition& condition : gen.m_MonstersConditions)
        if (!ids.count(condition.ActionID) || !conditions.insert(condition.ID).second)
            return false;
    return true;
}
}
