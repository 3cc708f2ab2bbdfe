// The popups of a game's progress: death, reset location, level-up and the
// character sheet, the tower's floor list and floor result.
#include <cmath>
#include <cstring>
#include <memory>

#include "engine/clock.h"
#include "game/map_template.h"
#include "inventory/chest.h"
#include "player/player.h"
#include "progression_fixture.h"
#include "records/game_player_data.h"
#include "screens/level_up.h"
#include "screens/menu_select_tower_floor.h"
#include "screens/pop_up_died.h"
#include "screens/reset_location.h"
#include "screens/screen_measures.h"
#include "support/fixture_game.h"
#include "ui/owned_text.h"
#include "world/tile.h"

class PopupsTest : public ProgressionTest
{
protected:
    // The scripted draws capture a loop's case by reference, so the source is cleared before
    // anything else can draw from it once the test's locals are gone.
    void TearDown() override
    {
        eng::Random::setSource(nullptr);
        ProgressionTest::TearDown();
    }
    // Makes the current map a tower floor (or back to the overworld's kind).
    void OnTower(bool tower)
    {
        // Only the type of the current map's template is changed, so the map itself stays loaded.
        // Calls come in pairs: true saves the type and false puts it back. A second true in a row
        // would save the tower type as the one to return to, and a false without a true before it
        // would write 0.
        c_MapTemplate* map = g_Game->GetMapTemplate(m_Map->m_TemplateID);
        ASSERT_NE(nullptr, map);
        m_SavedType = tower ? map->m_Type : m_SavedType;
        map->m_Type = tower ? MapTemplateType_InfernalTower : m_SavedType;
    }
    int m_SavedType = 0;
};

// The loss is (10 + draw % 11) percent with the fraction dropped. A draw of 21 gives 21 % 11 = 10,
// so 20 percent, and 1000 coins lose 200. With 7 coins and a draw of 5, 15 percent is 1.05 and one
// coin goes; with 5 coins and a draw of 0, 0.5 takes nothing.
TEST_F(PopupsTest, ADeathTakesTenToTwentyPercentOfThePurseButNotOnATowerFloor)
{
    struct s_Case
    {
        int draw;  // the draw, of which % 11 adds to 10 percent
        int coins;
        bool tower;
        int lost;
    };
    const s_Case cases[] = {
        {0, 1000, false, 100},  {10, 1000, false, 200}, {21, 1000, false, 200},
        {5, 7, false, 1},       {0, 5, false, 0},       {10, 5, false, 1},      {0, 0, false, 0},       {10, 1000, true, 0},
    };
    for (const s_Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.draw) + " " + std::to_string(c.coins) + (c.tower ? " tower" : ""));
        CloseAll();
        // Draw, purse and map type must be in place before the popup opens, because opening it is
        // what takes the coins.
        eng::Random::setSource([&c] { return c.draw; });
        g_GamePlayerData->GetBackpack()->m_Coin = c.coins;
        if (c.tower)
            OnTower(true);
        Open("popupdied");
        c_Interface* popup = Screen("popupdied");
        ASSERT_NE(nullptr, popup);
        EXPECT_EQ(c.coins - c.lost, g_GamePlayerData->GetBackpack()->m_Coin);
        // The two buttons exclude each other: a tower floor offers the retry, other maps the
        // respawn.
        EXPECT_EQ(!c.tower, Visible(popup, "respawnimage"));
        EXPECT_EQ(c.tower, Visible(popup, "RetryImage"));
        if (!c.tower)
        {
            EXPECT_EQ(std::to_string(c.lost), TextOf(popup, "coin_amount"));
        }
        if (c.tower)
            OnTower(false);
    }
}

// Zero and negative times ask the question; a positive one shows the time left, with the seconds
// cut and not rounded: 125.5 is 02:05 and 3599.7 is 59:59. Even 0.4 still refuses, at 00:00.
// Values above an hour, infinity and NaN all read 60:00, so a damaged record can't print nonsense.
TEST_F(PopupsTest, TheResetCoolDownIsReadInsideAnHour)
{
    struct s_Case
    {
        double stored;
        bool question;
        // Null where the question is shown, since the label is hidden then and its text is not
        // compared.
        const char* left;
    };
    const s_Case cases[] = {
        {0.0, true, nullptr},        {-30.0, true, nullptr},      {125.5, false, "02:05"},
        {3599.7, false, "59:59"},    {61.0, false, "01:01"},      {0.4, false, "00:00"},
        {7200.0, false, "60:00"},    {NAN, false, "60:00"},       {INFINITY, false, "60:00"},
    };
    for (const s_Case& c : cases)
    {
        SCOPED_TRACE(c.stored);
        CloseAll();
        g_GamePlayerData->m_ResetLocationTimer = c.stored;
        Open("popupresetlocation");
        c_Interface* popup = Screen("popupresetlocation");
        ASSERT_NE(nullptr, popup);
        EXPECT_EQ(c.question, Visible(popup, "menuitem1"));
        EXPECT_EQ(!c.question, Visible(popup, "hour_left"));
        if (c.left)
        {
            EXPECT_EQ(c.left, TextOf(popup, "hour_left"));
        }
    }
}

