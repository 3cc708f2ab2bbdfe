/*
 * Finds open menus and requests new ones by name through the scene manager. Listing only reads a
 * menu that already stands, while a request checks the names against the menu registry and then
 * pushes them for the game to open. Without a scene manager both fail with a reason.
 */
#include "host/menu_listing.h"

#include <cstring>

#include "host/scene_listing.h"
#include "ui/interface.h"
#include "ui/menu_registry.h"
#include "ui/scene_manager.h"

namespace host
{
namespace
{
bool Registered(const std::string& name)
{
    for (int i = 0; i < menu_registry::Count(); ++i)
    {
        if (name == menu_registry::Name(i))
            return true;
    }
    return false;
}

// Each name brings its own leading space, so the result can follow a colon directly, as " none"
// does.
std::string OpenMenuNames()
{
    std::string names;
    if (!g_SceneManager)
        return " none";
    for (eng::Node* child : g_SceneManager->getChildren())
    {
        const std::string& name = child->getName();
        if (dynamic_cast<c_Interface*>(child) && name != "game" && name != "introscreen")
            names += " " + name;
    }
    return names.empty() ? " none" : names;
}
}

bool ListOpenMenu(const std::string& name, std::vector<std::string>& lines, std::string& error)
{
    // The cast gives null both for a name not found and for a node that is no screen, so one test
    // covers both.
    c_Interface* menu = g_SceneManager ? dynamic_cast<c_Interface*>(g_SceneManager->Find(name.c_str())) : nullptr;
    if (!menu || name == "game" || name == "introscreen")
    {
        error = "no menu \"" + name + "\" is open; open menus:" + OpenMenuNames();
        return false;
    }
    lines.push_back("menu " + name + ": " + std::to_string(menu->m_ButtonList.size()) + " buttons, " +
                    std::to_string(menu->m_LabelList.size()) + " labels" + (menu->isVisible() ? "" : " hidden") +
                    (menu->m_Active ? "" : " inactive"));
    std::vector<std::string> elements = DescribeScreen(*menu);
    lines.insert(lines.end(), elements.begin(), elements.end());
    return true;
}

bool RequestMenu(const std::string& name, long value, const std::string& subMenu, std::string& error)
{
    if (!g_SceneManager)
    {
        error = "the game has no screens yet";
        return false;
    }
    // Both names are checked before anything is pushed, so an unknown sub-menu does not leave the
    // first menu opening alone.
    for (const std::string& wanted : {name, subMenu})
    {
        if (!wanted.empty() && !Registered(wanted))
        {
            error = "no menu is called \"" + wanted + "\"";
            return false;
        }
    }
    // A pair opens with the first menu kept visible under the second.
    g_SceneManager->PushMenu(name.c_str(), value, true, !subMenu.empty(), subMenu.empty() ? nullptr : subMenu.c_str());
    return true;
}
}
