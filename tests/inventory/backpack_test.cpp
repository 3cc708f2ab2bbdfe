/*
 * Drives the backpack window through slot clicks and action calls, then checks what they leave in
 * the player's records. The usual path is to fill the backpack, open the window, select a slot and
 * call an action. Drinking, learning, releasing and hot-bar assignment work on the shared
 * selection in c_Interface::m_ChestSelected, so the click has to come first; a refused release
 * keeps the selection, a successful one clears it. Results are read from the records, the
 * statistics and the tips, sounds and releases the fixture notes. The layout tests compare button
 * positions with fixed offsets instead.
 */
#include <cstdio>
#include <memory>
#include <string>

#include "inventory/backpack.h"
#include "inventory/personal_chest.h"
#include "inventory_fixture.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/global_stats.h"
#include "records/stats.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"
#include "ui/menu_factory.h"
#include "ui/scene_manager.h"
#include "village/npc.h"
#include "village/quest.h"
#include "world/tile.h"

namespace
{
const int k_Stone = 4200; // MaxStack 99
const int k_Rope = 503;   // MaxStack 50
const int k_Sword = 2830; // MaxStack 1
const int k_Potion = 10;  // Type 35
const int k_StoneSkin = 5200;
const int k_Hen = 5102; // Type 38, MaxStack 20, becomes monster 6
const int k_Toy = 5104; // Type 38, PetId -1
// What the backpack receives in exchange when a hen is released or made a pet.
const int k_Net = 2835;

// Where a plain screen of the scene file puts an element (before any window moves it).
struct s_Place
{
    float x;
    float y;
};

// Builds a bare c_Interface on the same scene file, so no backpack code has shifted anything, and
// copies the position out before deleting it. An element the scene lacks gives 0, 0.
s_Place ScenePlace(const char* scene, const char* name)
{
    c_Interface* plain = new c_Interface(scene);
    plain->init(0, false);
    c_InterfaceTouch* button = plain->FindButton(name);
    s_Place place = {button ? button->getPositionX() : 0, button ? button->getPositionY() : 0};
    delete plain;
    return place;
}

// The centre offset of an element in its window.
s_Place Offset(c_Interface& screen, const char* name)
{
    // Unlike ScenePlace, this expects the element to exist: the pointer is used without a check.
    c_InterfaceTouch* button = screen.FindButton(name);
    return {button->getPositionX(), button->getPositionY()};
}

}

// Adds to the inventory fixture the two steps these tests share, opening the backpack and clicking
// one of its slots.
class BackpackTest : public InventoryTest
{
protected:
    // Opens by name, then looks the window up under that same name to get it with its own type.
    c_Backpack* OpenBackpack()
    {
        Open("backpack");
        return Window<c_Backpack>("backpack");
    }

    // The slot index doubles as the menu item number. Clicking a slot that is already selected
    // drops the selection, which is why several loops end with a second Select on the same slot.
    void Select(c_Backpack* backpack, int slot) { backpack->MenuItemClick(slot); }
};

TEST_F(BackpackTest, TheScreenClassChoosesColumnsPicturesAndTheShiftToTheLeft)
{
    struct s_Case
    {
        // The expected shift is in screen units with the interface scale already applied: 216 at
        // 1000 x 600 becomes 432 at 2000 x 1200. At scale 1 it follows the width for six columns:
        // 980 is 20 narrower than 1000, and 196 is 20 less than 216.
        int width;
        int height;
        int columns;
        float shift;
        const char* background;
    } cases[] = {
        // 137, and 14 more to stand clear of the window beside it.
        {959, 600, 5, 151, "backpack_background_small"},
        {1000, 600, 6, 216, "backpack_background_medium"},
        {980, 700, 6, 196, "backpack_background"},
        // Interface scale 2: a logical 1000 x 600.
        {2000, 1200, 6, 432, "backpack_background_medium"},
    };
    for (const s_Case& c : cases)
    {
        // The fixture is already running when the test body starts, and again after each round, so
        // it is torn down before booting at another size. The last round is left to the
        // framework's own teardown.
        TearDown();
        Boot(c.width, c.height);
        // Read after Boot, so that the plain position belongs to the same screen size and scale as
        // the window it is compared with.
        s_Place plain = ScenePlace("backpack", "backpack_background");
        c_Backpack* backpack = OpenBackpack();
        ASSERT_NE(nullptr, backpack) << c.width;
        EXPECT_EQ(c.columns, backpack->m_Columns) << c.width;
        c_InterfaceTouch* background = backpack->FindButton("backpack_background");
        EXPECT_FLOAT_EQ(plain.x - c.shift, background->getPositionX()) << c.width;
        EXPECT_STREQ(c.background, background->m_ResourceName) << c.width;
        // Five columns move the background by -35, the medium picture by -25 and the large one not
        // at all.
        float up = c.columns == 5 ? -35 : (std::string(c.background) == "backpack_background_medium" ? -25 : 0);
        // Whole-number division picks the scale: 959 / 1000 is 0 and 1000 / 1000 is 1, both giving
        // 1, while 2000 / 1000 is 2. The last case therefore expects -25 * 2 = -50.
        float s = static_cast<float>(c.width / 1000 > 1 ? 2 : 1);
        EXPECT_FLOAT_EQ(plain.y + up * s, background->getPositionY()) << c.width;
    }
}

