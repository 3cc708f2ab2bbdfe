#include "support/fuzz_shell.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/hollowmere.h"
#include "app/input.h"
#include "engine/director.h"
#include "engine/clock.h"
#include "engine/file_utils.h"
#include "engine/gl_view.h"
#include "engine/http_client.h"
#include "engine/log.h"
#include "engine/main_thread.h"
#include "engine/ref.h"
#include "engine/sprite_frame_cache.h"
#include "records/global_stats.h"
#include "records/user_data.h"
#include "ui/resources.h"

namespace fs = std::filesystem;

namespace fuzz
{
namespace
{
struct s_Folders
{
    std::string m_Work;
    std::string m_Package;
    std::string m_Writable;
};

s_Folders* g_Folders = nullptr;

void RemoveWorkFolder()
{
    if (!g_Folders)
        return;
    std::error_code error;
    fs::remove_all(g_Folders->m_Work, error);
}

// The content pack's folders linked in, the scene folder file by file, so a
// target can put its own file in place of one of them.
void LinkContentPack(const std::string& package)
{
    std::error_code error;
    std::string data = ContentPack();
    for (const char* folder : {"kvol_fonts", "kvol_res", "sounds"})
        fs::create_directory_symlink(data + folder, package + folder, error);
    fs::create_directories(package + "kvol_scenes", error);
    for (const fs::directory_entry& entry : fs::directory_iterator(data + "kvol_scenes", error))
        fs::create_symlink(entry.path(), package + "kvol_scenes/" + entry.path().filename().string(), error);
}

void MakeFolders()
{
    g_Folders = new s_Folders();
    g_Folders->m_Work = std::string(HM_FUZZ_WORK_DIR) + "/" + std::to_string(getpid()) + "/";
    g_Folders->m_Package = g_Folders->m_Work + "package/";
    g_Folders->m_Writable = g_Folders->m_Work + "save/";
    RemoveWorkFolder();
    std::error_code error;
    fs::create_directories(g_Folders->m_Package, error);
    fs::create_directories(g_Folders->m_Writable, error);
    LinkContentPack(g_Folders->m_Package);
    atexit(RemoveWorkFolder);
}

// The shell scene on a 1280 × 720 view, stopped before its start-up steps (the
// services a reader needs are made here instead).
void StartShell()
{
    eng::FileUtils::getInstance()->setPackageRoot(g_Folders->m_Package);
    eng::FileUtils::getInstance()->setWritablePath(g_Folders->m_Writable);
    eng::HttpClient::getInstance()->setResponder(
        [](const eng::HttpSentRequest&, int&, std::vector<char>&) { return false; });
    eng::Director* director = eng::Director::getInstance();
    director->setOpenGLView(eng::GLView::create("fuzz", eng::Size(1280, 720)));
    Hollowmere* shell = Hollowmere::createScene();
    if (!shell)
        abort();
    shell->StopLoading();
    director->runWithScene(shell);
    if (!g_Resources)
        g_Resources = new c_Resources();
    if (!g_Input)
        g_Input = new c_Input();
    eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("kvol_res/ui0.plist");
    // The account records live the whole run, and the tutorials are asked from
    // deep inside the game (a chest filling up), as after the start-up.
    g_UserData = new c_UserData();
    g_UserData->Init();
    g_GlobalStats = new c_GlobalStats();
    shell->LoadTutorials();
    eng::AutoreleasePool::drain();
}
}

void Boot()
{
    // A game of a test that ran since in the same process took the shell with it.
    if (g_Folders && g_Hollowmere)
        return;
    eng::LogSink::setEcho(false);
    if (!g_Folders)
        MakeFolders();
    StartShell();
    EndRun();
}

const std::string& PackageFolder()
{
    Boot();
    return g_Folders->m_Package;
}

const std::string& WritableFolder()
{
    Boot();
    return g_Folders->m_Writable;
}

std::string ContentPack() { return std::string(HM_SOURCE_DIR) + "/data/"; }

void BeginRun()
{
    Boot();
    eng::Random::seed(1);
}

void EndRun()
{
    eng::MainThread::runPending();
    eng::HttpClient::getInstance()->clearSentRequests();
    eng::LogSink::clear();
    eng::AutoreleasePool::drain();
}

c_PackageFile::c_PackageFile(const std::string& relativePath, const uint8_t* data, size_t size)
    : m_Path(PackageFolder() + relativePath)
{
    std::error_code error;
    fs::path folder = fs::path(m_Path).parent_path();
    fs::create_directories(folder, error);
    // Folders linked to the content pack are not written into.
    if (fs::canonical(folder, error).string().rfind(fs::canonical(PackageFolder(), error).string(), 0) != 0)
        abort();
    // A link to the content pack is taken away first: writing through it would
    // change the repository's own file.
    if (fs::is_symlink(m_Path, error))
        m_Original = fs::read_symlink(m_Path, error).string();
    fs::remove(m_Path, error);
    std::ofstream out(m_Path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

c_PackageFile::~c_PackageFile()
{
    std::error_code error;
    fs::remove(m_Path, error);
    if (!m_Original.empty())
        fs::create_symlink(m_Original, m_Path, error);
}

c_SaveFolder::c_SaveFolder(const std::string& name)
    : m_Previous(eng::FileUtils::getInstance()->getWritablePath())
{
    eng::FileUtils::getInstance()->setWritablePath(WritableFolder() + name + "/");
}

c_SaveFolder::~c_SaveFolder() { eng::FileUtils::getInstance()->setWritablePath(m_Previous); }

void Expect(bool holds, const char* what)
{
    if (holds)
        return;
    fprintf(stderr, "fuzz: broken: %s\n", what);
    abort();
}

std::string AsText(const uint8_t* data, size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}
}
