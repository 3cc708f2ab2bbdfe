// A few pictures whose change must be a decision: the title, the release notes
// (a column of labels in a window), the world by day with its HUD, and a tower
// floor's HUD, drawn by the host at 800 x 480 with a
// fixed seed. Each is kept shrunk to a quarter a side (the mean of 4 x 4 pixel
// blocks) in tests/fixtures/golden/; a block whose colour moved by more than a
// little fails the test. After a change of art that is meant, write them again:
//   HM_WRITE_GOLDEN=1 build/test_host --gtest_filter='GoldenPictures.*'
#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/image.h"
#include "program_run.h"
#include "support/fixture_game.h"
#include "support/harness.h"
#include "support/save_fixture.h"

namespace
{
const int k_Block = 4;
// How far a block's channel may move: the drawing's rounding, never a picture's change.
const int k_Tolerance = 6;
const char* const k_Pictures[] = {"title", "notes", "day", "tower"};

std::string GoldenFolder() { return std::string(HM_SOURCE_DIR) + "/tests/fixtures/golden/"; }

// The picture shrunk by the block's side, each pixel the mean of its block, opaque.
bool Shrink(const eng::Image& picture, eng::Image& small)
{
    int w = picture.getWidth() / k_Block, h = picture.getHeight() / k_Block;
    if (!small.initWithSize(std::max(1, w), std::max(1, h)))
        return false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            int r = 0, g = 0, b = 0;
            for (int dy = 0; dy < k_Block; ++dy)
                for (int dx = 0; dx < k_Block; ++dx)
                {
                    eng::Color4B p = picture.getPixel(x * k_Block + dx, y * k_Block + dy);
                    r += p.r;
                    g += p.g;
                    b += p.b;
                }
            const int n = k_Block * k_Block;
            small.setPixel(x, y, eng::Color4B(r / n, g / n, b / n, 255));
        }
    return true;
}

// The blocks of the two shrunk pictures that differ beyond the tolerance; the first one's place.
int Moved(const eng::Image& a, const eng::Image& b, std::string& first)
{
    int moved = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            eng::Color4B p = a.getPixel(x, y), q = b.getPixel(x, y);
            if (std::abs(p.r - q.r) <= k_Tolerance && std::abs(p.g - q.g) <= k_Tolerance &&
                std::abs(p.b - q.b) <= k_Tolerance)
                continue;
            if (moved++ == 0)
                first = "pixels " + std::to_string(x * k_Block) + "," + std::to_string(y * k_Block) +
                        " from the top left";
        }
    return moved;
}
}

TEST(GoldenPictures, TheTitleTheNotesTheDayAndATowerFloorLookAsKept)
{
    std::string folder = test_support::FreshWritableFolder("golden-pictures");
    ASSERT_TRUE(test_support::WriteFixtureGame(folder));
    std::string script = "wait 200\nexpect-menu mainmenu\nsnapshot " + folder + "title.png\n" +
                         "open-menu releasenotes 0\nwait 2\nsnapshot " + folder + "notes.png\ntap menuback\nwait 2\n" +
                         "enter-game " +
                         test_support::k_FixtureGameID + "\nwait 80\nexpect-scene game\nclock 12\nwait 3\nsnapshot " +
                         folder + "day.png\n" + "enter-interior 300001 30 30 15 26 4\nwait 120\nsnapshot " + folder +
                         "tower.png\nquit\n";
    s_ProgramRun run = PlayScript(folder, "--keyboard --seed 1 --size 800x480", script);
    ASSERT_EQ(0, run.status) << run.out;
    bool write = getenv("HM_WRITE_GOLDEN") != nullptr;
    for (const char* name : k_Pictures)
    {
        eng::Image picture;
        ASSERT_TRUE(picture.initWithImageFile(folder + name + ".png")) << name;
        eng::Image small;
        ASSERT_TRUE(Shrink(picture, small)) << name;
        std::string kept = GoldenFolder() + name + ".png";
        if (write)
        {
            EXPECT_TRUE(small.saveToFile(kept)) << kept;
            printf("golden picture written: %s\n", kept.c_str());
            continue;
        }
        std::string drawn = folder + name + "-shrunk.png";
        small.saveToFile(drawn);
        eng::Image golden;
        ASSERT_TRUE(golden.initWithImageFile(kept)) << kept << " is missing; write it with HM_WRITE_GOLDEN=1";
        ASSERT_EQ(golden.getWidth(), small.getWidth()) << name;
        ASSERT_EQ(golden.getHeight(), small.getHeight()) << name;
        std::string first;
        EXPECT_EQ(0, Moved(golden, small, first))
            << name << " no longer looks as kept in " << kept << " (first at " << first << "; drawn: " << drawn
            << "); if the change of art is meant, write it again with HM_WRITE_GOLDEN=1";
    }
}
