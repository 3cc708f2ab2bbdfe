/*
 * Checks the hot bar and the buttons around it: taps on slots, the pictures of the action and food
 * buttons, turning a piece, and the map, orb and beep buttons. A tap goes through
 * SetCurrentSelectedItem, and its effect depends on whether the backpack window is open and on the
 * pending selection in three static fields of c_Interface: screen, container and slot. Those
 * fields outlive a test, so a selection must be cleared before what it points to is gone. The
 * picture tests put something on the faced cell or in the player's hand, call ShowItems and read
 * the button.
 */
#include <memory>
#include <string>
#include <vector>

#include "game/spawn_monster.h"
#include "hud_fixture.h"
#include "ui/menu.h"
#include "village/npc.h"
#include "world/map_monster.h"

namespace
{
const int k_Planks = 3002;
const int k_Table = 3010;
const int k_Pickaxe = 50;

// A window whose redraws are counted.
class c_Window : public c_Menu
{
public:
    using c_Menu::c_Menu;
    void ShowChestItems() override { ++m_Redraws; }
    int m_Redraws = 0;
};
}

class HudHotBarTest : public HudTest
{
protected:
    // The monsters belong to the test's own pointers, so all 400 tiles let go of them before the
    // base class takes the game down.
    void TearDown() override
    {
        for (int i = 0; i < 400; ++i)
            Map().m_Tiles[i]->m_Monster = nullptr;
        HudTest::TearDown();
    }

    // Counts every click since the log began, so the tests compare the numbers before and after a
    // tap.
    int Clicks() const
    {
        int clicks = 0;
        for (const eng::AudioCall& call : eng::AudioEngine::calls())
            clicks += call.op == "play" && call.path.find("sound_menu_click") != std::string::npos;
        return clicks;
    }

    // The "backpack" window is open (the tap takes a pending selection then).
    c_Window* OpenBackpack()
    {
        c_Window* window = new c_Window("backpack");
        window->autorelease();
        m_SceneManager.OpenMenu(window);
        return window;
    }

    // The hot bar passes the HUD as the screen and no container. That missing container is what
    // tells its selection from one made in a chest or the backpack.
    void Tap(int slot) { m_Hud->SetCurrentSelectedItem(m_Hud, slot, nullptr); }

    // A monster of that kind on the faced cell.
    void PutMonster(int monsterID, bool variant)
    {
        m_Spawn.reset(new c_SpawnMonster(1));
        // Kind and variant are set first, so the spawn is complete when the monster is built from
        // it.
        m_Spawn->m_MonsterID = static_cast<uint16_t>(monsterID);
        m_Spawn->m_Variant = variant;
        m_Monster.reset(new c_MapMonster(m_Spawn.get()));
        Faced().m_Monster = m_Monster.get();
    }

    // Redraws before it reads, so a change to the cell or the held item counts without running a
    // frame. A hidden button gives "-".
    std::string ActionPicture()
    {
        m_Hud->ShowItems();
        return Shown("action_buttonItem") ? PictureOf("action_buttonItem") : "-";
    }

    // The monster is built on a pointer to the spawn. Members are destroyed in reverse order, so
    // the spawn, declared first, goes last.
    std::unique_ptr<c_SpawnMonster> m_Spawn;
    std::unique_ptr<c_MapMonster> m_Monster;
};

