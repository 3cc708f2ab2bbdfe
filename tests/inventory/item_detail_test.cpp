/*
 * Checks the popup that describes one item: the texts and pictures it shows for an item id, and
 * what drinking a potion or learning a lesson from it changes. The tests put items straight into
 * the backpack, the equipment or a chest in front of the avatar, open the popup by scene name with
 * the item as the menu value, then read its elements or call its action. A closed popup is gone
 * only after a frame, so Step runs before a test expects no screen.
 */
#include <string>

#include "inventory/menu_item_detail.h"
#include "inventory_fixture.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/global_stats.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"
#include "ui/scene_manager.h"

namespace
{
const int k_Potion = 5200; // Type 35
const int k_Sword = 2830;  // Type 4, Damage 12
const int k_Armour = 600;  // Type 5, DamRed 6
const int k_Boots = 601;   // Type 6, SpeedIncrease 10
const int k_Map = 4023;    // Type 18
const int k_Lesson = 8070;
}

class ItemDetailTest : public InventoryTest
{
protected:
    // The value is the item id, plus 100000 when the item lies in the chest in front: 108070
    // reaches the popup as m_FromChest 1 and m_ItemID 8070. The result is null when the scene is
    // not open or is of another class.
    c_MenuItemDetail* OpenDetail(long value, const char* scene = "detailitem")
    {
        Open(scene, value);
        return Window<c_MenuItemDetail>(scene);
    }

    // Buttons are looked up before labels, so a name that both carry is judged by its button. A
    // name found as neither counts as not shown.
    bool Shown(c_Interface* screen, const char* name)
    {
        if (c_InterfaceTouch* button = screen->FindButton(name))
            return button->isVisible();
        c_InterfaceLabel* label = screen->FindLabel(name);
        return label && label->isVisible();
    }

    std::string Label(c_Interface* screen, const char* name) { return screen->FindLabel(name)->getString(); }
};

TEST_F(ItemDetailTest, TheDrinkButtonShowsForAPotionTheOpenBackpackHolds)
{
    // The button needs both conditions: the first row has potions but no open backpack, the third
    // an open backpack but no potion.
    struct s_Case
    {
        bool backpackOpen;
        int held;
        bool shown;
    } cases[] = {{false, 2, false}, {true, 2, true}, {true, 0, false}};
    for (const s_Case& c : cases)
    {
        Fill(Backpack(), {{k_Potion, c.held}});
        if (c.held == 0)
            Fill(Backpack(), {});
        if (c.backpackOpen)
            Open("backpack");
        c_MenuItemDetail* detail = OpenDetail(k_Potion);
        ASSERT_NE(nullptr, detail);
        EXPECT_EQ(c.shown, Shown(detail, "menu_drink")) << c.backpackOpen << c.held;
        EXPECT_EQ(c.shown, Shown(detail, "menu_drink_text")) << c.backpackOpen << c.held;
        CloseAll();
    }
}

TEST_F(ItemDetailTest, TheEquippedLineComparesWithThePieceOfTheSameKind)
{
    // An equipped id of -1 stands for a bare slot, and an empty line means the label must stay
    // hidden. In the last row a weapon is worn, yet a potion has no piece to be compared with.
    struct s_Case
    {
        int shown;
        int slot;
        int equipped;
        std::string line;
    } cases[] = {
        {k_Sword, 0, -1, ""},
        {k_Sword, 0, 51, ": 6  " + Text("points of damage") + "."},
        {k_Armour, 1, k_Armour, ": 6 " + Text("points of defense") + "."},
        {k_Boots, 8, k_Boots, ": 10%  " + Text("movement speed increase") + "."},
        {k_Potion, 0, 51, ""},
    };
    for (const s_Case& c : cases)
    {
        Equipment().m_ItemID[c.slot] = c.equipped;
        Equipment().m_Nb[c.slot] = c.equipped == -1 ? 0 : 1;
        c_MenuItemDetail* detail = OpenDetail(c.shown);
        ASSERT_NE(nullptr, detail);
        EXPECT_EQ(!c.line.empty(), Shown(detail, "CurrentEquipped")) << c.shown;
        if (!c.line.empty())
        {
            EXPECT_EQ(Text("Currently equipped") + c.line, Label(detail, "CurrentEquipped")) << c.shown;
        }
        CloseAll();
        // The slot is cleared by hand because the next row may use another one, which would leave
        // this piece equipped.
        Equipment().m_ItemID[c.slot] = -1;
        Equipment().m_Nb[c.slot] = 0;
    }
}