TEST_F(BackpackTest, TheContextButtonsStayInsideTheGridAndNameTheItemsAction)
{
    struct s_Case
    {
        // Slots count along rows of six, 70 apart both ways. Slot 26 is row 4, column 2, at y -142
        // + 4 * 70 = 138; slot 11 is row 1, column 5, at x -175 + 5 * 70 = 175.
        int slot;
        int item;
        const char* first;
        const char* caption;
        bool second;
        // Offsets from the slot's own picture; a positive dy lies below it.
        float dx;
        float dy1;
        float dy2;
    } cases[] = {
        // Row 0 (y -142) and column 0 (x -175, beyond -150): below and to the right.
        {0, k_Potion, "DrinkPotionContextMenu", "Drink", false, 50, 50, 80},
        {2, 8071, "LearnContextMenu", "Learn", false, 0, 50, 80},
        // Row 1, column 5 (x 175): above and below, to the left.
        {11, k_StoneSkin, "DrinkPotionContextMenu", "Drink", false, -50, -50, 50},
        // An animal in row 4 (y 138, beyond 110): both above it.
        {26, k_Hen, "ReleaseAnimal", "Release", true, 0, -80, -50},
    };
    c_Backpack* backpack = OpenBackpack();
    for (const s_Case& c : cases)
    {
        Fill(Backpack(), {});
        // Written straight into the record's arrays because Fill places items from slot 0 on, and
        // the case needs one item at a chosen slot.
        Backpack().m_ItemID[c.slot] = c.item;
        Backpack().m_Nb[c.slot] = 1;
        // The record changed behind an open window, so its slots are drawn anew before one is
        // clicked and measured.
        backpack->ShowChestItems();
        Select(backpack, c.slot);
        Step();
        std::string item = "SlotItem_" + std::to_string(c.slot);
        s_Place at = Offset(*backpack, item.c_str());
        c_InterfaceTouch* first = backpack->FindButton("ContextAction");
        c_InterfaceTouch* second = backpack->FindButton("ContextAction2");
        ASSERT_TRUE(first->isVisible()) << c.item;
        EXPECT_STREQ(c.first, first->m_Action) << c.item;
        EXPECT_EQ(Text(c.caption), backpack->FindLabel("ContextActionName")->getString()) << c.item;
        EXPECT_FLOAT_EQ(at.x + c.dx, first->getPositionX()) << c.item;
        EXPECT_FLOAT_EQ(at.y + c.dy1, first->getPositionY()) << c.item;
        // The second button's place is checked even when it is hidden, so it is set for items with
        // a single action too.
        EXPECT_FLOAT_EQ(at.y + c.dy2, second->getPositionY()) << c.item;
        EXPECT_EQ(c.second, second->isVisible()) << c.item;
        if (c.second)
        {
            EXPECT_STREQ("MakePet", second->m_Action);
        }
        // Drops the selection, so that the next case's click selects rather than deselects.
        Select(backpack, c.slot);
    }
    // No context action for other items or an item without a definition.
    Fill(Backpack(), {{k_Stone, 2}, {9998, 1}});
    for (int slot : {0, 1})
    {
        Select(backpack, slot);
        Step();
        EXPECT_FALSE(backpack->FindButton("ContextAction")->isVisible()) << slot;
        Select(backpack, slot);
    }
}

