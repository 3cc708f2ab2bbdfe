// Monsters on the largest world, 360 x 360 tiles: 1,000 monsters in a 40 x 40
// square around the player. One frame of their work (the frame update of every
// shown monster, one bucket of the visible window, the fading list) and the
// whole window with every picture again (ReloadMonsters (true), as a transit
// ends), each against the 16.7 ms frame budget (ratio_to_goal).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "bench_fixture.h"
#include "content_pack.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/gl_view.h"
#include "engine/http_client.h"
#include "game/game.h"
#include "game/spawn_data.h"
#include "game/spawn_monster.h"
#include "player/player.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "ui/sprite.h"
#include "world/map.h"
#include "world/map_monster.h"
#include "world/tile.h"

namespace
{
using Clock = std::chrono::steady_clock;
const double k_FrameBudget = 0.0167;
const int k_Side = 360;
const int k_Monsters = 1000;
const int k_Square = 40;
// Eight kinds, picked with i % 8 when the monsters are placed, so a change in their number must be
// made there too.
const int k_Kinds[] = {1, 2, 3, 6, 7, 8, 13, 14};

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// Uniform ground without decorations or walls, so the tiles differ only in their position.
c_Map* MakeWorld()
{
    c_Map* map = new c_Map("worldmap");
    map->m_TemplateID = 0;
    map->m_SpawnID = 0;
    map->m_SizeX = k_Side;
    map->m_SizeY = k_Side;
    map->m_Tiles.assign(k_Side * k_Side, nullptr);
    map->m_Tiles2.assign(k_Side * k_Side, nullptr);
    for (int y = 0; y < k_Side; ++y)
        for (int x = 0; x < k_Side; ++x)
        {
            c_Tile* tile = new c_Tile(0);
            tile->m_Map = map;
            tile->m_PosX = static_cast<int16_t>(x);
            tile->m_PosY = static_cast<int16_t>(y);
            map->m_Tiles[x + y * k_Side] = tile;
        }
    // The monsters on show are the children of this node. The frame benchmark walks them, so it
    // must exist before the first reload.
    map->m_ObjectNode = new c_Sprite();
    return map;
}

struct s_Monsters
{
    s_Monsters()
    {
        eng::FileUtils::getInstance()->setPackageRoot(ContentPack());
        eng::HttpClient::getInstance()->setResponder(
            [](const eng::HttpSentRequest&, int&, std::vector<char>&) { return false; });
        // The view gives the run a window of 1280 x 720 and is set before the game and the map are
        // made.
        eng::Director::getInstance()->setOpenGLView(eng::GLView::create("bench", eng::Size(1280.0f, 720.0f)));
        g_Hollowmere = &m_Shell;
        g_TileSize = 64;
        g_GlobalScalingGame = 1;
        g_Game = new c_Game("game");
        g_Game->InitObjects();
        g_Game->InitTilesTemplate();
        g_Game->InitMapsTemplate();
        g_Game->InitMonsters();
        g_GameData = new c_GameData();
        g_GameData->Init();
        g_GamePlayerData = new c_GamePlayerData();
        g_GamePlayerData->Init();
        g_GamePlayerData->m_Level = 10;
        g_GamePlayerData->m_Hp = 1000000;
        g_Game->m_Clock = 40000.0f;
        g_Player = new c_Player();
        // The player stands at (180, 180), the middle of both the world and the monsters' square.
        g_Player->m_PosX = g_Player->m_PosY = k_Side / 2;
        m_World = MakeWorld();
        g_Game->m_WorldMap = g_Game->m_CurrentMap = m_World;
        // A fixed seed makes the random positions the same in every run, so results can be
        // compared.
        eng::Random::seed(21);
        int placed = 0;
        // A spawn point may fail to place its monster, so up to 4,000 points are tried for the
        // 1,000 wanted. If that is not enough, the benchmark goes on with fewer.
        for (int i = 0; placed < k_Monsters && i < 4 * k_Monsters; ++i)
        {
            // The ids run on from the first world id, so a point's state lies at index i, its
            // distance from that first id.
            int id = c_SpawnTable::k_FirstWorldID + i;
            c_SpawnMonster* point = new c_SpawnMonster(id);
            // The remainder is 0 to 39, which puts x at 180 - 20 + 0 = 160 up to 199; y works the
            // same way.
            int x = k_Side / 2 - k_Square / 2 + eng::Random::next() % k_Square;
            int y = k_Side / 2 - k_Square / 2 + eng::Random::next() % k_Square;
            point->Init(0, k_Kinds[i % 8], x, y, 60, false, false, false, false, false);
            // The state is set and the point is in its bucket before Spawn is called. The loop
            // then reads the outcome from the same state entry.
            g_Game->m_SpawnMonsterData.m_World[i] = s_SpawnState{1, 0, 0, 0, 0, 0, 0.0f};
            g_Game->m_MonsterSpawnBuckets[c_Game::SpawnBucket(id)].push_back(point);
            point->Spawn();
            placed += g_Game->m_SpawnMonsterData.m_World[i].m_Spawned;
        }
        m_Placed = placed;
        // The first full reload happens here, off the clock, so the frame benchmark starts with
        // the window already filled.
        m_World->ReloadMonsters(true);
    }