TEST_F(HudHotBarTest, UsedUpItemsLeaveTheHotBarExceptTheBottleAndTheMapFragment)
{
    Backpack().AddItem(k_Planks, 4, -1, -1, false);
    // Only the planks are in the backpack. 2820 and 2822 keep their slots without being owned,
    // while the pickaxe is cleared from its slot and, being the held item, from the hand as well.
    Player().m_HotBarItems[0] = 2820;
    Player().m_HotBarItems[1] = 2822;
    Player().m_HotBarItems[2] = k_Pickaxe;
    Player().m_HotBarItems[3] = k_Planks;
    Player().m_HotBarItems[4] = 77777;  // an id the content does not know
    Player().m_CurrentItem = k_Pickaxe;
    m_Hud->ValidateHotBar();
    const int expected[8] = {2820, 2822, -1, k_Planks, -1, 0, 0, 0};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(expected[i], Player().m_HotBarItems[i]) << "slot " << i;
    EXPECT_EQ(-1, Player().m_CurrentItem);

    m_Hud->ShowItems();
    EXPECT_TRUE(Shown("HotBarItem3"));
    EXPECT_EQ("plank", PictureOf("HotBarItem3"));
    EXPECT_EQ("4", TextOf("HotBarAmount3"));
    EXPECT_FALSE(Shown("HotBarItem2"));
    EXPECT_FALSE(Label("HotBarAmount2").isVisible());
    EXPECT_FLOAT_EQ(2.0f, Button("HotBarItem3").getScale());
    EXPECT_FALSE(Shown("Hotbar_hp_background3"));
}

TEST_F(HudHotBarTest, TappingTheHeldItemsSlotLetsGoAndTappingAgainTakesItBack)
{
    Backpack().AddItem(k_Table, 1, -1, -1, false);
    Player().m_HotBarItems[1] = k_Table;
    Player().m_CurrentItem = k_Table;
    int clicks = Clicks();
    // The slot's item is already in the hand, so the first tap puts it away. The second finds an
    // empty hand, takes it again, sets the rotation to 0 and asks for one preview.
    Tap(1);
    EXPECT_EQ(-1, Player().m_CurrentItem);
    Tap(1);
    EXPECT_EQ(k_Table, Player().m_CurrentItem);
    EXPECT_EQ(0, m_Hud->m_PlaceRotation);
    EXPECT_EQ(1, Map().m_Previews) << "a placeable item shows where it would stand";
    EXPECT_EQ(clicks + 2, Clicks());
    EXPECT_EQ(nullptr, c_Interface::m_ChestMenuSelected) << "no selection while the backpack is closed";
    // An empty slot lets go of the held item.
    Tap(6);
    EXPECT_EQ(-1, Player().m_CurrentItem);
    EXPECT_EQ("hotbar_spot", PictureOf("HotBarBackground1"));
    EXPECT_TRUE(std::filesystem::exists(m_Writable + "save.db")) << "the held item is saved";
}

TEST_F(HudHotBarTest, WithTheBackpackOpenATapSelectsAndASecondTapCancels)
{
    // An open backpack changes what a tap means: it still takes the item in hand, but also leaves
    // a pending selection, which the closed backpack never does.
    OpenBackpack();
    Backpack().AddItem(k_Planks, 2, -1, -1, false);
    Player().m_HotBarItems[2] = k_Planks;
    Tap(2);
    EXPECT_EQ(m_Hud, c_Interface::m_ChestMenuSelected);
    EXPECT_EQ(nullptr, c_Interface::m_ChestSelected);
    EXPECT_EQ(2, c_Interface::m_ChestSlotSelected);
    EXPECT_EQ("hotbar_spot_selected", PictureOf("HotBarBackground2"));
    EXPECT_EQ(k_Planks, Player().m_CurrentItem);
    // The same slot again: the selection has no container, so the hot bar goes back.
    Tap(2);
    EXPECT_EQ(nullptr, c_Interface::m_ChestMenuSelected);
    EXPECT_EQ(-1, c_Interface::m_ChestSlotSelected);
    EXPECT_EQ("hotbar_spot", PictureOf("HotBarBackground2"));
    EXPECT_NEAR(0.7f, Button("HotBarBackground2").GetOpacity(), 0.01f);
    EXPECT_EQ(-1, Player().m_CurrentItem);
    // A null screen cancels too.
    Tap(2);
    // The tap before has made a new selection, so there is something to cancel. The slot number
    // has no effect with a null screen.
    m_Hud->SetCurrentSelectedItem(nullptr, 0, nullptr);
    EXPECT_EQ(nullptr, c_Interface::m_ChestMenuSelected);
}

