/*
 * Drives the equipment window through taps and checks what moves between the backpack and the
 * equipment. A move takes two taps: the first selects a slot, the second names the target, and
 * c_Interface::m_ChestSelected holds the selection in between. Helpers in EquipmentTest send the
 * taps or write equipment slots directly, after which the tests read the chests, buttons, labels
 * and flags. The window must be open before the first tap, because the helpers look it up and use
 * it at once. Other tests cover its position, its tooltips and an equipment with fewer slots.
 */
#include <string>

#include "inventory/backpack.h"
#include "inventory/equipment.h"
#include "inventory_fixture.h"
#include "player/player.h"
#include "records/game_player_data.h"
#include "records/user_data.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"
#include "ui/scene_manager.h"

namespace
{
const int k_Torch = 4001;  // MaxStack 20
const int k_Candle = 4002; // MaxStack 20
const int k_Lamp = 4005;   // MaxStack 1
const int k_Oil = 5012;    // MaxStack 20
const int k_Helm = 604;
const int k_Sword = 2830;
const int k_WoodSword = 51;
const int k_SmallBag = 400; // BagSize 25
const int k_Bag = 401;      // BagSize 32
const int k_Stone = 4200;

}

class EquipmentTest : public InventoryTest
{
protected:
    // Brings up the backpack along with the equipment, since Equip makes its first tap there.
    c_Equipment* OpenEquipment()
    {
        Open("equipment", 0, "backpack");
        return Window<c_Equipment>("equipment");
    }

    // A backpack slot, then an equipment slot.
    void Equip(int backpackSlot, int equipmentSlot)
    {
        Screen("backpack")->MenuItemClick(backpackSlot);
        TapEquipment(equipmentSlot);
    }

    // Calls the window's handler directly instead of pressing a button. The window is looked up on
    // each call, so no older pointer to it is reused.
    void TapEquipment(int slot)
    {
        c_Equipment* equipment = Window<c_Equipment>("equipment");
        equipment->SetCurrentSelectedItem(equipment, slot, &Equipment());
    }

    // Writes past the rules on kind and stack, and leaves the HP as it was. The slot must exist;
    // item -1 with amount 0 empties it.
    void SetEquipped(int slot, int item, int amount)
    {
        Equipment().m_ItemID[slot] = item;
        Equipment().m_Nb[slot] = amount;
    }
};

TEST_F(EquipmentTest, EquipmentSlotsSelectAndDropButNeverTradePlaces)
{
    SetEquipped(2, k_Helm, 1);
    SetEquipped(0, k_Sword, 1);
    c_Equipment* equipment = OpenEquipment();
    TapEquipment(9);
    EXPECT_EQ(nullptr, c_Interface::m_ChestSelected) << "the bag slot is never selected";
    TapEquipment(2);
    EXPECT_EQ(&Equipment(), c_Interface::m_ChestSelected);
    EXPECT_STREQ("equipment_case_selected", equipment->FindButton("EquipmentBackground2")->m_ResourceName);
    // A second tap on the selected slot drops the selection and restores the normal picture.
    TapEquipment(2);
    EXPECT_EQ(nullptr, c_Interface::m_ChestSelected);
    EXPECT_STREQ("equipment_case", equipment->FindButton("EquipmentBackground2")->m_ResourceName);
    // With one equipment slot selected, tapping another only ends the selection; helm and sword
    // stay where they are.
    TapEquipment(2);
    TapEquipment(0);
    EXPECT_EQ(nullptr, c_Interface::m_ChestSelected);
    EXPECT_EQ(k_Helm, Equipment().SlotItem(2));
    EXPECT_EQ(k_Sword, Equipment().SlotItem(0));
    // Unequipping: an equipment slot, then a backpack slot.
    Fill(Backpack(), {});
    TapEquipment(2);
    // The helm goes to slot 4 because that slot was tapped.
    Screen("backpack")->MenuItemClick(4);
    EXPECT_EQ(-1, Equipment().SlotItem(2));
    EXPECT_EQ(k_Helm, Backpack().SlotItem(4));
    EXPECT_STREQ("Arret_Devant", g_Player->m_CurrentAnim) << "the avatar is redrawn standing";
}

