/*
 * Tests the action words that buttons carry during play, by releasing a word with an optional
 * value and checking how the touch ends: Reset, Kept, Click or Refused. Effects are read from the
 * player, the game, the account and the scene manager, whose pending flags show which menus were
 * asked to open or close. Overrides that only log write to one shared text, Calls(), so a
 * comparison proves both which calls were made and their order. That log has to be cleared between
 * steps that are compared separately.
 */
#include <filesystem>

#include "app/localization.h"

#include "game/map_template.h"
#include "game/object_list.h"
#include "inventory/backpack.h"
#include "inventory/chest.h"
#include "inventory/personal_chest.h"
#include "online/ad_manager.h"
#include "render/full_map.h"
#include "render/pop_up_add_pin.h"
#include "screens/pop_up_no_energy.h"
#include "support/fixture_game.h"
#include "words_fixture.h"
#include "world/map.h"
#include "world/tile.h"

namespace
{
// Logs the showing of a video instead of playing one, and reports a video as available while
// m_Ready holds.
class c_FakeAds : public CAdManager
{
public:
    bool AdAvailable() override { return m_Ready; }
    void Show() override { Called("ShowVideo"); }
    bool m_Ready = true;
};

// This class and the three after it keep the real screen's constructors and replace just the
// actions under test with log entries, so the words still find them by type and name.
class c_PinMap : public c_FullMap
{
public:
    using c_FullMap::c_FullMap;
    void AddPin() override { Called("AddPin"); }
};

class c_PinPopup : public c_PopUpAddPin
{
public:
    using c_PopUpAddPin::c_PopUpAddPin;
    void SetPinSelected(int colour) override { Called("Pin:" + std::to_string(colour)); }
};

class c_Grid : public c_Backpack
{
public:
    using c_Backpack::c_Backpack;
    // The text differs from the one c_Storage logs, so the log tells which of the two grids did
    // the deleting.
    void DeleteItem() override { Called("DeleteFromBackpack"); }
    void SmartTransfer() override { Called("SmartTransfer"); }
};

class c_Storage : public c_PersonalChest
{
public:
    using c_PersonalChest::c_PersonalChest;
    void DeleteItem() override { Called("DeleteFromChest"); }
};
}

class PlayWordsTest : public WordsTest
{
protected:
    void SetUp() override
    {
        WordsTest::SetUp();
        StartGame();
    }

    void TearDown() override
    {
        // A test may have put its own ad manager here with new. It is freed before the base class
        // tears down, and the pointer is cleared so the next test doesn't inherit it; without one,
        // deleting null does nothing.
        delete g_GlobalAdManager;
        g_GlobalAdManager = nullptr;
        WordsTest::TearDown();
    }

    // Valid only once StartGame has made the player.
    c_Chest& Equipment() { return *Player().GetEquipments(); }

    // A map tile under and around the avatar at (10, 10) on a 20 x 20 map.
    void GiveMapTiles(int templateID)
    {
        c_Map* map = g_Game->m_CurrentMap;
        map->m_SizeX = map->m_SizeY = 20;
        map->m_TemplateID = templateID;
        // One tile per cell, 20 x 20 = 400. They are appended, so a second call in the same test
        // would add another 400.
        for (int i = 0; i < 400; ++i)
            map->m_Tiles.push_back(new c_Tile(1));
        m_Player->m_PosX = m_Player->m_PosY = 10;
    }
};

