// The host's trace of the avatar: a line per tile step, one when it lies
// down with the respawn cell, one per tip.
#include "game/game.h"
#include "host/player_trace.h"
#include "player/player.h"
#include "player_fixture.h"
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
