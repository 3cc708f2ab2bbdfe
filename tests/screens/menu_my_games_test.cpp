/*
 * Fills the Games table of the save file with SQL, opens the list of saved games and checks its
 * rows, scrolling and actions, then the popup that deletes a game. A menu reads the table when it
 * opens, so rows are written before Open(), and a changed table needs a new menu or, after a
 * deletion, a frame. Entry 0 of m_Games is a placeholder for a new game and the stored games
 * follow, newest first. Row numbers passed to the menu and entries passed to the popup count that
 * placeholder too.
 */
#include <string>

#include "app/localization.h"
#include "records/user_data.h"
#include "save_file.h"
#include "screens/menu_my_games.h"
#include "screens/screen_measures.h"
#include "screens/pop_up_delete_game.h"
#include "screens_fixture.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"

namespace
{
// A well-formed id of 31 characters ending in the number.
std::string GameID(int number)
{
    // The digits overwrite the end, so the length stays 31: GameID(12) is 29 times G and then 12.
    std::string id(31, 'G');
    std::string digits = std::to_string(number);
    return id.replace(31 - digits.size(), digits.size(), digits);
}

// A Games row with the minute of its last save (later minutes are newer).
std::string Row(const std::string& id, const std::string& name, const std::string& playedTime, int size, int type,
                int difficulty, int level, int minute)
{
    char date[32];
    // The minute is padded to two digits so that the dates also sort correctly as text; it has to
    // stay below 60.
    snprintf(date, sizeof(date), "2024-01-01 10:%02d:00", minute);
    // The played time goes in without quotes, so a case can pass a number, '1e13' or a quoted
    // text. The id and the name are put between quotes unescaped and must not contain one.
    return "INSERT INTO Games (id,name,playedtime,MapSize,MapType,Difficulty,Level,date) VALUES ('" + id + "','" +
           name + "'," + playedTime + "," + std::to_string(size) + "," + std::to_string(type) + "," +
           std::to_string(difficulty) + "," + std::to_string(level) + ",'" + date + "');";
}

std::string Games(int count)
{
    std::string sql = SaveSchema::k_CreateGames;
    // The game's number is also its minute, so the highest number is the newest game and comes
    // first in the list. That limits the count to 59.
    for (int i = 1; i <= count; i++)
        sql += Row(GameID(i), "World " + std::to_string(i), "60", 1, 2, 0, 1, i);
    return sql;
}
}

class MenuMyGamesTest : public ScreensTest
{
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        Boot(1280, 720);
        m_SceneManager.init();
    }

    c_MenuMyGames* Open() { return Push<c_MenuMyGames>("menumygames"); }

    static std::string Text(c_Interface* menu, const std::string& label) { return menu->FindLabel(label.c_str())->getString(); }
    static const char* Image(c_Interface* menu, const std::string& button)
    {
        return menu->FindButton(button.c_str())->m_ResourceName;
    }
};

TEST_F(MenuMyGamesTest, WithoutGamesOnlyTheNewGameSlotShows)
{
    c_MenuMyGames* menu = Open();
    ASSERT_NE(nullptr, menu);
    // The one entry is the placeholder; with stored games the size is their count plus one.
    ASSERT_EQ(1u, menu->m_Games.size());
    EXPECT_TRUE(Shown(menu, "empty"));
    EXPECT_FALSE(Shown(menu, "Box0"));
    EXPECT_TRUE(Shown(menu, "ButtonPlay0")) << "the placeholder row shows, under the new-game button";
    for (int row = 1; row < 7; row++)
        EXPECT_FALSE(Shown(menu, screen_measures::Numbered("TrashCan%d", row).c_str())) << row;
    // The tip of the day cycles 1..24 and is saved.
    EXPECT_EQ(1, g_UserData->m_LastTipShown);
    EXPECT_EQ(std::string(LocalizedText("Tip")) + " " + LocalizedText("QuickHelp1"), Text(menu, "Tip"));
    // After 24 the count starts again at 1, and a stored value outside the range, such as -7,
    // leads to 1 as well.
    g_UserData->m_LastTipShown = 24;
    menu = Open();
    EXPECT_EQ(1, g_UserData->m_LastTipShown);
    g_UserData->m_LastTipShown = -7;
    menu = Open();
    EXPECT_EQ(1, g_UserData->m_LastTipShown);
}

