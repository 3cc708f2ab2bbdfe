#include "ui/scene_manager.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "app/hollowmere.h"
#include "app/input.h"
#include "engine/director.h"
#include "engine/log.h"
#include "game/content_files.h"
#include "game/game.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/stats.h"
#include "records/user_data.h"
#include "ui/interface.h"
#include "ui/menu.h"
#include "ui/opacity.h"
#include "ui/sprite.h"
#include "world/map.h"

c_SceneManager* g_SceneManager = nullptr;

namespace
{
const float k_FadeStep = 0.04f;
const char* const k_UnableToSave = "popupwarningunabletosave";
const float k_FirstSwitchOpacity = 0.96f;
// Sums of 0.04 carry float error; a fade has reached its end within this.
const float k_FadeEpsilon = 1e-4f;
const float k_FilterZ = 4.0f;

void ResetTouchSlots()
{
    if (!g_Input)
        return;
    g_Input->Reset(0);
    g_Input->Reset(1);
}
}

c_SceneManager::c_SceneManager()
    : m_CurrentScene(nullptr), m_NextScene(nullptr), m_Fading(false), m_FadeStep(0.0f), m_TopFilter(nullptr),
      m_PopPending(false), m_PopCount(0), m_MenuCount(0), m_CloseAllPending(false), m_CreatePending(false),
      m_MenuName{}, m_SubMenuName{}, m_MenuValue(0), m_MenuFlag(false), m_KeepPrevious(false), m_FadeOpacity(0.0f),
      m_GameRefused(false)
{
}

c_SceneManager::~c_SceneManager()
{
    if (m_TopFilter)
    {
        DetachFilter();
        delete m_TopFilter;
        m_TopFilter = nullptr;
    }
    RemoveAllMenuChildren();
    if (g_SceneManager == this)
        g_SceneManager = nullptr;
}

bool c_SceneManager::init()
{
    setContentSize(eng::Director::getInstance()->getWinSize());
    return eng::Node::init();
}

// --- children ---

void c_SceneManager::Add(c_Scene* scene)
{
    if (!scene)
        return;
    addChild(scene);
    scene->setVisible(false);
    if (!m_TopFilter && scene->getName() == "introscreen")
        CreateTopFilter();
}

void c_SceneManager::CreateTopFilter()
{
    const int width = GetVisibleWidth();
    const int height = GetVisibleHeight();
    m_TopFilter = new c_Sprite("black", 0.0f, false);
    m_TopFilter->setGlobalZOrder(k_FilterZ);
    m_FadeOpacity = 1.0f;
    m_TopFilter->SetOpacity(m_FadeOpacity);
    m_TopFilter->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    m_TopFilter->setScale(static_cast<float>(width / 2 + 1), static_cast<float>(height / 2 + 1));
    m_TopFilter->setPosition(static_cast<float>(width / 2), static_cast<float>(height / 2));
    m_TopFilter->setName("_TopFilter");
    addChild(m_TopFilter);
}

void c_SceneManager::Remove(c_Scene* scene)
{
    if (!scene || !scene->isChildOf(this))
        return;
    c_Menu* menu = dynamic_cast<c_Menu*>(scene);
    if (menu)
        menu->CancelItemMove();
    removeChild(scene, true);
}

c_Scene* c_SceneManager::Find(const char* name)
{
    if (!name)
        return nullptr;
    return dynamic_cast<c_Scene*>(getChildByName(name));
}

void c_SceneManager::DetachFilter()
{
    if (m_TopFilter && m_TopFilter->isChildOf(this))
        removeChild(m_TopFilter, false);
}

void c_SceneManager::AttachFilter()
{
    if (m_TopFilter && !m_TopFilter->getParent())
        addChild(m_TopFilter);
}

eng::Node* c_SceneManager::ChildBelowFilter(int depth)
{
    const std::vector<eng::Node*>& children = getChildren();
    int index = static_cast<int>(children.size()) - 1;
    if (index >= 0 && children[index] == m_TopFilter)
        index--;
    index -= depth;
    return index >= 0 ? children[index] : nullptr;
}

void c_SceneManager::RemoveLastChild()
{
    const std::vector<eng::Node*>& children = getChildren();
    if (children.empty())
        return;
    eng::Node* last = children.back();
    c_Scene* scene = dynamic_cast<c_Scene*>(last);
    if (scene)
    {
        Remove(scene);
        return;
    }
    removeChild(last, true);
}

void c_SceneManager::RemoveAllMenuChildren()
{
    for (; m_MenuCount > 0; m_MenuCount--)
        RemoveLastChild();
    m_MenuCount = 0;
}

c_Scene* c_SceneManager::GetTopScene() { return dynamic_cast<c_Scene*>(ChildBelowFilter(0)); }

void c_SceneManager::SwapTopScenes()
{
    eng::Node* top = ChildBelowFilter(0);
    eng::Node* second = ChildBelowFilter(1);
    if (top && second)
        swapChildren(top, second);
}