TEST_F(BackpackTest, SmartTransferTopsUpStacksTheChestAlreadyHolds)
{
    struct s_Case
    {
        const char* name;
        // Item and amount pairs from slot 0 on. In the last case the sword stays although the
        // chest holds swords: a sword stack is full at 1 and the chest has no empty slot.
        std::vector<std::pair<int, int>> backpack;
        std::string backpackAfter;
        int chestRopes;
    } cases[] = {
        {"a slot that fits moves whole", {{k_Rope, 30}}, "(-1,0)(-1,0)", 31},
        // 49 leave the first slot; the 1 left and the untouched 10 are merged.
        {"the first slot fills the stack, the second gives nothing",
         {{k_Rope, 50}, {k_Rope, 10}},
         "(503,11)(-1,0)",
         50},
        {"items the chest does not hold stay", {{k_Stone, 20}, {k_Sword, 1}}, "(4200,20)(2830,1)", 1},
    };
    for (const s_Case& c : cases)
    {
        c_Chest* chest = ChestInFront(4100, 1, 2);
        // One rope, one sword and no empty slot.
        Fill(*chest, {{k_Rope, 1}, {k_Sword, 1}, {k_Sword, 1}, {k_Sword, 1}});
        Fill(Backpack(), c.backpack);
        // Opening the storage chest brings up the backpack beside it, so the backpack is fetched
        // here and not opened on its own.
        Open("personalchest", g_GameData->GetChestPositionID("worldmap", 10, 11));
        c_Backpack* backpack = Window<c_Backpack>("backpack");
        ASSERT_NE(nullptr, backpack);
        EXPECT_TRUE(backpack->FindButton("SmartTransfer")->isVisible());
        backpack->SmartTransfer();
        // Describe lists the slots in order, with (-1,0) for an empty one; the comparison stops at
        // the length of the expected text and ignores the slots after it.
        EXPECT_EQ(c.backpackAfter, Describe(Backpack()).substr(0, c.backpackAfter.size())) << c.name;
        EXPECT_EQ(c.chestRopes, chest->GetItemAmountTotal(k_Rope)) << c.name;
        EXPECT_EQ(3, chest->GetItemAmountTotal(k_Sword)) << c.name;
        // The windows showing the chest are closed before the chest itself is destroyed; the next
        // case then puts a new one on the same tile.
        CloseAll();
        g_GameData->DestroyChest(1, 10, 11, "worldmap");
    }
    // Without a storage chest window it does nothing.
    Fill(Backpack(), {{k_Rope, 5}});
    c_Backpack* alone = OpenBackpack();
    EXPECT_FALSE(alone->FindButton("SmartTransfer")->isVisible());
    alone->SmartTransfer();
    EXPECT_EQ(5, Backpack().SlotAmount(0));
}

TEST_F(BackpackTest, DrinkingReplacesTheActivePotionForFifteenMinutes)
{
    Fill(Backpack(), {{k_StoneSkin, 3}, {k_StoneSkin, 10}});
    g_GamePlayerData->m_ActivePotion = k_Potion;
    g_GamePlayerData->m_ActivePotionTimer = 12;
    c_Backpack* backpack = OpenBackpack();
    // Called before any click: the attempt is counted in the statistics and the running potion
    // stays.
    backpack->DrinkPotion();
    EXPECT_EQ(1, Stats("removing_item_negatif"));
    EXPECT_EQ(k_Potion, g_GamePlayerData->m_ActivePotion) << "no slot selected: nothing drunk";
    // Slot 1 with 10 is selected, yet the potion is taken from slot 0, which goes from 3 to 2.
    Select(backpack, 1);
    int used = g_GlobalStats->m_NbPotionUsed;
    backpack->DrinkPotion();
    EXPECT_EQ(k_StoneSkin, g_GamePlayerData->m_ActivePotion);
    // 15 * 60 seconds, replacing the 12 that were left rather than adding to them.
    EXPECT_DOUBLE_EQ(900.0, g_GamePlayerData->m_ActivePotionTimer);
    EXPECT_EQ("(5200,2)(5200,10)", Describe(Backpack()).substr(0, 17)) << "the partial stack goes first";
    EXPECT_EQ(1, g_Stats->m_NbPotionUsed);
    EXPECT_EQ(used + 1, g_GlobalStats->m_NbPotionUsed);
    EXPECT_TRUE(g_GlobalStats->m_Changed);
    EXPECT_EQ(nullptr, c_Interface::m_ChestSelected);
}