TEST_F(PlayWordsTest, ReviveWithDiamondsLightsADarkMapOrHealsOnALitOne)
{
    // The torch, the lamp and the oil need definitions before the equipment accepts them.
    m_Game->AddItem(4001, 1, 10);
    m_Game->AddItem(4005, 1, 10);
    m_Game->AddItem(5012, 1, 10);
    g_Game->m_CurrentMap->m_Lit = false;

    // The price is 5: a balance of 4 is refused, 5 leaves 0, and 7 leaves 2 further down.
    g_UserData->m_Diamonds = 4;
    EXPECT_EQ(e_TouchEnding::Reset, Release("ReviveDiamond"));
    EXPECT_EQ(-1, Equipment().m_ItemID[10]) << "four diamonds buy nothing";

    g_UserData->m_Diamonds = 5;
    EXPECT_EQ(e_TouchEnding::Kept, Release("ReviveDiamond"));
    EXPECT_EQ(4001, Equipment().m_ItemID[10]);
    EXPECT_DOUBLE_EQ(180.0, Player().m_TorchTimeLeft);
    EXPECT_EQ(0, g_UserData->m_Diamonds);
    // The same 20 that a revive by video sets, which holds back the next offer.
    EXPECT_FLOAT_EQ(20.0f, g_Game->m_ReviveOfferPause);
    EXPECT_TRUE(m_SceneManager.m_PopPending);
    EXPECT_EQ(1, m_SceneManager.m_PopCount);
    EXPECT_TRUE(Saved()) << "the account is saved with its diamonds";

    // A lamp without oil gets oil.
    Equipment().m_ItemID[10] = 4005;
    // The lamp is put straight into slot 10, so the word has to notice it there and add oil in
    // slot 13 instead of another torch.
    Equipment().m_Nb[10] = 1;
    g_UserData->m_Diamonds = 7;
    EXPECT_EQ(e_TouchEnding::Kept, Release("ReviveDiamond"));
    EXPECT_EQ(5012, Equipment().m_ItemID[13]);
    EXPECT_EQ(2, g_UserData->m_Diamonds);

    // On a lit map only a dead player is revived, to full health and hunger.
    g_Game->m_CurrentMap->m_Lit = true;
    g_UserData->m_Diamonds = 5;
    Player().m_MaxHP = 300;
    // With 5 health the player is alive, so nothing is sold and the balance stays at 5.
    Player().m_Hp = 5;
    EXPECT_EQ(e_TouchEnding::Kept, Release("ReviveDiamond"));
    EXPECT_EQ(5, g_UserData->m_Diamonds);
    Player().m_Hp = 0;
    Player().m_Hunger = 10;
    EXPECT_EQ(e_TouchEnding::Kept, Release("ReviveDiamond"));
    EXPECT_EQ(300, Player().m_Hp);
    EXPECT_DOUBLE_EQ(300.0, Player().m_Hunger);
    EXPECT_EQ(0, g_UserData->m_Diamonds);
}

TEST_F(PlayWordsTest, ALightThatDoesNotFitCostsNothingAndExplainsWhy)
{
    g_Game->m_CurrentMap->m_Lit = false;
    // Nine diamonds cover the price, so both refusals below can come only from the equipment.
    g_UserData->m_Diamonds = 9;
    // Without a definition of the torch the equipment takes none.
    EXPECT_EQ(e_TouchEnding::Kept, Release("ReviveDiamond"));
    // A partial stack of torches elsewhere must be topped up first.
    m_Game->AddItem(4001, 5, 10);
    Equipment().AddItem(4001, 1, -1, 2, true);
    EXPECT_EQ(e_TouchEnding::Kept, Release("ReviveDiamond"));
    EXPECT_EQ(-1, Equipment().m_ItemID[10]);
    EXPECT_EQ(9, g_UserData->m_Diamonds);
    EXPECT_FALSE(m_SceneManager.m_PopPending);
    EXPECT_EQ(0.0f, g_Game->m_ReviveOfferPause);
    // The two refusals log the same text, hence the doubled string in the comparison.
    std::string explanation = std::string("Explain:") + g_Localization->GetString("code_24") + ",4;";
    EXPECT_EQ(explanation + explanation, Calls());
}