TEST_F(ItemDetailTest, TitlesPicturesAndDescriptions)
{
    c_MenuItemDetail* detail = OpenDetail(10);
    EXPECT_EQ("75 " + Text("object_10"), Label(detail, "menu_Title"));
    EXPECT_EQ(Text("object_10_desc"), Label(detail, "Desciption"));
    EXPECT_TRUE(Shown(detail, "item_icon"));
    EXPECT_FALSE(Shown(detail, "map_icon"));
    CloseAll();
    detail = OpenDetail(11);
    EXPECT_EQ("200 " + Text("object_11"), Label(detail, "menu_Title"));
    CloseAll();
    detail = OpenDetail(k_Map);
    EXPECT_EQ(Text("object_4023"), Label(detail, "menu_Title"));
    EXPECT_TRUE(Shown(detail, "map_icon"));
    EXPECT_STREQ("map_4023", detail->FindButton("map_icon")->m_ResourceName);
    EXPECT_FALSE(Shown(detail, "item_icon"));
    EXPECT_EQ("", Label(detail, "Desciption"));
    CloseAll();
    detail = OpenDetail(8003, "detailartifact");
    EXPECT_EQ(Text("Learn"), Label(detail, "Learn_text"));
    CloseAll();
    // An item without a definition closes the popup at once.
    OpenDetail(9998);
    Step();
    EXPECT_EQ(nullptr, Screen("detailitem"));
    EXPECT_EQ(1, Stats("WrongItemDisplayName"));
}

TEST_F(ItemDetailTest, DrinkingFromTheDetailUsesOnePotionForFifteenMinutesAndCloses)
{
    Fill(Backpack(), {{k_Potion, 2}});
    Open("backpack");
    c_MenuItemDetail* detail = OpenDetail(k_Potion);
    // The timer starts at 3 to tell setting from adding: 15 minutes are 900 seconds, while a sum
    // would give 903.
    g_GamePlayerData->m_ActivePotionTimer = 3;
    detail->DrinkPotion();
    EXPECT_EQ(k_Potion, g_GamePlayerData->m_ActivePotion);
    EXPECT_DOUBLE_EQ(900.0, g_GamePlayerData->m_ActivePotionTimer);
    EXPECT_EQ(1, Backpack().SlotAmount(0));
    EXPECT_EQ(1, g_GlobalStats->m_NbPotionUsed);
    Step();
    EXPECT_EQ(nullptr, Screen("detailitem"));
    // Without the potion in the backpack nothing is drunk.
    Fill(Backpack(), {});
    // The first drink set this field, so it is reset; otherwise an unwanted second drink would
    // leave the same value and go unnoticed.
    g_GamePlayerData->m_ActivePotion = -1;
    detail = OpenDetail(k_Potion);
    detail->DrinkPotion();
    EXPECT_EQ(-1, g_GamePlayerData->m_ActivePotion);
    EXPECT_EQ(1, g_GlobalStats->m_NbPotionUsed);
    EXPECT_EQ(1, Stats("removing_item_negatif"));
}

TEST_F(ItemDetailTest, ALessonIsLearnedFromTheBackpackOrTheChestInFront)
{
    c_Chest* chest = ChestInFront(4100, 1, 15);
    // The chest gets 2 books and the backpack 1, so the counts after Learn show which of the two
    // gave the book.
    Fill(*chest, {{k_Lesson, 2}});
    Fill(Backpack(), {{k_Lesson, 1}});
    c_MenuItemDetail* detail = OpenDetail(k_Lesson + 100000, "detaillessons");
    EXPECT_EQ(1, detail->m_FromChest);
    EXPECT_EQ(k_Lesson, detail->m_ItemID);
    detail->Learn();
    EXPECT_EQ(1, chest->GetItemAmountTotal(k_Lesson));
    EXPECT_EQ(1, Backpack().GetItemAmountTotal(k_Lesson));
    EXPECT_EQ(1, g_GamePlayerData->m_LessonAttack);
    Step();
    EXPECT_EQ(nullptr, Screen("detaillessons"));
    detail = OpenDetail(k_Lesson, "detaillessons");
    detail->Learn();
    EXPECT_EQ(0, Backpack().GetItemAmountTotal(k_Lesson));
    EXPECT_EQ(2, g_GamePlayerData->m_LessonAttack);
    // A chest that no longer holds the book: closed without effect.
    Fill(*chest, {});
    detail = OpenDetail(k_Lesson + 100000, "detaillessons");
    detail->Learn();
    EXPECT_EQ(2, g_GamePlayerData->m_LessonAttack);
    Step();
    EXPECT_EQ(nullptr, Screen("detaillessons"));
}

TEST_F(ItemDetailTest, AWideChestsLessonIsLearnedFacingEitherOfItsCells)
{
    // With left 0 the record lies on the faced cell (10, 11); with left 1 it lies at (9, 11), and
    // the popup must find the chest from its right cell.
    for (int left : {0, 1})
    {
        c_Chest* chest = ChestInFront(4102, 1, 15, 2, left);
        Fill(*chest, {{k_Lesson, 1}});
        int before = g_GamePlayerData->m_LessonAttack;
        c_MenuItemDetail* detail = OpenDetail(k_Lesson + 100000, "detaillessons");
        detail->Learn();
        EXPECT_EQ(0, chest->GetItemAmountTotal(k_Lesson)) << "facing the cell " << left << " right of the record";
        EXPECT_EQ(before + 1, g_GamePlayerData->m_LessonAttack) << "facing the cell " << left << " right of the record";
        CloseAll();
        // The record's own cell is passed, as it differs from the faced one when left is 1.
        // Removing the chest clears the ground for the next round.
        g_GameData->DestroyChest(1, chest->m_PosX, chest->m_PosY, "worldmap");
    }
}