TEST_F(BackpackTest, LessonsAreLearnedWithinTheirCapsAndTheBookIsUsedUp)
{
    struct s_Case
    {
        int book;
        // A pointer to the counter the book raises, so that one loop can set and check different
        // fields of the player's record.
        int c_GamePlayerData::*counter;
        int before;
        int after;
    } cases[] = {
        {8070, &c_GamePlayerData::m_LessonAttack, 25, 26},     {8071, &c_GamePlayerData::m_LessonAttackSpeed, 10, 10},
        {8071, &c_GamePlayerData::m_LessonAttackSpeed, 9, 10}, {8077, &c_GamePlayerData::m_LessonPlantSpeed, 5, 5},
        {8076, &c_GamePlayerData::m_LessonShopRebate, 3, 4},
    };
    c_Backpack* backpack = OpenBackpack();
    for (const s_Case& c : cases)
    {
        Fill(Backpack(), {{c.book, 2}});
        g_GamePlayerData->*c.counter = c.before;
        Select(backpack, 0);
        backpack->Learn();
        EXPECT_EQ(c.after, g_GamePlayerData->*c.counter) << c.book;
        // One of the two books goes in every case, also where the counter was already at its cap,
        // as with 10 staying 10.
        EXPECT_EQ(1, Backpack().SlotAmount(0)) << c.book;
    }
    // The last lesson cleared the selection, so this call finds no slot: the book stays and one
    // failed removal is counted.
    backpack->Learn();
    EXPECT_EQ(1, Backpack().SlotAmount(0)) << "no slot selected";
    EXPECT_EQ(1, Stats("removing_item_negatif"));
}

TEST_F(BackpackTest, AnAnimalIsReleasedWhereAnimalsMayLiveAndLeavesItsNet)
{
    c_Tile* tile = m_Map->GetTile(10, 10);
    c_MapMonster* monster = reinterpret_cast<c_MapMonster*>(&tile);
    struct s_Case
    {
        // Template 0 accepts the hen even with 9 animals housed, while template 11 refuses at 4
        // and accepts at 3. A null refusal means the release must succeed.
        const char* name;
        int templateID;
        bool noMonster;
        int kind;
        int housed;
        const char* refusal;
    } cases[] = {
        {"on land of the world map, whatever the pet limit", 0, false, 0, 9, nullptr},
        {"in a cave", 1, false, 0, 0, "code_81"},
        {"on a tile without monsters", 0, true, 0, 0, "code_82"},
        {"on water", 0, false, 2, 0, "code_82"},
        {"in a full house", 11, false, 0, 4, "code_83"},
        {"in a house with room", 11, false, 0, 3, nullptr},
    };
    c_Backpack* backpack = OpenBackpack();
    for (const s_Case& c : cases)
    {
        m_Map->m_TemplateID = c.templateID;
        tile->m_NoMonster = c.noMonster;
        tile->m_Kind = c.kind;
        // Houses the wanted number of animals on the first ten tiles and empties the rest of them,
        // so that no count carries over from the case before.
        for (int i = 0; i < 10; i++)
            m_Map->m_Tiles[i]->m_Monster = i < c.housed ? monster : nullptr;
        // Releases and tips pile up across cases, so both lists start empty here.
        m_Game->m_Released.clear();
        m_Hud->m_Told.clear();
        Fill(Backpack(), {{k_Hen, 2}});
        Select(backpack, 0);
        backpack->ReleaseAnimal();
        if (c.refusal)
        {
            EXPECT_EQ(Text(c.refusal), LastTip()) << c.name;
            EXPECT_TRUE(m_Game->m_Released.empty()) << c.name;
            EXPECT_EQ(2, Backpack().SlotAmount(0)) << c.name;
            // A refusal leaves the slot selected; this click drops it. The success path below
            // needs none, as the release clears the selection itself.
            Select(backpack, 0);
            continue;
        }
        EXPECT_EQ(std::vector<int>{6}, m_Game->m_Released) << c.name;
        // One of two hens is gone and its net lies in the next free slot.
        EXPECT_EQ("(5102,1)(2835,1)", Describe(Backpack()).substr(0, 16)) << c.name;
        EXPECT_EQ(nullptr, c_Interface::m_ChestSelected) << c.name;
    }
}