TEST_F(HudHotBarTest, ABackpackItemDroppedOnTheHotBarIsAssignedWhenItFits)
{
    c_Window* window = OpenBackpack();
    // The detector is of a kind that could go on the bar, yet never does.
    FindObjectDefinition(2829)->m_Type = 13;
    struct s_Case
    {
        int item;
        bool assigned;
    };
    // Placeable, a filled water container, the catching item; the detector and
    // plain material never go there.
    const s_Case cases[] = {{k_Table, true}, {2820, true}, {2835, true}, {2829, false}, {k_Planks, false}};
    for (const s_Case& c : cases)
    {
        SCOPED_TRACE(c.item);
        // The item goes to backpack slot 7, the slot that the selection below names.
        Backpack().AddItem(c.item, 1, -1, 7, true);
        // The item already sits in slot 2 and in the hand. Assigning it to slot 5 must clear both,
        // and a refusal must leave both as they were.
        Player().m_HotBarItems[2] = c.item;
        Player().m_HotBarItems[5] = -1;
        Player().m_CurrentItem = c.item;
        // These three fields are what a tap on the item in the backpack window would have left
        // behind.
        c_Interface::m_ChestMenuSelected = window;
        c_Interface::m_ChestSelected = &Backpack();
        c_Interface::m_ChestSlotSelected = 7;
        int clicks = Clicks();
        int redraws = window->m_Redraws;
        Tap(5);
        EXPECT_EQ(c.assigned ? c.item : -1, Player().m_HotBarItems[5]);
        EXPECT_EQ(c.assigned ? -1 : c.item, Player().m_HotBarItems[2]) << "one slot only";
        EXPECT_EQ(c.assigned ? -1 : c.item, Player().m_CurrentItem);
        EXPECT_EQ(nullptr, c_Interface::m_ChestMenuSelected);
        // A refused item also ends the selection, redraws the window once and clicks; only the
        // slots tell the two outcomes apart.
        EXPECT_EQ(redraws + 1, window->m_Redraws);
        EXPECT_EQ(clicks + 1, Clicks());
        // Frees slot 7 for the item of the next case.
        Backpack().RemoveItem(c.item, 1, 7, false);
    }
}

TEST_F(HudHotBarTest, AnItemPickedOutsideTheBackpackIsNotAssigned)
{
    c_Window* window = OpenBackpack();
    c_Chest storage(0, 4);
    storage.m_Type = 1;
    storage.AddItem(k_Table, 1, -1, 0, true);
    c_Interface::m_ChestMenuSelected = window;
    // The table itself would fit on the bar, so the refusal can only come from its container,
    // which is not the player's backpack. Here the tap does nothing at all, not even click.
    c_Interface::m_ChestSelected = &storage;
    c_Interface::m_ChestSlotSelected = 0;
    int clicks = Clicks();
    Tap(4);
    EXPECT_NE(k_Table, Player().m_HotBarItems[4]);
    EXPECT_EQ(window, c_Interface::m_ChestMenuSelected) << "the selection stays";
    EXPECT_EQ(clicks, Clicks());
    // The storage chest is a local object, so the static selection must not point to it after the
    // test.
    c_Interface::m_ChestMenuSelected = nullptr;
    c_Interface::m_ChestSelected = nullptr;
    c_Interface::m_ChestSlotSelected = -1;
}