TEST_F(EquipmentTest, ABackpackItemGoesIntoTheSlotOfItsKindOnly)
{
    Fill(Backpack(), {{k_Helm, 1}, {k_WoodSword, 1}});
    c_Equipment* equipment = OpenEquipment();
    // Selecting the helm tints the slot that would take it green, while the armour slot stays
    // white.
    Screen("backpack")->MenuItemClick(0);
    EXPECT_EQ(eng::Color3B(128, 255, 128), equipment->FindButton("EquipmentBackground2")->getColor());
    EXPECT_EQ(eng::Color3B(255, 255, 255), equipment->FindButton("EquipmentBackground1")->getColor());
    // The refusal also ends the selection and removes the tint, so the helm has to be selected
    // again below.
    TapEquipment(1);
    EXPECT_EQ(k_Helm, Backpack().SlotItem(0)) << "the armour slot does not take a helm";
    EXPECT_EQ(nullptr, c_Interface::m_ChestSelected);
    EXPECT_EQ(eng::Color3B(255, 255, 255), equipment->FindButton("EquipmentBackground2")->getColor());
    Equip(0, 2);
    Equip(1, 0);
    EXPECT_EQ(k_Helm, Equipment().SlotItem(2));
    EXPECT_EQ(k_WoodSword, Equipment().SlotItem(0));
    EXPECT_EQ(0, Backpack().GetNumberOfItem());
    EXPECT_EQ(Equipment().SlotAmount(2), 1);
    EXPECT_FLOAT_EQ(1.0f, equipment->FindButton("EquipmentItem2")->GetOpacity());
    // An empty slot shows a faint picture of its kind in place of an item.
    EXPECT_NEAR(0.45f, equipment->FindButton("EquipmentItem1")->GetOpacity(), 0.01f);
    EXPECT_STREQ("background_armor", equipment->FindButton("EquipmentItem1")->m_ResourceName);
}

TEST_F(EquipmentTest, ASmallerBagIsRefusedALargerOneRebuildsTheGrid)
{
    c_Equipment* equipment = OpenEquipment();
    ASSERT_NE(nullptr, equipment);
    ASSERT_EQ(k_SmallBag, Equipment().SlotItem(9));
    Fill(Backpack(), {{k_Bag, 1}, {k_SmallBag, 1}});
    // The larger bag is put on first, so that the offered one is smaller, 25 against 32, and must
    // be refused with a tip.
    SetEquipped(9, k_Bag, 1);
    Equip(1, 9);
    EXPECT_EQ(Text("code_17"), LastTip());
    EXPECT_EQ(k_Bag, Equipment().SlotItem(9));
    SetEquipped(9, k_SmallBag, 1);
    Equip(0, 9);
    EXPECT_EQ(k_Bag, Equipment().SlotItem(9));
    EXPECT_EQ(k_SmallBag, Backpack().SlotItem(0)) << "the old bag takes the new one's slot";
    EXPECT_EQ(64, Backpack().m_BagSize);
    EXPECT_EQ(64, Window<c_Backpack>("backpack")->m_SlotCount);
    // Counting from 0, button 63 belongs to the last of the 64 slots.
    EXPECT_NE(nullptr, Window<c_Backpack>("backpack")->FindButton("InterfaceSlot_63"));
}

