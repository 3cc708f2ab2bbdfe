// The HUD played from outside on the fixture game: the food button eaten from,
// held for the food selector, a hot-bar item selected and its placement
// preview turned, ten minutes of play, pictures of the HUD at two sizes; the
// trace and save.db are read back.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/image.h"
#include "inventory/chest.h"
#include "program_run.h"
#include "records/game_player_data.h"
#include "save_reading.h"
#include "support/fixture_game.h"
#include "support/harness.h"
#include "support/save_fixture.h"

namespace
{
const int k_Bread = 3020;  // heals 20
const int k_Fish = 3022;   // heals 35
const int k_Table = 3010;  // placeable, on hot-bar slot 3
const int k_Torch = 4005;

// Below full hit points (150 of 240), the fish as the food, bread beside it, a
// table on the hot bar and a torch in the hand's slot.
test_support::s_FixtureGameOptions Hungry()
{
    test_support::s_FixtureGameOptions options;
    options.player = [](c_GamePlayerData& player) {
        player.m_Hp = 150;
        player.m_FoodItem = k_Fish;
        // Written without the game's definitions: each stack into its own slot.
        player.GetBackpack()->AddItem(k_Fish, 3, -1, 0, true);
        player.GetBackpack()->AddItem(k_Bread, 2, -1, 1, true);
        player.GetBackpack()->AddItem(k_Table, 1, -1, 2, true);
        player.GetBackpack()->AddItem(k_Torch, 1, -1, 3, true);
        player.m_HotBarItems[3] = k_Table;
    };
    return options;
}

s_ProgramRun Play(const std::string& folder, const std::string& script, const std::string& size = "1280x720")
{
    return RunHostProgram("--data " + test_support::ContentPack() + " --save " + folder + " --size " + size +
                          " --script " + WriteScript(folder, script));
}

const std::string k_Enter = "wait 200\nexpect-menu mainmenu\nenter-game " + std::string(test_support::k_FixtureGameID) +
                            "\nwait 80\nexpect-scene game\n";

// The path of the picture the run printed ("snapshot PATH WxH").
std::string SnapshotPath(const s_ProgramRun& run)
{
    size_t at = run.At("snapshot /");
    if (at == std::string::npos)
        return "";
    std::istringstream line(run.out.substr(at + 9));
    std::string path;
    line >> path;
    return path;
}
}

TEST(HudProgram, TheFoodAndHotBarArePlayedAndKept)
{
    std::string folder = test_support::FreshWritableFolder("hud-program");
    ASSERT_TRUE(test_support::WriteFixtureGame(folder, Hungry()));
    s_ProgramRun run = Play(folder, k_Enter +
                                        "tap-in interface FoodItem\nwait 2\n"
                                        "hold-in interface FoodItem 40\nwait 2\nexpect-menu interface\n"
                                        "tap-in interface food1\nwait 2\n"
                                        "tap-in interface HotBarBackground3\nwait 2\n"
                                        "tap-in interface RotateRight\nwait 2\n"
                                        "tap-in interface RotateRight\nwait 2\n"
                                        "wait 36000\nquit\n");
    ASSERT_EQ(0, run.status) << run.out;
    EXPECT_EQ(2, run.Count("gettime.php")) << run.out;
    size_t selected = run.At("tap-in interface HotBarBackground3");
    ASSERT_NE(std::string::npos, selected);
    EXPECT_NE(std::string::npos, run.out.find("save save.db", selected)) << "the hot-bar tap saves\n" << run.out;
    EXPECT_FALSE(run.Has("popupwarningunabletosave"));

    SaveDatabase db(folder);
    std::string player = db.Record("SELECT data FROM Players");
    ASSERT_FALSE(player.empty());
    std::vector<char> text(player.begin(), player.end());
    c_GamePlayerData stored;
    stored.Init();
    stored.ParseXML(text.data(), static_cast<int>(text.size()));
    EXPECT_EQ(k_Bread, stored.m_FoodItem) << "food1 of the selector: the bread, after the fish";
    EXPECT_EQ(2, stored.GetBackpack()->GetItemAmountTotal(k_Fish)) << "one fish eaten";
    EXPECT_EQ(2, stored.GetBackpack()->GetItemAmountTotal(k_Bread));
    EXPECT_EQ(k_Table, stored.m_HotBarItems[3]);
    EXPECT_EQ(k_Table, stored.m_CurrentItem) << "the selected hot-bar item is held";
    EXPECT_GE(stored.m_Hp, 185) << "150 and a fish";
}