TEST_F(PlayWordsTest, UpgradeRaisesABonusBelowTwentyThenSavesAndClosesEveryMenu)
{
    // Choice 0 raises the heart, 1 the attack and 2 the defense; 5 matches nothing. A bonus of 19
    // still goes to 20, while one at 20 stays and brings no healing. The healed flag asks for
    // exactly 240 health, which the heart row does not reach even though the heart rises from 3 to
    // 4.
    struct s_Case
    {
        int choice;
        int heart, attack, defense;
        int heartAfter, attackAfter, defenseAfter;
        bool healed;
    } cases[] = {
        {0, 3, 0, 0, 4, 0, 0, false},    {0, 20, 0, 0, 20, 0, 0, false}, {1, 1, 7, 0, 1, 8, 0, true},
        {1, 1, 20, 0, 1, 20, 0, false}, {2, 1, 0, 19, 1, 0, 20, true},  {5, 1, 2, 3, 1, 2, 3, false},
    };
    for (const s_Case& c : cases)
    {
        // The file and the flag from the previous case are removed, otherwise the checks at the
        // end of the loop would pass on old results.
        std::filesystem::remove(m_Writable + "save.db");
        m_SceneManager.m_CloseAllPending = false;
        Player().m_BonusHeart = c.heart;
        Player().m_BonusAttack = c.attack;
        Player().m_BonusDefense = c.defense;
        Player().m_MaxHP = 240;
        // Below the maximum of 240, so that healing shows.
        Player().m_Hp = 100;
        EXPECT_EQ(e_TouchEnding::Click, Release("Upgrade", c.choice));
        EXPECT_EQ(c.heartAfter, Player().m_BonusHeart) << c.choice;
        EXPECT_EQ(c.attackAfter, Player().m_BonusAttack) << c.choice;
        EXPECT_EQ(c.defenseAfter, Player().m_BonusDefense) << c.choice;
        EXPECT_EQ(c.healed, Player().m_Hp == 240) << c.choice;
        // The menus close and the game is saved even when the choice raised nothing.
        EXPECT_TRUE(m_SceneManager.m_CloseAllPending) << c.choice;
        EXPECT_TRUE(Saved()) << "the whole game is saved, choice " << c.choice;
    }
}

TEST_F(PlayWordsTest, AHotBarPressThatWanderedIsNoChoice)
{
    c_InterfaceTouch* slot = Button("SelectHotBarItem", 3, 0, m_Hud);
    // The tolerance is 30 pixels, counted separately for each axis: (30, -30) is still a choice
    // although its diagonal is about 42, while 31 on one axis is not.
    struct s_Case
    {
        int dx, dy;
        bool chosen;
    } cases[] = {{0, 0, true}, {30, -30, true}, {31, 0, false}, {0, 31, false}};
    for (const s_Case& c : cases)
    {
        Calls().clear();
        // The word compares the start of the touch with its end, so both are written for finger 0.
        g_Input->m_StartX[0] = 200;
        g_Input->m_StartY[0] = 200;
        g_Input->m_TouchX[0] = 200 + c.dx;
        g_Input->m_TouchY[0] = 200 + c.dy;
        g_Input->m_TouchReleased[0] = true;
        // The touch ends the same way whether or not the slot was chosen, so the log alone tells
        // the cases apart.
        EXPECT_EQ(e_TouchEnding::Reset, FindActionWord("SelectHotBarItem")->onRelease(*slot, m_Touch));
        EXPECT_EQ(c.chosen ? "Select:hud,3,none;" : "", Calls()) << c.dx << "," << c.dy;
    }
}

