// The host's trace of the avatar: a line per tile step, one when it lies
// down with the respawn cell, one per tip, one per item taken and per hit.
#include <cstdio>
#include <cstdlib>

#include "engine/clock.h"
#include "game/game.h"
#include "host/player_trace.h"
#include "player/player.h"
#include "player_fixture.h"
#include "records/game_player_data.h"
#include "world/map.h"
#include "world/tile.h"

class PlayerTraceTest : public PlayerTest
{
protected:
    // Frames of the map's update, each followed by the host's look.
    void Run(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            Frames(1);
            m_Trace.watch([this](const std::string& line) { m_Lines.push_back(line); });
        }
    }

    host::PlayerTrace m_Trace;
    std::vector<std::string> m_Lines;
};

TEST_F(PlayerTraceTest, StepsSleepAndTipsAreToldOnceEach)
{
    Load({"........", "........", "......#.", ".....b..", "........"}, 1, 2);
    Run(1);
    EXPECT_TRUE(m_Lines.empty()) << "standing is no step";

    g_Player->m_KeyMoving = true;
    g_Player->m_KeyMoveX = 1.0f;
    Run(60);
    g_Player->m_KeyMoving = false;
    Run(1);
    std::vector<std::string> steps = {"player worldmap 2 2 1", "player worldmap 3 2 1", "player worldmap 4 2 1"};
    EXPECT_EQ(steps, m_Lines);

    m_Lines.clear();
    g_Game->m_Clock = 80000.0f;
    g_Player->SetInBossCombat(true);
    g_Player->m_KeyMoving = true;
    Run(1);
    g_Player->m_KeyMoving = false;
    g_Player->SetInBossCombat(false);
    g_Player->ForceMovePlayer(5, 3, false);
    Run(60);
    std::vector<std::string> rest = {"tip code_11", "player worldmap 5 2 1", "player worldmap 5 3 2", "sleep worldmap 5 4", "tip code_68"};
    EXPECT_EQ(rest, m_Lines);
}

TEST_F(PlayerTraceTest, PickUpsAndHitsAreToldInTheOrderTheyCame)
{
    Load({"......", "......", "......"}, 2, 1);
    Run(1);
    g_GamePlayerData->m_MaxHP = 200;
    g_GamePlayerData->m_Hp = 200;
    g_Player->m_Direction = 1;
    m_Map->CreateNewObject(nullptr, g_Game->m_Objects.at(3002), 3, 1, 4, 0, true);
    char message[100] = {};
    ASSERT_TRUE(g_Player->PickUpObject(3, 1, true, message));
    g_Player->GetAttacked(20, nullptr, true);
    g_Player->GetAttacked(5, nullptr, true);
    Run(1);
    std::vector<std::string> deeds = {"pickup 3002 4", "hurt 20 180", "hurt 15 165"};
    EXPECT_EQ(deeds, m_Lines);
    m_Lines.clear();
    Run(2);
    EXPECT_TRUE(m_Lines.empty()) << "each deed is told once";
}

// A seeded random walk by keys (srand 7) over walls and water: every step
// line is one cell from the last, on the map and on a cell the avatar may
// stand on, and the record follows the last.
TEST_F(PlayerTraceTest, ARandomKeyWalkStepsOneOpenCellAtATime)
{
    eng::Random::seed(7);
    const int width = 30;
    const int height = 20;
    std::vector<std::string> rows;
    for (int y = 0; y < height; ++y)
    {
        std::string row;
        for (int x = 0; x < width; ++x)
        {
            int draw = eng::Random::next() % 100;
            row += draw < 10 ? '#' : (draw < 15 ? '1' : '.');
        }
        rows.push_back(row);
    }
    rows[10][15] = '.';
    Load(rows, 15, 10);
    int lastX = 15;
    int lastY = 10;
    size_t checked = 0;
    for (int leg = 0; leg < 150; ++leg)
    {
        g_Player->m_KeyMoveX = static_cast<float>(eng::Random::next() % 3 - 1);
        g_Player->m_KeyMoveY = static_cast<float>(eng::Random::next() % 3 - 1);
        g_Player->m_KeyMoving = g_Player->m_KeyMoveX != 0.0f || g_Player->m_KeyMoveY != 0.0f;
        Run(20);
        for (; checked < m_Lines.size(); ++checked)
        {
            int x = -1;
            int y = -1;
            ASSERT_EQ(2, sscanf(m_Lines[checked].c_str(), "player worldmap %d %d", &x, &y)) << m_Lines[checked];
            EXPECT_LE(std::abs(x - lastX), 1) << m_Lines[checked];
            EXPECT_LE(std::abs(y - lastY), 1) << m_Lines[checked];
            EXPECT_NE(x == lastX && y == lastY, true) << m_Lines[checked];
            ASSERT_TRUE(x >= 0 && x < width && y >= 0 && y < height) << m_Lines[checked];
            EXPECT_EQ('.', rows[y][x]) << m_Lines[checked];
            lastX = x;
            lastY = y;
        }
    }
    EXPECT_GT(checked, 50u) << "the walk got somewhere";
    EXPECT_EQ(lastX, g_GamePlayerData->m_PlayerPosX);
    EXPECT_EQ(lastY, g_GamePlayerData->m_PlayerPosY);
    EXPECT_EQ(0, Stats("BugAmbient"));
}
