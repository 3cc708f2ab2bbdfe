// The world as the host pictures it, on the fixture game at 800 x 480: by
// day, by night, in the rain, and in the unlit cave without (at every size)
// and with a torch. Each PNG is read back and its pixels counted: the avatar
// at the screen's centre is drawn in several colours, the night is darker and
// bluer than the day, the rain shows streaks, an unlit cave is dark around the
// player's light and its message leaves the HUD's buttons clear; no visible
// sprite is a picture without pixels and no pixel shows the engine's
// missing-picture colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <set>
#include <string>

#include "app/localization.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/image.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/sprite_frame.h"
#include "engine/texture2d.h"
#include "game/game.h"
#include "host/screen_snapshot.h"
#include "inventory/chest.h"
#include "inventory/main_interface.h"
#include "missing_picture.h"
#include "records/game_player_data.h"
#include "records/user_data.h"
#include "support/fixture_game.h"
#include "support/harness.h"
#include "support/save_fixture.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"
#include "ui/scene_manager.h"

namespace
{
const int k_Torch = 4001;
const int k_LightSlot = 10;

struct s_ScreenSize
{
    int width, height;
};

void PrintTo(const s_ScreenSize& size, std::ostream* out) { *out << size.width << "x" << size.height; }

test_support::s_HeadlessOptions Options(const s_ScreenSize& size)
{
    test_support::s_HeadlessOptions options;
    options.startGame = true;
    options.width = size.width;
    options.height = size.height;
    return options;
}

int Luma(const eng::Color4B& p) { return (p.r * 299 + p.g * 587 + p.b * 114) / 1000; }

struct s_Mean
{
    double r = 0, g = 0, b = 0, luma = 0;
};

// The mean colour of a box of the picture (x, y from its top-left corner).
s_Mean MeanOf(const eng::Image& picture, int x0, int y0, int w, int h)
{
    s_Mean mean;
    int count = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
        {
            eng::Color4B p = picture.getPixel(x, y);
            mean.r += p.r;
            mean.g += p.g;
            mean.b += p.b;
            mean.luma += Luma(p);
            ++count;
        }
    if (count)
    {
        mean.r /= count;
        mean.g /= count;
        mean.b /= count;
        mean.luma /= count;
    }
    return mean;
}

// The names of the visible sprites drawn from a texture without pixels.
void StandIns(eng::Node* node, std::set<std::string>& found)
{
    if (!node || !node->isVisible())
        return;
    if (auto* sprite = dynamic_cast<eng::Sprite*>(node))
        if (sprite->getTexture() && !sprite->getTexture()->hasPixels() && sprite->getOpacity() > 0)
            found.insert(sprite->getTexture()->getPath());
    for (eng::Node* child : node->getChildren())
        StandIns(child, found);
}

// A box on the screen, from its bottom-left corner.
struct s_Box
{
    float x0, y0, x1, y1;
};

bool Overlap(const s_Box& a, const s_Box& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

// The box of a part of a node given in its own coordinates.
s_Box OnScreen(const eng::Node& node, float x0, float y0, float x1, float y1)
{
    eng::Vec2 low = node.convertToWorldSpace(eng::Vec2(x0, y0));
    eng::Vec2 high = node.convertToWorldSpace(eng::Vec2(x1, y1));
    return s_Box{std::min(low.x, high.x), std::min(low.y, high.y), std::max(low.x, high.x), std::max(low.y, high.y)};
}

// Where a button's picture is drawn: a trimmed frame (the D-pad's) fills only
// the middle of its box.
s_Box Drawn(const eng::Sprite& button)
{
    eng::Size box = button.getContentSize();
    const eng::SpriteFrame* frame = button.getSpriteFrame();
    if (!frame)
        return OnScreen(button, 0.0f, 0.0f, box.width, box.height);
    eng::Size trimmed = frame->getRect().size;
    float x = frame->getOffset().x + (box.width - trimmed.width) / 2;
    float y = frame->getOffset().y + (box.height - trimmed.height) / 2;
    return OnScreen(button, x, y, x + trimmed.width, y + trimmed.height);
}

// A node and every parent shown.
bool Shown(const eng::Node* node)
{
    for (; node; node = node->getParent())
        if (!node->isVisible())
            return false;
    return true;
}

class WorldPictures : public ::testing::Test
{
protected:
    explicit WorldPictures(const s_ScreenSize& size = s_ScreenSize{800, 480})
        : m_Width(size.width), m_Height(size.height),
          m_Engine(::testing::UnitTest::GetInstance()->current_test_info()->name(), Options(size))
    {
    }

    bool Play(const test_support::s_FixtureGameOptions& options = test_support::s_FixtureGameOptions())
    {
        if (!test_support::WriteFixtureGame(m_Engine.writable(), options))
            return false;
        if (!m_Engine.stepUntil([&] { return m_Engine.scene() == "introscreen" && !g_SceneManager->m_Fading; }, 400))
            return false;
        eng::Random::seed(7);
        return m_Engine.enterGame(test_support::k_FixtureGameID) &&
               m_Engine.stepUntil([&] { return g_Game && !g_Game->IsLoadingRunning() && g_Game->m_Active; }, 120) &&
               m_Engine.stepUntil([&] { return !g_SceneManager->m_Fading; }, 200);
    }

    // The screen as the host writes it, read back; its path is printed for a person to look at.
    void Snapshot(const std::string& name, eng::Image& picture)
    {
        std::string written, error;
        std::string path = m_Engine.writable() + name + ".png";
        EXPECT_TRUE(host::WriteSnapshot(path, written, error)) << error;
        printf("world picture %s: %s\n", name.c_str(), written.c_str());
        EXPECT_TRUE(picture.initWithImageFile(path)) << path;
        std::set<std::string> standIns;
        StandIns(eng::Director::getInstance()->getRunningScene(), standIns);
        for (const std::string& texture : standIns)
            ADD_FAILURE() << name << ": a sprite of " << texture << " is drawn without pixels";
        EXPECT_EQ(0, MissingPicturePixels(picture)) << name << ": the missing-picture colour shows in " << path;
        EXPECT_EQ(0, test_support::StatsSent("NoTexture")) << name << ": a picture the game asks for is missing";
    }

    // The avatar stands at the screen's centre: its box shows a figure, not a flat block.
    void ExpectAvatar(const eng::Image& picture, const std::string& name)
    {
        std::set<uint32_t> colours;
        for (int y = m_Height / 2 - 30; y < m_Height / 2 + 50; ++y)
            for (int x = m_Width / 2 - 24; x < m_Width / 2 + 24; ++x)
            {
                eng::Color4B p = picture.getPixel(x, y);
                colours.insert(uint32_t(p.r) << 16 | uint32_t(p.g) << 8 | p.b);
            }
        EXPECT_GE(colours.size(), 8u) << name << ": the avatar's box is nearly one colour";
    }

    // The share of dark pixels in a box (a text over it stays light).
    static double DarkShare(const eng::Image& picture, int x0, int y0, int w, int h)
    {
        int dark = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                dark += Luma(picture.getPixel(x, y)) < 32;
        return static_cast<double>(dark) / (w * h);
    }

    // The middle of the screen's left and right edges, clear of the HUD.
    double EdgesDark(const eng::Image& picture)
    {
        return (DarkShare(picture, 0, m_Height / 2 - 20, 16, 40) +
                DarkShare(picture, m_Width - 16, m_Height / 2 - 20, 16, 40)) / 2;
    }

    // Around the avatar, where a held light shines.
    double CentreDark(const eng::Image& picture)
    {
        return DarkShare(picture, m_Width / 2 - 80, m_Height / 2 - 60, 160, 120);
    }

    const int m_Width, m_Height;
    test_support::Headless m_Engine;
};

class UnlitCave : public WorldPictures, public ::testing::WithParamInterface<s_ScreenSize>
{
protected:
    UnlitCave() : WorldPictures(GetParam()) {}
};

test_support::s_FixtureGameOptions InTheCave(bool torch)
{
    test_support::s_FixtureGameOptions options;
    options.currentMap = "Zone2";
    options.posX = 5;
    options.posY = 5;
    if (torch)
        options.player = [](c_GamePlayerData& player) {
            player.GetEquipments()->AddItem(k_Torch, 2, -1, k_LightSlot, true);
            player.m_TorchTimeLeft = 300.0;
        };
    return options;
}
}

TEST_F(WorldPictures, DayNightAndRainOnTheWorldMap)
{
    ASSERT_TRUE(Play());
    g_Game->m_Clock = 12 * 3600.0f;
    m_Engine.step(3);
    eng::Image day;
    Snapshot("day", day);
    ExpectAvatar(day, "day");
    s_Mean dayMean = MeanOf(day, 0, 0, m_Width, m_Height);
    EXPECT_GT(dayMean.luma, 70.0) << "the day is light";

    g_Game->m_Clock = 1 * 3600.0f;
    m_Engine.step(3);
    eng::Image night;
    Snapshot("night", night);
    ExpectAvatar(night, "night");
    s_Mean nightMean = MeanOf(night, 0, 0, m_Width, m_Height);
    EXPECT_LT(nightMean.luma, dayMean.luma * 0.8) << "the night is darker";
    EXPECT_GT(nightMean.b - nightMean.r, dayMean.b - dayMean.r + 10.0) << "and bluer, not an orange wash";

    g_Game->m_Clock = 12 * 3600.0f;
    g_UserData->m_HasWeather = true;
    g_Game->m_WeatherOn = true;
    m_Engine.step(90);
    eng::Image rain;
    Snapshot("rain", rain);
    ExpectAvatar(rain, "rain");
    // Rain falls as thin pale-blue streaks: many such pixels, none in large blocks.
    int streaks = 0;
    for (int y = 0; y < m_Height; ++y)
        for (int x = 0; x < m_Width; ++x)
        {
            eng::Color4B p = rain.getPixel(x, y);
            streaks += p.b > 150 && p.b > p.r + 30 && p.g > 110 && p.b > p.g;
        }
    EXPECT_GT(streaks, 40) << "no rain drawn";
    EXPECT_LT(streaks, m_Width * m_Height / 10) << "the rain covers the screen";
}

TEST_P(UnlitCave, IsDarkAndItsMessageLeavesTheButtonsClear)
{
    std::string size = std::to_string(m_Width) + "x" + std::to_string(m_Height);
    ASSERT_TRUE(Play(InTheCave(false)));
    m_Engine.step(3);
    eng::Image dark;
    Snapshot("cave-unlit-" + size, dark);
    EXPECT_GT(CentreDark(dark), 0.6) << size << ": without a light the cave is dark, but for its message";
    EXPECT_GT(EdgesDark(dark), 0.95) << size;

    // The text as drawn: its widest line about the label's middle, every line.
    c_InterfaceLabel* message = g_Game->m_TransitLabel;
    ASSERT_TRUE(message && Shown(message) && message->getString() == LocalizedText("NoLight")) << size;
    float ink = 0.0f;
    for (float line : message->getLineWidths())
        ink = std::max(ink, line);
    eng::Size label = message->getContentSize();
    s_Box text = OnScreen(*message, (label.width - ink) / 2, 0.0f, (label.width + ink) / 2, label.height);
    EXPECT_TRUE(text.x0 >= 0 && text.y0 >= 0 && text.x1 <= m_Width && text.y1 <= m_Height)
        << size << ": the message leaves the screen";
    ASSERT_TRUE(g_Game->m_Interface);
    int buttons = 0;
    for (c_InterfaceTouch* button : g_Game->m_Interface->m_ButtonList)
    {
        eng::Size picture = button->getContentSize();
        if (!Shown(button) || picture.width <= 0 || picture.height <= 0)
            continue;
        ++buttons;
        s_Box box = Drawn(*button);
        EXPECT_FALSE(Overlap(text, box)) << size << ": the message runs over " << button->getName();
    }
    EXPECT_GT(buttons, 10) << size << ": the HUD shows its buttons";
}

INSTANTIATE_TEST_SUITE_P(EverySize, UnlitCave,
                         ::testing::Values(s_ScreenSize{800, 480}, s_ScreenSize{1280, 720}, s_ScreenSize{1920, 1080}),
                         [](const ::testing::TestParamInfo<s_ScreenSize>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST_F(WorldPictures, ATorchLightsACircleAroundThePlayer)
{
    ASSERT_TRUE(Play(InTheCave(true)));
    m_Engine.step(3);
    eng::Image lit;
    Snapshot("cave-torch", lit);
    ExpectAvatar(lit, "cave-torch");
    EXPECT_LT(CentreDark(lit), 0.1) << "the torch lights the player's surroundings";
    EXPECT_GT(EdgesDark(lit), 0.95) << "beyond its light the cave stays dark";
}
