// The map screens played from outside: the built host enters the fixture game,
// pins a place on the full map through the dialog, travels by the portal map,
// and a second run finds the pin; the trace, the pictures and save.db are read.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <iostream>
#include <string>

#include "engine/image.h"
#include "program_run.h"
#include "save_reading.h"
#include "support/fixture_game.h"
#include "support/harness.h"
#include "support/save_fixture.h"

namespace
{
using P = test_support::s_FixtureGamePlaces;

s_ProgramRun Play(const std::string& folder, const std::string& script)
{
    return PlayScript(folder, "--keyboard", script);
}

// The pin's label as the full map lists it: the first 6 bytes of "Gué <&>",
// cut back to whole letters.
const char* const k_ShownLabel = "text=\"Gu\xC3\xA9 <\"";

const std::string k_Enter = EnterFixtureGame() + "wait 60\n";

struct s_Box
{
    int x = 0, y = 0, w = 0, h = 0;
    bool found = false;
};

// The box of the first listed element line holding the text (y up, as listed).
s_Box ListedBox(const std::string& out, const std::string& text, size_t from)
{
    s_Box box;
    size_t at = out.find(text, from);
    if (at == std::string::npos)
        return box;
    size_t line = out.rfind('\n', at);
    const char* start = out.c_str() + (line == std::string::npos ? 0 : line + 1);
    const char* fields = strstr(start, " x=");
    box.found = fields && sscanf(fields, " x=%d y=%d w=%d h=%d", &box.x, &box.y, &box.w, &box.h) == 4;
    return box;
}

// Whether a pixel of the box (y up, on a 720-row picture) passes the test.
bool AnyPixel(const eng::Image& picture, const s_Box& box, const std::function<bool(const eng::Color4B&)>& test)
{
    for (int y = box.y; y < box.y + box.h; ++y)
        for (int x = box.x; x < box.x + box.w; ++x)
            if (x >= 0 && y >= 0 && x < picture.getWidth() && y < picture.getHeight() &&
                test(picture.getPixel(x, picture.getHeight() - 1 - y)))
                return true;
    return false;
}

bool Red(const eng::Color4B& c) { return c.r > 180 && c.g < 80 && c.b < 90; }
// Pin colour 3 (yellow) at 0.8 over the world's green.
bool Yellow(const eng::Color4B& c) { return c.r > 180 && c.g > 160 && c.b < 100; }
}

TEST(MapScreensProgram, APinTypedOnTheFullMapIsSavedAndThePortalMapCarriesThePlayer)
{
    std::string folder = test_support::FreshWritableFolder("map-screens-host");
    test_support::s_FixtureGameOptions options;
    options.mapScreens = true;
    ASSERT_TRUE(test_support::WriteFixtureGame(folder, options));
    std::string full = folder + "fullmap.png";
    std::string portal = folder + "portal.png";
    s_ProgramRun run = Play(folder, k_Enter +
                                        "key tab\nwait 2\nexpect-menu fullmap\ntap zoom_out\nwait 2\n"
                                        "tap pin_button\nwait 2\nexpect-menu popupaddpin\ntap pincolor3\nwait 2\n"
                                        "type Gu\xC3\xA9 <&>\nreturn\nwait 2\ntap menuok\nwait 2\n"
                                        "show-menu fullmap\nsnapshot " + full + "\n"
                                        "key back\nwait 2\nopen-menu portal 0\nwait 2\nshow-menu portal\n"
                                        "snapshot " + portal + "\ntap Portal1\nwait 200\nquit\n");
    ASSERT_EQ(0, run.status) << run.out;
    for (const char* menu : {"fullmap", "popupaddpin", "portal"})
        EXPECT_TRUE(run.Has("menu " + std::string(menu) + " opened")) << menu;
    size_t ok = run.At("tap menuok");
    size_t listing = run.At("show-menu fullmap");
    ASSERT_LT(ok, listing) << run.out;
    s_ProgramRun afterOk;
    afterOk.out = run.out.substr(ok, listing - ok);
    EXPECT_EQ(1, afterOk.Count("save save.db")) << "one save after OK";
    s_Box label = ListedBox(run.out, k_ShownLabel, listing);
    ASSERT_TRUE(label.found) << run.out;
    EXPECT_NE(std::string::npos, run.out.rfind("label pin ", run.At(k_ShownLabel))) << run.out;
    size_t transit = run.At("transit 2 to worldmap at 200,180");
    size_t arrived = run.At("arrived worldmap at 200,180");
    ASSERT_NE(std::string::npos, arrived) << run.out;
    EXPECT_LT(transit, arrived);

    EXPECT_TRUE(run.Has("snapshot " + full + " 1280x720"));
    EXPECT_TRUE(run.Has("snapshot " + portal + " 1280x720"));
    std::cout << "pictures of the full map and the portal map: " << full << " " << portal << "\n";
    eng::Image fullPicture;
    ASSERT_TRUE(fullPicture.initWithImageFile(full));
    // The pin's picture stands just below its label's middle.
    s_Box pin{label.x + label.w / 2 - 8, label.y - 30, 16, 30, true};
    EXPECT_TRUE(AnyPixel(fullPicture, pin, Yellow)) << "the pin of colour 3 under its label";
    eng::Image portalPicture;
    ASSERT_TRUE(portalPicture.initWithImageFile(portal));
    s_Box flag = ListedBox(run.out, "button Portal0 ", run.At("show-menu portal"));
    ASSERT_TRUE(flag.found);
    EXPECT_TRUE(AnyPixel(portalPicture, flag, Red)) << "the explored portal's flag";

    {
        SaveDatabase db(folder);
        std::string player = db.Record("SELECT data FROM Players");
        EXPECT_EQ("200", Attribute(player, "PlayerPosX")) << "saved on arrival";
        EXPECT_EQ("180", Attribute(player, "PlayerPosY"));
        EXPECT_NE(std::string::npos,
                  player.find("Color=\"3\" PosX=\"24\" PosY=\"24\" Text=\"Gu\xC3\xA9 &lt;&amp;&gt;\""))
            << player.substr(player.find("<MiniMapPins"), 300);
    }

    // The next run shows the pin where it was made.
    s_ProgramRun again = Play(folder, k_Enter + "key tab\nwait 2\ntap zoom_out\nwait 2\nshow-menu fullmap\nquit\n");
    ASSERT_EQ(0, again.status) << again.out;
    EXPECT_EQ(label.x, ListedBox(again.out, k_ShownLabel, again.At("show-menu fullmap")).x) << again.out;
}
