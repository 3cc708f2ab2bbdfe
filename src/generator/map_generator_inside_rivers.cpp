// Winding rivers of one ground across an interior (lava in the lava caves):
// walkers from the top or the left edge, then the diagonal corners that the
// tiles cannot show are moved one step out, and the gaps closed.
#include "engine/clock.h"
#include "game/game.h"
#include "game/map_template.h"
#include "generator/map_generator.h"

namespace
{
const int k_Lava = 54;
const int k_RiverSteps = 100;
// The turn is redrawn while it would reverse the river; one draw in four does.
const int k_MaxTurnDraws = 10000;
const int k_StepX[4] = {0, 1, 0, -1};
const int k_StepY[4] = {-1, 0, 1, 0};
}

void c_MapGenerator::GenerateInsideRiver(int ground)
{
    if (m_SizeY < k_MinCaveHeight)
        return;
    int rivers = 3 + eng::Random::next() % 3;
    for (int river = 0; river < rivers; river++)
        WalkInsideRiver(ground);
    FixRiverCorners();
    CleanupFloor(ground, false);
}

void c_MapGenerator::WalkInsideRiver(int ground)
{
    int x = 0;
    int y = 0;
    int main = 0;
    if (eng::Random::next() % 2 == 1)
    {
        // The height bounds the start column too.
        x = 7 + eng::Random::next() % (m_SizeY - 13);
        main = 2;
    }
    else
    {
        y = 7 + eng::Random::next() % (m_SizeY - 13);
        main = 1;
    }
    int reverse = (main + 2) % 4;
    int direction = main;
    for (int step = 0; step < k_RiverSteps && Inside(x, y); step++)
    {
        bool nearEntry = x - m_EntryX < 10 && m_EntryX - x < 10 && y - m_EntryY < 10 && m_EntryY - y < 10;
        if (!nearEntry)
            m_Ground[Index(x, y)] = ground;
        if (step % 3 == 0)
            direction = main;
        else if (step % 3 == 1)
        {
            direction = eng::Random::next() % 4;
            for (int draws = 1; direction == reverse; draws++)
            {
                if (draws >= k_MaxTurnDraws)
                {
                    BoundHit("GenerateInsideRiver turn");
                    direction = main;
                    break;
                }
                direction = eng::Random::next() % 4;
            }
        }
        x += k_StepX[direction];
        y += k_StepY[direction];
    }
}

bool c_MapGenerator::IsLava(int x, int y) const { return Inside(x, y) && m_Ground[Index(x, y)] == k_Lava; }

void c_MapGenerator::FixRiverCorners()
{
    const c_MapTemplate* map = g_Game->GetMapTemplate(m_TemplateID);
    if (!map)
        return;
    int floor = map->m_TileGround;
    const int corners[4][2] = {{1, -1}, {-1, -1}, {-1, 1}, {1, 1}};
    for (int x = 3; x <= m_SizeX - 4; x++)
        for (int y = 3; y <= m_SizeY - 4; y++)
        {
            if (!CaveOpen(x, y))
            {
                for (const auto& c : corners)
                    if (IsLava(x + c[0], y + c[1]) && !IsLava(x + c[0], y) && !IsLava(x, y + c[1]))
                    {
                        m_Ground[Index(x + c[0], y + c[1])] = floor;
                        m_Ground[Index(x + 2 * c[0], y + 2 * c[1])] = k_Lava;
                    }
                continue;
            }
            if (!IsLava(x, y))
                continue;
            bool sidesSolid = !CaveOpen(x - 1, y) && !CaveOpen(x + 1, y);
            bool endsSolid = !CaveOpen(x, y - 1) && !CaveOpen(x, y + 1);
            if (sidesSolid && (IsLava(x, y - 1) || IsLava(x, y + 1)))
                m_Ground[Index(x, y)] = floor;
            else if (endsSolid && (IsLava(x - 1, y) || IsLava(x + 1, y)))
                m_Ground[Index(x, y)] = floor;
        }
}
