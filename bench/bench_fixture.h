#pragma once
#include <memory>

class Hollowmere;
class c_DrawTiles;
class c_Game;
class c_GameData;
class c_GamePlayerData;
class c_Player;
class c_Stats;

// Benchmarks that share a fixture (a game, a world) across several runs take
// it from Shared: one such fixture is alive at a time, made on first use and
// taken down when a benchmark asks for another, when a benchmark that resets
// the engine begins (ReleaseShared), and when every benchmark has run, before
// the program's exit. So no fixture is taken down by a static destructor after
// the engine or the game its globals pointed at has gone.
namespace bench_fixture
{
// The game's globals as a fixture left them once made: put back before each
// use and before it is taken down, so that it deletes what it made; after each
// benchmark they point nowhere (the program's main sees to it).
struct s_Globals
{
    Hollowmere* shell = nullptr;
    c_Game* game = nullptr;
    c_GameData* gameData = nullptr;
    c_GamePlayerData* playerData = nullptr;
    c_Player* player = nullptr;
    c_DrawTiles* drawTiles = nullptr;
    c_Stats* stats = nullptr;

    static s_Globals Current();
    void Activate() const;
};

class c_Fixture
{
public:
    virtual ~c_Fixture() = default;
};

template <class T>
class c_Held : public c_Fixture
{
public:
    c_Held() { m_Globals = s_Globals::Current(); }
    ~c_Held() override { m_Globals.Activate(); }
    T m_Fixture;
    s_Globals m_Globals;
};

// The one fixture alive.
std::unique_ptr<c_Fixture>& Live();
// Takes it down now; every global then points nowhere.
void ReleaseShared();

template <class T>
T& Shared()
{
    std::unique_ptr<c_Fixture>& live = Live();
    auto* held = dynamic_cast<c_Held<T>*>(live.get());
    if (!held)
    {
        ReleaseShared();
        held = new c_Held<T>();
        live.reset(held);
    }
    held->m_Globals.Activate();
    return held->m_Fixture;
}
}
