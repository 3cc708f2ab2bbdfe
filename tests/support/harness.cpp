/*
 * Runs the engine inside the test process and reads back what it did. Headless boots a host
 * session on a writable folder, steps it frame by frame and collects the lines it tells, while
 * sound, Java, log and web calls are read from recorders shared by the whole process. StartShell
 * and ReleaseShell are the manual route for fixtures that need the global objects without a
 * session. The shared state outlives a single test, so it is reset before a boot and again at the
 * end.
 */
#include "support/harness.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <unistd.h>

#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "app/input.h"
#include "app/settings.h"
#include "app/sound.h"
#include "engine/device.h"
#include "engine/director.h"
#include "engine/gl_view.h"
#include "engine/main_thread.h"
#include "engine/ref.h"
#include "engine/sprite_frame_cache.h"
#include "records/global_stats.h"
#include "records/user_data.h"
#include "ui/resources.h"
#include "ui/scene_manager.h"

namespace test_support
{
namespace
{
void ResetRecordings()
{
    eng::AudioEngine::reset();
    eng::JavaBridge::reset();
    eng::Device::reset();
    eng::LogSink::clear();
    eng::HttpClient::getInstance()->clearSentRequests();
    Settings::Reset();
}

// "frame N: text" → "text".
std::string WithoutFrame(const std::string& line)
{
    // For "frame 12: menu x opened" the separator is found at 8, and the text from 10 on is kept.
    // A line without one stays whole.
    size_t colon = line.find(": ");
    return colon == std::string::npos ? line : line.substr(colon + 2);
}
}

Hollowmere* StartShell(const char* viewName, int width, int height)
{
    eng::Director* director = eng::Director::getInstance();
    director->setOpenGLView(eng::GLView::create(viewName, eng::Size(width, height)));
    Hollowmere* shell = Hollowmere::createScene();
    if (!shell)
        return nullptr;
    // A null shell returns before any of the globals below are made.
    shell->StopLoading();
    director->runWithScene(shell);
    eng::AutoreleasePool::drain();
    g_Resources = new c_Resources();
    g_Input = new c_Input();
    g_Sound = new c_Sound();
    g_Sound->Init();
    g_UserData = new c_UserData();
    g_UserData->Init();
    g_GlobalStats = new c_GlobalStats();
    return shell;
}

void ReleaseShell()
{
    g_SceneManager = nullptr;
    delete g_Sound;
    g_Sound = nullptr;
    delete g_UserData;
    g_UserData = nullptr;
    delete g_GlobalStats;
    g_GlobalStats = nullptr;
    delete g_Resources;
    g_Resources = nullptr;
    delete g_Input;
    g_Input = nullptr;
    // The director lets go of its scenes first, then the drain frees what was waiting in the pool,
    // and only then is the sprite-frame cache emptied.
    eng::Director::getInstance()->reset();
    eng::AutoreleasePool::drain();
    eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
    ChooseDisplayScale(1280, 720);
    eng::HttpClient::destroyInstance();
}

std::string ContentPack() { return std::string(HM_SOURCE_DIR) + "/data/"; }

std::string FreshWritableFolder(const std::string& name)
{
    // The process id keeps test programs running side by side apart. Within one process the same
    // name gives the same folder, emptied again, so two live runs need different names.
    std::string path = std::string(HM_BINARY_DIR) + "/test-save/" + name + "-" + std::to_string(getpid()) + "/";
    // With an error code these calls report failure through it rather than throw.
    std::error_code error;
    std::filesystem::remove_all(path, error);
    std::filesystem::create_directories(path, error);
    return path;
}

std::string Fixture(const std::string& name) { return std::string(HM_SOURCE_DIR) + "/tests/fixtures/" + name + "/"; }

int QueryInt(sqlite3* db, const std::string& sql)
{
    sqlite3_stmt* statement = nullptr;
    int value = -1;
    // The result stays -1 unless a row arrives, so a stored -1 looks the same as a failed query.
    // Finalizing is harmless even when prepare left the statement null.
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        value = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    return value;
}

int QueryInt(const std::string& folder, const std::string& sql)
{
    sqlite3* db = nullptr;
    int value = -1;
    // SQLite creates a missing file on open, so a folder without a save gives an empty database,
    // where a query on a table fails and returns -1.
    if (sqlite3_open((folder + "save.db").c_str(), &db) == SQLITE_OK)
        value = QueryInt(db, sql);
    sqlite3_close(db);
    return value;
}

void KeepRequestsLocal()
{
    // Returning false is what makes a request end without a reply.
    eng::HttpClient::getInstance()->setResponder(
        [](const eng::HttpSentRequest&, int&, std::vector<char>&) { return false; });
    eng::HttpClient::getInstance()->clearSentRequests();
}

int StatsSent(const std::string& name)
{
    int count = 0;
    // The closing "&" makes the whole name match: "gold" does not count a request for "goldspent".
    for (const eng::HttpSentRequest& request : eng::HttpClient::getInstance()->sentRequests())
        count += request.url.find("sendstats2.php?statname=" + name + "&") != std::string::npos;
    return count;
}

bool StatSentWith(const std::string& name, const std::string& value)
{
    for (const eng::HttpSentRequest& request : eng::HttpClient::getInstance()->sentRequests())
        if (request.url.find("sendstats2.php?statname=" + name + "&statvalue=" + value + "&") != std::string::npos)
            return true;
    return false;
}

// Members are built in declaration order, so m_Told is ready before the session can call back into
// it, and it is destroyed after the session.
Headless::Headless(const std::string& name, const s_HeadlessOptions& options)
    : m_Writable(options.writable.empty() ? FreshWritableFolder(name) : options.writable),
      m_Session([this](const std::string& line) { m_Told.push_back(WithoutFrame(line)); })
{
    ResetRecordings();
    if (options.offline)
        KeepRequestsLocal();
    host::s_HostOptions host;
    host.data = options.packageRoot;
    host.save = m_Writable;
    host.width = options.width;
    host.height = options.height;
    host.language = options.language;
    host.keyboard = options.keyboard;
    std::string error;
    // A failed boot does not throw; tests must check booted() before driving the session.
    m_Booted = m_Session.boot(host, options.startGame, error);
    if (!m_Booted)
        m_Error = error;
}

Headless::~Headless()
{
    // The responder sits on the shared client, so it is removed here; otherwise a later run with
    // offline false would still get no replies.
    eng::HttpClient::getInstance()->setResponder(nullptr);
    eng::AudioEngine::reset();
    eng::JavaBridge::reset();
    eng::Device::reset();
    Settings::Reset();
}

void Headless::step(int frames) { m_Session.step(frames); }

bool Headless::stepUntil(const std::function<bool()>& done, int maxFrames)
{
    for (int i = 0; i < maxFrames; ++i)
    {
        // Checked before each frame, so a condition that already holds costs none; the check after
        // the loop covers the last frame.
        if (done())
            return true;
        step(1);
    }
    return done();
}

bool Headless::waitForReplies()
{
    // The limit is real time on a steady clock, because a reply from a loopback server does not
    // depend on how many frames have run.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (eng::HttpClient::getInstance()->inFlight() > 0)
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        step(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool Headless::tap(const std::string& name) { return m_Session.tap(name, m_Error); }

bool Headless::type(const std::string& text) { return m_Session.type(text, m_Error); }

bool Headless::pressReturn() { return m_Session.pressReturn(m_Error); }

bool Headless::enterGame(const std::string& id) { return m_Session.enterGame(id, m_Error); }

bool Headless::toldAbout(const std::string& text) const
{
    for (const std::string& line : m_Told)
    {
        if (line.find(text) != std::string::npos)
            return true;
    }
    return false;
}

std::vector<std::string> Headless::urls() const { return eng::Device::openedURLs(); }
}
