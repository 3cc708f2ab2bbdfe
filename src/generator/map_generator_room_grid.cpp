// The room grid of the labyrinth interiors: corridors one cell wide grown
// through the free cells of the wall layer, sealing the cells beside them so
// that parallel corridors keep two columns or four rows of rock between them.
#include <algorithm>

#include "engine/clock.h"
#include "game/game.h"
#include "game/map_template.h"
#include "generator/map_generator.h"

namespace
{
const int k_Free = -2;
const int k_Open = -1;
const int k_Up = 0;
const int k_Right = 1;
const int k_Down = 2;
const int k_Left = 3;
const int k_StepX[4] = {0, 1, 0, -1};
const int k_StepY[4] = {-1, 0, 1, 0};
// The order in which a branch point tests its ways out.
const int k_TestOrder[4] = {k_Left, k_Right, k_Down, k_Up};
// How far sealing reaches up and down from a corridor cell.
const int k_SealReach = 5;
}

int c_MapGenerator::LabyrinthSealTile()
{
    if (m_SealTemplateID != m_TemplateID)
    {
        const c_MapTemplate* map = g_Game ? g_Game->GetMapTemplate(m_TemplateID) : nullptr;
        m_SealTile = map ? map->m_TileEmpty : 0;
        m_SealTemplateID = m_TemplateID;
    }
    return m_SealTile;
}

bool c_MapGenerator::LabyrinthIsValidPos(int x, int y, int direction) const
{
    if (!Inside(x, y) || m_Wall[Index(x, y)] != k_Free)
        return false;
    if (direction == -1)
        return true;
    // The look-ahead window never holds row y itself.
    int columns[4] = {x - 2, x - 1, x + 1, x + 2};
    int first = 0;
    int last = 3;
    bool above = direction != k_Down;
    bool below = direction != k_Up;
    if (direction == k_Right)
        first = 2;
    else if (direction == k_Left)
        last = 1;
    else if (direction != k_Up && direction != k_Down)
        return false;
    for (int c = first; c <= last; c++)
        for (int d = 1; d <= 4; d++)
        {
            if (above && (!Inside(columns[c], y - d) || m_Wall[Index(columns[c], y - d)] == k_Open))
                return false;
            if (below && (!Inside(columns[c], y + d) || m_Wall[Index(columns[c], y + d)] == k_Open))
                return false;
        }
    return true;
}

bool c_MapGenerator::SetLabyrinthRoom(int x, int y, int value, int direction)
{
    if (!LabyrinthIsValidPos(x, y, direction))
        return false;
    m_Wall[Index(x, y)] = value;
    return true;
}

void c_MapGenerator::OpenLabyrinthRoom(int x, int y)
{
    if (Inside(x, y) && m_Wall[Index(x, y)] == k_Free)
        m_Wall[Index(x, y)] = k_Open;
}

void c_MapGenerator::SealLabyrinthRoom(int x, int y)
{
    if (Inside(x, y) && m_Wall[Index(x, y)] == k_Free)
        m_Wall[Index(x, y)] = LabyrinthSealTile();
}

void c_MapGenerator::FillLabyrinthAdjacentRoom(int x, int y)
{
    for (int side = -1; side <= 1; side += 2)
    {
        bool free = Inside(x + side, y) && m_Wall[Index(x + side, y)] == k_Free;
        SealLabyrinthRoom(x + side, y);
        if (free)
            SealLabyrinthRoom(x + 2 * side, y);
    }
    for (int side = -1; side <= 1; side += 2)
        for (int d = 1; d <= k_SealReach; d++)
        {
            int row = y + side * d;
            if (!Inside(x, row) || m_Wall[Index(x, row)] != k_Free)
                break;
            SealLabyrinthRoom(x, row);
        }
}

void c_MapGenerator::FillLabyrinthCornerRoom(int x, int y)
{
    SealLabyrinthRoom(x - 1, y - 1);
    SealLabyrinthRoom(x + 1, y - 1);
    SealLabyrinthRoom(x - 1, y + 1);
    SealLabyrinthRoom(x + 1, y + 1);
}

void c_MapGenerator::LabyrinthCheckToAddRoom(int x, int y, int direction, int depth)
{
    // A call's branches run after it, each to its end before the next: a stack
    // of pending calls, the first branch on top, keeps that order.
    std::vector<s_RoomGridCall> pending;
    pending.push_back({x, y, direction, depth});
    while (!pending.empty())
    {
        s_RoomGridCall call = pending.back();
        pending.pop_back();
        GrowLabyrinthCorridor(call, pending);
    }
}

void c_MapGenerator::GrowLabyrinthCorridor(const s_RoomGridCall& start, std::vector<s_RoomGridCall>& pending)
{
    int x = start.x;
    int y = start.y;
    int d = start.direction;
    int depth = start.depth;
    if (d < 0 || d > 3)
        return;
    while (depth < m_LabyrinthStraightLength)
    {
        int nx = x + k_StepX[d];
        int ny = y + k_StepY[d];
        if (!LabyrinthIsValidPos(nx, ny, d))
            return;
        OpenLabyrinthRoom(nx, ny);
        FillLabyrinthAdjacentRoom(x, y);
        depth++;
        x = nx;
        y = ny;
    }
    int ways[4];
    int count = 0;
    for (int e : k_TestOrder)
        if (LabyrinthIsValidPos(x + k_StepX[e], y + k_StepY[e], e))
            ways[count++] = e;
    if (count == 0)
        return;
    int c = eng::Random::next() % 100;
    int taken[3];
    int takenCount = 0;
    bool leftFirst = false;
    if (count >= 3 && c < m_LabyrinthThreeWayChance)
    {
        std::copy(ways, ways + 3, taken);
        takenCount = 3;
    }
    else
    {
        int J = eng::Random::next() % count;
        taken[takenCount++] = ways[J];
        if (count >= 2 && c < m_LabyrinthTwoWayChance)
        {
            int M = eng::Random::next() % count;
            for (int draws = 1; M == J; draws++)
            {
                if (draws >= k_MaxSecondPickDraws)
                {
                    BoundHit("LabyrinthCheckToAddRoom second pick");
                    M = (J + 1) % count;
                    break;
                }
                M = eng::Random::next() % count;
            }
            taken[takenCount++] = ways[M];
            leftFirst = ways[J] == k_Left;
        }
    }
    for (int i = 0; i < takenCount; i++)
        OpenLabyrinthRoom(x + k_StepX[taken[i]], y + k_StepY[taken[i]]);
    if (takenCount == 3)
        FillLabyrinthCornerRoom(x, y);
    else
        FillLabyrinthAdjacentRoom(x, y);
    // The branches run up, right, down, left (left first when it was the first pick).
    std::sort(taken, taken + takenCount);
    if (leftFirst)
        std::rotate(taken, taken + takenCount - 1, taken + takenCount);
    for (int i = takenCount - 1; i >= 0; i--)
    {
        int e = taken[i];
        pending.push_back({x + k_StepX[e], y + k_StepY[e], e, e == d ? depth + 1 : 0});
    }
}