TEST_F(EquipmentTest, LightsStackByTheirOwnRules)
{
    // Torches may pass their stack of 20, 3 + 20 = 23, but a second lamp would pass a stack of 1
    // and stays behind. Different lights neither mix nor swap: the 5 candles and 4 torches stay
    // where they were.
    struct s_Case
    {
        const char* name;
        int equipped;
        int equippedAmount;
        int selected;
        int selectedAmount;
        int slotAfter;
        int backpackAfter;
    } cases[] = {
        {"torches stack whatever their stack", k_Torch, 3, k_Torch, 20, 23, 0},
        {"a lamp only within its stack", k_Lamp, 1, k_Lamp, 1, 1, 1},
        {"another light takes nothing", k_Candle, 5, k_Torch, 4, 5, 4},
        {"an empty light slot takes a lamp", -1, 0, k_Lamp, 1, 1, 0},
    };
    OpenEquipment();
    for (const s_Case& c : cases)
    {
        // Cleared for each row, or the flag set by the row before would satisfy the check. Rows
        // that move nothing must set it too.
        g_UserData->m_TutorialsRead[28] = false;
        SetEquipped(10, c.equipped, c.equippedAmount);
        Fill(Backpack(), {{c.selected, c.selectedAmount}});
        Equip(0, 10);
        EXPECT_EQ(c.slotAfter, Equipment().SlotAmount(10)) << c.name;
        EXPECT_EQ(c.backpackAfter, Backpack().GetItemAmountTotal(c.selected)) << c.name;
        EXPECT_TRUE(g_UserData->m_TutorialsRead[28]) << c.name;
        EXPECT_EQ(nullptr, c_Interface::m_ChestSelected) << c.name;
    }
}

TEST_F(EquipmentTest, ThePieceTakenOffIsNeverLost)
{
    OpenEquipment();
    // Two swords in one slot (a forced stack): the old one cannot go where
    // the new one came from, so it goes to the first free slot.
    SetEquipped(0, k_WoodSword, 1);
    // One sword is equipped and the other still occupies slot 0, so the wooden sword goes to slot
    // 1.
    Fill(Backpack(), {{k_Sword, 2}});
    Equip(0, 0);
    EXPECT_EQ(k_Sword, Equipment().SlotItem(0));
    // The first 14 characters cover exactly two slots: 8 for (2830,1) and 6 for (51,1).
    EXPECT_EQ("(2830,1)(51,1)", Describe(Backpack()).substr(0, 14));
    // No room at all for it: nothing is swapped.
    SetEquipped(0, k_WoodSword, 1);
    // Stones take the other slots and the second sword would still hold slot 0, so the old piece
    // has nowhere to go.
    Fill(Backpack(), Full(Backpack().m_BagSize, {k_Stone, 99}, {k_Sword, 2}));
    // Sounds from earlier steps must not satisfy the check at the end.
    ClearSounds();
    Equip(0, 0);
    EXPECT_EQ(k_WoodSword, Equipment().SlotItem(0));
    EXPECT_EQ(2, Backpack().SlotAmount(0));
    EXPECT_TRUE(Played("sound_menu_click"));
}

TEST_F(EquipmentTest, WhatALightOrOilSlotRefusesStaysInTheBackpack)
{
    OpenEquipment();
    // Both amounts exceed the item's stack: 2 lamps against 1, and 30 oil against 20.
    struct s_Case
    {
        const char* name;
        int slot;
        int equipped;
        int item;
        int amount;
    } cases[] = {
        {"two lamps above their stack", 10, -1, k_Lamp, 2},
        {"oil above its stack into a slot holding something else", 13, k_Torch, k_Oil, 30},
    };
    for (const s_Case& c : cases)
    {
        SetEquipped(c.slot, c.equipped, c.equipped == -1 ? 0 : 1);
        Fill(Backpack(), Full(Backpack().m_BagSize, {k_Stone, 99}, {c.item, c.amount}));
        Equip(0, c.slot);
        // Nothing may vanish, but one piece may have been equipped: for the lamps both 2 + 0 and 1
        // + 1 give 2. If both lamps went into the slot, the sum would be 0 + 1 and the check would
        // fail.
        int kept = Backpack().GetItemAmountTotal(c.item) + (Equipment().SlotItem(c.slot) == c.item ? 1 : 0);
        EXPECT_EQ(c.amount, kept) << c.name;
    }
}

