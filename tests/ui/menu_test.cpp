/*
 * Checks what a menu does when it is built, set up with init and deleted, using a real scene file.
 * Construction alone drops held touches and picks the first item; init then decides which decor
 * parts show. The last test covers the pending chest pick, which lives in static fields of
 * c_Interface and so outlasts a menu unless that menu clears it.
 */
#include "game/game.h"
#include "ui/interface_touch.h"
#include "ui/menu.h"
#include "ui_fixture.h"

namespace
{
// A menu with its own item-move handling, as the inventory screens have.
class c_PickingMenu : public c_Menu
{
public:
    using c_Menu::c_Menu;
    // Counts the call and then passes it on, so the base class still clears the shared pick.
    void SetCurrentSelectedItem(c_Interface* screen, int slot, c_Chest* chest) override
    {
        ++m_OwnCancels;
        c_Menu::SetCurrentSelectedItem(screen, slot, chest);
    }
    void MenuItemClick(int item) override { m_Clicked = item; }
    int m_OwnCancels = 0;
    int m_Clicked = -1;
};
}

class MenuTest : public UiTest
{
};

TEST_F(MenuTest, OpeningCancelsHeldTouchesAndInitAddsTheDecor)
{
    eng::GLView* view = eng::Director::getInstance()->getOpenGLView();
    view->handleTouchBegan(0, 100, 100);
    ASSERT_EQ(1u, view->getTouchCount());
    c_Game* game = new c_Game("game");
    g_Game = game;
    // A set recipe mark makes the Exclamation part visible; it is reset before the second menu to
    // show the hidden case.
    game->m_NewRecipes.set(1500);
    c_PickingMenu* menu = new c_PickingMenu("richscene");
    EXPECT_EQ(0u, view->getTouchCount()) << "a held finger does not act on the new menu";
    EXPECT_EQ(1, menu->m_SelectedItem);
    EXPECT_TRUE(menu->IsCompleted());
    menu->SelectItem();
    EXPECT_EQ(1, menu->m_Clicked);
    EXPECT_TRUE(menu->init(0, false));
    EXPECT_FALSE(menu->FindButton("menuback")->isVisible());
    EXPECT_TRUE(menu->FindButton("Exclamation")->isVisible());
    for (const char* part : {"spinningwheel", "spinningbackground", "menutransparentspinning"})
        EXPECT_FALSE(menu->FindButton(part)->isVisible()) << part;
    menu->DisplaySpinningWheel(true);
    EXPECT_TRUE(menu->FindButton("spinningwheel")->isVisible());
    menu->LoadPage(3);
    EXPECT_EQ(3, menu->m_CurrentPage);
    delete menu;
    game->m_NewRecipes.reset();
    c_Menu* again = new c_Menu("richscene");
    again->init(0, true);
    EXPECT_TRUE(again->FindButton("menuback")->isVisible());
    EXPECT_FALSE(again->FindButton("Exclamation")->isVisible());
    delete again;
    // The global is cleared before the game is deleted, so that no code can reach the dying game
    // through it.
    g_Game = nullptr;
    delete game;
}

TEST_F(MenuTest, ThePendingItemMoveIsCancelledByTheMenusOwnOverride)
{
    c_PickingMenu* menu = new c_PickingMenu("richscene");
    menu->init(0, true);
    int marker = 0;
    // The address of a local int serves only as a non-null pick. There is no chest behind it, so
    // cancelling must not read through the pointer.
    c_Interface::m_ChestSelected = reinterpret_cast<c_Chest*>(&marker);
    c_Interface::m_ChestMenuSelected = menu;
    c_Interface::m_ChestSlotSelected = 4;
    menu->CancelItemMove();
    EXPECT_EQ(1, menu->m_OwnCancels) << "reached the override";
    EXPECT_EQ(nullptr, c_Interface::m_ChestSelected);
    EXPECT_EQ(-1, c_Interface::m_ChestSlotSelected);
    delete menu;
    // A menu deleted without it still clears the pick (through the base version).
    c_Menu* plain = new c_Menu("richscene");
    c_Interface::m_ChestSelected = reinterpret_cast<c_Chest*>(&marker);
    delete plain;
    EXPECT_EQ(nullptr, c_Interface::m_ChestSelected);
}