TEST_F(MenuMyGamesTest, RowsShowTheNewestGamesFirstWithTheirPictures)
{
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds, shown as 01:02; 59.9 seconds are not yet a
    // minute and show 00:00. The stored difficulty 3 uses picture 4, while size 2 uses mapsize2.
    ASSERT_TRUE(save_file::Exec(std::string(SaveSchema::k_CreateGames) +
                                Row(GameID(1), "Old", "3725", 0, 0, 3, 12, 1) +
                                Row(GameID(2), "New", "59.9", 2, 1, 1, 3, 5)));
    c_MenuMyGames* menu = Open();
    ASSERT_EQ(3u, menu->m_Games.size());
    EXPECT_FALSE(Shown(menu, "empty"));
    EXPECT_EQ("New", Text(menu, "Name1"));
    EXPECT_EQ("00:00", Text(menu, "PlayTimeResult1"));
    EXPECT_STREQ("mapsize2", Image(menu, "Size1"));
    EXPECT_STREQ("screenshot_islands", Image(menu, "Screenshot1"));
    EXPECT_EQ("Old", Text(menu, "Name2"));
    EXPECT_EQ("01:02", Text(menu, "PlayTimeResult2"));
    EXPECT_EQ("12", Text(menu, "Level2"));
    EXPECT_STREQ("difficulty4", Image(menu, "Difficulty2")) << "a hardcore game";
    EXPECT_FALSE(Shown(menu, "Box3"));
}

// Rows are outside input: what the game could not have written stays out of
// the list or out of the row.
TEST_F(MenuMyGamesTest, StoredRowsThatAreNoGameAreLeftOut)
{
    std::string longName(150, 'a');
    longName.replace(98, 2, "é");
    // The first three rows have ids that are empty, 32 characters long or contain a "-", and are
    // dropped. The other three have valid ids and stay, with bad values replaced or hidden.
    ASSERT_TRUE(save_file::Exec(std::string(SaveSchema::k_CreateGames) +
                                Row("", "Empty id", "1", 1, 2, 0, 1, 1) +
                                Row(std::string(32, 'A'), "Long id", "1", 1, 2, 0, 1, 2) +
                                Row(GameID(3).replace(0, 1, "-"), "Odd id", "1", 1, 2, 0, 1, 3) +
                                Row(GameID(4), longName, "-5", 7, -1, 9, 1, 4) +
                                Row(GameID(5), "Text time", "'soon'", 1, 2, 0, 1, 5) +
                                Row(GameID(6), "Huge time", "1e13", 1, 2, 0, 1, 6)));
    c_MenuMyGames* menu = Open();
    // Three kept games and the placeholder. The latest minute comes first: "Huge time" is entry 1,
    // "Text time" entry 2 and the long name entry 3.
    ASSERT_EQ(4u, menu->m_Games.size());
    EXPECT_STREQ("Huge time", menu->m_Games[1]->m_Name);
    EXPECT_EQ(0.0, menu->m_Games[1]->m_PlayedTime);
    EXPECT_EQ(0.0, menu->m_Games[2]->m_PlayedTime);
    const s_SavedGame& cut = *menu->m_Games[3];
    EXPECT_EQ(0.0, cut.m_PlayedTime);
    // 98 letters fit; the two bytes of "é" that would cross the 99th do not.
    EXPECT_EQ(std::string(98, 'a'), cut.m_Name);
    // Size 7, type -1 and difficulty 9 have no picture, so those parts are hidden. The trash can
    // stays, which keeps the row deletable.
    EXPECT_FALSE(Shown(menu, "Size3"));
    EXPECT_FALSE(Shown(menu, "Screenshot3"));
    EXPECT_FALSE(Shown(menu, "Difficulty3"));
    EXPECT_TRUE(Shown(menu, "TrashCan3"));
}

TEST_F(MenuMyGamesTest, TwentyEightGamesAreTheMost)
{
    // With 28 games stored the new-game screen is still requested; with 29 the player gets a
    // message instead.
    ASSERT_TRUE(save_file::Exec(Games(28)));
    c_MenuMyGames* menu = Open();
    menu->TryNewGame();
    EXPECT_EQ("menunewgame", Requested());
    // Drops the first request, which would otherwise still be found by the check after the
    // refusal.
    m_SceneManager.m_CreatePending = false;
    ASSERT_TRUE(save_file::Exec(Row(GameID(29), "One more", "0", 1, 2, 0, 1, 59)));
    menu = Open();
    menu->TryNewGame();
    EXPECT_EQ("", Requested());
    EXPECT_EQ(LocalizedText("code_46"), Text(menu, "Explanation"));
}

