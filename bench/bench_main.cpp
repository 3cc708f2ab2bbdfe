// The benchmarks program: every benchmark, then the shared fixture taken down
// while the engine it was made on is still there.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/hollowmere.h"
#include "bench_fixture.h"
#include "game/game.h"
#include "player/player.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/stats.h"
#include "render/draw_tiles.h"

namespace bench_fixture
{
s_Globals s_Globals::Current()
{
    s_Globals globals;
    globals.shell = g_Hollowmere;
    globals.game = g_Game;
    globals.gameData = g_GameData;
    globals.playerData = g_GamePlayerData;
    globals.player = g_Player;
    globals.drawTiles = g_GlobalDrawTile;
    globals.stats = g_Stats;
    return globals;
}

void s_Globals::Activate() const
{
    g_Hollowmere = shell;
    g_Game = game;
    g_GameData = gameData;
    g_GamePlayerData = playerData;
    g_Player = player;
    g_GlobalDrawTile = drawTiles;
    g_Stats = stats;
}

std::unique_ptr<c_Fixture>& Live()
{
    static std::unique_ptr<c_Fixture> live;
    return live;
}

void ReleaseShared()
{
    Live().reset();
    s_Globals().Activate();
}
}

namespace
{
// The display reporter the flags ask for, told of each benchmark's end: then
// the globals let go of the shared fixture, so that the benchmarks between
// its uses (whose games delete what the globals point to) never reach it.
class c_Reporter : public benchmark::BenchmarkReporter
{
public:
    c_Reporter() : m_Display(benchmark::CreateDefaultDisplayReporter()) {}
    bool ReportContext(const Context& context) override { return m_Display->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        bench_fixture::s_Globals().Activate();
        m_Display->ReportRuns(runs);
    }
    void Finalize() override { m_Display->Finalize(); }

private:
    std::unique_ptr<benchmark::BenchmarkReporter> m_Display;
};
}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    c_Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bench_fixture::ReleaseShared();
    benchmark::Shutdown();
    return 0;
}
