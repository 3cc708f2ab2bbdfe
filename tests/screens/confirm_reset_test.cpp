/*
 * Checks one popup class under three names, where the name passed to Open() decides what it shows:
 * the revive offer, the deletion of an item or the teleport. The popup reads its surroundings as
 * it opens, namely the diamonds, the player's hp, the selected chest slot and the current map.
 * Each case therefore sets that state first, opens a new popup, and clears the menus with
 * RemoveAllMenus() and a Frame() before the next one.
 */
#include <string>

#include "app/localization.h"
#include "game/game.h"
#include "game/object_list.h"
#include "inventory/chest.h"
#include "records/game_player_data.h"
#include "records/user_data.h"
#include "screens/confirm_reset.h"
#include "screens_fixture.h"
#include "support/game_fixture.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"
#include "world/map.h"

class ConfirmResetTest : public ScreensTest
{
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        Boot(1280, 720);
        m_SceneManager.init();
        m_Player.Init();
        g_GamePlayerData = &m_Player;
    }

    void TearDown() override
    {
        // Both pointers would outlive what they point to: m_Player dies with the fixture, and the
        // selected chest is a local of a test body that has already ended.
        g_GamePlayerData = nullptr;
        c_Interface::m_ChestSelected = nullptr;
        ScreensTest::TearDown();
    }

    c_ConfirmReset* Open(const char* name) { return Push<c_ConfirmReset>(name); }

    c_GamePlayerData m_Player;
};

TEST_F(ConfirmResetTest, TheReviveOfferShowsItsPriceAndTheCauseOfDeath)
{
    // The price is 5, so 4 diamonds are one short and 5 are just enough. The hp picks the question
    // on its own: 0 asks Interface_17, 30 asks Interface_21.
    struct s_Case
    {
        int diamonds;
        int hp;
        bool affordable;
        const char* question;
    } cases[] = {{4, 0, false, "Interface_17"}, {5, 0, true, "Interface_17"}, {25, 30, true, "Interface_21"}};
    for (const s_Case& c : cases)
    {
        g_UserData->m_Diamonds = c.diamonds;
        m_Player.m_Hp = c.hp;
        c_ConfirmReset* popup = Open("popupdiewatchmovie");
        ASSERT_NE(nullptr, popup);
        c_InterfaceLabel* price = popup->FindLabel("number_diamond");
        EXPECT_EQ("5", price->getString());
        EXPECT_FALSE(Shown(popup, "menuitem1"));
        // 640 is the middle of the 1280 wide screen, and the price stands 40 to its left.
        EXPECT_FLOAT_EQ(640.0f - 40.0f, price->getPositionX());
        EXPECT_NEAR(c.affordable ? 1.0f : 0.5f, popup->FindButton("menuitem2")->GetOpacity(), 0.01f) << c.diamonds;
        EXPECT_EQ(c.affordable ? 51 : 204, price->getColor().r) << "the file's colour or red: " << c.diamonds;
        EXPECT_EQ(LocalizedText(c.question), popup->FindLabel("menu_question1")->getString()) << c.hp;
        m_SceneManager.RemoveAllMenus();
        Frame();
    }
}

TEST_F(ConfirmResetTest, TheItemDeletionShowsThePickedItemOrClosesAtOnce)
{
    test_support::c_GameFixture game;
    snprintf(game.AddItem(3000, 99, 0)->m_ResourceIcon, sizeof(c_ObjectList::m_ResourceIcon), "%s", "branch");
    c_Chest chest(400, 4);
    chest.AddItem(3000, 2, -1, 1, false);
    struct s_Case
    {
        // A null chest, slot 4 and slot -1 leave nothing to show, so the popup closes itself; slot
        // 1 holds the item added above.
        c_Chest* chest;
        int slot;
        bool stays;
    } cases[] = {{nullptr, 0, false}, {&chest, 4, false}, {&chest, -1, false}, {&chest, 1, true}};
    for (const s_Case& c : cases)
    {
        c_Interface::m_ChestSelected = c.chest;
        c_Interface::m_ChestSlotSelected = c.slot;
        c_ConfirmReset* popup = Open("popupdeleteitem");
        // The closing takes effect during this frame. After it the popup pointer may only be used
        // when the popup stayed open, which is why the icon check sits behind c.stays.
        Frame();
        EXPECT_EQ(c.stays, m_SceneManager.Find("popupdeleteitem") != nullptr) << c.slot;
        if (c.stays)
        {
            EXPECT_STREQ("branch", popup->FindButton("itemimage")->m_ResourceName);
        }
        m_SceneManager.RemoveAllMenus();
        Frame();
    }
}

TEST_F(ConfirmResetTest, TheTeleportShowsWhereItLeads)
{
    test_support::c_GameFixture game;
    c_Map map("Zone1");
    g_Game->m_CurrentMap = &map;
    for (bool ownExit : {false, true})
    {
        map.m_Dungeon = ownExit;
        c_ConfirmReset* popup = Open("popupconfirmteleport");
        EXPECT_EQ(LocalizedText(ownExit ? "Interface_39" : "Interface_40"),
                  popup->FindLabel("menu_questionteleport")->getString());
        EXPECT_STREQ(ownExit ? "teleport_orb_exit" : "teleport_orb_home", popup->FindButton("teleporthome")->m_ResourceName);
        m_SceneManager.RemoveAllMenus();
        Frame();
    }
    // The map is declared after the game fixture and so is destroyed before it; without this line
    // the game would still point at a dead map while it is torn down.
    g_Game->m_CurrentMap = nullptr;
}
