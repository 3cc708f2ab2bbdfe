// Entering a stored game from the title screens, and the trace of its
// loading and map changes.
#include <sqlite3.h>

#include <cctype>
#include <cstdio>

#include "app/hollowmere.h"
#include "game/game.h"
#include "host/host_session.h"
#include "app/localization.h"
#include "records/game_player_data.h"
#include "screens/new_game_menu.h"
#include "ui/scene_manager.h"

namespace host
{
namespace
{
const Session* s_Traced = nullptr;

void TellLoading(int step, int steps, const char* title)
{
    if (s_Traced)
        s_Traced->tell("game step " + std::to_string(step) + " of " + std::to_string(steps) + " " + title);
}

void TellTransit(int kind, const char* map, int x, int y, bool arrived)
{
    if (!s_Traced)
        return;
    std::string cell = std::to_string(x) + "," + std::to_string(y);
    if (!arrived)
    {
        s_Traced->tell("transit " + std::to_string(kind) + " to " + map + " at " + cell);
        return;
    }
    int hp = g_GamePlayerData ? g_GamePlayerData->m_Hp : 0;
    s_Traced->tell("arrived " + std::string(map) + " at " + cell + " hp " + std::to_string(hp));
}

bool HasGame(const std::string& path, const std::string& id)
{
    sqlite3* db = nullptr;
    bool found = false;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM Games WHERE id=?;", -1, &statement, nullptr) == SQLITE_OK)
        {
            sqlite3_bind_text(statement, 1, id.c_str(), -1, SQLITE_TRANSIENT);
            found = sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_int(statement, 0) > 0;
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return found;
}
}

bool IsGameID(const std::string& id)
{
    if (id.empty() || id.size() > 31)
        return false;
    for (char c : id)
        if (!isalnum(static_cast<unsigned char>(c)))
            return false;
    return true;
}

void Session::traceGame(bool on)
{
    s_Traced = on ? this : (s_Traced == this ? nullptr : s_Traced);
    c_Game::s_LoadingObserver = s_Traced ? TellLoading : nullptr;
    c_Game::s_TransitObserver = s_Traced ? TellTransit : nullptr;
}

bool Session::enterGame(const std::string& id, std::string& error)
{
    if (!IsGameID(id))
    {
        error = "a game id is 1 to 31 letters and digits";
        return false;
    }
    if (currentScene() != "introscreen" || !g_Hollowmere || !g_SceneManager)
    {
        error = "the intro screen does not show";
        return false;
    }
    if (!HasGame(m_SavePath, id))
    {
        error = "save.db holds no game " + id;
        return false;
    }
    snprintf(g_Hollowmere->m_CurrentGameID, sizeof(g_Hollowmere->m_CurrentGameID), "%s", id.c_str());
    g_SceneManager->SwitchTo("game");
    step(1);
    return true;
}

bool Session::newGame(int size, int type, std::string& error)
{
    if (!g_Hollowmere || !g_SceneManager || currentScene() != "introscreen")
    {
        error = "the intro screen does not show";
        return false;
    }
    c_NewGameMenu::ResetShellOptions();
    char name[100];
    snprintf(name, sizeof(name), "%s %i", LocalizedText("Game"), c_NewGameMenu::NextGameNumber());
    if (!CreateSavedGame(name, size, type, 0))
    {
        error = "no game was made";
        return false;
    }
    g_SceneManager->SwitchTo("game");
    for (int frame = 0; frame < 600 && !ended(); ++frame)
    {
        step(1);
        if (g_Game && !g_Game->IsLoadingRunning() && g_Game->m_Active && currentScene() == "game")
            return true;
    }
    error = "the game did not load in 600 frames";
    return false;
}
}
