/*
 * Runs the game frame by frame under the control of a script and reports what changes. boot
 * prepares the engine and launches the game; after that the input methods hand touches and keys to
 * the view and call step, which runs the frames and then watch. watch compares the screens, the
 * save file, opened addresses and missing files with what it saw last and prints the differences
 * through tell. Screens are looked up in the live node tree at each call, so no node is kept
 * between frames. The destructor takes the engine down again.
 */
#include "host/host_session.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "app/app_start.h"
#include "app/character_sheets.h"
#include "app/save_schema.h"
#include "engine/application.h"
#include "engine/audio_engine.h"
#include "engine/clock.h"
#include "engine/device.h"
#include "engine/director.h"
#include "engine/edit_box.h"
#include "engine/file_utils.h"
#include "engine/gl_view.h"
#include "engine/http_client.h"
#include "engine/java_bridge.h"
#include "engine/node.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "game/content_files.h"
#include "game/game.h"
#include "inventory/main_interface.h"
#include "ui/interface.h"
#include "ui/interface_touch.h"
#include "ui/menu_registry.h"
#include "ui/scene_file.h"
#include "host/desktop_java.h"
#include "host/visible_node.h"

namespace host
{
namespace
{
const char* const k_FilterName = "_TopFilter";
const char* const k_SceneNames[] = {content_files::k_IntroScene, content_files::k_GameScene};
const char* const k_StatPath = "sendstats2.php?";
// The popup the game opens when save.db cannot be opened or written.
const char* const k_UnableToSave = "popupwarningunabletosave";
// The array's closing zero counts: 15 characters and the zero make the 16 bytes with which an
// SQLite file starts, and sizeof compares them all.
const char k_DatabaseHeader[] = "SQLite format 3";
// A tap and a touch use the first slot, as one finger would.
const int k_TouchSlot = 0;

// Scenes and menus hang side by side under the same holder; this name test is what tells them
// apart throughout.
bool IsSceneName(const std::string& name)
{
    return std::find(std::begin(k_SceneNames), std::end(k_SceneNames), name) != std::end(k_SceneNames);
}

// The first of the files the game reads by a fixed name that the content
// folder lacks, plain or packed; empty when it has them all.
std::string FirstMissingContent()
{
    std::vector<std::string> paths(std::begin(content_files::k_Definitions), std::end(content_files::k_Definitions));
    for (const char* scene : content_files::k_StageScenes)
        paths.push_back(scene_file::PathOf(scene));
    for (int i = 0; i < menu_registry::Count(); ++i)
        paths.push_back(scene_file::PathOf(menu_registry::Name(i)));
    // Both sexes' sheets: the other sex's are read only when a player picks it.
    for (int sexe : {1, 2})
        paths.insert(paths.end(), CharacterSheets::SheetsOf(sexe),
                     CharacterSheets::SheetsOf(sexe) + CharacterSheets::k_SheetCount);
    eng::FileUtils* files = eng::FileUtils::getInstance();
    for (const std::string& path : paths)
    {
        // The packed form has the same path with a "c" added; either one will do.
        if (!files->isFileExist(path) && !files->isFileExist(path + "c"))
            return path;
    }
    return std::string();
}

eng::Director* TheDirector() { return eng::Director::getInstance(); }

// Null until boot has created the view, so the input methods test it before use.
eng::GLView* View() { return TheDirector()->getOpenGLView(); }

// The node whose children are the screens.
eng::Node* ScreenHolder()
{
    eng::Node* root = TheDirector()->getRunningScene();
    if (!root)
        return nullptr;
    // Searches level by level from the running scene, so the holder nearest the root wins. A node
    // is the holder when it has a direct child with the filter's name.
    std::vector<eng::Node*> level = {root};
    while (!level.empty())
    {
        std::vector<eng::Node*> next;
        for (eng::Node* node : level)
        {
            if (node->getChildByName(k_FilterName))
                return node;
            const std::vector<eng::Node*>& children = node->getChildren();
            next.insert(next.end(), children.begin(), children.end());
        }
        level.swap(next);
    }
    // No screens yet (the start-up's loading overlay is not one).
    return nullptr;
}

// Lists the holder's children in their order, the last being topmost. The pointers are not
// retained, so fetch the list again after a step instead of keeping it.
std::vector<eng::Node*> Screens()
{
    std::vector<eng::Node*> screens;
    eng::Node* holder = ScreenHolder();
    if (!holder)
        return screens;
    for (eng::Node* child : holder->getChildren())
    {
        // Unnamed children and those with a leading underscore, such as the filter itself, are not
        // screens.
        if (!child->getName().empty() && child->getName()[0] != '_')
            screens.push_back(child);
    }
    return screens;
}

// The middle is worked out in the node's own coordinates and then converted: a node of 40 by 20
// gives the local point 20, 10, which its parents' positions and scales then move.
eng::Vec2 Centre(const eng::Node* node)
{
    const eng::Size& size = node->getContentSize();
    return node->convertToWorldSpace(eng::Vec2(size.width * 0.5f, size.height * 0.5f));
}

// Climbs from the node itself, so a screen counts as inside itself.
bool Inside(const eng::Node* node, const eng::Node* screen)
{
    for (const eng::Node* at = node; at; at = at->getParent())
    {
        if (at == screen)
            return true;
    }
    return false;
}

// The open screen above the node's own whose button would take a touch at
// the point first (screens are served topmost first); empty when none would.
std::string CoveringScreen(const eng::Node* node, const eng::Vec2& point)
{
    std::vector<eng::Node*> screens = Screens();
    // One past the index of the node's own screen. It stays 0 for a node outside every screen, and
    // then all the screens are tested.
    size_t own = 0;
    for (size_t i = 0; i < screens.size(); ++i)
    {
        if (Inside(node, screens[i]))
            own = i + 1;
    }
    // i is compared before it is lowered. With 4 screens and the node in screen 1, own is 2 and
    // the loop visits 3, then 2, and stops short of the node's own screen.
    for (size_t i = screens.size(); i-- > own;)
    {
        auto* screen = dynamic_cast<c_Interface*>(screens[i]);
        if (!screen || !screen->m_Active || !AncestorsVisible(screen))
            continue;
        for (c_InterfaceTouch* button : screen->m_ButtonList)
        {
            // A button that is hidden or has no action does not count as covering the point.
            if (button != node && button->m_Action && AncestorsVisible(button) &&
                button->HitTest(static_cast<int>(point.x), static_cast<int>(point.y)))
                return screen->getName();
        }
    }
    return std::string();
}

// Gives 0 for a file that cannot be read by stat and leaves size alone. Otherwise it joins the
// time of change in nanoseconds with the size, so a rewrite within one tick of the file system's
// clock still shows if the length changed. It serves only to be compared for equality.
long long FileStamp(const std::string& path, long long& size)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
        return 0;
    size = static_cast<long long>(info.st_size);
    return static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec + size;
}

// The cloud store's folder, made when missing; it ends in '/'.
std::string CloudFolder(std::string folder)
{
    // folder must not be empty, as back() needs a character; boot calls this only when a cloud
    // folder was given.
    if (folder.back() != '/')
        folder += '/';
    std::error_code error;
    // With an error code passed in, a failure does not throw, and the path is returned either way.
    std::filesystem::create_directories(folder, error);
    return folder;
}

std::string Joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ",") + name;
    // The dash keeps the field filled when there are no names, so the summary line still splits
    // cleanly at its blanks.
    return text.empty() ? "-" : text;
}