TEST_F(BackpackTest, AnAnimalStaysWhenTheMapHasNoRoomForIt)
{
    c_Backpack* backpack = OpenBackpack();
    m_Map->m_TemplateID = 0;
    // Template 0 would otherwise allow the release, so the refusal comes from the game finding no
    // room. The hen may be taken and the net given only once the animal is really placed.
    m_Game->m_MapFull = true;
    Fill(Backpack(), {{k_Hen, 2}});
    Select(backpack, 0);
    backpack->ReleaseAnimal();
    EXPECT_EQ(2, Backpack().SlotAmount(0));
    EXPECT_EQ(k_Hen, Backpack().SlotItem(0));
    EXPECT_EQ(0, Backpack().GetItemAmountTotal(2835)) << "no net for an animal kept";
}

TEST_F(BackpackTest, AnAnimalThatNamesNoMonsterOrFindsNoRoomForTheNetStays)
{
    c_Backpack* backpack = OpenBackpack();
    Fill(Backpack(), {{k_Toy, 1}});
    Select(backpack, 0);
    // With a PetId of -1 there is nothing to release or keep, so both actions leave the toy where
    // it is and give no tip.
    backpack->ReleaseAnimal();
    backpack->MakePet();
    EXPECT_TRUE(m_Game->m_Released.empty());
    EXPECT_EQ(-1, g_GamePlayerData->m_Pet);
    EXPECT_EQ(k_Toy, Backpack().SlotItem(0));
    EXPECT_TRUE(m_Hud->m_Told.empty());
    Select(backpack, 0);
    // Two hens in a full backpack: the net would find no room.
    Fill(Backpack(), Full(Backpack().m_BagSize, {k_Sword, 1}, {k_Hen, 2}));
    // The hens lie in slot 0 and swords fill the rest. Taking one of two hens would not empty the
    // slot, so both actions must refuse before changing anything.
    Select(backpack, 0);
    backpack->ReleaseAnimal();
    EXPECT_EQ(Text("code_24"), LastTip());
    backpack->MakePet();
    EXPECT_EQ(2, Backpack().SlotAmount(0));
    EXPECT_TRUE(m_Game->m_Released.empty());
    EXPECT_EQ(-1, g_GamePlayerData->m_Pet);
    // A last hen frees its own slot for the net.
    Backpack().m_Nb[0] = 1;
    // Slot 0 is still selected after the refusals, so no new click is made. The single hen leaves
    // the slot empty, 1 - 1 = 0, and the net takes its place.
    backpack->MakePet();
    EXPECT_EQ(6, g_GamePlayerData->m_Pet);
    EXPECT_EQ(k_Net, Backpack().SlotItem(0));
}

TEST_F(BackpackTest, MakingAPetSavesTheRecordWithoutTheAnimal)
{
    c_Backpack* backpack = OpenBackpack();
    Fill(Backpack(), {{k_Hen, 3}});
    // A pet is already set, so the first attempt is refused and the three hens stay; the slot
    // remains selected for the second attempt.
    g_GamePlayerData->m_Pet = 6;
    Select(backpack, 0);
    backpack->MakePet();
    EXPECT_EQ(Text("code_80"), LastTip());
    EXPECT_EQ(3, Backpack().SlotAmount(0));
    g_GamePlayerData->m_Pet = -1;
    // Sounds from the refused attempt must not satisfy the check below.
    ClearSounds();
    backpack->MakePet();
    EXPECT_TRUE(Played("sound_pickup_item"));
    EXPECT_EQ(1, m_Map->m_PetsMade);
    // Reads the record back from the save, not from memory. Hen and net must be exchanged before
    // saving, or loading would bring back the pet together with its animal.
    std::unique_ptr<c_GamePlayerData> saved(SavedPlayer());
    EXPECT_EQ(6, saved->m_Pet);
    EXPECT_EQ(2, saved->GetBackpack()->GetItemAmountTotal(k_Hen)) << "saved with the animal gone";
    EXPECT_EQ(1, saved->GetBackpack()->GetItemAmountTotal(k_Net));
}

TEST_F(BackpackTest, ClosingTheBackpackClearsTheNewMarksAndTheHotBarPictures)
{
    c_Backpack* backpack = OpenBackpack();
    ASSERT_NE(nullptr, backpack);
    EXPECT_FALSE(g_Game->m_HasNewItem) << "opening acknowledges new items";
    // Set while the window is open, after opening has done its own clearing, so that closing is
    // what has to remove the mark.
    g_Game->m_NewItems.set(k_Stone);
    m_Hud->FindButton("HotBarBackground2")->SetImage("hotbar_spot_selected", false, false);
    CloseAll();
    EXPECT_FALSE(g_Game->m_NewItems.any());
    EXPECT_STREQ("hotbar_spot", m_Hud->FindButton("HotBarBackground2")->m_ResourceName);
}