TEST_F(PlayWordsTest, TheBalloonTakesOffTwoRowsUpAndLandsTwoRowsDown)
{
    GiveMapTiles(0);
    // Forced walks aim at pixels, so cells are converted with the tile size and the game's scale.
    int tile = g_TileSize * g_GlobalScalingGame;
    EXPECT_EQ(e_TouchEnding::Kept, Release("Balloon"));
    EXPECT_TRUE(Player().m_IsInBalloon);
    EXPECT_TRUE(m_Player->m_BalloonRising);
    EXPECT_EQ(10 * tile, m_Player->m_ForcedTargetX);
    // Two rows up from row 10 is row 8.
    EXPECT_EQ(8 * tile, m_Player->m_ForcedTargetY);
    EXPECT_STREQ("Arret_Devant", m_Player->m_CurrentAnim);
    EXPECT_FALSE(SlotReleasePending());

    EXPECT_TRUE(m_Player->m_IsForcedMoving);
    m_Player->m_PosY = 8;  // the walk arrived
    // No walk is played here, so its end is set by hand; the second release then counts from row 8
    // and lands on row 10.
    m_Player->m_IsForcedMoving = false;
    EXPECT_EQ(e_TouchEnding::Kept, Release("Balloon"));
    EXPECT_FALSE(m_Player->m_BalloonRising);
    EXPECT_TRUE(Player().m_IsInBalloon) << "the landing walk clears it when it ends";
    EXPECT_EQ(10 * tile, m_Player->m_ForcedTargetY);

    // Not on another map; with a menu open the touch is only kept.
    g_Game->m_CurrentMap->m_TemplateID = 3;
    EXPECT_EQ(e_TouchEnding::Refused, Release("Balloon"));
    Open<c_Menu>("paused");
    // The landing target is wiped first, so a 0 afterwards proves that no new walk began.
    m_Player->m_ForcedTargetY = 0;
    EXPECT_EQ(e_TouchEnding::Kept, Release("Balloon"));
    EXPECT_EQ(0, m_Player->m_ForcedTargetY);
}

TEST_F(PlayWordsTest, PlantingLeavesTheTouchUnconsumedWithItsSlotReset)
{
    m_Game->AddItem(3104, 10, 0);
    // Entry 1 holds a seed and entry 0 stays empty, which covers both ways of having nothing to
    // plant.
    m_Hud->m_SeedItems[1] = 3104;
    EXPECT_EQ(e_TouchEnding::Reset, Release("SelectSeed", 0)) << "an empty entry";
    EXPECT_EQ(e_TouchEnding::Reset, Release("SelectSeed", 1)) << "none in the backpack";
    EXPECT_EQ("", Calls());
    Player().GetBackpack()->AddItem(3104, 2, 0, -1, false);
    // Cleared after filling the backpack, so the comparison sees just what the release itself did.
    Calls().clear();
    // Refused lets the same touch go on to other handlers, while the slot must still be free of a
    // pending release.
    EXPECT_EQ(e_TouchEnding::Refused, Release("SelectSeed", 1));
    EXPECT_FALSE(SlotReleasePending());
    // The selector closes before the seed is planted.
    EXPECT_EQ("CloseSeedSelector;PlantSeed:3104;", Calls());
    EXPECT_EQ(e_TouchEnding::Reset, Release("SelectSeed", 9)) << "an entry past the six";
}