// "frame_ms max=M median=D rss_mib=R": the slowest and the middle frame of the
// run, and the process's peak resident memory.
std::string FrameFigures(std::vector<float> frameMs)
{
    float slowest = 0;
    float median = 0;
    if (!frameMs.empty())
    {
        slowest = *std::max_element(frameMs.begin(), frameMs.end());
        // nth_element puts only the middle value in its place, which is cheaper than a full sort.
        // For an even count this is the upper of the two middle values: 4, 1, 3, 2 gives index 2
        // and a median of 3. It reorders the list, which is why the parameter is a copy.
        auto middle = frameMs.begin() + frameMs.size() / 2;
        std::nth_element(frameMs.begin(), middle, frameMs.end());
        median = *middle;
    }
    struct rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    char text[96];
    // ru_maxrss is in KiB on Linux.
    snprintf(text, sizeof(text), "frame_ms max=%.3f median=%.3f rss_mib=%.1f", slowest, median, usage.ru_maxrss / 1024.0);
    return text;
}
}

std::string QueryValue(const std::string& url, const std::string& key)
{
    size_t start = url.find(key + "=");
    if (start == std::string::npos)
        return std::string();
    start += key.size() + 1;
    // Without a following '&', find gives npos and the huge length makes substr run to the end.
    // For "statname=deaths&statvalue=2" the key statname gives "deaths".
    return url.substr(start, url.find('&', start) - start);
}

