// The program as a player runs it, on the largest world (360 x 360 cells): a
// new game made from the title screen, generated and loaded by the game's own
// steps a frame at a time, and the same game continued from its save. Goals:
// the slowest loading frame of each under 50 ms, the game's frame standing and
// walking under a tenth of the 16.7 ms frame, and the memory of the program
// once the world is loaded under 100 MiB.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/hollowmere.h"
#include "bench_fixture.h"
#include "bench_timing.h"
#include "engine/clock.h"
#include "game/game.h"
#include "player/player.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "render/draw_tiles.h"
#include "records/user_data.h"
#include "screens/new_game_menu.h"
#include "support/harness.h"
#include "ui/action_word_handlers.h"
#include "ui/scene_manager.h"
#include "world/map.h"

namespace
{
using bench_timing::Clock;
using bench_timing::Seconds;

const double k_LoadingFrameGoal = 0.050;
const double k_GameFrameGoal = 0.00167;
const double k_MemoryGoalMiB = 100.0;
// The new-game screen's largest world.
const int k_LargestWorld = 2;
// The game's draws, so that every run makes the same world and spawns.
const unsigned k_Seed = 1;

test_support::s_HeadlessOptions GameOptions(const std::string& writable = std::string())
{
    // The program's start and its new game delete the games they find in the
    // globals, and its end resets the engine: a shared fixture goes first,
    // and the program starts from none.
    bench_fixture::ReleaseShared();
    test_support::s_HeadlessOptions options;
    options.startGame = true;
    options.keyboard = true;
    options.writable = writable;
    return options;
}

bool GameLoaded(test_support::Headless& engine)
{
    return g_Game && !g_Game->IsLoadingRunning() && g_Game->m_Active && engine.scene() == "game";
}

// The title screen shows, for an account that has read every tutorial (so
// that none pauses the game under the clock).
bool ReachTitle(test_support::Headless& engine)
{
    if (!engine.booted() || !engine.stepUntil([&] { return engine.scene() == "introscreen"; }))
        return false;
    if (g_UserData)
        for (bool& read : g_UserData->m_TutorialsRead)
            read = true;
    return true;
}

// Frames, each timed, until the game scene has loaded; false when it did not.
bool TimedLoading(test_support::Headless& engine, std::vector<double>& frames)
{
    for (int frame = 0; frame < 900 && !GameLoaded(engine); ++frame)
    {
        Clock::time_point start = Clock::now();
        engine.step(1);
        frames.push_back(Seconds(start));
    }
    return GameLoaded(engine);
}

// As the new-game screen's start button: the largest world, every other
// option at its default.
bool NewGame(test_support::Headless& engine, std::vector<double>& frames)
{
    if (!ReachTitle(engine))
        return false;
    c_NewGameMenu::ResetShellOptions();
    eng::Random::seed(k_Seed);
    if (!CreateSavedGame("Game 1", k_LargestWorld, 0, 0))
        return false;
    g_SceneManager->SwitchTo("game");
    return TimedLoading(engine, frames);
}

// A new game loaded, or the benchmark skipped with the reason.
bool NewGameOrSkip(benchmark::State& state, test_support::Headless& engine, std::vector<double>& frames)
{
    if (NewGame(engine, frames))
        return true;
    state.SkipWithError("the new game did not load");
    return false;
}

// The movement choice of a first game is made, as a player does.
void ChooseMovement(test_support::Headless& engine)
{
    engine.step(30);
    engine.tap("joystick");
    engine.step(30);
}

void ReportLoading(benchmark::State& state, const std::vector<double>& frames)
{
    double slowest = frames.empty() ? 0.0 : *std::max_element(frames.begin(), frames.end());
    state.SetIterationTime(slowest);
    state.counters["frames"] = static_cast<double>(frames.size());
    state.counters["median_ms"] = bench_timing::Median(frames) * 1000.0;
    state.counters["slowest_ms"] = slowest * 1000.0;
    state.counters["ratio_to_goal"] = slowest / k_LoadingFrameGoal;
}

// Game frames with the avatar standing, or walking right and left in turns
// of 120 frames (a wall only stops it until the turn). These time frames, not
// a fight: the avatar is healed between frames, off the clock, so that no
// monster ends the run with the death screen.
void GameFrames(benchmark::State& state, bool walking)
{
    test_support::Headless engine("bench-game-frames", GameOptions());
    std::vector<double> loading;
    if (!NewGameOrSkip(state, engine, loading))
        return;
    ChooseMovement(engine);
    std::vector<double> frames;
    eng::KeyCode keys[] = {eng::KeyCode::RIGHT_ARROW, eng::KeyCode::LEFT_ARROW};
    int frame = 0;
    for (auto _ : state)
    {
        if (walking && frame % 120 == 0)
        {
            int turn = frame / 120;
            if (turn > 0)
                engine.keyUp(keys[(turn - 1) % 2]);
            engine.keyDown(keys[turn % 2]);
        }
        if (g_GamePlayerData && g_GamePlayerData->m_Hp < g_GamePlayerData->m_MaxHP)
            g_GamePlayerData->SetHp(g_GamePlayerData->m_MaxHP);
        Clock::time_point start = Clock::now();
        engine.step(1);
        double elapsed = Seconds(start);
        frames.push_back(elapsed);
        state.SetIterationTime(elapsed);
        ++frame;
    }
    if (!engine.menus().empty())
        state.SkipWithError(("a menu stopped the game: " + engine.menus().front()).c_str());
    double mean = 0.0;
    for (double elapsed : frames)
        mean += elapsed;
    mean /= static_cast<double>(std::max<size_t>(frames.size(), 1));
    state.counters["median_ms"] = bench_timing::Median(frames) * 1000.0;
    state.counters["slowest_ms"] = *std::max_element(frames.begin(), frames.end()) * 1000.0;
    state.counters["ratio_to_goal"] = mean / k_GameFrameGoal;
}
}

