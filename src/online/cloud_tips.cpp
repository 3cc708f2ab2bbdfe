/*
 * Finds texts and open screens by name, and treats an absent text table, scene manager or screen
 * as an ordinary case.
 */
#include "online/cloud_tips.h"

#include "app/localization.h"
#include "ui/menu.h"
#include "ui/scene_manager.h"

namespace CloudTips
{
namespace
{
const float k_TipSeconds = 4.0f;
}

const char* Text(const char* key)
{
    const char* text = g_Localization ? g_Localization->GetString(key) : nullptr;
    return text ? text : "";
}

void Show(const char* screen, const char* key, bool red)
{
    // The cast gives null for a closed screen and for one that is no c_Interface; the tip is
    // dropped either way.
    c_Interface* target = g_SceneManager ? dynamic_cast<c_Interface*>(g_SceneManager->Find(screen)) : nullptr;
    if (target)
        target->SetExplanation(g_Localization ? g_Localization->GetString(key) : nullptr, k_TipSeconds, red);
}

c_Menu* TopMenuNamed(const char* name)
{
    c_Scene* top = g_SceneManager ? g_SceneManager->GetTopScene() : nullptr;
    if (!top || top->getName() != name)
        return nullptr;
    return dynamic_cast<c_Menu*>(top);
}
}