TEST_F(PlayWordsTest, EatingOnReleaseWaitsForMenusSleepAndTheCooldown)
{
    m_Game->AddItem(3004, 10, 0);
    Player().GetBackpack()->AddItem(3004, 1, 0, -1, false);
    // Each row after the first changes what is held or one blocking condition. Item 10 is the
    // potion, counted by the account's m_FullHealPotions and not by the backpack, so it is eaten
    // with a count of 1 and not with 0.
    struct s_Case
    {
        const char* what;
        int food;
        bool menuOpen, sleeping, requestPending, selectorShown;
        float cooldown;
        int potions;
        e_TouchEnding ending;
        bool eats;
    } cases[] = {
        {"eats", 3004, false, false, false, false, 0.0f, 0, e_TouchEnding::Reset, true},
        {"no food", -1, false, false, false, false, 0.0f, 0, e_TouchEnding::Reset, false},
        {"none held", 3014, false, false, false, false, 0.0f, 0, e_TouchEnding::Reset, false},
        {"potion", 10, false, false, false, false, 0.0f, 1, e_TouchEnding::Reset, true},
        {"no potion", 10, false, false, false, false, 0.0f, 0, e_TouchEnding::Reset, false},
        {"cooldown", 3004, false, false, false, false, 2.0f, 0, e_TouchEnding::Reset, false},
        {"selector", 3004, false, false, false, true, 0.0f, 0, e_TouchEnding::Reset, false},
        {"asleep", 3004, false, true, false, false, 0.0f, 0, e_TouchEnding::Kept, false},
        {"request", 3004, false, false, true, false, 0.0f, 0, e_TouchEnding::Reset, false},
        {"menu", 3004, true, false, false, false, 0.0f, 0, e_TouchEnding::Kept, false},
    };
    for (const s_Case& c : cases)
    {
        Calls().clear();
        Player().m_FoodItem = c.food;
        m_Player->m_IsSleeping = c.sleeping;
        // The pending request and the menu count are set directly, which reaches these states
        // without opening a screen.
        m_SceneManager.m_CreatePending = c.requestPending;
        m_SceneManager.m_MenuCount = c.menuOpen ? 1 : 0;
        m_Hud->m_SelectorShown = c.selectorShown;
        m_Hud->m_FoodCooldown = c.cooldown;
        g_UserData->m_FullHealPotions = c.potions;
        // Any value above zero will do: it makes the clearing of the timer visible.
        c_Interface::m_TimePressed = 0.15f;
        EXPECT_EQ(c.ending, Release("FoodItem")) << c.what;
        EXPECT_EQ(c.eats ? "Eat;" : "", Calls()) << c.what;
        // A pending request also ends in Reset but leaves the timer alone, so the ending by itself
        // does not decide this.
        bool timersCleared = c.ending == e_TouchEnding::Reset && !c.requestPending;
        EXPECT_EQ(timersCleared, c_Interface::m_TimePressed == 0.0f) << c.what;
    }
    // Undoes the last row's count, which stands for no real menu.
    m_SceneManager.m_MenuCount = 0;
}

TEST_F(PlayWordsTest, ChoosingAFoodTakesItsEntryOrKeepsTheTouch)
{
    // Entry 1 is empty and entry 2 lies past the end of the list; both must leave the player's
    // food as it is.
    m_Hud->m_FoodItems = {3004, -1};
    EXPECT_EQ(e_TouchEnding::Kept, Release("SelectFood", 1));
    EXPECT_EQ(e_TouchEnding::Kept, Release("SelectFood", 2));
    EXPECT_EQ("", Calls());
    c_Interface::m_TotalTimePressed = 3.0f;
    EXPECT_EQ(e_TouchEnding::Click, Release("SelectFood", 0));
    EXPECT_EQ(3004, Player().m_FoodItem);
    EXPECT_EQ(0.0f, c_Interface::m_TotalTimePressed);
    EXPECT_EQ("CloseFoodSelector;ShowItems;", Calls());
}