void c_SceneManager::ReplaceScene(c_Scene* newScene, c_Scene* oldScene)
{
    // Removing down to a scene that is not a child would empty the manager.
    if (!newScene || !oldScene || !oldScene->isChildOf(this) || newScene->getParent())
        return;
    DetachFilter();
    while (!getChildren().empty() && getChildren().back() != oldScene)
        RemoveLastChild();
    if (m_CurrentScene == oldScene || (m_CurrentScene && !m_CurrentScene->isChildOf(this)))
        m_CurrentScene = newScene;
    Remove(oldScene);
    Add(newScene);
    g_Game = dynamic_cast<c_Game*>(newScene);
    AttachFilter();
    m_MenuCount = 0;
    PushMenu("mainmenu", 0, true, false, nullptr);
}

// --- requests ---

void c_SceneManager::PushMenu(const char* name, long value, bool flag, bool keepPrevious, const char* subMenu)
{
    // The start-up's title menu must not hide a save that failed meanwhile.
    if (m_CreatePending && strcmp(m_MenuName, k_UnableToSave) == 0 && strcmp(name ? name : "", k_UnableToSave) != 0)
        m_UnableToSaveAfterMenu = true;
    m_CreatePending = true;
    snprintf(m_MenuName, sizeof(m_MenuName), "%s", name ? name : "");
    snprintf(m_SubMenuName, sizeof(m_SubMenuName), "%s", subMenu ? subMenu : "");
    m_MenuValue = value;
    m_MenuFlag = flag;
    m_KeepPrevious = keepPrevious;
}

void c_SceneManager::PopMenu(int n)
{
    m_PopCount = n;
    m_PopPending = true;
}

void c_SceneManager::RemoveAllMenus() { m_CloseAllPending = true; }

void c_SceneManager::NextPage()
{
    c_Menu* top = dynamic_cast<c_Menu*>(ChildBelowFilter(0));
    if (top)
        top->LoadPage(top->m_CurrentPage + 1);
}

void c_SceneManager::PreviousPage()
{
    c_Menu* top = dynamic_cast<c_Menu*>(ChildBelowFilter(0));
    if (top)
        top->LoadPage(top->m_CurrentPage - 1);
}

void c_SceneManager::SwitchTo(const char* name)
{
    if (m_CurrentScene)
    {
        m_NextScene = Find(name);
        m_Fading = true;
        m_FadeStep = k_FadeStep;
    }
    else
    {
        m_FadeOpacity = k_FirstSwitchOpacity;
        if (m_TopFilter)
            m_TopFilter->SetOpacity(m_FadeOpacity);
        m_FadeStep = k_FadeStep;
        m_NextScene = Find(name);
        m_Fading = true;
        if (m_NextScene)
            m_NextScene->setVisible(true);
    }
    if (m_TopFilter)
        m_TopFilter->setVisible(true);
}

void c_SceneManager::OpenMenu(c_Menu* menu)
{
    if (!menu)
        return;
    c_Scene* below = GetTopScene();
    if (m_MenuCount > 0 && !m_KeepPrevious && below)
    {
        below->SetActive(false);
        below->setVisible(false);
    }
    if (g_Game)
        g_Game->SetGamePaused(true);
    DetachFilter();
    Add(menu);
    AttachFilter();
    menu->SetActive(true);
    menu->setVisible(true);
    ResetTouchSlots();
    m_MenuCount++;
}

// --- the frame ---

void c_SceneManager::update(float dt)
{
    eng::Node::update(dt);
    if (m_Fading)
        RunFade(dt);
    else if (m_TopFilter)
        m_TopFilter->setVisible(false);
    g_TouchProcessed = false;
    UpdateChildren(dt);
    ResetTouchSlots();
    if (m_PopPending)
        ServePops();
    if (m_CloseAllPending)
        ServeCloseAll();
    if (m_CreatePending)
    {
        m_CreatePending = false;
        CreateNewMenu();
    }
    else if (m_UnableToSaveAfterMenu)
    {
        m_UnableToSaveAfterMenu = false;
        PushMenu(k_UnableToSave, 0, true, false, nullptr);
    }
    else if (m_GameRefused)
        ReportRefusedGame();
}

void c_SceneManager::RunFade(float dt)
{
    // Whoever set the filter's opacity directly (the game's loading keeps the
    // screen covered so) is followed from that opacity.
    if (m_TopFilter && OpacityByte(m_FadeOpacity) != m_TopFilter->getOpacity())
        m_FadeOpacity = m_TopFilter->GetOpacity();
    m_FadeOpacity += dt * 60.0f * m_FadeStep;
    if (m_FadeOpacity >= 1.0f - k_FadeEpsilon)
        SwitchScenes();
    if (m_FadeOpacity <= k_FadeEpsilon)
    {
        m_FadeOpacity = 0.0f;
        m_Fading = false;
    }
    if (m_TopFilter)
        m_TopFilter->SetOpacity(m_FadeOpacity);
}