TEST_F(EquipmentTest, TheScreenMovesRightByItsOwnShift)
{
    // The shift does not simply grow with the width: 990 gets 236, more than the 216 at 1000.
    struct s_Case
    {
        int width;
        int height;
        float shift;
    } cases[] = {{1000, 700, 216}, {990, 700, 236}, {900, 700, 213}};
    for (const s_Case& c : cases)
    {
        // Each size needs its own start, so the running one is ended by hand. GoogleTest calls
        // TearDown again after the test, which then ends the last Boot.
        TearDown();
        Boot(c.width, c.height);
        // A plain c_Interface with the same layout name gives the position without the shift. Its
        // x is read before it is deleted.
        c_Interface* plain = new c_Interface("equipment");
        plain->init(0, false);
        float x = plain->FindButton("equipment_background")->getPositionX();
        delete plain;
        c_Equipment* equipment = OpenEquipment();
        ASSERT_NE(nullptr, equipment) << c.width;
        EXPECT_FLOAT_EQ(x + c.shift, equipment->FindButton("equipment_background")->getPositionX()) << c.width;
    }
}

TEST_F(EquipmentTest, TheTooltipsSplitDamageAndDefenceIntoTheirParts)
{
    c_Equipment* equipment = OpenEquipment();
    Step();
    // No weapon (35 damage) and no bonus: 35 + ceil(35 / 4) on the equipment line.
    std::string damage = equipment->FindLabel("DamageTooltip_text")->getString();
    // 35 / 4 is 8.75 and rounds up to 9, which makes the 44.
    EXPECT_EQ(Text("Equipment Bonus") + ": 44 \r\n" + Text("Bonus") + ": 0\r\n" + Text("Speed") + ": 0%", damage);
    g_GamePlayerData->m_BonusDefense = 1;
    g_GamePlayerData->m_LessonDefense = 3;
    SetEquipped(2, k_Helm, 1);
    // The bonuses and the helm changed after the first Step, so another runs before the label is
    // read. The added quarter rounds up here too: 3 / 4 becomes 1.
    Step();
    std::string defense = equipment->FindLabel("DefenseTooltip_text")->getString();
    // Helm 3 -> 3 + 1; bonus 10 + 6 = 16 -> 16 + 4.
    EXPECT_EQ(Text("Equipment Bonus") + ": 4 \r\n" + Text("Bonus") + ": 20", defense);
    EXPECT_EQ(std::to_string(g_GamePlayerData->GetDamage(false)), equipment->FindLabel("Damage")->getString());
    EXPECT_FALSE(equipment->FindLabel("DamageTooltip_text")->isVisible()) << "shown only while its icon is held";
}

TEST_F(EquipmentTest, AShortStoredEquipmentTakesNothingInItsMissingSlots)
{
    // The chest is swapped before the window opens. The old one is deleted first, since
    // overwriting the pointer would leak it.
    delete g_GamePlayerData->m_Equipment;
    // Nine slots have the indexes 0 to 8, so the bag slot 9, the light slot 10 and slot 12 do not
    // exist.
    g_GamePlayerData->m_Equipment = new c_Chest(0, 9);
    g_GamePlayerData->m_Equipment->m_Type = 3;
    Fill(Backpack(), {{k_Torch, 5}, {k_Helm, 1}});
    c_Equipment* equipment = OpenEquipment();
    ASSERT_NE(nullptr, equipment);
    // With no light slot to go to, all 5 torches stay in the backpack.
    Equip(0, 10);
    EXPECT_EQ(5, Backpack().SlotAmount(0));
    Equip(1, 2);
    EXPECT_EQ(k_Helm, Equipment().SlotItem(2));
    // Asking about a missing slot must not request another screen.
    equipment->MenuItemInfo(12);
    EXPECT_FALSE(m_Manager->m_CreatePending);
    equipment->MenuItemInfo(2);
    EXPECT_STREQ("detailitem", m_Manager->m_MenuName);
    // The detail screen receives the item, 604, and not the slot number 2.
    EXPECT_EQ(k_Helm, m_Manager->m_MenuValue);
}