TEST_F(PlayWordsTest, TheTowerWordsWantEnergyAndTurnTheAvatarsCellIntoTheWayUp)
{
    GiveMapTiles(300000);
    // The level 7 given to this floor is the one the way up must carry further down.
    c_MapTemplate* floor = new c_MapTemplate(300000, 7, false);
    floor->m_Type = 19;
    g_Game->m_MapTemplates[300000] = floor;

    // Without energy the word from the death popup asks for the energy popup, while the plain
    // retry just keeps the touch. Neither closes the screen it was pressed on.
    g_UserData->m_Energy = 0;
    EXPECT_EQ(e_TouchEnding::Click, Release("RetryTowerFloorDied"));
    EXPECT_STREQ("popupnoenergy", m_SceneManager.m_MenuName);
    EXPECT_FALSE(m_SceneManager.m_PopPending) << "the death popup stays open";
    EXPECT_EQ(e_TouchEnding::Kept, Release("RetryTowerFloor"));
    EXPECT_FALSE(m_SceneManager.m_PopPending);

    g_UserData->m_Energy = 3;
    // Drops the popup request left by the refused retry, so the next release starts with nothing
    // pending.
    m_SceneManager.m_CreatePending = false;
    // The floor is "generated" (nothing stored): the transit goes on.
    test_support::c_FixtureGenerator generator;
    // The generator is a local object, so the global pointer is cleared at the end of the test,
    // before the object goes away.
    g_GlobalMapGenerator = &generator;
    Player().m_MaxHP = 400;
    Player().m_Hp = 0;
    Player().m_Hunger = 100;
    EXPECT_EQ(e_TouchEnding::Click, Release("RetryTowerFloorDied"));
    EXPECT_EQ(400, Player().m_Hp);
    EXPECT_DOUBLE_EQ(300.0, Player().m_Hunger);
    EXPECT_TRUE(m_SceneManager.m_PopPending);
    // The avatar stands on (10, 10), and that very cell becomes the transition. Its target (15,
    // 26) has to match the transit the game has begun.
    c_Tile* cell = g_Game->m_CurrentMap->GetTile(10, 10);
    ASSERT_TRUE(cell->m_IsTransition);
    EXPECT_STREQ("Tower", cell->m_TransitionName);
    EXPECT_EQ(15, cell->m_LeadToX);
    EXPECT_EQ(26, cell->m_LeadToY);
    EXPECT_EQ(30, cell->m_TransitionSizeX);
    EXPECT_EQ(300000, cell->m_TransitionTemplateID);
    EXPECT_EQ(7, cell->m_TransitionMapLevel);
    EXPECT_EQ(-1, cell->m_TransitionArtifact);
    EXPECT_EQ(15, g_Game->m_TransitX);
    EXPECT_EQ(26, g_Game->m_TransitY);
    EXPECT_FLOAT_EQ(0.04f, g_Game->m_FadeSpeed);

    // Higher than the 300 a retry after death sets, so an unwanted refill would show as a drop.
    Player().m_Hunger = 390;
    EXPECT_EQ(e_TouchEnding::Click, Release("RetryTowerFloor"));
    EXPECT_DOUBLE_EQ(390.0, Player().m_Hunger) << "a live retry leaves health and hunger";
    // Both retries ask the generator for the same floor, one call each.
    EXPECT_EQ((std::vector<std::string>{"Tower:0", "Tower:0"}), generator.m_Calls);
    g_GlobalMapGenerator = nullptr;
}

TEST_F(PlayWordsTest, DeathWordsRespawnByTheCauseOfDeath)
{
    // A respawn point away from the avatar, so that a transit to 40 can't be mistaken for its own
    // cell.
    Player().m_RespawnPositionX = 40;
    Player().m_RespawnPositionY = 41;
    m_Player->m_InBossCombat = true;

    // A death in darkness starts transit kind 2; otherwise the player goes to the respawn point
    // with kind 1. Boss combat ends in either case.
    m_Player->m_DiedInDarkness = true;
    EXPECT_EQ(e_TouchEnding::Click, Release("NotRevive"));
    EXPECT_EQ(2, g_Game->m_TransitKind);
    EXPECT_FALSE(m_Player->m_InBossCombat);

    m_Player->m_DiedInDarkness = false;
    // With this tutorial read, the death screen is requested instead of a transit.
    g_UserData->m_TutorialsRead[2] = true;
    EXPECT_EQ(e_TouchEnding::Click, Release("NotRevive"));
    EXPECT_STREQ("popupdied", m_SceneManager.m_MenuName) << "the death screen explains, once read";

    g_UserData->m_TutorialsRead[2] = false;
    // Reset to 0 before each release that is checked, since an earlier result would otherwise
    // satisfy the check.
    g_Game->m_TransitKind = 0;
    EXPECT_EQ(e_TouchEnding::Click, Release("NotRevive"));
    EXPECT_EQ(1, g_Game->m_TransitKind);
    EXPECT_EQ(40, g_Game->m_TransitX);

    g_Game->m_TransitKind = 0;
    // AcceptDeath picks the transit by the same cause and also closes the screen it was pressed
    // on.
    m_Player->m_DiedInDarkness = true;
    EXPECT_EQ(e_TouchEnding::Click, Release("AcceptDeath"));
    EXPECT_EQ(2, g_Game->m_TransitKind);
    EXPECT_TRUE(m_SceneManager.m_PopPending);
}