    ~s_Monsters()
    {
        // The game is deleted while the records and the shell still exist. m_Shell itself goes
        // after this body, when g_Hollowmere is already null.
        delete g_Game;
        g_Game = nullptr;
        delete g_GameData;
        g_GameData = nullptr;
        delete g_GamePlayerData;
        g_GamePlayerData = nullptr;
        g_Hollowmere = nullptr;
    }

    Hollowmere m_Shell;
    c_Map* m_World = nullptr;
    int m_Placed = 0;
};

s_Monsters& Monsters()
{
    return bench_fixture::Shared<s_Monsters>();
}
}

static void BM_MonsterFrame(benchmark::State& state)
{
    s_Monsters& monsters = Monsters();
    c_Map* map = monsters.m_World;
    double total = 0;
    for (auto _ : state)
    {
        Clock::time_point start = Clock::now();
        // The parts of a frame run in a fixed order: the fading monsters, then one bucket of the
        // window, then the update of whatever is on show after that.
        map->UpdateDisapearMonster(1.0f / 60.0f);
        map->ReloadMonsters(false);
        // A copy of the list, so a monster that leaves or joins the node during its update does
        // not upset the loop. Making the copy is part of the measured time.
        std::vector<eng::Node*> shown = map->m_ObjectNode->getChildren();
        for (eng::Node* monster : shown)
            monster->update(1.0f / 60.0f);
        double elapsed = Seconds(start);
        total += elapsed;
        state.SetIterationTime(elapsed);
    }
    // The mean over all iterations against the budget: 1.67 ms a frame gives 0.1.
    state.counters["ratio_to_goal"] = total / state.iterations() / k_FrameBudget;
    state.counters["monsters"] = monsters.m_Placed;
    // Counted once after the last frame, so it may differ from the number shown in earlier ones.
    // Monsters outside the window are in the other counter only.
    state.counters["shown"] = static_cast<double>(map->m_ObjectNode->getChildren().size());
}
// The iterations are consecutive frames on the same monsters, 300 of them, or five seconds of play
// at the 1/60 s passed to each update.
BENCHMARK(BM_MonsterFrame)->Iterations(300)->UseManualTime()->Unit(benchmark::kMillisecond);

static void BM_ReloadAllMonsters(benchmark::State& state)
{
    s_Monsters& monsters = Monsters();
    double total = 0;
    for (auto _ : state)
    {
        Clock::time_point start = Clock::now();
        // With true the whole window is rebuilt in one call, where the frame benchmark passes
        // false and gets a single bucket.
        monsters.m_World->ReloadMonsters(true);
        double elapsed = Seconds(start);
        total += elapsed;
        state.SetIterationTime(elapsed);
    }
    state.counters["ratio_to_goal"] = total / state.iterations() / k_FrameBudget;
    state.counters["monsters"] = monsters.m_Placed;
}
// The number of rounds is fixed at 20, and each starts from the window the previous one left
// behind.
BENCHMARK(BM_ReloadAllMonsters)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);
