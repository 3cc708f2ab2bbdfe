// Opening the two front-end screens that read the most: the release notes
// (the screen asks for 1,001 titles and, for each title found, 300 note keys;
// once with the version already read, once as the first opening since an
// update, which saves the account)
// and the saved-games list with 28 games (the list is read at its set-up and
// again when it takes the top). Goal: one frame, 16.7 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "app/input.h"
#include "app/localization.h"
#include "app/save_schema.h"
#include "bench_fixture.h"
#include "content_pack.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/gl_view.h"
#include "engine/http_client.h"
#include "engine/ref.h"
#include "engine/sprite_frame_cache.h"
#include "records/global_stats.h"
#include "records/user_data.h"
#include "screens/menu_my_games.h"
#include "screens/release_notes.h"
#include "ui/resources.h"
#include "ui/scene_manager.h"

#include <sqlite3.h>

namespace
{
using Clock = std::chrono::steady_clock;
const double k_FrameBudget = 0.0167;

// The shell, the account and a scene manager on a 1280 x 720 view, as the
// title screens have them.
struct s_FrontEnd
{
    s_FrontEnd()
    {
        // It resets the engine a shared fixture was made on: that one goes first.
        bench_fixture::ReleaseShared();
        m_Folder = std::filesystem::temp_directory_path().string() + "/hollowmere-front-end-bench-" +
                   std::to_string(getpid()) + "/";
        std::filesystem::remove_all(m_Folder);
        eng::FileUtils* files = eng::FileUtils::getInstance();
        files->setPackageRoot(ContentPack());
        files->setWritablePath(m_Folder);
        eng::HttpClient::getInstance()->setResponder(
            [](const eng::HttpSentRequest&, int&, std::vector<char>&) { return false; });
        eng::Director* director = eng::Director::getInstance();
        director->setOpenGLView(eng::GLView::create("bench", eng::Size(1280, 720)));
        m_Shell = Hollowmere::createScene();
        m_Shell->StopLoading();
        director->runWithScene(m_Shell);
        eng::AutoreleasePool::drain();
        g_Resources = new c_Resources();
        g_Input = new c_Input();
        g_UserData = new c_UserData();
        g_UserData->Init();
        g_UserData->m_Language = 0;
        g_GlobalStats = new c_GlobalStats();
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("kvol_res/front0.plist");
        m_Manager = new c_SceneManager();
        m_Manager->init();
        g_SceneManager = m_Manager;
    }

    ~s_FrontEnd()
    {
        g_SceneManager = nullptr;
        delete m_Manager;
        delete g_UserData;
        g_UserData = nullptr;
        delete g_GlobalStats;
        g_GlobalStats = nullptr;
        delete g_Input;
        g_Input = nullptr;
        delete g_Resources;
        g_Resources = nullptr;
        eng::Director::getInstance()->reset();
        eng::AutoreleasePool::drain();
        eng::HttpClient::destroyInstance();
        std::filesystem::remove_all(m_Folder);
    }

    // Opens the menu through the registry and closes it again; the seconds the opening took.
    double OpenAndClose(const char* name, long value)
    {
        Clock::time_point start = Clock::now();
        m_Manager->PushMenu(name, value, true, false, nullptr);
        m_Manager->m_CreatePending = false;
        m_Manager->CreateNewMenu();
        double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        m_Manager->RemoveAllMenus();
        m_Manager->update(0.0f);
        eng::AutoreleasePool::drain();
        return elapsed;
    }

    std::string m_Folder;
    Hollowmere* m_Shell = nullptr;
    c_SceneManager* m_Manager = nullptr;
};

// Adds a text to the current table (the table owns its copies).
void AddText(const std::string& key, const std::string& text)
{
    char* ownKey = new char[key.size() + 1];
    memcpy(ownKey, key.c_str(), key.size() + 1);
    char* ownText = new char[text.size() + 1];
    memcpy(ownText, text.c_str(), text.size() + 1);
    g_Localization->m_Texts.insert({ownKey, ownText});
}

void Report(benchmark::State& state, double seconds)
{
    state.counters["ratio_to_goal"] = seconds / static_cast<double>(state.iterations()) / k_FrameBudget;
}
}

// The shipped texts (three releases), then every release number titled, with notes 0, 1 and 150 each.
static void BM_OpenReleaseNotes(benchmark::State& state)
{
    s_FrontEnd frontEnd;
    // Arg 2: every opening the first since an update, as the title menu opens
    // it: value 1 (the releases newer than the one read), and the account saved,
    // since the app's release-note version (the shipped intro screen's, which
    // the start-up reads) is above the one read.
    bool unread = state.range(0) == 2;
    if (unread)
        snprintf(g_Hollowmere->m_LastReleaseNoteVersion, sizeof(g_Hollowmere->m_LastReleaseNoteVersion), "%s", "1.4.2");
    if (state.range(0) >= 1)
    {
        for (int release = 0; release < c_ReleaseNotes::k_Releases; release++)
        {
            std::string number = std::to_string(release);
            if (!g_Localization->GetString(("ReleaseNotesTitle_" + number).c_str(), true))
                AddText("ReleaseNotesTitle_" + number, "Version 1.0." + number);
            for (int note : {0, 1, 150})
                AddText("ReleaseNotes_" + number + "_" + std::to_string(note), "A note of release " + number);
        }
    }
    double total = 0;
    int items = 0;
    for (auto _ : state)
    {
        if (unread)
            g_UserData->m_LastReadReleaseNoteVersion = 0;
        double elapsed = frontEnd.OpenAndClose("releasenotes", unread ? 1 : 0);
        total += elapsed;
        state.SetIterationTime(elapsed);
    }
    frontEnd.m_Manager->PushMenu("releasenotes", 0, true, false, nullptr);
    frontEnd.m_Manager->CreateNewMenu();
    if (c_ReleaseNotes* notes = dynamic_cast<c_ReleaseNotes*>(frontEnd.m_Manager->GetTopScene()))
        items = notes->m_ItemCount;
    state.counters["items"] = items;
    Report(state, total);
}
BENCHMARK(BM_OpenReleaseNotes)->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMillisecond);

static void BM_OpenSavedGamesWith28Games(benchmark::State& state)
{
    s_FrontEnd frontEnd;
    sqlite3* db = nullptr;
    SaveSchema::Open(&db);
    sqlite3_exec(db, SaveSchema::k_CreateGames, nullptr, nullptr, nullptr);
    for (int game = 0; game < 28; game++)
    {
        std::string id(31, 'B');
        std::string number = std::to_string(game);
        id.replace(31 - number.size(), number.size(), number);
        std::string sql = "INSERT INTO Games (id,name,playedtime,MapSize,MapType,Difficulty,Level,date) VALUES ('" +
                          id + "','World " + number + "'," + std::to_string(game * 977) +
                          ",1,2,0,7,datetime('now','-" + number + " minutes'));";
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
    double total = 0;
    for (auto _ : state)
    {
        double elapsed = frontEnd.OpenAndClose("menumygames", 0);
        total += elapsed;
        state.SetIterationTime(elapsed);
    }
    Report(state, total);
}
BENCHMARK(BM_OpenSavedGamesWith28Games)->UseManualTime()->Unit(benchmark::kMillisecond);