// Touches nothing in the engine; that waits for boot. The printer may be empty, in which case tell
// prints nothing.
Session::Session(Printer print) : m_Print(std::move(print)) {}

Session::~Session()
{
    traceGame(false);
    // Without a view from boot there is nothing of the engine to take down.
    if (!m_Booted)
        return;
    // The listener holds a pointer to this session, so it goes first, before the teardown can send
    // anything through it.
    eng::HttpClient::getInstance()->setSendListener(nullptr);
    TheDirector()->reset();
    eng::Application::destroyInstance();
    eng::HttpClient::destroyInstance();
    TheDirector()->setOpenGLView(nullptr);
    // Comes last, to release what the steps above left in the pool.
    eng::AutoreleasePool::drain();
}

// False means that the launch failed, with the reason in error. Missing content does not make it
// fail: that is noted in m_Failure and m_Halted, and the launch goes on.
bool Session::boot(const s_HostOptions& options, bool startGame, std::string& error)
{
    tell("start data=" + options.data + " save=" + options.save + " size=" + std::to_string(options.width) + "x" +
         std::to_string(options.height) + " language=" + std::to_string(options.language) +
         " keyboard=" + (options.keyboard ? "yes" : "no") + (options.cloud.empty() ? "" : " cloud=" + options.cloud) +
         (options.seed < 0 ? "" : " seed=" + std::to_string(options.seed)));
    eng::FileUtils* files = eng::FileUtils::getInstance();
    // Both roots are set before any path is asked for or any file looked up below.
    files->setPackageRoot(options.data);
    files->setWritablePath(options.save);
    m_SavePath = SaveSchema::DatabasePath();
    long long size = 0;
    // Taken before the game runs, so a save already there is not reported as a new one.
    m_SaveStamp = FileStamp(m_SavePath, size);

    eng::Device::setCurrentLanguage(options.language);
    eng::Device::setKeyboard(options.keyboard);
    s_DesktopAnswers answers;
    answers.keyboard = options.keyboard;
    // Without a cloud folder the answers use the save folder.
    answers.folder = options.cloud.empty() ? files->getWritablePath() : CloudFolder(options.cloud);
    // Like the send listener below, this keeps a pointer to the session, which therefore must not
    // be moved or copied while the game runs.
    answers.print = [this](const std::string& line) { tell(line); };
    RegisterDesktopJava(answers);
    eng::HttpClient::getInstance()->setSendListener([this](const eng::HttpSentRequest& request) {
        onRequest(request.type == eng::HttpRequest::Type::Get ? "GET" : "POST", request.url);
    });

    eng::GLView* view = eng::GLView::create("hollowmere", eng::Size(options.width, options.height));
    TheDirector()->setOpenGLView(view);
    // Set as soon as the view exists rather than at the end, so that the destructor also cleans up
    // after a launch that fails further down.
    m_Booted = true;
    traceGame(true);
    if (startGame)
    {
        // Refused now rather than when a game first reads the file.
        m_MissingAtStart = FirstMissingContent();
        // The path is remembered so that watchFailures does not report it a second time when the
        // game itself looks for the file.
        if (!m_MissingAtStart.empty())
            noteMissing(m_MissingAtStart);
        hollowmere_main();
    }
    eng::Application* game = eng::Application::getInstance();
    // There may be no application when startGame is false; the launch is then skipped and an empty
    // scene is run below.
    if (game && !game->run())
    {
        error = "the game did not finish launching";
        return false;
    }
    // In place of the clock the game seeds its one stream of draws with at
    // launch, before anything draws from it.
    if (options.seed >= 0)
        eng::Random::seed(static_cast<unsigned int>(options.seed));
    if (!TheDirector()->getRunningScene())
    {
        tell("no game scene: running an empty scene");
        TheDirector()->runWithScene(eng::Scene::create());
    }
    eng::AutoreleasePool::drain();
    // Reports what the launch already opened, before the first frame.
    watch();
    return true;
}