TEST_F(PopupsTest, TheResetIsRefusedOnATowerFloor)
{
    // With no cool-down left the question would normally appear, so the missing buttons can only
    // come from the tower.
    g_GamePlayerData->m_ResetLocationTimer = 0.0;
    OnTower(true);
    Open("popupresetlocation");
    c_Interface* popup = Screen("popupresetlocation");
    ASSERT_NE(nullptr, popup);
    EXPECT_FALSE(Visible(popup, "menuitem1"));
    EXPECT_FALSE(Visible(popup, "menuitem2"));
    OnTower(false);
}

// The title moves by a fixed distance a frame while its timer counts seconds. The duration is
// therefore the same at 30 and 60 frames a second, but the distance covered is not. The upgrade
// buttons stay hidden until the timer has run out.
TEST_F(PopupsTest, TheTitleRisesForTwoSecondsAtAnyFrameRate)
{
    g_GamePlayerData->m_Level = 2;
    for (float fps : {30.0f, 60.0f})
    {
        SCOPED_TRACE(fps);
        CloseAll();
        // The value 0 opens the popup with the rising title; the tests that open it with 1 find
        // the upgrade buttons there at once.
        Open("levelup", 0);
        c_LevelUp* popup = Menu<c_LevelUp>("levelup");
        ASSERT_NE(nullptr, popup);
        float s = screen_measures::Scale();
        // Measured after opening, so any movement made by then is already part of the start and
        // only the frames stepped below count.
        float start = YOf(popup, "Title");
        EXPECT_FALSE(Visible(popup, "Upgrade1"));
        // The frames left of the two seconds, but two.
        int frames = static_cast<int>(popup->m_TitleTimer * fps) - 2;
        Step(frames, 1.0f / fps);
        // s pixels a frame, upwards on the screen (positions are measured downwards).
        EXPECT_NEAR(start - frames * s, YOf(popup, "Title"), 0.01f);
        EXPECT_FALSE(Visible(popup, "Upgrade1"));
        // Four frames cross the end from two frames before it, with room for rounding. The timer
        // must then be exactly 0, not a small negative rest.
        Step(4, 1.0f / fps);
        EXPECT_TRUE(Visible(popup, "Upgrade1"));
        EXPECT_FLOAT_EQ(0.0f, popup->m_TitleTimer);
    }
}

TEST_F(PopupsTest, AKindAtItsLastRankShowsItsMaxedLabel)
{
    // One kind stands at the last rank, 20, and the other one below it, so both sides of the limit
    // show in one popup: the label replaces the button at 20, while 19 can still be raised.
    g_GamePlayerData->m_BonusHeart = 20;
    g_GamePlayerData->m_BonusAttack = 19;
    Open("levelup", 1);
    c_Interface* popup = Screen("levelup");
    ASSERT_NE(nullptr, popup);
    EXPECT_TRUE(Visible(popup, "HeartMaxed"));
    EXPECT_FALSE(Visible(popup, "Upgrade0"));
    EXPECT_FALSE(Visible(popup, "AttackMaxed"));
    EXPECT_TRUE(Visible(popup, "Upgrade1"));
    EXPECT_EQ("20 / 20", TextOf(popup, "HeartLevel"));
}

TEST_F(PopupsTest, AnUpgradeRaisesTheRankHealsAndComesBackAfterARestart)
{
    g_GamePlayerData->m_Level = 2;
    g_GamePlayerData->m_MaxHP = 130;
    // Well below the maximum, so that the healing shows.
    g_GamePlayerData->SetHp(40);
    Open("levelup", 1);
    ASSERT_TRUE(Tap("levelup", "Upgrade1"));
    EXPECT_EQ(1, g_GamePlayerData->m_BonusAttack);
    // Compared with the current maximum instead of 130, so the check asks for full health whatever
    // the maximum is after the upgrade.
    EXPECT_EQ(g_GamePlayerData->m_MaxHP, g_GamePlayerData->m_Hp);
    EXPECT_EQ(nullptr, Screen("levelup"));
    // Read back from the save, which shows that the upgrade was stored as part of the tap, with
    // the rank and the healed points together.
    std::unique_ptr<c_GamePlayerData> saved(test_support::c_RunningGame::SavedPlayer());
    EXPECT_EQ(1, saved->m_BonusAttack);
    EXPECT_EQ(saved->m_MaxHP, saved->m_Hp);
}

