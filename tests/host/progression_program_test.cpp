// The progression screens driven from outside: the built host in a new game
// made by taps, each screen opened, listed and pictured, the book walked by
// its tabs, an upgrade and a tutorial read, then the save database read back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "engine/image.h"
#include "program_run.h"
#include "save_reading.h"
#include "support/fixture_game.h"
#include "support/harness.h"

namespace
{
// Each screen with a few of the elements it must list, and what closes it.
struct s_Screen
{
    const char* name;
    const char* open;   // the script lines that open it
    const char* close;  // the script lines after its picture
    std::vector<const char*> elements;
};

const s_Screen k_Screens[] = {
    {"levelup", "open-menu levelup 1\nwait 2\n", "tap Upgrade1\nwait 2\n",
     {"Title", "Upgrade0", "Upgrade1", "Upgrade2", "HeartMaxed", "AttackMaxed", "DefenseMaxed", "HeartLevel"}},
    // The book opens by the backpack's tab (the host's game shows no HUD before the game loop does).
    {"menuachievement", "open-menu backpack 0 equipment\nwait 2\ntap menu_tab_book\nwait 2\nexpect-menu menuachievement\n", "",
     {"backgroundclipper", "Collect0", "Box13", "Rank14", "DiamondAmount14", "menuclose"}},
    {"menubook", "", "tap Monster0\nwait 2\nexpect-menu menumonster\n",
     {"ButtonAchievement", "Collection7", "MonsterExclamation2", "menu_tab_exit", "QuestCompletedMark_tabs", "Help"}},
    // The host's game has no monster definitions before the game loop reads them: the grid is empty
    // and the detail is opened by name.
    {"menumonster", "", "tap Collection3\nwait 2\nexpect-menu menucollection\n",
     {"backpack_background", "backpack_clipper", "menu_Title", "menuclose"}},
    {"menucollection", "", "tap menuclose\nwait 2\n",
     {"menu_description", "SlotItem_19", "InterfaceSlot_0", "NewItem_0"}},
    {"detailmonster", "open-menu detailmonster 40\nwait 2\n", "tap menuclose\nwait 2\n",
     {"item_icon", "Drop1", "Drop2", "Drop3", "Level", "Description", "Reward"}},
    {"popupdied", "open-menu popupdied 0\nwait 2\n", "tap respawnimage\nwait 2\n",
     {"coin_amount", "coin_image", "menu_you_lost", "respawnimage", "RetryImage", "ExitImage", "menu_died"}},
    {"popupresetlocation", "open-menu popupresetlocation 0\nwait 2\n", "tap menuitem2\nwait 2\n",
     {"menu_question", "hour_left", "menuitem1", "menuitem2", "menu_yes", "menu_no"}},
    {"characterdetail", "open-menu characterdetail 0\nwait 2\n", "tap menuclose\nwait 2\n",
     {"Experience", "HeartLevel", "Seal", "Fighting result", "Gardening result", "Survival"}},
    {"popupcompletedfloor", "open-menu popupcompletedfloor 0\nwait 2\n", "tap menuok\nwait 2\n",
     {"clock", "token", "Score1", "Score2", "TokenGained", "Success", "EnergyAmount"}},
    {"tutorial", "open-menu tutorial 8\nwait 300\n", "tap menuclose\nwait 2\n",
     {"TutorialText", "flash", "menutransparentTop", "arrownext", "menuclose", "hand", "facebooklike"}},
    {"menuselecttowerfloor", "open-menu menuselecttowerfloor 0\nwait 2\n", "",
     {"menu_LevelResult6", "menuplayitem0", "menu_BestTime6", "menuleave", "PlusEnergyIcon"}},
};
}

TEST(ProgressionProgram, EachScreenListsItsElementsAndTheChoicesAreSaved)
{
    std::string folder = test_support::FreshWritableFolder("progression-play");
    std::string script = NewGameByTaps();
    for (const s_Screen& screen : k_Screens)
        script += std::string(screen.open) + "show-menu " + screen.name + "\nsnapshot " + folder + screen.name +
                  ".png\n" + screen.close;
    script += "quit\n";
    s_ProgramRun run = RunHostProgram("--data " + test_support::ContentPack() + " --save " + folder + " --script " +
                                      WriteScript(folder, script));
    ASSERT_EQ(0, run.status) << run.out;
    for (const s_Screen& screen : k_Screens)
    {
        SCOPED_TRACE(screen.name);
        std::string path = folder + screen.name + ".png";
        size_t start = run.At("show-menu " + std::string(screen.name));
        size_t end = run.out.find("snapshot " + path, start);
        ASSERT_NE(std::string::npos, end);
        std::string listing = run.out.substr(start, end - start);
        for (const char* element : screen.elements)
            EXPECT_NE(std::string::npos, listing.find(" " + std::string(element) + " ")) << element;
        std::cout << "picture of " << screen.name << ": " << path << "\n";
        eng::Image picture;
        EXPECT_TRUE(picture.initWithImageFile(path)) << path;
    }

    SaveDatabase db(folder);
    std::string player = db.Record("SELECT data FROM Players");
    EXPECT_EQ("1", Attribute(player, "BonusAttack"));
    EXPECT_EQ(Attribute(player, "MaxHP"), Attribute(player, "Hp"));
    std::string account = db.Record("SELECT data FROM UserData");
    EXPECT_EQ("1", Attribute(account, "T8"));
}