// May run fewer frames than asked, or none, when the game ends, goes to the background, or lacks
// content while m_StopOnMissingContent is set. The test is repeated before each frame, so a stop
// in the middle of a long wait takes effect at once.
void Session::step(int frames)
{
    // While the app is in the background its surface is paused: no frames run.
    for (int i = 0; i < frames && !ended() && !m_InBackground && !(m_StopOnMissingContent && m_Halted); ++i)
    {
        double interval = TheDirector()->getAnimationInterval();
        auto start = std::chrono::steady_clock::now();
        // The frame gets the nominal interval, not the time the last one took, so a slow machine
        // does not change the step handed to the game. An interval of 0 falls back to a sixtieth
        // of a second.
        TheDirector()->mainLoop(static_cast<float>(interval > 0 ? interval : 1.0 / 60.0));
        TheDirector()->drawScene();
        // Measured before watch runs, so the session's own checks do not count in the frame times.
        m_FrameMs.push_back(std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count());
        watch();
    }
}

unsigned long Session::frame() const { return TheDirector()->getTotalFrames(); }

bool Session::ended() const { return TheDirector()->isEnded(); }

void Session::touchAt(float x, float y)
{
    if (!View())
        return;
    View()->handleTouchBegan(k_TouchSlot, x, y);
    // A frame runs between press and release, so the game sees the finger down before it is
    // lifted.
    step(1);
    View()->handleTouchEnded(k_TouchSlot, x, y);
    step(1);
}

// The centre is read once at the start. The node is not used after that, because the frames run
// here may remove it.
void Session::pressNode(eng::Node* node, int heldFrames)
{
    eng::Vec2 centre = Centre(node);
    if (!View())
        return;
    View()->handleTouchBegan(k_TouchSlot, centre.x, centre.y);
    step(std::max(heldFrames, 1));
    View()->handleTouchEnded(k_TouchSlot, centre.x, centre.y);
    step(1);
}

bool Session::tap(const std::string& name, std::string& error)
{
    eng::Node* node = findNode(name);
    if (!node)
    {
        error = "no visible node named \"" + name + "\"";
        return false;
    }
    // A touch goes to a point, not to a node, so without this check another screen's button could
    // take the tap while the script believed it had worked.
    std::string cover = CoveringScreen(node, Centre(node));
    if (!cover.empty())
    {
        error = "\"" + name + "\" is covered by the screen " + cover;
        return false;
    }
    pressNode(node, 1);
    return true;
}

bool Session::tapIn(const std::string& screen, const std::string& name, int heldFrames, std::string& error)
{
    std::vector<eng::Node*> screens = Screens();
    // The HUD hangs in the game scene, not among the menus.
    if (g_Game && g_Game->m_Interface && g_Game->m_Interface->getParent())
        screens.push_back(g_Game->m_Interface);
    for (eng::Node* open : screens)
    {
        if (open->getName() != screen)
            continue;
        // The first screen with the right name settles the matter: if it is hidden or lacks the
        // node, this is an error and no later screen is tried.
        eng::Node* node = AncestorsVisible(open) ? FindVisible(open, name) : nullptr;
        if (!node)
        {
            error = "no visible node named \"" + name + "\" on " + screen;
            return false;
        }
        pressNode(node, heldFrames);
        return true;
    }
    error = "no open screen named \"" + screen + "\"";
    return false;
}

void Session::touch(float x, float y) { touchAt(x, y); }