static void BM_NewGameLoadingFrames(benchmark::State& state)
{
    for (auto _ : state)
    {
        test_support::Headless engine("bench-new-game", GameOptions());
        std::vector<double> frames;
        if (!NewGameOrSkip(state, engine, frames))
            return;
        ReportLoading(state, frames);
    }
}
BENCHMARK(BM_NewGameLoadingFrames)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

static void BM_ContinuedGameLoadingFrames(benchmark::State& state)
{
    for (auto _ : state)
    {
        std::string folder;
        std::string id;
        {
            test_support::Headless made("bench-continued-game", GameOptions());
            std::vector<double> frames;
            if (!NewGameOrSkip(state, made, frames))
                return;
            ChooseMovement(made);
            folder = made.writable();
            id = g_Hollowmere->m_CurrentGameID;
        }
        test_support::Headless engine("bench-continued-game", GameOptions(folder));
        std::vector<double> frames;
        if (!ReachTitle(engine) || !engine.enterGame(id) || !TimedLoading(engine, frames))
        {
            state.SkipWithError("the saved game did not load");
            return;
        }
        ReportLoading(state, frames);
    }
}
BENCHMARK(BM_ContinuedGameLoadingFrames)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

static void BM_GameUpdateFrame(benchmark::State& state) { GameFrames(state, false); }
BENCHMARK(BM_GameUpdateFrame)->Iterations(600)->UseManualTime()->Unit(benchmark::kMicrosecond);

static void BM_GameUpdateFrameWalking(benchmark::State& state) { GameFrames(state, true); }
BENCHMARK(BM_GameUpdateFrameWalking)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The whole-game save of a loaded 360 world, as the game's screens make it
// (its rows written and synced), and apart the map's own guard before it,
// which looks only at the map's doors.
static void BM_LoadedWorldSave(benchmark::State& state)
{
    test_support::Headless engine("bench-world-save", GameOptions());
    std::vector<double> loading;
    if (!NewGameOrSkip(state, engine, loading))
        return;
    ChooseMovement(engine);
    double guard = 0.0;
    for (auto _ : state)
    {
        Clock::time_point start = Clock::now();
        bool saved = action_words::SaveGame();
        state.SetIterationTime(Seconds(start));
        if (!saved)
        {
            state.SkipWithError("the save did not go through");
            return;
        }
        start = Clock::now();
        benchmark::DoNotOptimize(g_Game->m_CurrentMap->ValidMapData());
        guard += Seconds(start);
    }
    state.counters["guard_ms"] = guard / static_cast<double>(state.iterations()) * 1000.0;
}
BENCHMARK(BM_LoadedWorldSave)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

// The peak resident size of a running process in MiB (0 once it is gone).
double HighWaterMiB(pid_t process)
{
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, 6, "VmHWM:") == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0.0;
}

// The peak resident memory of the program itself (the host, run as a player
// runs it, in a process of its own): the title screen, a new game of the
// largest world, its loading and a second of play.
static void BM_LoadedWorldPeakMemory(benchmark::State& state)
{
    for (auto _ : state)
    {
        std::string folder = test_support::FreshWritableFolder("bench-peak-memory");
        std::string script = folder + "script.txt";
        std::ofstream(script) << "wait 200\nnew-game 2 0\nwait 60\nquit\n";
        std::string program = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "hollowmere";
        std::string data = test_support::ContentPack();
        const char* argv[] = {program.c_str(), "--data", data.c_str(), "--save", folder.c_str(), "--script",
                              script.c_str(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t child = 0;
        int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        // The child's own high-water mark, read while it runs: what the
        // system reports when it is reaped counts the memory of this
        // process too, which the child shared until it became the program.
        double peak = 0.0;
        int status = 0;
        pid_t reaped = 0;
        while (spawned == 0 && (reaped = waitpid(child, &status, WNOHANG)) == 0)
        {
            peak = std::max(peak, HighWaterMiB(child));
            usleep(5000);
        }
        if (spawned != 0 || reaped != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        {
            state.SkipWithError("the program did not run the new game");
            return;
        }
        state.SetIterationTime(1.0);
        state.counters["peak_rss_mib"] = peak;
        state.counters["ratio_to_goal"] = peak / k_MemoryGoalMiB;
    }
}
BENCHMARK(BM_LoadedWorldPeakMemory)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