TEST_F(PopupsTest, AboveLevelSixtyTheGiftsAreHeldUpAndThePopupClosesByItself)
{
    // The first level past the limit of 60: no upgrade is chosen, and the gifts are handed out
    // without a tap.
    g_GamePlayerData->m_Level = 61;
    Open("levelup", 0);
    ASSERT_NE(nullptr, Screen("levelup"));
    // At 60 frames a second, 125 frames are just over two seconds, enough for the title to finish
    // and the popup to close.
    Step(125);
    EXPECT_EQ(nullptr, Screen("levelup"));
    // Fatal on a mismatch, because the loop below indexes four pictures.
    ASSERT_EQ(4u, m_Map->m_Pictures.size());
    struct s_Gift
    {
        int object;
        int amount;
        // Rows above the player's own cell. Positions grow downwards, so this is subtracted from
        // the player's row; the last gift sits one row higher than the others.
        int rowsUp;
    };
    const s_Gift gifts[] = {{4024, 1, 0}, {40, 5, 0}, {4021, 2, 0}, {4022, 2, 1}};
    for (size_t i = 0; i < 4; i++)
    {
        SCOPED_TRACE(gifts[i].object);
        EXPECT_EQ(gifts[i].object, m_Map->m_Pictures[i].object);
        EXPECT_EQ(gifts[i].amount, m_Map->m_Pictures[i].amount);
        EXPECT_TRUE(m_Map->m_Pictures[i].heldUp);
        EXPECT_EQ(g_Player->m_PosY - gifts[i].rowsUp, m_Map->m_Pictures[i].y);
    }
}

TEST_F(PopupsTest, TheCharacterSheetShowsRanksLessonsAndExperience)
{
    // Each value is different, so a label filled from the wrong field would show. Ranks are
    // printed against their limit, as in "3 / 20", while a lesson is a plain number.
    g_GamePlayerData->m_Level = 7;
    g_GamePlayerData->m_BonusDefense = 3;
    g_GamePlayerData->m_LessonFoodHeal = 2;
    Open("characterdetail");
    c_Interface* sheet = Screen("characterdetail");
    ASSERT_NE(nullptr, sheet);
    EXPECT_EQ("7", TextOf(sheet, "Level"));
    EXPECT_EQ("3 / 20", TextOf(sheet, "DefenseLevel"));
    EXPECT_EQ("2", TextOf(sheet, "Cooking result"));
    EXPECT_FALSE(Visible(sheet, "Survival"));
}

// --- the tower ---

class TowerTest : public PopupsTest
{
protected:
    // Puts the player on a transition cell at (5, 5) that leads to (7, 3). Size 20 keeps the
    // fixture's map; another size swaps in a square map of blank tiles, which needs at least 6
    // cells a side for that cell to exist.
    void Lobby(int size)
    {
        if (size != 20)
        {
            c_Map* small = new c_RewardMap("lobby");
            small->m_SizeX = small->m_SizeY = size;
            for (int i = 0; i < size * size; i++)
                small->m_Tiles.push_back(new c_Tile(0));
            m_Lobby = small;
            g_Game->m_CurrentMap = small;
        }
        g_Player->m_PosX = 5;
        g_Player->m_PosY = 5;
        c_Tile* here = g_Game->m_CurrentMap->GetTile(5, 5);
        here->m_IsTransition = true;
        ReplaceText(here->m_TransitionName, "towerfloor");
        here->m_LeadToX = 7;
        here->m_LeadToY = 3;
    }
    void TearDown() override
    {
        // The game must point to the fixture's map again before the small one is deleted, and
        // before the base class tears down, or it would keep a dangling current map.
        if (m_Lobby)
        {
            g_Game->m_CurrentMap = m_Map;
            delete m_Lobby;
        }
        PopupsTest::TearDown();
    }
    // Set only when a small map was made, and owned by the test; null means that the fixture's own
    // map is in use.
    c_Map* m_Lobby = nullptr;
};

