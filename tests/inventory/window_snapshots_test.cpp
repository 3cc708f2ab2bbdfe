#include <strings.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/clipping_node.h"
#include "engine/image.h"
#include "host/screen_snapshot.h"
#include "inventory_fixture.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "support/harness.h"
#include "ui/clipping_node.h"
#include "ui/interface.h"
#include "ui/interface_touch.h"

namespace
{
const int k_Stone = 4200;
const int k_Sword = 2830;
const int k_Torch = 4001;
const int k_Potion = 10;
const int k_Helm = 604;

// An element's box on the screen, in pixels from the bottom-left corner.
struct s_Box
{
    float left;
    float bottom;
    float right;
    float top;
};

s_Box ScreenBox(const eng::Node& node, const eng::Node& space)
{
    eng::Rect box = node.getBoundingBox();
    eng::Vec2 low = space.convertToWorldSpace(box.origin);
    eng::Vec2 high = space.convertToWorldSpace(eng::Vec2(box.origin.x + box.size.width, box.origin.y + box.size.height));
    return {low.x, low.y, high.x, high.y};
}

s_Box ScreenBox(const eng::Node& node) { return ScreenBox(node, *node.getParent()); }

bool Shown(const eng::Node* node)
{
    for (; node; node = node->getParent())
    {
        if (!node->isVisible() || node->getOpacity() == 0)
            return false;
    }
    return true;
}

bool InsideClipper(const eng::Node* node)
{
    for (node = node->getParent(); node; node = node->getParent())
    {
        if (dynamic_cast<const eng::ClippingNode*>(node))
            return true;
    }
    return false;
}

bool Overlap(const s_Box& a, const s_Box& b)
{
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

// The shown pictures of a screen (its buttons outside the scrolling grids, and
// the grids' windows) that do not lie wholly on a screen of that size.
std::string OffScreen(c_Interface& screen, int width, int height)
{
    std::vector<std::pair<std::string, s_Box>> shown;
    for (c_InterfaceTouch* button : screen.m_ButtonList)
    {
        if (Shown(button) && !InsideClipper(button))
            shown.push_back({button->getName(), ScreenBox(*button)});
    }
    for (c_ClippingNode* clipper : screen.m_ClipperList)
    {
        if (Shown(clipper) && clipper->getStencil())
            shown.push_back({clipper->getName(), ScreenBox(*clipper->getStencil(), *clipper)});
    }
    std::string off;
    for (const auto& element : shown)
    {
        const s_Box& box = element.second;
        // Half a pixel for the rounding of centred pictures.
        if (box.left < -0.5f || box.bottom < -0.5f || box.right > width + 0.5f || box.top > height + 0.5f)
            off += " " + screen.getName() + "/" + element.first;
    }
    return off;
}

// The buttons with a word that a hot bar drawn above the windows would cover.
std::string UnderHotBar(c_Interface& screen, c_Interface& hud)
{
    std::string under;
    for (c_InterfaceTouch* button : screen.m_ButtonList)
    {
        if (!Shown(button) || InsideClipper(button) || !button->m_Action || strcasecmp(button->m_Action, "DoNothing") == 0)
            continue;
        for (int i = 0; i < 8; ++i)
        {
            std::string name = "HotBarBackground" + std::to_string(i);
            c_InterfaceTouch* spot = hud.FindButton(name.c_str());
            if (spot && Overlap(ScreenBox(*button), ScreenBox(*spot)))
            {
                under += " " + screen.getName() + "/" + button->getName();
                break;
            }
        }
    }
    return under;
}

bool Near(const eng::Color4B& pixel, int r, int g, int b)
{
    return std::abs(pixel.r - r) < 12 && std::abs(pixel.g - g) < 12 && std::abs(pixel.b - b) < 12;
}
}

class WindowSnapshotTest : public InventoryTest
{
protected:
    // The stacks shown in every picture: a few kinds, one above its stack limit.
    void FillBackpack()
    {
        Fill(Backpack(), {{k_Stone, 120}, {k_Sword, 1}, {k_Torch, 7}, {k_Potion, 2}, {k_Helm, 1}, {k_Stone, 40}});
        Backpack().m_Coin = 345;
    }

