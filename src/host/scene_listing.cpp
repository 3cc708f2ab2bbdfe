/*
 * Describes a screen's windows, buttons and labels as lines of text, either for a screen that
 * already stands or for one built from its scene file just to be listed. In the second case the
 * sprite sheets are loaded, the screen is built, described by the same code and deleted again. A
 * temporary shell is held for that whole time when the game has none.
 */
#include "host/scene_listing.h"

#include <cstdio>

#include "app/hollowmere.h"
#include "engine/sprite_frame_cache.h"
#include "ui/clipping_node.h"
#include "ui/interface.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"
#include "ui/scene_file.h"

namespace host
{
namespace
{
// Loads the sprite sheets the scene file names, so its pictures have sizes.
void LoadSheets(const std::string& name)
{
    scene_file::c_SceneFile file(name.c_str());
    // A file without a root, a resources node or one of the two lists gives null at that point,
    // and the loops below then do nothing.
    rapidxml::xml_node<>* resources = file.Root() ? file.Root()->first_node("resources") : nullptr;
    for (const char* kind : {"images", "atlases"})
    {
        rapidxml::xml_node<>* list = resources ? resources->first_node(kind) : nullptr;
        for (rapidxml::xml_node<>* entry = list ? list->first_node() : nullptr; entry; entry = entry->next_sibling())
        {
            const char* path = scene_file::Text(entry, "path");
            std::string sheet = path ? path : "";
            // The length test keeps the start position of the comparison in range and refuses a
            // bare ".plist"; "ui/a.plist" passes, as its last six characters match. Sheets already
            // in the cache are not loaded again.
            if (sheet.size() > 6 && sheet.compare(sheet.size() - 6, 6, ".plist") == 0 &&
                !eng::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(sheet))
                eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
        }
    }
}

std::string Box(const eng::Node& node)
{
    eng::Rect box = node.getBoundingBox();
    eng::Vec2 low = box.origin;
    eng::Vec2 high(box.getMaxX(), box.getMaxY());
    // The box is in the parent's coordinates, so the parent converts it; a node without one is
    // printed as it stands. Both corners are converted and the size is their difference, which
    // keeps it in the same units as the position: corners at 100 and 140 give w=40.
    if (node.getParent())
    {
        low = node.getParent()->convertToWorldSpace(low);
        high = node.getParent()->convertToWorldSpace(high);
    }
    char text[160];
    snprintf(text, sizeof(text), "x=%.0f y=%.0f w=%.0f h=%.0f%s", low.x, low.y, high.x - low.x, high.y - low.y,
             node.isVisible() ? "" : " hidden");
    return text;
}

std::string Opacity(float fraction)
{
    char text[32];
    snprintf(text, sizeof(text), " opacity=%.2f", fraction);
    return text;
}

std::string LabelLine(c_InterfaceLabel& label)
{
    return "  label " + label.getName() + " " + Box(label) + Opacity(label.GetOpacity()) + " text=\"" +
           label.getString() + "\"";
}
}

// Reads the screen without changing it, so it suits a menu in use. A label on a button is indented
// by two more spaces, which ties it to the button line above.
std::vector<std::string> DescribeScreen(c_Interface& screen)
{
    std::vector<std::string> lines;
    for (c_ClippingNode* window : screen.m_ClipperList)
        lines.push_back("  window " + window->getName() + " " + Box(*window));
    for (c_InterfaceTouch* button : screen.m_ButtonList)
    {
        lines.push_back("  button " + button->getName() + " " + Box(*button) +
                        " frame=" + (button->m_ResourceName ? button->m_ResourceName : "-") +
                        Opacity(button->GetOpacity()) + " action=" + (button->m_Action ? button->m_Action : "-"));
        // Texts a screen writes onto a button's picture (the full map's pin labels).
        for (eng::Node* child : button->getChildren())
            if (c_InterfaceLabel* label = dynamic_cast<c_InterfaceLabel*>(child))
                lines.push_back("  " + LabelLine(*label));
    }
    for (c_InterfaceLabel* label : screen.m_LabelList)
        lines.push_back(LabelLine(*label));
    return lines;
}

std::vector<std::string> ListScene(const std::string& name)
{
    std::vector<std::string> lines;
    // Scene files and texts are read through the shell; before the game has
    // started one, a shell of our own serves for the listing.
    Hollowmere* shell = g_Hollowmere ? nullptr : Hollowmere::createScene();
    // Held until after the screen is deleted, because the screen is read through it; the release
    // at the end matches this call and is skipped for the game's own shell.
    if (shell)
        shell->retain();
    LoadSheets(name);
    c_Interface* screen = new c_Interface(name.c_str());
    screen->init(0, false);
    lines.push_back("scene " + name + ": " + std::to_string(screen->m_ButtonList.size()) + " buttons, " +
                    std::to_string(screen->m_LabelList.size()) + " labels, " +
                    std::to_string(screen->m_ClipperList.size()) + " windows");
    std::vector<std::string> elements = DescribeScreen(*screen);
    lines.insert(lines.end(), elements.begin(), elements.end());
    // The screen belongs to this function; the lines are strings of their own and outlive it.
    delete screen;
    if (shell)
        shell->release();
    return lines;
}
}
