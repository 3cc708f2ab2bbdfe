#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/audio_engine.h"
#include "engine/http_client.h"
#include "engine/java_bridge.h"
#include "engine/key_code.h"
#include "engine/log.h"
#include "host/host_session.h"

class Hollowmere;
struct sqlite3;

// Shared test harness: a fresh writable folder per test, the content pack, and
// a headless engine to drive and read back.
namespace test_support
{
// The repository's data/ folder.
std::string ContentPack();
// A new empty folder under the build tree, ending in '/'.
std::string FreshWritableFolder(const std::string& name);
// A folder of tests/fixtures/, ending in '/'.
std::string Fixture(const std::string& name);

// The integer in the first column of the query's first row on the open
// database; -1 when the query fails or gives no row.
int QueryInt(sqlite3* db, const std::string& sql);
// The same on the save.db of that folder (ending in '/').
int QueryInt(const std::string& folder, const std::string& sql);

// Every web request is answered "no reply" at once, without the network, and
// the record of requests sent starts empty.
void KeepRequestsLocal();
// Statistics of that name handed to the web client so far.
int StatsSent(const std::string& name);
// Whether one of them carried that value (as sent: a text's characters other
// than digits and letters are "_").
bool StatSentWith(const std::string& name, const std::string& value);

// For fixtures that build the shell by hand: the shell scene on a view of that
// size, its loading stopped, running, with the sound, account, global
// statistics, resources and input made; null when the scene could not be made.
Hollowmere* StartShell(const char* viewName, int width, int height);
// The end of such a fixture: drops the scene manager, deletes
// the sound, account, global statistics, resources and input, resets the
// director, drains the pool, empties the sprite-frame cache, puts the display
// scale back to 1280x720 and drops the web client.
void ReleaseShell();

struct s_HeadlessOptions
{
    std::string packageRoot = ContentPack();
    int width = 1280;
    int height = 720;
    int language = 0;
    bool keyboard = false;
    // Call the game's start function (false: an empty scene runs).
    bool startGame = false;
    // Requests get no reply and never leave the machine; set false to reach a
    // loopback server (point the addresses at it with Settings::Override).
    bool offline = true;
    // A writable folder to boot on as it stands (ending in '/'); empty: a
    // fresh one named after the run.
    std::string writable;
};

// Boots the engine headless on a fresh writable folder: every recording part is
// reset first, the desktop Java answers are registered (tests may register
// their own over them), and the engine is shut down again at the end.
class Headless
{
public:
    explicit Headless(const std::string& name, const s_HeadlessOptions& options = s_HeadlessOptions());
    ~Headless();
    Headless(const Headless&) = delete;
    Headless& operator=(const Headless&) = delete;

    bool booted() const { return m_Booted; }
    const std::string& writable() const { return m_Writable; }
    host::Session& session() { return m_Session; }

    // Frames at the director's interval.
    void step(int frames = 1);
    // Steps until done() holds, at most maxFrames frames; true when it held.
    bool stepUntil(const std::function<bool()>& done, int maxFrames = 600);
    // Steps until every web request sent has been handled (5 s of real time at most).
    bool waitForReplies();

    bool tap(const std::string& name);
    void touch(float x, float y) { m_Session.touch(x, y); }
    void drag(float x1, float y1, float x2, float y2, int steps) { m_Session.drag(x1, y1, x2, y2, steps); }
    void key(eng::KeyCode code) { m_Session.key(code); }
    void keyDown(eng::KeyCode code) { m_Session.keyDown(code); }
    void keyUp(eng::KeyCode code) { m_Session.keyUp(code); }
    bool type(const std::string& text);
    bool pressReturn();
    // As a saved game's play button, from the intro screen (host enter-game).
    bool enterGame(const std::string& id);
    void background() { m_Session.background(); }
    void foreground() { m_Session.foreground(); }

    std::string scene() const { return m_Session.currentScene(); }
    std::vector<std::string> menus() const { return m_Session.openMenus(); }
    eng::Node* find(const std::string& name) const { return m_Session.findNode(name); }

    // What the session told ("scene game", "menu x opened", "stat a=1", ...),
    // without the frame prefix; and whether any told line contains the text.
    const std::vector<std::string>& told() const { return m_Told; }
    bool toldAbout(const std::string& text) const;
    // The recording parts.
    std::vector<eng::LogLine> log() const { return eng::LogSink::lines(); }
    const std::vector<eng::AudioCall>& audio() const { return eng::AudioEngine::calls(); }
    std::vector<eng::HttpSentRequest> requests() const { return eng::HttpClient::getInstance()->sentRequests(); }
    std::vector<eng::JavaCall> javaCalls() const { return eng::JavaBridge::calls(); }
    std::vector<std::string> urls() const;
    // The last failure of tap, type, pressReturn or enterGame.
    const std::string& error() const { return m_Error; }

private:
    std::string m_Writable;
    std::vector<std::string> m_Told;
    host::Session m_Session;
    std::string m_Error;
    bool m_Booted = false;
};
}