TEST_F(TowerTest, TheListShowsTheNextFloorThenTheCompletedOnesHighestFirst)
{
    // The index is the floor, so index 0 is no floor and four entries make floor 4 the next one to
    // play. Floor 3 has a score of 0 and shows dashes like the unplayed floor.
    g_GamePlayerData->m_InfernoScores = {0, 500, 800, 0};
    g_GamePlayerData->m_InfernoBestTimes = {0, 75, 0, 0};
    Open("menuselecttowerfloor");
    c_MenuSelectTowerFloor* list = Menu<c_MenuSelectTowerFloor>("menuselecttowerfloor");
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(4, list->m_FloorCount);
    // Row 0 holds -1, a blank place above the list, so floor 4 stands in row 1 and floor 1 in row
    // 4. The labels are numbered by row, not by floor: the 800 of floor 2 is in row 3.
    ASSERT_EQ((std::vector<int>{-1, 4, 3, 2, 1}), list->m_RowFloors);
    EXPECT_FALSE(Visible(list, "menuplayitem0"));
    EXPECT_EQ("4", TextOf(list, "menu_LevelResult1"));
    EXPECT_EQ("---", TextOf(list, "menu_BestScoreResult1"));
    EXPECT_EQ("---", TextOf(list, "menu_BestScoreResult2"));
    EXPECT_EQ("800", TextOf(list, "menu_BestScoreResult3"));
    EXPECT_EQ("1:15", TextOf(list, "menu_BestTimeResult4"));
    EXPECT_FALSE(Visible(list, "menuplayitem5"));
}

TEST_F(TowerTest, ARowSendsThePlayerToItsFloorTemplate)
{
    struct s_Case
    {
        int floor;
        int templateID;
    };
    // Ten templates repeat: 300000 + ((floor - 1) % 10 + 1) * 100. Floor 25 gives 24 % 10 + 1 = 5,
    // hence 300500, and floor 11 starts again at 300100.
    for (const s_Case& c : {s_Case{1, 300100}, s_Case{10, 301000}, s_Case{11, 300100}, s_Case{25, 300500}})
        EXPECT_EQ(c.templateID, c_MenuSelectTowerFloor::FloorTemplate(c.floor)) << c.floor;

    Lobby(20);
    g_GamePlayerData->m_InfernoScores = {0, 500, 800};
    Open("menuselecttowerfloor");
    c_MenuSelectTowerFloor* list = Menu<c_MenuSelectTowerFloor>("menuselecttowerfloor");
    ASSERT_NE(nullptr, list);
    // The floor is "generated" (nothing stored): the transit goes on.
    test_support::c_FixtureGenerator generator;
    c_MapGenerator* shipped = g_GlobalMapGenerator;
    g_GlobalMapGenerator = &generator;
    // With three entries the rows are -1, 3, 2, 1, so row 2 is floor 2.
    list->MenuItemClick(2);
    g_GlobalMapGenerator = shipped;
    EXPECT_EQ(2, g_GamePlayerData->m_CurrentTowerFloor);
    // The template goes to the entrance cell at (11, 15), while the arrival position (7, 3) comes
    // from the cell under the player.
    EXPECT_EQ(300200, g_Game->m_CurrentMap->GetTile(11, 15)->m_TransitionTemplateID);
    EXPECT_EQ(7, g_Game->m_TransitX);
    EXPECT_EQ(3, g_Game->m_TransitY);
    EXPECT_FLOAT_EQ(0.04f, g_Game->m_FadeSpeed);
    Step(1);
    EXPECT_EQ(nullptr, Screen("menuselecttowerfloor"));
}

TEST_F(TowerTest, WithoutTheEntranceCellTheChoiceDoesNothing)
{
    // A map of 10 by 10 has no cell (11, 15), where the floor's template would be written, so the
    // choice must stop before it changes the player's floor.
    Lobby(10);
    g_GamePlayerData->m_InfernoScores = {0, 500, 800};
    g_GamePlayerData->m_CurrentTowerFloor = 0;
    Open("menuselecttowerfloor");
    c_MenuSelectTowerFloor* list = Menu<c_MenuSelectTowerFloor>("menuselecttowerfloor");
    ASSERT_NE(nullptr, list);
    // Row 1 is floor 3 here, a valid choice, so only the missing cell can be the reason for the
    // refusal.
    list->MenuItemClick(1);
    // Row values past the filled rows do nothing either.
    list->MenuItemClick(6);
    Step(1);
    EXPECT_EQ(0, g_GamePlayerData->m_CurrentTowerFloor);
    EXPECT_NE(nullptr, Screen("menuselecttowerfloor"));
}

