// The map screens in the running program on a stored game: a pin typed in the
// dialog and a locate press reach save.db and come back when the game is
// entered again; the stored pins, giver and portals show on their screens.
#include <gtest/gtest.h>

#include "app/hollowmere.h"
#include "engine/key_code.h"
#include "game/game.h"
#include "inventory/chest.h"
#include "player/player.h"
#include "records/game_player_data.h"
#include "render/full_map.h"
#include "render/portal.h"
#include "render/quest_map.h"
#include "support/fixture_game.h"
#include "support/harness.h"
#include "support/save_fixture.h"
#include "ui/interface_touch.h"
#include "ui/scene_manager.h"

namespace
{
const char* const k_Label = "Gu\xC3\xA9 <b>&\"x\"";

using P = test_support::s_FixtureGamePlaces;

class MapScreensProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test_support::s_HeadlessOptions options;
        options.startGame = true;
        options.keyboard = true;
        m_Engine = new test_support::Headless("map-screens-program", options);
        ASSERT_TRUE(m_Engine->booted());
    }

    // The fixture game, with the map screens' holdings and places or without.
    void WriteGame(bool mapScreens)
    {
        test_support::s_FixtureGameOptions options;
        options.mapScreens = mapScreens;
        ASSERT_TRUE(test_support::WriteFixtureGame(m_Engine->writable(), options));
    }

    void TearDown() override
    {
        if (HasFailure())
            for (const std::string& line : m_Engine->told())
                printf("told: %s\n", line.c_str());
        delete m_Engine;
    }

    // Enters the stored game from the intro screen and waits for its loading.
    void Enter()
    {
        ASSERT_TRUE(m_Engine->stepUntil(
            [&] { return m_Engine->scene() == "introscreen" && !g_SceneManager->m_Fading; }, 400));
        ASSERT_TRUE(m_Engine->enterGame(test_support::k_FixtureGameID)) << m_Engine->error();
        ASSERT_TRUE(m_Engine->stepUntil([&] { return g_Game && !g_Game->IsLoadingRunning() && g_Game->m_Active; }, 300));
        m_Engine->step(2);
    }

    void Leave()
    {
        g_SceneManager->SwitchTo("introscreen");
        ASSERT_TRUE(m_Engine->stepUntil([&] { return m_Engine->scene() == "introscreen" && !g_Game; }, 200));
    }

    void Open(const char* menu, long value)
    {
        g_SceneManager->PushMenu(menu, value, true, true, nullptr);
        m_Engine->step(2);
    }

    bool Tap(const std::string& name)
    {
        bool tapped = m_Engine->tap(name);
        EXPECT_TRUE(tapped) << m_Engine->error();
        m_Engine->step(2);
        return tapped;
    }

    std::string PlayersRow() const
    {
        return test_support::ReadRecordBlob(m_Engine->writable() + "save.db", "SELECT data FROM Players WHERE GameID = '" +
                                                                                  std::string(test_support::k_FixtureGameID) +
                                                                                  "'");
    }

    size_t Saves() const
    {
        size_t saves = 0;
        for (const std::string& line : m_Engine->told())
            saves += line.rfind("save save.db", 0) == 0;
        return saves;
    }

    test_support::Headless* m_Engine = nullptr;
};

size_t Count(const std::string& text, const std::string& what)
{
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}
}

TEST_F(MapScreensProgram, APinTypedInTheDialogIsSavedAndComesBack)
{
    WriteGame(false);
    Enter();
    int px = g_Player->m_PosX;
    int py = g_Player->m_PosY;
    std::string cell = "PosX=\"" + std::to_string(px) + "\" PosY=\"" + std::to_string(py) + "\"";
    m_Engine->key(eng::KeyCode::TAB);
    m_Engine->step(2);
    ASSERT_EQ((std::vector<std::string>{"fullmap"}), m_Engine->menus());
    ASSERT_TRUE(Tap("zoom_out"));
    ASSERT_TRUE(Tap("pin_button"));
    ASSERT_EQ((std::vector<std::string>{"fullmap", "popupaddpin"}), m_Engine->menus());
    ASSERT_TRUE(Tap("pincolor3"));
    ASSERT_TRUE(m_Engine->type(k_Label)) << m_Engine->error();
    ASSERT_TRUE(m_Engine->pressReturn()) << m_Engine->error();
    size_t saves = Saves();
    ASSERT_TRUE(Tap("menuok"));
    EXPECT_EQ(saves + 1, Saves()) << "one save after OK";
    EXPECT_EQ((std::vector<std::string>{"fullmap"}), m_Engine->menus());

    // The record's own form: the label escaped in the Players row (quoted
    // with ' since it holds ").
    std::string row = PlayersRow();
    EXPECT_NE(std::string::npos, row.find("Color=\"3\" " + cell + " Text='Gu\xC3\xA9 &lt;b&gt;&amp;\"x\"'"))
        << row.substr(row.find("<MiniMapPins"), 200);

    Leave();
    Enter();
    ASSERT_EQ(1u, g_GamePlayerData->m_MiniMapPins.size());
    const s_MiniMapPin& pin = *g_GamePlayerData->m_MiniMapPins[0];
    EXPECT_EQ(px, pin.PosX);
    EXPECT_EQ(py, pin.PosY);
    EXPECT_EQ(3, pin.Color);
    EXPECT_EQ(k_Label, pin.Text) << "the same bytes";

    // Changing the pin keeps one; deleting it leaves none.
    Open("popupaddpin", px * 10000L + py);
    ASSERT_TRUE(Tap("pincolor1"));
    ASSERT_TRUE(Tap("menuok"));
    EXPECT_EQ(1u, Count(PlayersRow(), "<MiniMapPin "));
    EXPECT_NE(std::string::npos, PlayersRow().find("Color=\"1\" " + cell));
    Open("popupaddpin", px * 10000L + py);
    ASSERT_TRUE(Tap("menudelete"));
    EXPECT_EQ(0u, Count(PlayersRow(), "<MiniMapPin "));
    EXPECT_TRUE(g_GamePlayerData->m_MiniMapPins.empty());
}