TEST_F(MenuMyGamesTest, SixGamesScrollByAtMostThreeRows)
{
    // Six games and the placeholder make seven entries. The list stops with four of them left, so
    // the first visible entry is at most 7 - 4 = 3. Entries 1 to 6 are World 6 down to World 1,
    // which puts World 4 in row 0 at the end.
    ASSERT_TRUE(save_file::Exec(Games(6)));
    c_MenuMyGames* menu = Open();
    float top = menu->FindButton("Box1")->getPositionY();
    menu->InitiateScroll(30.0f);
    EXPECT_EQ(0.0f, menu->m_ScrollOffset) << "the top cannot be pulled down";
    // 40 drags of 25 are 1000 units, more than the list can scroll, so the loop ends against its
    // limit.
    for (int i = 0; i < 40; i++)
        menu->InitiateScroll(-25.0f);
    EXPECT_EQ(3, menu->m_FirstVisible);
    EXPECT_EQ(0.0f, menu->m_ScrollOffset);
    EXPECT_FLOAT_EQ(top, menu->FindButton("Box1")->getPositionY()) << "the rows end on their places";
    // The newest first: rows 0 to 3 hold the last four entries.
    EXPECT_EQ("World 4", Text(menu, "Name0"));
    EXPECT_EQ("World 1", Text(menu, "Name3"));
    EXPECT_TRUE(Shown(menu, "Box3"));
    EXPECT_FALSE(Shown(menu, "Box4"));
    for (int i = 0; i < 40; i++)
        menu->InitiateScroll(25.0f);
    EXPECT_EQ(0, menu->m_FirstVisible);
}

TEST_F(MenuMyGamesTest, OnlyRowsOfGamesEnterOrDeleteAGame)
{
    ASSERT_TRUE(save_file::Exec(Games(2)));
    c_MenuMyGames* menu = Open();
    // Two games make entries 0 to 2: 0 is the placeholder, 3 lies past the end and -1 before the
    // start. The acting row comes last because entering a game sets m_Fading, which nothing in the
    // loop resets.
    struct s_Case
    {
        int row;
        bool acts;
    } cases[] = {{0, false}, {3, false}, {-1, false}, {2, true}};
    for (const s_Case& c : cases)
    {
        m_SceneManager.m_CreatePending = false;
        menu->MenuItemInfo(c.row);
        EXPECT_EQ(c.acts ? "popupwarningdeletegame" : "", Requested()) << c.row;
        menu->MenuItemClick(c.row);
        EXPECT_EQ(c.acts, m_SceneManager.m_Fading) << c.row;
    }
    // Row 2 is the older of the two games, World 1.
    EXPECT_EQ(GameID(1), m_Shell->m_CurrentGameID);
    // While a drag runs nothing is entered.
    m_SceneManager.m_Fading = false;
    g_Input->m_Dragging[0] = true;
    menu->MenuItemClick(1);
    EXPECT_FALSE(m_SceneManager.m_Fading);
    // g_Input is global, so the drag flag is put back.
    g_Input->m_Dragging[0] = false;
}

TEST_F(MenuMyGamesTest, DeletingAGameRemovesItsRowsAndTheListReadsItselfAgain)
{
    ASSERT_TRUE(save_file::Exec(Games(2)));
    // Each table gets a row for both games, so the counts below show that the deletion goes by
    // game id and spares the other game.
    for (const char* table : {"Players", "Objects", "Monsters", "Maps", "NPCs", "Seeds"})
        ASSERT_TRUE(save_file::Exec(std::string(SaveSchema::CreateStatement(table)) + "INSERT INTO " + table +
                                    " (GameID) VALUES ('" + GameID(2) + "'),('" + GameID(1) + "');"));
    c_MenuMyGames* menu = Open();
    // The 1 is the entry in the menu's list, here the newest game, World 2. The menu has to be
    // open already, as the popup lies over it.
    c_PopUpDeleteGame* popup = Push<c_PopUpDeleteGame>("popupwarningdeletegame", 1);
    ASSERT_NE(nullptr, popup);
    EXPECT_EQ("World 2", popup->FindLabel("game_name")->getString());
    EXPECT_EQ(GameID(2), popup->m_GameID);
    popup->DeleteGame();
    // One frame closes the popup and lets the menu beneath read the table again.
    Frame();
    for (const char* table : {"Players", "Objects", "Monsters", "Maps", "NPCs", "Seeds"})
    {
        EXPECT_EQ(0, save_file::Number(std::string("SELECT count(*) FROM ") + table + " WHERE GameID='" + GameID(2) +
                                       "'"))
            << table;
        EXPECT_EQ(1, save_file::Number(std::string("SELECT count(*) FROM ") + table)) << table;
    }
    EXPECT_EQ(0, save_file::Number("SELECT count(*) FROM Games WHERE id='" + GameID(2) + "'"));
    EXPECT_EQ(menu, m_SceneManager.GetTopScene());
    ASSERT_EQ(2u, menu->m_Games.size());
    EXPECT_EQ("World 1", Text(menu, "Name1"));

    // Opened for the placeholder or past the list, the popup names no game and deletes nothing.
    for (long entry : {0L, 9L, -3L})
    {
        // The list now holds entries 0 and 1, so 9 and -3 are outside it and 0 is the placeholder.
        // The popup keeps an empty id for these, and the remaining game must survive DeleteGame().
        popup = Push<c_PopUpDeleteGame>("popupwarningdeletegame", entry);
        EXPECT_STREQ("", popup->m_GameID) << entry;
        popup->DeleteGame();
        Frame();
        EXPECT_EQ(1, save_file::Number("SELECT count(*) FROM Games")) << entry;
    }
}