TEST_F(TowerTest, TheFloorResultShowsScoreTimeAndTokens)
{
    struct s_Case
    {
        int floor;
        // Score and time in one number: score * 1000000 + seconds. 2532000030 is score 2532 with
        // 30 seconds, and is larger than a signed 32-bit number can hold.
        long value;
        const char* score;
        const char* time;
        const char* tokens;
        // The mark shows when the score equals the stored one for that floor, not when it is
        // higher: 800 against 800 shows it, while 300 against 900 and 2532 against 0 do not.
        bool best;
    };
    // The tokens are 6 / floor^0.35 * floor, cut to a whole number: floor 2 gives 9.4, so 9, and
    // floor 3 gives 12.2, so 12. Minutes do not turn into hours, so 3600 seconds are 60:00.
    const s_Case cases[] = {
        // 6 / 10^0.35 x 10 = 26.7
        {10, 800L * 1000000 + 125, "800", "2:05", "+ 26", true},
        {1, 300L * 1000000 + 9, "300", "0:09", "+ 6", false},
        // A game continued on a tower floor has floor 0: no tokens, no undefined number.
        {0, 0, "0", "0:00", "+ 0", true},
        // A 64-bit parameter.
        {2, 2532000030L, "2532", "0:30", "+ 9", false},
        {3, 3600, "0", "60:00", "+ 12", true},
    };
    for (const s_Case& c : cases)
    {
        SCOPED_TRACE(c.floor);
        CloseAll();
        g_GamePlayerData->m_CurrentTowerFloor = c.floor;
        // Twelve entries cover floors up to 11, so every floor in the cases has an entry to be
        // compared with.
        g_GamePlayerData->m_InfernoScores.assign(12, 0);
        g_GamePlayerData->m_InfernoScores[10] = 800;
        g_GamePlayerData->m_InfernoScores[1] = 900;
        Open("popupcompletedfloor", c.value);
        c_Interface* popup = Screen("popupcompletedfloor");
        ASSERT_NE(nullptr, popup);
        EXPECT_EQ(c.score, TextOf(popup, "ScoreResult"));
        EXPECT_EQ(c.time, TextOf(popup, "TimeResult"));
        EXPECT_EQ(c.tokens, TextOf(popup, "TokenGained"));
        EXPECT_EQ(c.best, Visible(popup, "Score1"));
        EXPECT_FALSE(Visible(popup, "EnergyAmount"));
    }
}

TEST_F(TowerTest, TheRowsScrollWithinARowAndRefillPastIt)
{
    // Thirteen entries make floor 13 the next one, enough rows for the list to scroll.
    g_GamePlayerData->m_InfernoScores.assign(13, 100);
    Open("menuselecttowerfloor");
    c_MenuSelectTowerFloor* list = Menu<c_MenuSelectTowerFloor>("menuselecttowerfloor");
    ASSERT_NE(nullptr, list);
    int s = static_cast<int>(screen_measures::Scale());
    float rest = YOf(list, "menu_LevelResult1");
    // At the top nothing moves further down.
    list->InitiateScroll(80 * s);
    EXPECT_EQ(0, list->m_ScrollOffset);
    EXPECT_FLOAT_EQ(rest, YOf(list, "menu_LevelResult1"));
    // Up by 30: the rows follow.
    list->InitiateScroll(-30 * s);
    EXPECT_EQ(-30, list->m_ScrollOffset);
    EXPECT_FLOAT_EQ(rest - 30.0f, YOf(list, "menu_LevelResult1"));
    // Back down past the top: they come to rest there.
    list->InitiateScroll(80 * s);
    EXPECT_EQ(0, list->m_ScrollOffset);
    EXPECT_FLOAT_EQ(rest, YOf(list, "menu_LevelResult1"));
    // Up by 50 in all: the rows are filled from the next position and rest again.
    list->InitiateScroll(-30 * s);
    // The first step alone stays within a row, as seen above; the second brings the total to 60
    // and passes it. The offset then returns to 0 and the contents change instead: floor 13 takes
    // the place of the blank row 0, and row 1 shows floor 12.
    list->InitiateScroll(-30 * s);
    EXPECT_EQ(0, list->m_FirstRow);
    EXPECT_EQ(0, list->m_ScrollOffset);
    EXPECT_FLOAT_EQ(rest, YOf(list, "menu_LevelResult1"));
    ASSERT_FALSE(list->m_RowFloors.empty());
    EXPECT_EQ(13, list->m_RowFloors[0]);
    EXPECT_EQ("12", TextOf(list, "menu_LevelResult1"));
}
