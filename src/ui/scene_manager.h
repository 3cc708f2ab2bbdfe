#pragma once
#include "engine/node.h"

class c_Menu;
class c_Scene;
class c_Sprite;

// The one node under which every screen lives (g_SceneManager). Its children,
// first to last: the intro screen, the game scene while a game runs, the open
// menus oldest first, and the black fade filter "_TopFilter" last.
//
// It switches between the intro screen and the game behind a 25-frame fade to
// black and back, creating the per-game records when a game is entered and
// deleting them when it is left. Menus are opened by scene name only: PushMenu,
// PopMenu and RemoveAllMenus record a request that the next update serves after
// the children have updated (pops, then close-all, then creation), so no child
// is added or removed while the children update. Any open menu pauses the game.
class c_SceneManager : public eng::Node
{
public:
    c_SceneManager();
    ~c_SceneManager() override;
    c_SceneManager(const c_SceneManager&) = delete;
    c_SceneManager& operator=(const c_SceneManager&) = delete;

    void update(float dt) override;
    // Content size = window size, then the node's own init.
    bool init() override;

    // Appends the scene hidden; the first "introscreen" brings the fade filter.
    void Add(c_Scene* scene);
    void Remove(c_Scene* scene);
    // The child screen of that scene name, or null.
    c_Scene* Find(const char* name);
    // Fades to the named scene; a name that is not a child ("game") enters a
    // new game once the screen is black.
    void SwitchTo(const char* name);
    // Records a request; a later one before the next update replaces it, but
    // for the warning that save.db cannot be written, which then opens after it.
    void PushMenu(const char* name, long value, bool flag, bool keepPrevious, const char* subMenu);
    // A menu for the scene being switched to: requested once the switch is
    // done (a menu asked for now would go with the old scene's menus).
    void PushMenuAfterSwitch(const char* name);
    // Creates the requested menu (and its sub-menu) from the registry.
    void CreateNewMenu();
    // Closes n menus at the next update; a later count replaces this one.
    void PopMenu(int n);
    void RemoveAllMenus();
    void NextPage();
    void PreviousPage();
    // The child just below the filter: the topmost menu, else the current scene.
    c_Scene* GetTopScene();
    // Replaces the old scene (and everything above it) by the new one and asks
    // for the title menu. Nothing happens when the old scene is not a child.
    void ReplaceScene(c_Scene* newScene, c_Scene* oldScene);
    // Exchanges the two children just below the filter.
    void SwapTopScenes();
    // The common tail of opening a menu: puts it on top of the stack, pausing
    // the game; the menu is retained as a child.
    void OpenMenu(c_Menu* menu);

    c_Scene* m_CurrentScene;
    c_Scene* m_NextScene;
    bool m_Fading;
    float m_FadeStep;
    c_Sprite* m_TopFilter;
    bool m_PopPending;
    int m_PopCount;
    int m_MenuCount;
    bool m_CloseAllPending;
    bool m_CreatePending;
    char m_MenuName[200];
    char m_SubMenuName[200];
    long m_MenuValue;
    bool m_MenuFlag;
    bool m_KeepPrevious;

private:
    void CreateTopFilter();
    // Takes the filter out of the children (kept alive) or puts it back last.
    void DetachFilter();
    void AttachFilter();
    void RunFade(float dt);
    void SwitchScenes();
    void EnterGame();
    // A game whose stored rows cannot be read is not entered.
    void RefuseGame();
    void ReportRefusedGame();
    void UpdateChildren(float dt);
    void ServePops();
    void ServeCloseAll();
    // Removes the last child (the topmost menu) with clean-up.
    void RemoveLastChild();
    void RemoveAllMenuChildren();
    void ResumeGame();
    eng::Node* ChildBelowFilter(int depth);

    // The filter's opacity without the byte rounding of the sprite, so that
    // every fade takes exactly its 25 frames.
    float m_FadeOpacity;
    char m_MenuAfterSwitch[200] = {};
    bool m_UnableToSaveAfterMenu = false;
    // The game of the switch under way was refused; told once the switch is done.
    bool m_GameRefused;
};

extern c_SceneManager* g_SceneManager;
