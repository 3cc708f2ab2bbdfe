// The map screens in the running program: a pin typed in the dialog and a
// locate press reach save.db and come back when the game is entered again.
#include <gtest/gtest.h>

#include "app/hollowmere.h"
#include "engine/key_code.h"
#include "game/game.h"
#include "inventory/chest.h"
#include "player/player.h"
#include "records/game_player_data.h"
#include "render/draw_tiles.h"
#include "support/fixture_map.h"
#include "support/harness.h"
#include "support/save_fixture.h"
#include "ui/scene_manager.h"
#include "world/map.h"

namespace
{
const char* const k_Label = "Gu\xC3\xA9 <b>&\"x\"";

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
        ASSERT_TRUE(m_Engine->stepUntil([&] { return m_Engine->scene() == "introscreen"; }, 400));
        m_Engine->step(40);
        test_support::s_FixtureSave save;
        save.intoExistingFile = true;
        ASSERT_TRUE(test_support::WriteFixtureSave(m_Engine->writable(), save));
        test_support::c_FixtureMap world("worldmap", 248, 248, 0);
        world.Store(m_Engine->writable(), test_support::k_FixtureGameID);
        snprintf(g_Hollowmere->m_CurrentGameID, sizeof(g_Hollowmere->m_CurrentGameID), "%s",
                 test_support::k_FixtureGameID);
    }

    void TearDown() override { delete m_Engine; }

    // Enters the stored game and loads its world map as the game loading does.
    void Enter()
    {
        g_SceneManager->SwitchTo("game");
        ASSERT_TRUE(m_Engine->stepUntil([&] { return m_Engine->scene() == "game" && g_Game; }, 200));
        g_Game->InitTilesTemplate();
        g_Game->InitMapsTemplate();
        g_Game->InitObjects();
        g_Game->InitMonsters();
        g_Player = new c_Player();
        g_Player->m_PosX = g_GamePlayerData->m_PlayerPosX;
        g_Player->m_PosY = g_GamePlayerData->m_PlayerPosY;
        c_Map* map = new c_Map("worldmap");
        g_Game->m_WorldMap = g_Game->m_CurrentMap = map;
        g_Game->addChild(map);
        for (int step = 0; step <= 12; ++step)
        {
            map->init(step);
            m_Engine->step(1);
        }
        map->AddSecondLayer();
        map->SetActive(true);
        m_Engine->step(30);
    }

    void Leave()
    {
        g_SceneManager->SwitchTo("introscreen");
        ASSERT_TRUE(m_Engine->stepUntil([&] { return m_Engine->scene() == "introscreen" && !g_Game; }, 200));
        m_Engine->step(30);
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
    Enter();
    g_GamePlayerData->m_TreasureMaps.push_back(new s_TreasureMap{5, 100, 100, 4, 2});
    c_Chest& equipment = *g_GamePlayerData->GetEquipments();
    equipment.m_ItemID[11] = 2829;
    equipment.m_Nb[11] = 1;
    equipment.m_ItemID[12] = 5014;
    equipment.m_Nb[12] = 2;
    g_GamePlayerData->m_BatteryTimeLeft = 60;
    Open("detailmap", 0);
    ASSERT_TRUE(Tap("LocateButton"));
    EXPECT_EQ((std::vector<std::string>{"detailmap", "locatetreasure"}), m_Engine->menus());
    Leave();
    Enter();
    EXPECT_DOUBLE_EQ(1798.0, g_GamePlayerData->m_BatteryTimeLeft);
    EXPECT_EQ(5014, g_GamePlayerData->GetEquipments()->SlotItem(12));
    EXPECT_EQ(1, g_GamePlayerData->GetEquipments()->SlotAmount(12));
    ASSERT_EQ(1u, g_GamePlayerData->m_TreasureMaps.size());
}