TEST_F(BackpackTest, TheTabMarksShowWhatIsNew)
{
    // A villager whose story quest 7 (no conditions) is ready to be given.
    c_NPC villager(1);
    villager.m_QuestIDs.push_back(7);
    c_Quest story(7);
    // Seven characters and the terminating zero.
    story.m_NameKey = new char[8];
    snprintf(story.m_NameKey, 8, "%s", "quest_7");
    c_Backpack* backpack = OpenBackpack();
    auto shown = [&](const char* name) { return backpack->FindButton(name)->isVisible(); };
    // The marks are brought up to date as the window steps, so each change below is followed by a
    // step before it is checked.
    Step();
    for (const char* mark : {"menu_exclamation_items_tabs", "menu_exclamation_craft_tabs",
                             "menu_exclamation_treasure_tabs", "menu_exclamation_book_tabs", "QuestCompletedMark_tabs"})
        EXPECT_FALSE(shown(mark)) << mark;
    g_Game->m_HasNewRecipe = true;
    g_Game->m_HasNewTreasureMap = true;
    g_Game->m_NewRareMonsters.push_back("golem");
    // The game receives addresses of objects local to this test, so they have to be taken out
    // again before it ends.
    g_Game->m_NPCs[1] = &villager;
    g_Game->m_Quests[7] = &story;
    Step();
    EXPECT_TRUE(shown("menu_exclamation_craft_tabs"));
    EXPECT_TRUE(shown("menu_exclamation_treasure_tabs"));
    EXPECT_TRUE(shown("menu_exclamation_book_tabs"));
    EXPECT_TRUE(shown("QuestCompletedMark_tabs"));
    // A repeatable quest is no story mark.
    story.m_Repeat = true;
    Step();
    EXPECT_FALSE(shown("QuestCompletedMark_tabs"));
    // The checks since the registration do not abort the test, so this cleanup is reached even
    // when one fails.
    g_Game->m_NPCs.clear();
    g_Game->m_Quests.clear();
}

TEST_F(BackpackTest, TheHotBarTakesWhatCanBeHeldFromTheBackpack)
{
    const int k_Wall = 500; // placeable
    Fill(Backpack(), {{k_Wall, 10}, {k_Stone, 5}, {2829, 1}});
    // The wall already stands on hot-bar slot 2, so assigning it to slot 5 must also empty slot 2.
    g_GamePlayerData->m_HotBarItems[2] = k_Wall;
    c_Backpack* backpack = OpenBackpack();
    struct s_Case
    {
        int slot;
        int hotBar;
        int assigned;
    } cases[] = {{0, 5, k_Wall}, {1, 6, -1}, {2, 7, -1}};
    for (const s_Case& c : cases)
    {
        Select(backpack, c.slot);
        ClearSounds();
        // With a backpack slot selected, this call assigns the item to the hot bar. An item that
        // cannot be held leaves the place at -1, but the selection is cleared and the click sounds
        // all the same.
        m_Hud->SetCurrentSelectedItem(m_Hud, c.hotBar, nullptr);
        EXPECT_EQ(c.assigned, g_GamePlayerData->m_HotBarItems[c.hotBar]) << c.slot;
        EXPECT_EQ(nullptr, c_Interface::m_ChestSelected) << c.slot;
        EXPECT_TRUE(Played("sound_menu_click")) << c.slot;
    }
    EXPECT_EQ(-1, g_GamePlayerData->m_HotBarItems[2]) << "an item stands on one hot-bar slot only";
    // Tapping the held item's slot lets go of it, tapping again takes it.
    CloseAll();
    // With no backpack slot selected, the same call chooses the item in hand instead: the first
    // tap takes the wall, the second sets the current item back to -1.
    m_Hud->SetCurrentSelectedItem(m_Hud, 5, nullptr);
    EXPECT_EQ(k_Wall, g_GamePlayerData->m_CurrentItem);
    m_Hud->SetCurrentSelectedItem(m_Hud, 5, nullptr);
    EXPECT_EQ(-1, g_GamePlayerData->m_CurrentItem);
    // What the backpack no longer holds leaves the hot bar.
    Fill(Backpack(), {});
    // Checks the hot bar against the backpack, which is now empty, so slot 5 loses the wall.
    m_Hud->ValidateHotBar();
    EXPECT_EQ(-1, g_GamePlayerData->m_HotBarItems[5]);
}