void c_SceneManager::SwitchScenes()
{
    DetachFilter();
    RemoveAllMenuChildren();
    eng::Node* game = getChildByName("game");
    if (game)
    {
        // Nothing may point at the scene that goes (a switch to "game" from a
        // game enters a fresh one).
        if (m_NextScene == game)
            m_NextScene = nullptr;
        if (m_CurrentScene == game)
            m_CurrentScene = nullptr;
        Remove(dynamic_cast<c_Scene*>(game));
        g_Game = nullptr;
    }
    if (m_NextScene)
    {
        if (g_UserData)
            g_UserData->SaveUserData();
        DeletePerGameRecords();
    }
    else
        EnterGame();
    AttachFilter();
    m_FadeOpacity = 1.0f;
    if (m_NextScene)
    {
        m_NextScene->setVisible(true);
        m_NextScene->SetActive(true);
    }
    m_CurrentScene = m_NextScene;
    m_NextScene = nullptr;
    m_FadeStep = -k_FadeStep;
    if (m_MenuAfterSwitch[0])
    {
        PushMenu(m_MenuAfterSwitch, 0, true, false, nullptr);
        m_MenuAfterSwitch[0] = '\0';
    }
}

void c_SceneManager::PushMenuAfterSwitch(const char* name)
{
    snprintf(m_MenuAfterSwitch, sizeof(m_MenuAfterSwitch), "%s", name ? name : "");
    // The request made over the old scene is dropped with it.
    m_CreatePending = false;
}

void c_SceneManager::EnterGame()
{
    if (g_GameData)
        DeletePerGameRecords();
    const char* gameID = g_Hollowmere ? g_Hollowmere->m_CurrentGameID : "";
    g_GameData = new c_GameData();
    g_GamePlayerData = new c_GamePlayerData();
    g_Stats = new c_Stats();
    g_GameData->Init();
    g_GameData->LoadGameData(gameID);
    g_GamePlayerData->Init();
    g_GamePlayerData->LoadGameData(gameID);
    // A world whose rows are there without a readable header would be
    // generated or loaded blank over the player's one.
    if (g_GameData->m_Unreadable || g_GamePlayerData->m_Unreadable ||
        c_Map::StoredHeader("worldmap") == c_Map::e_StoredHeader::Damaged)
    {
        RefuseGame();
        return;
    }
    c_Game* game = new (std::nothrow) c_Game(content_files::k_GameScene);
    if (!game)
    {
        // Without a game scene the current scene stays.
        eng::androidLog(eng::LOG_ERROR, "scenes", "no memory for the game scene");
        m_NextScene = m_CurrentScene;
        return;
    }
    g_Game = game;
    game->autorelease();
    game->init();
    Add(game);
    m_NextScene = game;
    if (m_CurrentScene)
    {
        m_CurrentScene->setVisible(false);
        m_CurrentScene->SetActive(false);
    }
}

void c_SceneManager::RefuseGame()
{
    // Playing it would write a new world or player over the stored one: the
    // title screen stays, and says the save is damaged.
    DeletePerGameRecords();
    m_NextScene = m_CurrentScene ? m_CurrentScene : Find("introscreen");
    m_GameRefused = true;
}

void c_SceneManager::ReportRefusedGame()
{
    // The screen shown again opens its own menus first (the title menu and what
    // it asks for); the report comes over them.
    if (m_Fading || m_CreatePending)
        return;
    m_GameRefused = false;
    PushMenu("popupwarningdatacorrupted", 0, true, false, nullptr);
}

void c_SceneManager::UpdateChildren(float dt)
{
    // Children are only added and removed after this loop; holding them keeps
    // the walk safe even when a child misbehaves.
    std::vector<eng::Node*> children = getChildren();
    for (eng::Node* child : children)
        child->retain();
    for (size_t i = children.size(); i-- > 0;)
        children[i]->update(dt);
    for (eng::Node* child : children)
        child->release();
}

void c_SceneManager::ServePops()
{
    m_PopPending = false;
    // A negative count closes nothing (counting it down to 0 would never end).
    for (; m_PopCount > 0; m_PopCount--)
    {
        if (m_MenuCount < 1)
            continue;
        DetachFilter();
        RemoveLastChild();
        m_MenuCount--;
        c_Scene* top = m_MenuCount > 0 ? GetTopScene() : nullptr;
        if (top)
        {
            top->SetActive(true);
            top->setVisible(true);
        }
        AttachFilter();
        if (m_MenuCount == 0)
            ResumeGame();
    }
    m_PopCount = 0;
}

void c_SceneManager::ServeCloseAll()
{
    DetachFilter();
    RemoveAllMenuChildren();
    AttachFilter();
    m_CloseAllPending = false;
    ResumeGame();
}

void c_SceneManager::ResumeGame()
{
    if (g_Game)
        g_Game->SetGamePaused(false);
}
