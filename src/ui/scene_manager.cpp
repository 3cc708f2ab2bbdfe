#include "ui/scene_manager.h"

#include <cstdio>

c_SceneManager* g_SceneManager = nullptr;

c_SceneManager::c_SceneManager() = default;

c_SceneManager::~c_SceneManager()
{
    if (g_SceneManager == this)
        g_SceneManager = nullptr;
}

void c_SceneManager::PushMenu(const char* name, long value, bool flag, bool keepPrevious, const char* subMenu)
{
    m_CreatePending = true;
    snprintf(m_MenuName, sizeof(m_MenuName), "%s", name ? name : "");
    snprintf(m_SubMenuName, sizeof(m_SubMenuName), "%s", subMenu ? subMenu : "");
    m_MenuValue = value;
    m_MenuFlag = flag;
    m_KeepPrevious = keepPrevious;
}

c_Scene* c_SceneManager::Find(const char*) { return nullptr; }
