#include "support/content_game.h"

#include <new>

#include "game/game.h"
#include "support/fuzz_shell.h"

namespace fuzz
{
namespace
{
c_Game* ContentGame()
{
    static c_Game* game = nullptr;
    if (game)
        return game;
    Boot();
    c_Game* previous = g_Game;
    game = new c_Game("game");
    g_Game = game;
    game->InitTilesTemplate();
    game->InitMapsTemplate();
    game->InitObjects();
    game->InitMonsters();
    g_Game = previous;
    return game;
}
}

c_ContentGameScope::c_ContentGameScope() : m_Game(ContentGame()), m_Previous(g_Game) { g_Game = m_Game; }

c_ContentGameScope::~c_ContentGameScope() { g_Game = m_Previous; }

// The scene holds its 10 MB of spawn tables by value: made in the same place
// every run, it costs no fresh pages.
alignas(c_Game) unsigned char g_FreshGameStorage[sizeof(c_Game)];

c_FreshGameScope::c_FreshGameScope() : m_Game(nullptr), m_Previous(g_Game)
{
    Boot();
    m_Game = new (g_FreshGameStorage) c_Game("game");
    g_Game = m_Game;
}

c_FreshGameScope::~c_FreshGameScope()
{
    m_Game->~c_Game();
    g_Game = m_Previous;
}
}