TEST_F(HudHotBarTest, TheActionButtonShowsWhatThePlayerFaces)
{
    Equipment().AddItem(51, 1, -1, 0, true);
    EXPECT_EQ("hand", ActionPicture()) << "nothing faced, nothing held";
    // A monster ahead brings up the equipped sword at scale 3. Once the sword is taken away the
    // hand returns at its scale of 2.
    PutMonster(1, false);
    EXPECT_EQ("sword_wood", ActionPicture());
    EXPECT_FLOAT_EQ(3.0f, Button("action_buttonItem").getScale());
    Equipment().RemoveItem(51, 1, 0, false);
    EXPECT_EQ("hand", ActionPicture());
    EXPECT_FLOAT_EQ(2.0f, Button("action_buttonItem").getScale());

    // A chicken is no target; its variant is. With the net held the chicken
    // leaves the button to the net.
    Equipment().AddItem(51, 1, -1, 0, true);
    PutMonster(6, false);
    EXPECT_EQ("hand", ActionPicture());
    Backpack().AddItem(2835, 1, -1, -1, false);
    Player().m_CurrentItem = 2835;
    EXPECT_EQ("net", ActionPicture());
    Player().m_CurrentItem = -1;

    // A closed edge hides the monster behind it.
    PutMonster(1, false);
    Tile(10, 10).m_CantCross[2] = true;
    EXPECT_EQ("hand", ActionPicture());
    Tile(10, 10).m_CantCross[2] = false;
    // An edge is stored on both cells, as side 2 of the player's and side 0 of the faced one.
    // Either closed side is enough to hide the monster, so each is tested alone.
    Faced().m_CantCross[0] = true;
    EXPECT_EQ("hand", ActionPicture());
    Faced().m_CantCross[0] = false;
    // The monster leaves the cell so that the bed is the only thing faced.
    Faced().m_Monster = nullptr;

    // A bed, unless flying.
    Faced().m_Sleep = true;
    EXPECT_EQ("sleepicon", ActionPicture());
    Player().m_IsInBalloon = true;
    EXPECT_EQ("hand", ActionPicture());
    Player().m_IsInBalloon = false;
    Faced().m_Sleep = false;

    // Villagers by type.
    c_NPC villager(3);
    // The villager is a local object; the cell lets go of it again after the loop.
    Faced().m_NPC = &villager;
    const std::pair<int, const char*> bubbles[] = {{1, "shop_bubble"}, {7, "shop_bubble"}, {6, "shop_token"},
                                                   {0, "dialog_bubble"}, {5, "dialog_bubble"}};
    for (const auto& bubble : bubbles)
    {
        villager.m_NPCType = bubble.first;
        EXPECT_EQ(bubble.second, ActionPicture()) << bubble.first;
    }
    Faced().m_NPC = nullptr;

    // A workbench decoration.
    Faced().m_Childs.m_DecorationID = 110000062;
    EXPECT_EQ("craft", ActionPicture());
    Faced().m_Childs.m_DecorationID = -1;
}

TEST_F(HudHotBarTest, TheHeldItemShowsWithItsCountOrTheRodsFloat)
{
    struct s_Case
    {
        int item;
        int count;
        bool number;
        bool fly;
    };
    // Stacks and placeable pieces show their count, the rod (2813) shows its float instead, and
    // the pickaxe shows neither.
    const s_Case cases[] = {{500, 12, true, false}, {2820, 3, true, false}, {k_Table, 2, true, false},
                            {2813, 1, false, true}, {k_Pickaxe, 1, false, false}};
    for (const s_Case& c : cases)
    {
        SCOPED_TRACE(c.item);
        Backpack().AddItem(c.item, c.count, -1, -1, true);
        Player().m_CurrentItem = c.item;
        m_Hud->ShowItems();
        EXPECT_TRUE(Shown("action_buttonItem"));
        EXPECT_FLOAT_EQ(3.0f, Button("action_buttonItem").getScale());
        EXPECT_EQ(c.number, Label("Action_button_Number").isVisible());
        if (c.number)
        {
            EXPECT_EQ(std::to_string(c.count), TextOf("Action_button_Number"));
        }
        EXPECT_EQ(c.fly, Shown("action_buttonFly"));
        EXPECT_FALSE(Shown("action_buttonMagnet"));
    }
    // A held id the content does not know shows no picture.
    Player().m_CurrentItem = 77777;
    m_Hud->ShowItems();
    EXPECT_FALSE(Shown("action_buttonItem"));
}

