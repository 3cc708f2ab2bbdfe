#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/key_code.h"
#include "host/host_options.h"
#include "host/player_trace.h"

namespace eng
{
class EditBox;
class Node;
}

// One headless run of the engine, as the phone's start-up glue would drive it:
// folders, screen size, language, keyboard and server addresses from the
// options, desktop Java answers, the game's start function (or an empty scene),
// frames at the director's animation interval, injected input, and a line for
// everything worth telling (scenes, menus, statistics, requests, saves, URLs).
// The desktop host and the test harness both drive the engine through it.
namespace host
{
// 1 to 31 letters and digits.
bool IsGameID(const std::string& id);
// The value of key in a query ("a=1&b=2"), up to the next '&'.
std::string QueryValue(const std::string& url, const std::string& key);

class Session
{
public:
    using Printer = std::function<void(const std::string&)>;

    // Lines go to print, each prefixed with "frame N: ".
    explicit Session(Printer print);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // startGame false leaves the game out: an empty scene runs (engine tests).
    bool boot(const s_HostOptions& options, bool startGame, std::string& error);

    // Runs frames (fewer when the program ends meanwhile, none while in the background).
    void step(int frames = 1);
    unsigned long frame() const;
    bool ended() const;

    // Input; every injection is followed by one frame so the game sees it.
    bool tap(const std::string& name, std::string& error);
    // The same on the open screen of that name, released after the frames
    // held (1 for a tap): for names that several screens show.
    bool tapIn(const std::string& screen, const std::string& name, int heldFrames, std::string& error);
    void touch(float x, float y);
    void drag(float x1, float y1, float x2, float y2, int steps);
    void keyDown(eng::KeyCode key);
    void keyUp(eng::KeyCode key);
    void key(eng::KeyCode key);
    // Into the box being edited, else the first one shown on the topmost screen,
    // else anywhere in the scene.
    bool type(const std::string& text, std::string& error);
    bool pressReturn(std::string& error);
    // The app's background and foreground callbacks; frames resume with foreground.
    void background();
    void foreground();

    // What the screens show. Screens are the named children of the node that
    // holds the fade filter "_TopFilter" (the scene manager), else of the
    // running scene; "introscreen" and "game" are scenes, the others menus.
    std::string currentScene() const;
    std::vector<std::string> openMenus() const;
    // The visible node of that name, searched in the topmost screen first and
    // topmost-drawn first; null when there is none.
    eng::Node* findNode(const std::string& name) const;

    // "frames=... scene=... menus=... stats=... requests=... saves=... java=...
    // sounds=... urls=... frame_ms max=... median=... rss_mib=..."
    std::string summary() const;

    void tell(const std::string& line) const;

    // Why the run did not go as written, empty while it does: a content file
    // the game reads is missing, or the game showed that it cannot open
    // or write save.db.
    const std::string& failure() const { return m_Failure; }
    // The script opened the menu itself (open-menu): its opening tells nothing.
    void menuAskedFor(const std::string& name) { m_MenusAskedFor.push_back(name); }
    // A content file is missing: with stopOnMissingContent, no frame runs after it.
    bool halted() const { return m_Halted; }
    void stopOnMissingContent(bool on) { m_StopOnMissingContent = on; }

    // As a saved game's play button: the intro screen must show (waited for
    // while the start-up runs) and save.db hold the game; its id becomes the
    // current one and the game is entered (one frame); the arrival is told
    // once it has loaded. False with the reason otherwise.
    bool enterGame(const std::string& id, std::string& error);
    // From the intro screen (waited for as above), makes a game of that world
    // size and type, every other option at the new-game defaults, enters it and runs frames until it is loaded (at
    // most 600). False with the reason when none was made or it did not load.
    bool newGame(int size, int type, std::string& error);
    // Tells each loading step, transit start and arrival of the game scene
    // while on (one session at a time).
    void traceGame(bool on);

private:
    void watch();
    void watchScreens();
    void watchSave();
    void watchUrls();
    void watchGameEntry();
    void watchFailures();
    void noteMissing(const std::string& path);
    std::string databaseTrouble() const;
    // The intro screen shows with a menu open, the start-up over.
    bool introShows() const;
    // Runs frames until the intro screen shows, at most the start-up's length.
    bool waitForIntro(std::string& error);
    void onRequest(const std::string& type, const std::string& url);
    void touchAt(float x, float y);
    void pressNode(eng::Node* node, int heldFrames);
    eng::EditBox* textBox(std::string& error) const;

    Printer m_Print;
    std::string m_SavePath;
    std::vector<std::string> m_Screens;
    // How long each frame took to run and draw, in milliseconds.
    std::vector<float> m_FrameMs;
    std::string m_EngineScene;
    PlayerTrace m_PlayerTrace;
    long long m_SaveStamp = 0;
    int m_Stats = 0;
    int m_Requests = 0;
    int m_Saves = 0;
    int m_Urls = 0;
    size_t m_UrlsSeen = 0;
    bool m_Booted = false;
    bool m_GameLoaded = false;
    std::string m_Failure;
    bool m_Halted = false;
    bool m_StopOnMissingContent = false;
    size_t m_MissingSeen = 0;
    // Told before the game ran, so not told again when the game asks for it.
    std::string m_MissingAtStart;
    std::vector<std::string> m_MenusAskedFor;
    bool m_InBackground = false;
};
}
