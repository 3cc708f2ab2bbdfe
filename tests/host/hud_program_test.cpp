// The HUD played from outside on the fixture game: the food button eaten from,
// held for the food selector, a hot-bar item selected and its placement
// preview turned, ten minutes of play, pictures of the HUD at two sizes; the
// trace and save.db are read back.
#include <gtest/gtest.h>

#include <cstdio>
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
const int k_Stall = 3013;  // placeable and turned, on hot-bar slot 3
const int k_Torch = 4001;
const int k_Potion = 6000;

// Below full hit points (150 of 240), the fish as the food, bread beside it, a
// market stall on the hot bar, two torches lit and a potion under way.
test_support::s_FixtureGameOptions Hungry()
{
    test_support::s_FixtureGameOptions options;
    options.player = [](c_GamePlayerData& player) {
        player.m_Hp = 150;
        player.m_FoodItem = k_Fish;
        // Written without the game's definitions: each stack into its own slot.
        player.GetBackpack()->AddItem(k_Fish, 3, -1, 0, true);
        player.GetBackpack()->AddItem(k_Bread, 2, -1, 1, true);
        player.GetBackpack()->AddItem(k_Stall, 1, -1, 2, true);
        player.GetBackpack()->AddItem(k_Torch, 1, -1, 3, true);
        player.GetEquipments()->AddItem(k_Torch, 2, -1, 10, true);
        player.m_TorchTimeLeft = 120.0;
        player.m_ActivePotion = k_Potion;
        player.m_ActivePotionTimer = 300.0;
        player.m_HotBarItems[3] = k_Stall;
    };
    return options;
}

s_ProgramRun Play(const std::string& folder, const std::string& script, const std::string& size = "1280x720")
{
    return PlayScript(folder, "--size " + size, script);
}

const std::string k_Enter = EnterFixtureGame();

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
                                        "hold-in interface FoodItem 40\nwait 2\n"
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
    EXPECT_EQ(k_Stall, stored.m_HotBarItems[3]);
    EXPECT_EQ(k_Stall, stored.m_CurrentItem) << "the selected hot-bar item is held";
    EXPECT_GE(stored.m_Hp, 185) << "150 and a fish";
}

// The HUD over the unlit cave, pictured by the host at a wide and a compact
// size: hearts at 150 of 240, the torch, the fish, the potion. The pictures'
// paths are printed for a person to look at.
TEST(HudProgram, TheHudIsPicturedAtTwoSizes)
{
    for (const char* size : {"1280x720", "900x540"})
    {
        std::string folder = test_support::FreshWritableFolder(std::string("hud-program-picture-") + size);
        test_support::s_FixtureGameOptions options = Hungry();
        options.currentMap = "Zone2";
        options.posX = 5;
        options.posY = 5;
        ASSERT_TRUE(test_support::WriteFixtureGame(folder, options));
        s_ProgramRun run = Play(folder, k_Enter + "wait 30\nsnapshot " + folder + "hud.png\nquit\n", size);
        ASSERT_EQ(0, run.status) << run.out;
        std::string path = SnapshotPath(run);
        ASSERT_EQ(folder + "hud.png", path) << run.out;
        printf("HUD picture %s: %s\n", size, path.c_str());
        eng::Image picture;
        ASSERT_TRUE(picture.initWithImageFile(path));
        // The hearts' row in the top-left corner is red over the dark cave.
        int red = 0;
        for (int y = 0; y < picture.getHeight() / 8; ++y)
            for (int x = 0; x < picture.getWidth() / 3; ++x)
            {
                eng::Color4B pixel = picture.getPixel(x, y);
                red += pixel.r > 150 && pixel.g < 90 && pixel.b < 90;
            }
        EXPECT_GT(red, 100) << size << ": no heart drawn in " << path;
    }
}