TEST_F(HudHotBarTest, AFacedCellOffTheMapKeepsThePictureAndIsReported)
{
    Player().m_CurrentItem = -1;
    EXPECT_EQ("hand", ActionPicture());
    // Row 19 is the last one, so the faced cell lies outside the map.
    g_Player->m_PosY = 19;
    int before = test_support::StatsSent("TileISNullShowItem");
    Backpack().AddItem(k_Table, 1, -1, -1, true);
    // The held table would normally replace the hand, so the unchanged picture shows that the
    // drawing stopped before it.
    Player().m_CurrentItem = k_Table;
    EXPECT_EQ("hand", ActionPicture());
    EXPECT_EQ(before + 1, test_support::StatsSent("TileISNullShowItem"));
}

TEST_F(HudHotBarTest, TheFoodButtonShowsTheFoodAndItsCount)
{
    m_Hud->ShowItems();
    EXPECT_TRUE(Shown("emptyfood"));
    EXPECT_FALSE(Shown("FoodItem"));
    Backpack().AddItem(3020, 5, -1, -1, false);
    Player().m_FoodItem = 3020;
    m_Hud->ShowItems();
    EXPECT_FALSE(Shown("emptyfood"));
    EXPECT_EQ("bread", PictureOf("FoodItem"));
    EXPECT_FLOAT_EQ(3.0f, Button("FoodItem").getScale());
    EXPECT_EQ("5", TextOf("FoodNumber"));
    g_UserData->m_FullHealPotions = 3;
    // None of item 10 is in the backpack; its count comes from the user data, hence the 3.
    Player().m_FoodItem = 10;
    m_Hud->ShowItems();
    EXPECT_EQ("3", TextOf("FoodNumber"));
}

TEST_F(HudHotBarTest, RotationWrapsAroundTheItemsRotations)
{
    c_ObjectList* piece = m_Game->AddItem(9100, 1, 0);
    piece->m_Rotate = true;
    piece->m_NbOfRotate = 4;
    Player().m_CurrentItem = 9100;
    // With four rotations the values run from 0 to 3, so a step to the right from 3 returns to 0.
    const std::pair<int, int> rights[] = {{0, 1}, {3, 0}};
    for (const auto& step : rights)
    {
        m_Hud->m_PlaceRotation = step.first;
        m_Hud->RotateObjectRight();
        EXPECT_EQ(step.second, m_Hud->m_PlaceRotation);
    }
    // A step to the left from 0 wraps to 3. A value out of range, 9, is treated like the last
    // rotation, 3, and gives 2.
    const std::pair<int, int> lefts[] = {{0, 3}, {2, 1}, {9, 2}};
    for (const auto& step : lefts)
    {
        m_Hud->m_PlaceRotation = step.first;
        m_Hud->RotateObjectLeft();
        EXPECT_EQ(step.second, m_Hud->m_PlaceRotation) << "from " << step.first;
    }
    // Two steps right and three left have each asked for one preview.
    EXPECT_EQ(5, Map().m_Previews);
    // An item that does not turn, or a data file of no rotations, stays at 0.
    piece->m_NbOfRotate = 0;
    // With 0 rotations a plain remainder would divide by zero, so the step must be skipped.
    m_Hud->m_PlaceRotation = 0;
    m_Hud->RotateObjectLeft();
    EXPECT_EQ(0, m_Hud->m_PlaceRotation);
    piece->m_Rotate = false;
    m_Hud->RotateObjectRight();
    EXPECT_EQ(0, m_Hud->m_PlaceRotation);
}