TEST_F(PlayWordsTest, VideoWordsNeedAVideoAConnectionAndNoReviveUnderWay)
{
    // Released by TearDown.
    g_GlobalAdManager = new c_FakeAds();
    // The analytics call goes to Java; logging it in the same text as the video shows that the
    // event comes first.
    eng::JavaBridge::registerStaticMethod("org/tessaly/cpp/FirebaseEvent/FirebaseEvent", "SendCustomEvent",
                                          "(Ljava/lang/String;Ljava/lang/String;)V", [](const eng::JavaArgs& args) {
                                              Called("Event:" + args[0].text + "=" + args[1].text);
                                              return eng::JavaValue();
                                          });
    m_Shell->m_IsConnectedToInternet = true;
    // A video and a connection are both there, so the running pause is the one reason to refuse.
    g_Game->m_ReviveOfferPause = 5.0f;
    EXPECT_EQ(e_TouchEnding::Reset, Release("Revive"));
    EXPECT_EQ("", Calls());

    g_Game->m_ReviveOfferPause = 0.0f;
    EXPECT_EQ(e_TouchEnding::Click, Release("Revive"));
    EXPECT_EQ("Event:Watchvideo=Revive;ShowVideo;", Calls());
    // A granted revive restarts the pause at 20.
    EXPECT_FLOAT_EQ(20.0f, g_Game->m_ReviveOfferPause);
    EXPECT_STREQ("paused", m_SceneManager.m_MenuName);
    EXPECT_FALSE(m_SceneManager.m_KeepPrevious);

    // Offline: only the account's own fields change.
    Calls().clear();
    m_Shell->m_IsConnectedToInternet = false;
    // Set beforehand so that clearing it shows; the word also sets the account's timer to 180 and
    // saves, even though no video can play.
    g_UserData->m_ShowMovieScreen = true;
    EXPECT_EQ(e_TouchEnding::Reset, Release("WatchVideo"));
    EXPECT_FALSE(g_UserData->m_ShowMovieScreen);
    EXPECT_DOUBLE_EQ(180.0, g_UserData->m_TimeToMovie);
    EXPECT_TRUE(Saved());
    // The ending is Reset with or without a connection, so the log shows whether the video
    // started.
    EXPECT_EQ(e_TouchEnding::Reset, Release("VideoEnergy"));
    EXPECT_EQ("", Calls());
    m_Shell->m_IsConnectedToInternet = true;
    EXPECT_EQ(e_TouchEnding::Reset, Release("VideoEnergy"));
    EXPECT_EQ("ShowVideo;", Calls());
}

TEST_F(PlayWordsTest, MapAndInventoryWordsActOnlyOnTheirOwnScreens)
{
    EXPECT_EQ(e_TouchEnding::Refused, Release("AddPin"));
    EXPECT_EQ(e_TouchEnding::Refused, Release("SetPinSelected", 2));
    // These open under the real screens' names, which is where the words look for them.
    Open<c_PinMap>("fullmap");
    Open<c_PinPopup>("popupaddpin");
    EXPECT_EQ(e_TouchEnding::Click, Release("AddPin"));
    EXPECT_EQ(e_TouchEnding::Click, Release("SetPinSelected", 2));
    EXPECT_EQ("AddPin;Pin:2;", Calls());

    // The storage chest's delete only when the picked container is its own.
    Calls().clear();
    c_Chest shown(0, 4);
    c_Chest other(0, 4);
    c_Storage* storage = Open<c_Storage>("personalchest");
    storage->m_Chest = &shown;
    Open<c_Grid>("backpack");
    // With another chest picked the backpack does the deleting, and with the storage's own chest
    // picked the storage does. The log holds one entry for each.
    c_Interface::m_ChestSelected = &other;
    EXPECT_EQ(e_TouchEnding::Kept, Release("DeleteItem"));
    c_Interface::m_ChestSelected = &shown;
    EXPECT_EQ(e_TouchEnding::Kept, Release("DeleteItem"));
    // This is a static pointer to a local chest, so it must not outlast the test.
    c_Interface::m_ChestSelected = nullptr;
    EXPECT_EQ("DeleteFromBackpack;DeleteFromChest;", Calls());
    EXPECT_FALSE(SlotReleasePending());
    EXPECT_TRUE(Saved());

    Calls().clear();
    // A release that ends a drag is no press of the button.
    m_Touch.dragged = true;
    EXPECT_EQ(e_TouchEnding::Refused, Release("SmartTransfer"));
    m_Touch.dragged = false;
    EXPECT_EQ(e_TouchEnding::Click, Release("SmartTransfer"));
    EXPECT_EQ("SmartTransfer;", Calls());
}