// Takes steps + 2 frames: one after the press, one for each move and one after the release.
void Session::drag(float x1, float y1, float x2, float y2, int steps)
{
    if (!View())
        return;
    steps = std::max(steps, 1);
    View()->handleTouchBegan(k_TouchSlot, x1, y1);
    step(1);
    for (int i = 1; i <= steps; ++i)
    {
        // Starts at 1 and ends at steps, so the last move lands on the end point. From 0 to 100 in
        // 4 steps it goes to 25, 50, 75 and 100.
        float t = static_cast<float>(i) / steps;
        View()->handleTouchMoved(k_TouchSlot, x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
        step(1);
    }
    View()->handleTouchEnded(k_TouchSlot, x2, y2);
    step(1);
}

void Session::keyDown(eng::KeyCode code)
{
    if (View())
        View()->handleKeyPressed(code);
    // The frame runs even without a view, so a key command takes the same number of frames either
    // way.
    step(1);
}

void Session::keyUp(eng::KeyCode code)
{
    if (View())
        View()->handleKeyReleased(code);
    step(1);
}

void Session::key(eng::KeyCode code)
{
    keyDown(code);
    keyUp(code);
}

// Tries the box being edited, then the topmost screen, then the whole scene, so a box on the front
// menu is preferred to one behind it. error is set only when all three find nothing.
eng::EditBox* Session::textBox(std::string& error) const
{
    eng::EditBox* box = eng::EditBox::getEditing();
    if (!box)
    {
        std::vector<eng::Node*> screens = Screens();
        if (!screens.empty())
            box = eng::EditBox::findFirstVisible(screens.back());
    }
    if (!box)
        box = eng::EditBox::findFirstVisible(TheDirector()->getRunningScene());
    if (!box)
        error = "no text box is being edited or shown";
    return box;
}

bool Session::type(const std::string& text, std::string& error)
{
    eng::EditBox* box = textBox(error);
    if (!box)
        return false;
    box->insertText(text);
    step(1);
    return true;
}

bool Session::pressReturn(std::string& error)
{
    eng::EditBox* box = textBox(error);
    if (!box)
        return false;
    box->pressReturn();
    step(1);
    return true;
}

void Session::background()
{
    if (m_InBackground)
        return;
    tell("background");
    if (eng::Application* game = eng::Application::getInstance())
        game->applicationDidEnterBackground();
    // From here on step runs no frames until foreground is called, so waits and touches in between
    // pass without effect on the game.
    m_InBackground = true;
}

void Session::foreground()
{
    if (!m_InBackground)
        return;
    tell("foreground");
    // Cleared before the step below, which would otherwise run nothing.
    m_InBackground = false;
    if (eng::Application* game = eng::Application::getInstance())
        game->applicationWillEnterForeground();
    step(1);
}

// The topmost visible scene among the screens wins; before there are any, the engine's running
// scene gives the name, which may be empty.
std::string Session::currentScene() const
{
    std::vector<eng::Node*> screens = Screens();
    for (auto it = screens.rbegin(); it != screens.rend(); ++it)
    {
        if (IsSceneName((*it)->getName()) && (*it)->isVisible())
            return (*it)->getName();
    }
    eng::Scene* running = TheDirector()->getRunningScene();
    return running ? running->getName() : std::string();
}

// Visibility is not tested here, so a hidden menu that is still attached is listed too.
std::vector<std::string> Session::openMenus() const
{
    std::vector<std::string> menus;
    for (eng::Node* screen : Screens())
    {
        if (!IsSceneName(screen->getName()))
            menus.push_back(screen->getName());
    }
    return menus;
}

eng::Node* Session::findNode(const std::string& name) const
{
    std::vector<eng::Node*> screens = Screens();
    for (auto it = screens.rbegin(); it != screens.rend(); ++it)
    {
        if (!AncestorsVisible(*it))
            continue;
        // Only the topmost visible screen is asked first; then the whole scene.
        if (eng::Node* found = FindVisible(*it, name))
            return found;
        // Reached when the topmost visible screen lacks the name. Lower screens are not tried in
        // turn; the search below covers them as part of the scene.
        break;
    }
    return FindVisible(TheDirector()->getRunningScene(), name);
}

std::string Session::summary() const
{
    int sounds = 0;
    // The comparison adds 1 for each "play" call and 0 for the others.
    for (const eng::AudioCall& call : eng::AudioEngine::calls())
        sounds += call.op == "play";
    std::string scene = currentScene();
    return "frames=" + std::to_string(frame()) + " scene=" + (scene.empty() ? "-" : scene) +
           " menus=" + Joined(openMenus()) + " stats=" + std::to_string(m_Stats) +
           " requests=" + std::to_string(m_Requests) + " saves=" + std::to_string(m_Saves) +
           " java=" + std::to_string(eng::JavaBridge::calls().size()) + " sounds=" + std::to_string(sounds) +
           " urls=" + std::to_string(m_Urls) + " " + FrameFigures(m_FrameMs);
}

void Session::tell(const std::string& line) const
{
    if (m_Print)
        m_Print("frame " + std::to_string(frame()) + ": " + line);
}

// The order matters for m_Failure, which keeps the first reason given: a save popup seen by
// watchScreens takes precedence over a file that watchFailures finds missing in the same frame.
void Session::watch()
{
    watchScreens();
    watchSave();
    watchUrls();
    m_PlayerTrace.watch([this](const std::string& line) { tell(line); });
    watchGameEntry();
    watchFailures();
}

void Session::watchFailures()
{
    const std::vector<std::string>& missing = eng::FileUtils::getInstance()->missingFiles();
    // m_MissingSeen is how far the list has been read, so each entry is handled once.
    for (; m_MissingSeen < missing.size(); ++m_MissingSeen)
    {
        if (missing[m_MissingSeen] != m_MissingAtStart)
            noteMissing(missing[m_MissingSeen]);
    }
}

void Session::noteMissing(const std::string& path)
{
    tell("content missing " + path);
    // Set for each missing file, whereas m_Failure keeps only the first. It stops step only when
    // m_StopOnMissingContent is set as well.
    m_Halted = true;
    if (m_Failure.empty())
        m_Failure = "the content folder " + eng::FileUtils::getInstance()->getPackageRoot() + " has no " + path;
}

// Looks for the most basic cause first: the folder, then the file's contents, and only then the
// general message. It just reads, so the file is not altered.
std::string Session::databaseTrouble() const
{
    std::string folder = eng::FileUtils::getInstance()->getWritablePath();
    std::error_code ignored;
    if (!std::filesystem::is_directory(folder, ignored))
        return "the save folder " + folder + " is not a folder and cannot be made";
    char header[sizeof(k_DatabaseHeader)] = {};
    FILE* file = fopen(m_SavePath.c_str(), "rb");
    // 0 stands both for a file that cannot be opened and for an empty one; neither is called a
    // foreign file below. A file of 5 bytes gives 5, which is short of a header and is.
    size_t got = file ? fread(header, 1, sizeof(header), file) : 0;
    if (file)
        fclose(file);
    // An empty file is an empty database; anything else must begin so.
    if (got > 0 && (got < sizeof(header) || memcmp(header, k_DatabaseHeader, sizeof(header)) != 0))
        return m_SavePath + " is not a database; it is left as it is";
    return m_SavePath + " cannot be opened or written";
}

void Session::watchScreens()
{
    eng::Scene* running = TheDirector()->getRunningScene();
    std::string engineScene = running ? running->getName() : std::string();
    if (engineScene != m_EngineScene && !engineScene.empty())
        tell("engine scene " + engineScene);
    m_EngineScene = engineScene;

    // Openings and closings are found by comparing names with the last list, so a screen that
    // opens and closes within one frame is not reported.
    std::vector<std::string> now;
    for (eng::Node* screen : Screens())
        now.push_back(screen->getName());
    for (const std::string& name : now)
    {
        if (std::find(m_Screens.begin(), m_Screens.end(), name) != m_Screens.end())
            continue;
        tell(IsSceneName(name) ? "scene " + name : "menu " + name + " opened");
        // A menu the script asked for uses up its entry here, one for each opening. Thus the save
        // popup counts as a failure only when the game opened it by itself.
        auto asked = std::find(m_MenusAskedFor.begin(), m_MenusAskedFor.end(), name);
        if (asked != m_MenusAskedFor.end())
            m_MenusAskedFor.erase(asked);
        else if (name == k_UnableToSave && m_Failure.empty())
            m_Failure = databaseTrouble();
    }
    for (const std::string& name : m_Screens)
    {
        if (std::find(now.begin(), now.end(), name) == now.end())
            tell(IsSceneName(name) ? "scene " + name + " left" : "menu " + name + " closed");
    }
    // Only after both loops, since the second still needs the old list.
    m_Screens.swap(now);
}

void Session::watchSave()
{
    long long size = 0;
    long long stamp = FileStamp(m_SavePath, size);
    // Several writes within one frame show as one change and count as one save.
    if (stamp == m_SaveStamp)
        return;
    m_SaveStamp = stamp;
    // A removal is reported but not counted in m_Saves.
    if (stamp == 0)
    {
        tell("save.db removed");
        return;
    }
    ++m_Saves;
    tell("save save.db (" + std::to_string(size) + " bytes)");
}

void Session::watchUrls()
{
    std::vector<std::string> urls = eng::Device::openedURLs();
    // m_UrlsSeen is a position in the engine's list, while m_Urls is the total for the summary.
    for (size_t i = m_UrlsSeen; i < urls.size(); ++i)
    {
        ++m_Urls;
        tell("url opened " + urls[i]);
    }
    m_UrlsSeen = urls.size();
}

void Session::onRequest(const std::string& type, const std::string& url)
{
    // Statistics are counted apart and return early, so they do not appear in m_Requests. An
    // address with statname=deaths and statvalue=2 prints "stat deaths=2".
    if (url.find(k_StatPath) != std::string::npos)
    {
        ++m_Stats;
        tell("stat " + QueryValue(url, "statname") + "=" + QueryValue(url, "statvalue"));
        return;
    }
    ++m_Requests;
    tell("request " + type + " " + url);
}
}
