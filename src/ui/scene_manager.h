#pragma once

// The scene manager: every screen lives under it and menus are opened only by
// name through PushMenu, which records the request for the next update.
// For now only the request half is here (the save layer and the records open
// popups through it); the node, fades and the menu stack come with the screens.
class c_Scene;

class c_SceneManager
{
public:
    c_SceneManager();
    virtual ~c_SceneManager();

    // Records one request; a later one before the next update replaces it.
    void PushMenu(const char* name, long value, bool flag, bool keepPrevious, const char* subMenu);
    void RemoveAllMenus() { m_CloseAllPending = true; }
    // The open screen of that scene name, or null.
    c_Scene* Find(const char* name);

    bool m_CloseAllPending = false;

    bool m_CreatePending = false;
    char m_MenuName[200] = {};
    char m_SubMenuName[200] = {};
    long m_MenuValue = 0;
    bool m_MenuFlag = false;
    bool m_KeepPrevious = false;
};

extern c_SceneManager* g_SceneManager;