    // Opens the window, as its word would, with what it shows.
    void OpenWindow(const std::string& window)
    {
        if (window == "equipment")
        {
            Equipment().m_ItemID[0] = k_Sword;
            Equipment().m_Nb[0] = 1;
            Open("equipment", 0, "backpack");
        }
        else if (window == "lootchest")
        {
            c_Chest* loot = ChestInFront(4011, 2, 8);
            Fill(*loot, {{k_Stone, 12}, {k_Sword, 1}, {k_Potion, 1}});
            loot->m_Coin = 50;
            Open("lootchest", 4011);
        }
        else if (window == "personalchest")
        {
            Fill(*ChestInFront(4100, 1, 15), {{k_Torch, 20}, {k_Stone, 99}});
            Open("personalchest", g_GameData->GetChestPositionID("worldmap", 10, 11));
        }
        else if (window == "detailsell")
        {
            Open("detailsell", 0, "backpack");
        }
        else
        {
            // The delete confirmation over the backpack, a stack picked.
            Open("backpack");
            Screen("backpack")->MenuItemClick(1);
            Open("popupdeleteitem");
        }
        Step(5);
    }
};

// Each window beside the backpack (and the delete confirmation over it) on the
// smallest screen of each class, painted through the render texture the
// host's snapshot uses. The paths are printed for a person to look at; the
// checks are that everything shown lies on the screen, that no button lies
// under a hot bar drawn above the windows, and that the panels are painted
// side by side where they are laid out.
TEST_F(WindowSnapshotTest, EachWindowIsPicturedBesideTheBackpackOnEachScreenClass)
{
    struct s_Window
    {
        const char* name;
        const char* panel;
    } windows[] = {
        {"equipment", "equipment_background"},
        {"lootchest", "crafting_background"},
        {"personalchest", "backpack_background"},
        {"detailsell", "crafting_background"},
        {"popupdeleteitem", "popup_background"},
    };
    struct s_Size
    {
        const char* name;
        int width;
        int height;
        bool hotBarAbove;
    } sizes[] = {{"compact", 800, 480, true}, {"medium", 1920, 1080, false}, {"wide", 1280, 720, false}};
    std::string folder = test_support::FreshWritableFolder("inventory-snapshots");
    for (const s_Size& size : sizes)
    {
        for (const s_Window& window : windows)
        {
            TearDown();
            Boot(size.width, size.height);
            FillBackpack();
            OpenWindow(window.name);
            std::string what = std::string(window.name) + " " + size.name;
            c_Interface* screen = Screen(window.name);
            c_Interface* backpack = Screen("backpack");
            ASSERT_NE(nullptr, screen) << what;
            ASSERT_NE(nullptr, backpack) << what;

            std::string path = folder + window.name + "_" + size.name + ".png";
            std::string written;
            std::string error;
            ASSERT_TRUE(host::WriteSnapshot(path, written, error)) << what << ": " << error;
            std::cout << "snapshot " << written << "\n";
            eng::Image picture;
            ASSERT_TRUE(picture.initWithImageFile(path)) << what;
            ASSERT_EQ(size.width, picture.getWidth()) << what;
            ASSERT_EQ(size.height, picture.getHeight()) << what;

            EXPECT_EQ("", OffScreen(*screen, size.width, size.height) + OffScreen(*backpack, size.width, size.height))
                << what << ": off the screen";
            if (size.hotBarAbove)
            {
                EXPECT_EQ("", UnderHotBar(*screen, *m_Hud) + UnderHotBar(*backpack, *m_Hud)) << what;
            }
            s_Box own = ScreenBox(*screen->FindButton(window.panel));
            s_Box bag = ScreenBox(*backpack->FindButton("backpack_background"));
            // The popup lies over the backpack and darkens it.
            if (window.name == std::string("popupdeleteitem"))
                continue;
            // Side by side: the window's middle lies beside the backpack's panel.
            float middle = (own.left + own.right) / 2;
            EXPECT_TRUE(middle < bag.left || middle > bag.right) << what << ": the window covers the backpack";
            // The backpack's light edge is painted where its panel's top lies.
            int x = static_cast<int>((bag.left + bag.right) / 2);
            int y = size.height - static_cast<int>(bag.top) + 1;
            EXPECT_TRUE(Near(picture.getPixel(x, y), 234, 199, 143)) << what;
        }
    }
}