TEST_F(PlayWordsTest, AvatarWordsAndTheFacedCell)
{
    GiveMapTiles(0);
    // The button acts through the input's gate: a running game only.
    EXPECT_EQ(e_TouchEnding::Reset, Release("Action"));
    EXPECT_EQ("", Calls());
    g_Game->m_Active = true;
    EXPECT_EQ(e_TouchEnding::Reset, Release("Action"));
    EXPECT_EQ("Action:single;", Calls());
    // Directions 0 to 3 are up, right, down and left from (10, 10), with rows growing downwards: 0
    // gives row 9 and 2 gives row 11. A value such as 7 has no offset and leaves the avatar's own
    // cell.
    struct s_Case
    {
        int direction, column, row;
    } cases[] = {{0, 10, 9}, {1, 11, 10}, {2, 10, 11}, {3, 9, 10}, {7, 10, 10}};
    for (const s_Case& c : cases)
    {
        m_Player->m_Direction = c.direction;
        Calls().clear();
        EXPECT_EQ(e_TouchEnding::Click, Release("RemoveHouse"));
        EXPECT_EQ("DoWorking:2,1," + std::to_string(c.column) + "," + std::to_string(c.row) + ";", Calls())
            << c.direction;
    }
    Open<c_Menu>("paused");
    Calls().clear();
    EXPECT_EQ(e_TouchEnding::Kept, Release("Action"));
    EXPECT_EQ("", Calls()) << "no action under a menu";
    // Unlike Action, this word still works with a menu open and starts transit kind 2.
    EXPECT_EQ(e_TouchEnding::Kept, Release("Teleport", 3));
    EXPECT_EQ(2, g_Game->m_TransitKind);
    EXPECT_FALSE(SlotReleasePending());
}

TEST_F(PlayWordsTest, ClosingTheNoEnergyPopupOverTheTowerScreensOrOnTheLobbyCell)
{
    GiveMapTiles(300000);
    // The map counts as a tower floor through this template, whose type is 19 as in the tower
    // retry test.
    c_MapTemplate* floor = new c_MapTemplate(300000, 1, false);
    floor->m_Type = 19;
    g_Game->m_MapTemplates[300000] = floor;
    Open<c_PopUpNoEnergy>("popupnoenergy");
    // The avatar is still on (10, 10) here.
    EXPECT_EQ(e_TouchEnding::Reset, Release("TakeNoEnergy"));
    EXPECT_FALSE(m_SceneManager.m_PopPending) << "away from the lobby cell nothing happens";
    // On the cell (15, 4) the same word closes the popup, starts transit kind 1 and ends boss
    // combat.
    m_Player->m_PosX = 15;
    m_Player->m_PosY = 4;
    m_Player->m_InBossCombat = true;
    EXPECT_EQ(e_TouchEnding::Reset, Release("TakeNoEnergy"));
    EXPECT_TRUE(m_SceneManager.m_PopPending);
    EXPECT_EQ(1, g_Game->m_TransitKind);
    EXPECT_FALSE(m_Player->m_InBossCombat);
}
