// Entering a stored game from the title screens, and the trace of its
// loading and map changes.
#include <sqlite3.h>

#include <cctype>
#include <cstdio>

#include "app/hollowmere.h"
#include "game/game.h"
#include "host/host_session.h"
#include "app/localization.h"
#include "player/player.h"
#include "records/game_player_data.h"
#include "world/map.h"
#include "screens/new_game_menu.h"
#include "ui/scene_manager.h"

namespace host
{
namespace
{
// Not owned: the session has to stay alive while it is traced. Null means nobody listens.
const Session* s_Traced = nullptr;
const int k_TitleMenuFrames = 10;

void TellLoading(int step, int steps, const char* title)
{
    if (s_Traced)
        s_Traced->tell("game step " + std::to_string(step) + " of " + std::to_string(steps) + " " + title);
}

std::string Arrival(const std::string& map, int x, int y)
{
    int hp = g_GamePlayerData ? g_GamePlayerData->m_Hp : 0;
    return "arrived " + map + " at " + std::to_string(x) + "," + std::to_string(y) + " hp " + std::to_string(hp);
}

// Reports both ends of a map change: the departure with its kind, and the arrival with the
// player's hit points.
void TellTransit(int kind, const char* map, int x, int y, bool arrived)
{
    if (!s_Traced)
        return;
    if (arrived)
        s_Traced->tell(Arrival(map, x, y));
    else
        s_Traced->tell("transit " + std::to_string(kind) + " to " + map + " at " + std::to_string(x) + "," +
                       std::to_string(y));
}

// A game scene that has finished loading and runs.
bool GameLoaded()
{
    // Callers go on to use g_Game, its current map and g_Player without further tests, so each is
    // checked here, g_Game before its members.
    return g_Game && !g_Game->IsLoadingRunning() && g_Game->m_Active && g_Game->m_CurrentMap && g_Player;
}

bool HasGame(const std::string& path, const std::string& id)
{
    sqlite3* db = nullptr;
    bool found = false;
    // Read-only, so looking for a game neither creates a missing save.db nor changes an existing
    // one; a missing file simply means not found.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM Games WHERE id=?;", -1, &statement, nullptr) == SQLITE_OK)
        {
            sqlite3_bind_text(statement, 1, id.c_str(), -1, SQLITE_TRANSIENT);
            // COUNT(*) yields a row even when no id matches, so the count decides and the row test
            // only catches a failed query.
            found = sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_int(statement, 0) > 0;
        }
        sqlite3_finalize(statement);
    }
    // Closed even after a failed open, because SQLite usually hands out a handle then too, and a
    // null one is harmless.
    sqlite3_close(db);
    return found;
}
}

bool IsGameID(const std::string& id)
{
    if (id.empty() || id.size() > 31)
        return false;
    // The cast matters: isalnum is undefined for the negative values a plain char can hold.
    for (char c : id)
        if (!isalnum(static_cast<unsigned char>(c)))
            return false;
    return true;
}

void Session::traceGame(bool on)
{
    // Switching off clears the trace only if this session holds it, so one session can't silence
    // another. The observers then follow s_Traced.
    s_Traced = on ? this : (s_Traced == this ? nullptr : s_Traced);
    c_Game::s_LoadingObserver = s_Traced ? TellLoading : nullptr;
    c_Game::s_TransitObserver = s_Traced ? TellTransit : nullptr;
}

void Session::watchGameEntry()
{
    // Only the change from not loaded to loaded is told, so later calls stay silent until the game
    // has been left and entered again.
    bool loaded = GameLoaded() && currentScene() == "game";
    // Entering a game ends in an arrival too, as a map change does.
    if (loaded && !m_GameLoaded)
        tell(Arrival(g_Game->m_CurrentMap->getName(), g_Player->m_PosX, g_Player->m_PosY));
    m_GameLoaded = loaded;
}

bool Session::introShows() const
{
    return g_Hollowmere && g_SceneManager && currentScene() == "introscreen" && !openMenus().empty();
}

bool Session::waitForIntro(std::string& error)
{
    // A script may begin at once: the start-up takes its frames first, and the
    // title menu opens a frame after them.
    for (int frame = 0; frame < Hollowmere::k_StartUpSteps + k_TitleMenuFrames && !introShows() && !ended(); ++frame)
    {
        // With the game scene already running the wait ends at once and fails, instead of using up
        // its frames.
        if (currentScene() == "game")
            break;
        step(1);
    }
    if (introShows())
        return true;
    error = "the intro screen does not show (the scene is \"" + currentScene() + "\"; the start-up takes " +
            std::to_string(Hollowmere::k_StartUpSteps) + " frames)";
    return false;
}

bool Session::enterGame(const std::string& id, std::string& error)
{
    if (!IsGameID(id))
    {
        error = "a game id is 1 to 31 letters and digits";
        return false;
    }
    if (!waitForIntro(error))
        return false;
    if (!HasGame(m_SavePath, id))
    {
        error = "save.db holds no game " + id;
        return false;
    }
    // The id is in place before the switch and the frame that follows. Success means the switch
    // was made: unlike newGame, this does not wait for loading to finish.
    snprintf(g_Hollowmere->m_CurrentGameID, sizeof(g_Hollowmere->m_CurrentGameID), "%s", id.c_str());
    g_SceneManager->SwitchTo("game");
    step(1);
    return true;
}

bool Session::newGame(int size, int type, std::string& error)
{
    if (!waitForIntro(error))
        return false;
    c_NewGameMenu::ResetShellOptions();
    char name[100];
    snprintf(name, sizeof(name), "%s %i", LocalizedText("Game"), c_NewGameMenu::NextGameNumber());
    if (!CreateSavedGame(name, size, type, 0))
    {
        // The frames in which the warning the game asked for opens.
        step(2);
        error = "no game was made" + (m_Failure.empty() ? std::string() : ": " + m_Failure);
        return false;
    }
    g_SceneManager->SwitchTo("game");
    // Steps until the game runs, giving up after 600 frames or as soon as the session ends or
    // halts; after a halt the recorded failure becomes the message.
    for (int frame = 0; frame < 600 && !ended() && !m_Halted; ++frame)
    {
        step(1);
        if (GameLoaded() && currentScene() == "game")
            return true;
    }
    error = m_Halted ? m_Failure : "the game did not load in 600 frames";
    return false;
}
}