TEST_F(MapScreensProgram, ALocatePressSpendsTheBatteryAndIsSaved)
{
    WriteGame(true);
    Enter();
    ASSERT_EQ(1u, g_GamePlayerData->m_TreasureMaps.size());
    Open("menumap", 0);
    ASSERT_TRUE(Tap("menutextitem1")) << "row 1 holds the first map";
    ASSERT_EQ((std::vector<std::string>{"menumap", "detailmap"}), m_Engine->menus());
    size_t saves = Saves();
    ASSERT_TRUE(Tap("LocateButton"));
    EXPECT_EQ((std::vector<std::string>{"menumap", "detailmap", "locatetreasure"}), m_Engine->menus());
    EXPECT_EQ(saves + 1, Saves());
    // The save of the press holds the new battery's time; the game's clock
    // runs it down afterwards while the detector is worn.
    EXPECT_NE(std::string::npos, PlayersRow().find("BatteryTimeLeft=\"1798.000000\""))
        << "60 s were left: a battery went";
    Leave();
    Enter();
    EXPECT_LE(g_GamePlayerData->m_BatteryTimeLeft, 1798.0);
    EXPECT_GT(g_GamePlayerData->m_BatteryTimeLeft, 1790.0);
    EXPECT_EQ(5014, g_GamePlayerData->GetEquipments()->SlotItem(12));
    EXPECT_EQ(1, g_GamePlayerData->GetEquipments()->SlotAmount(12));
    ASSERT_EQ(1u, g_GamePlayerData->m_TreasureMaps.size()) << "the map itself stays";
}

TEST_F(MapScreensProgram, TheStoredGameShowsItsPinsGiverAndPortals)
{
    WriteGame(true);
    Enter();
    // The world view: of the two stored pins only the one on the map is drawn,
    // and both stay in the record.
    g_Game->m_FullMapZoomLevel = 1;
    Open("fullmap", 0);
    c_FullMap* full = dynamic_cast<c_FullMap*>(g_SceneManager->Find("fullmap"));
    ASSERT_NE(nullptr, full);
    EXPECT_EQ(1u, full->m_PinSprites.size());
    EXPECT_EQ(2u, g_GamePlayerData->m_MiniMapPins.size());
    g_SceneManager->RemoveAllMenus();
    m_Engine->step(2);

    // The quest map marks the giver's stored place; half the world is fogged.
    Open("questmap", 3);
    c_QuestMap* quest = dynamic_cast<c_QuestMap*>(g_SceneManager->Find("questmap"));
    ASSERT_NE(nullptr, quest);
    c_InterfaceTouch* giver = quest->FindButton("questpos");
    ASSERT_NE(nullptr, giver);
    EXPECT_TRUE(giver->isVisible());
    eng::Vec2 at = quest->CellToScreen(P::k_GiverX, P::k_GiverY);
    EXPECT_FLOAT_EQ(at.x, giver->getPositionX());
    EXPECT_FLOAT_EQ(at.y, giver->getPositionY());
    // Units of 2 tiles, 124 a side, bitmap rows 0 to 61 explored: fogged are
    // the main grid's odd rows 63 to 121 of 61 odd columns, rows 62 to 122 of
    // the last column and the whole last row.
    EXPECT_EQ(30u * 61u + 61u + 122u, quest->m_OverlaySprites.size() - 4) << "fog sprites, the frame aside";
    g_SceneManager->RemoveAllMenus();
    m_Engine->step(2);

    // The portal map: a touch on the second portal's button closes the map
    // and the transit brings the player there.
    Open("portal", 0);
    ASSERT_NE(nullptr, m_Engine->find("Portal1"));
    ASSERT_TRUE(Tap("Portal1"));
    EXPECT_TRUE(m_Engine->menus().empty());
    EXPECT_EQ(P::k_Portal1X, g_Game->m_TransitX);
    EXPECT_EQ(P::k_Portal1Y, g_Game->m_TransitY);
    ASSERT_TRUE(m_Engine->stepUntil([&] { return !g_Game->m_InTransit; }, 300));
    EXPECT_EQ(P::k_Portal1X, g_Player->m_PosX);
    EXPECT_EQ(P::k_Portal1Y, g_Player->m_PosY);
}