namespace
{
// Holds a key for that many frames (a cell takes about 8).
std::string Walk(const char* key, int frames)
{
    return "keydown " + std::string(key) + "\nwait " + std::to_string(frames) + "\nkeyup " + key + "\n";
}

// The text of a label in the last show-menu listing of that screen, "" without one.
std::string ListedText(const s_ProgramRun& run, const std::string& menu, const std::string& label)
{
    size_t start = run.out.rfind("show-menu " + menu);
    if (start == std::string::npos)
        return "";
    size_t line = run.out.find(" " + label + " ", start);
    if (line == std::string::npos)
        return "";
    size_t text = run.out.find("text=\"", line);
    size_t end = run.out.find('\n', line);
    if (text == std::string::npos || text > end)
        return "";
    text += 6;
    return run.out.substr(text, run.out.find('"', text) - text);
}
}

TEST(ProgressionProgram, AStoredGameLevelsUpDiesOnceAndClaimsItsFirstAchievement)
{
    using P = test_support::s_FixtureGamePlaces;
    std::string folder = test_support::FreshWritableFolder("progression-fixture");
    test_support::s_FixtureGameOptions options;
    options.unreadTutorials = {8};
    options.coins = 1000;
    options.level = 2;
    options.bonusHeart = 1;
    options.hp = 5;
    options.monstersKilled = 600;
    ASSERT_TRUE(test_support::WriteFixtureGame(folder, options));
    int diamonds = atoi(Attribute(SaveDatabase(folder).Record("SELECT data FROM UserData"), "Diamonds").c_str());
    // From the centre three cells left and three up (a held key walks a cell in
    // about 18 frames): left of the slime that never moves, which bites.
    static_assert(P::k_Centre - 3 == P::k_MonsterX - 1 && P::k_Centre - 3 == P::k_MonsterY, "the path ends beside the slime");
    std::string script = "wait 200\ntap continue_background\nwait 2\ntap ButtonPlay1\nwait 80\nexpect-scene game\n"
                         "expect-menu levelup\nwait 150\nsnapshot " + folder + "fixture-levelup.png\n"
                         "tap Upgrade1\nwait 2\n" +
                         Walk("left", 60) + Walk("up", 60) + "wait 1200\nexpect-menu popupdiewatchmovie\n"
                         "snapshot " + folder + "fixture-popupdiewatchmovie.png\ntap menuitemno\nwait 2\n"
                         "expect-menu popupdied\nshow-menu popupdied\nsnapshot " + folder + "fixture-popupdied.png\n"
                         "tap respawnimage\nwait 200\nexpect-menu tutorial\nwait 300\nsnapshot " + folder +
                         "fixture-tutorial.png\ntap menuclose\nwait 2\n"
                         // The book by the backpack's tab, then the hub's bestiary tab.
                         "key i\nwait 2\ntap menu_tab_book\nwait 2\nexpect-menu menuachievement\ntap Collect0\nwait 2\n"
                         "tap Monster0\nwait 2\nexpect-menu menumonster\nsnapshot " + folder + "fixture-menumonster.png\n"
                         "tap InterfaceSlot_0\nwait 2\nexpect-menu detailmonster\nshow-menu detailmonster\nsnapshot " + folder +
                         "fixture-detailmonster.png\nquit\n";
    s_ProgramRun run = RunHostProgram("--data " + test_support::ContentPack() + " --save " + folder + " --script " +
                                      WriteScript(folder, script));
    ASSERT_EQ(0, run.status) << run.out;
    for (const char* screen : {"levelup", "popupdiewatchmovie", "popupdied", "tutorial", "menumonster", "detailmonster"})
        std::cout << "picture of " << screen << ": " << folder << "fixture-" << screen << ".png\n";
    int lost = atoi(ListedText(run, "popupdied", "coin_amount").c_str());
    EXPECT_GE(lost, 100) << run.out;
    EXPECT_LE(lost, 200);
    // The first cell of the bestiary is the slime of the loaded definitions.
    EXPECT_NE(std::string::npos, ListedText(run, "detailmonster", "Description").find("slime"));

    SaveDatabase db(folder);
    std::string player = db.Record("SELECT data FROM Players");
    EXPECT_EQ("1", Attribute(player, "BonusAttack"));
    EXPECT_EQ(std::to_string(1000 - lost), Attribute(player, "Coin")) << player;
    std::string account = db.Record("SELECT data FROM UserData");
    EXPECT_EQ(std::to_string(diamonds + 3), Attribute(account, "Diamonds"));
    EXPECT_EQ("1", Attribute(account, "T8"));
    std::string stats = db.Record("SELECT stats FROM UserData");
    EXPECT_NE(std::string::npos, stats.find("Achievement=\"0\" Step=\"0\"")) << stats;
    EXPECT_EQ(std::string::npos, stats.find("Achievement=\"0\" Step=\"1\""));
}