TEST_F(HudHotBarTest, MapButtonsShowTheLightAndTheDetectorWithTheirSpareCounts)
{
    Map().m_Lit = false;
    Equipment().AddItem(4001, 3, -1, 10, true);
    m_Hud->SetMapButton();
    EXPECT_TRUE(Shown("mapiconlight"));
    EXPECT_EQ("torch_14", PictureOf("mapiconlight"));
    EXPECT_EQ("2", TextOf("Candle_amount")) << "the one burning is not counted";
    EXPECT_FALSE(Shown("mapicon")) << "no map view here";
    // A frame writes the full count of the slot, so the 2 set by SetMapButton becomes 3.
    Update();
    EXPECT_EQ("3", TextOf("Candle_amount"));

    Map().m_Lit = true;
    Map().m_HasMinimap = true;
    Equipment().AddItem(2829, 1, -1, 11, true);
    Equipment().AddItem(5014, 1, -1, 12, true);
    // Half of the full 1800 s gives half of the 24 wide bar, 12. The single battery is the one in
    // use, so none is spare.
    Player().m_BatteryTimeLeft = 900.0;
    m_Hud->SetMapButton();
    EXPECT_TRUE(Shown("mapicon"));
    EXPECT_FALSE(Shown("mapiconlight"));
    EXPECT_EQ("0", TextOf("Battery_amount"));
    EXPECT_FLOAT_EQ(12.0f, Button("detectorhp").getScaleX());

    // An inconsistent game is reported and changes nothing.
    Player().m_PlayerPosX = 700;
    // The button is hidden by hand because this map would show it: if it stays hidden,
    // SetMapButton stopped before it changed a widget.
    Button("mapicon").setVisible(false);
    int before = test_support::StatsSent("PlayerCorruptedSetMapButton");
    m_Hud->SetMapButton();
    EXPECT_EQ(before + 1, test_support::StatsSent("PlayerCorruptedSetMapButton"));
    EXPECT_FALSE(Shown("mapicon"));
}

TEST_F(HudHotBarTest, TeleportOrbBeepAndTutorialHand)
{
    Update();
    EXPECT_FALSE(Shown("teleportorb"));
    Backpack().AddItem(8009, 1, -1, -1, false);
    Update();
    EXPECT_TRUE(Shown("teleportorb"));
    EXPECT_EQ("teleport_orb_home", PictureOf("teleportorb"));
    Map().m_Dungeon = true;
    Update();
    EXPECT_EQ("teleport_orb_exit", PictureOf("teleportorb"));
    UseTemplate(300001);
    // The orb is still in the backpack; on a tower floor with its timer running the button is
    // hidden all the same.
    g_Game->m_TowerTimerRunning = true;
    Update();
    EXPECT_FALSE(Shown("teleportorb"));

    m_Hud->SetBeep(0.5f);
    EXPECT_TRUE(Shown("beep"));
    EXPECT_FLOAT_EQ(0.5f, Button("beep").m_AnimationDuration);
    EXPECT_EQ("beep", PictureOf("beep"));
    // A duration of 0 switches the beep off.
    m_Hud->SetBeep(0.0f);
    EXPECT_FALSE(Shown("beep"));

    m_Hud->ShowHand();
    ASSERT_NE(nullptr, m_Hud->m_TutorialHand);
    c_Sprite* hand = m_Hud->m_TutorialHand;
    EXPECT_FLOAT_EQ(Button("Backpack").getPositionX() + 65.0f, hand->getPositionX());
    EXPECT_FLOAT_EQ(Button("Backpack").getPositionY() + 86.0f, hand->getPositionY());
    // Hiding keeps the sprite, so the next ShowHand shows the same one again instead of making a
    // second.
    m_Hud->HideHand();
    EXPECT_FALSE(hand->isVisible());
    m_Hud->ShowHand();
    EXPECT_EQ(hand, m_Hud->m_TutorialHand) << "made once";
    EXPECT_TRUE(hand->isVisible());
}
