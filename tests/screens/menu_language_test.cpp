#include <string>
#include <vector>

#include "app/input.h"
#include "engine/device.h"
#include "records/user_data.h"
#include "screens/menu_language.h"
#include "screens_fixture.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"

class MenuLanguageTest : public ScreensTest
{
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        Boot(1280, 720);
        m_SceneManager.init();
    }

    c_MenuLanguage* Open(int device)
    {
        eng::Device::setCurrentLanguage(device);
        return Push<c_MenuLanguage>("languageselection");
    }

    // The codes of the display order, up to the first empty place after the first.
    static std::vector<int> Order(const c_MenuLanguage& menu)
    {
        std::vector<int> codes;
        for (int place = 0; place < c_MenuLanguage::k_Places; place++)
        {
            if (menu.m_Languages[place] != -1 || place == 0)
                codes.push_back(menu.m_Languages[place]);
        }
        return codes;
    }

    static float RowY(c_MenuLanguage* menu) { return menu->FindButton("menutextitem1")->getPositionY(); }
};

TEST_F(MenuLanguageTest, TheDevicesLanguageComesFirstThenEnglish)
{
    struct s_Case
    {
        int device;
        std::vector<int> order;
    } cases[] = {
        {7, {7, 0, 2, 5, 11, 4, 15, 9, 8, 3, 1, 14, 21, 20}},
        {0, {0, 2, 5, 11, 7, 4, 15, 9, 8, 3, 1, 14, 21, 20}},
        {6, {-1, 0, 2, 5, 11, 7, 4, 15, 9, 8, 3, 1, 14, 21, 20}},
    };
    for (const s_Case& c : cases)
    {
        c_MenuLanguage* menu = Open(c.device);
        ASSERT_NE(nullptr, menu);
        EXPECT_EQ(c.order, Order(*menu)) << c.device;
        // Row 0 is the blank row; the selection starts on row 1, the first language shown.
        EXPECT_EQ(-1, menu->m_Rows[0]);
        EXPECT_EQ(c.device == 6 ? 0 : c.device, menu->m_SelectedLanguage) << c.device;
        menu->Accept();
        EXPECT_EQ(menu->m_SelectedLanguage, g_UserData->m_Language);
        EXPECT_EQ("mainmenu", Requested());
        Frame();
    }
}

TEST_F(MenuLanguageTest, DragsMoveOneLanguageEveryFiftyUnitsAndStopAtBothEnds)
{
    c_MenuLanguage* menu = Open(0);
    float rest = RowY(menu);
    menu->InitiateScroll(40);
    EXPECT_EQ(0, menu->m_ScrollOffset) << "the top cannot be pulled down";
    EXPECT_FLOAT_EQ(rest, RowY(menu));
    menu->InitiateScroll(-30);
    EXPECT_FLOAT_EQ(rest - 30.0f, RowY(menu));
    menu->InitiateScroll(-30);
    EXPECT_EQ(0, menu->m_TopIndex);
    EXPECT_FLOAT_EQ(rest, RowY(menu));
    for (int i = 0; i < 100; i++)
        menu->InitiateScroll(-20);
    // Five languages are left from row 0 on: English … Thai is 14, so the top is place 9.
    EXPECT_EQ(9, menu->m_TopIndex);
    EXPECT_EQ(5u, menu->m_Rows.size());
    EXPECT_FLOAT_EQ(rest, RowY(menu));

    // A held "Down" moves the rows 6 units a frame.
    c_MenuLanguage* held = Open(0);
    held->ScrollDown();
    EXPECT_EQ(-6, held->m_ScrollOffset);
}

TEST_F(MenuLanguageTest, ASelectionLeftPastTheRowsKeepsItsLanguage)
{
    c_MenuLanguage* menu = Open(0);
    menu->MenuItemClick(5);
    int chosen = menu->m_SelectedLanguage;
    EXPECT_EQ(menu->m_Rows[5], chosen);
    EXPECT_STREQ("menuitemsextrasmall_selector", menu->FindButton("menutextitem5")->m_ResourceName);
    EXPECT_STREQ("menuitemsextrasmall", menu->FindButton("menutextitem1")->m_ResourceName);
    // The selected row follows the list; at the end it lies past the filled
    // rows and keeps the language it showed last.
    int lastShown = chosen;
    for (int i = 0; i < 100; i++)
    {
        menu->InitiateScroll(-20);
        if (menu->m_Rows.size() > 5)
            lastShown = menu->m_Rows[5];
    }
    ASSERT_LE(menu->m_Rows.size(), 5u);
    EXPECT_EQ(lastShown, menu->m_SelectedLanguage);
    EXPECT_TRUE(c_MenuLanguage::IsOffered(menu->m_SelectedLanguage));
    // Rows past the filled ones and the blank row hold no language.
    menu->MenuItemClick(6);
    EXPECT_EQ(lastShown, menu->m_SelectedLanguage);
    c_MenuLanguage* top = Open(0);
    top->MenuItemClick(0);
    EXPECT_EQ(0, top->m_SelectedLanguage);
}

TEST_F(MenuLanguageTest, TheKeyboardMovesTheHighlightWithinTheList)
{
    c_MenuLanguage* menu = Open(0);
    menu->MoveUp();
    EXPECT_EQ(1, menu->m_SelectedItem) << "on row 1 at the top only the highlight is redrawn";
    EXPECT_EQ(0, menu->m_TopIndex + 1);
    EXPECT_STREQ("menuitemsextrasmall_selector", menu->FindButton("menutextitem1")->m_ResourceName);
    for (int i = 0; i < 4; i++)
        menu->MoveDown();
    EXPECT_EQ(5, menu->m_SelectedItem);
    menu->MoveDown();
    EXPECT_EQ(5, menu->m_SelectedItem);
    EXPECT_EQ(0, menu->m_TopIndex) << "the list scrolled one language";
    EXPECT_EQ(menu->m_Rows[5], menu->m_SelectedLanguage);
}
