// The game scene's life on the fixture game: loading, the clock, the night
// tint, deaths and map changes, light, tower scores and new marks.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "app/hollowmere.h"
#include "app/localization.h"
#include "app/sound.h"
#include "app/display_scale.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "game/game.h"
#include "game/monster_list.h"
#include "game/object_list.h"
#include "engine/image.h"
#include "game/particule.h"
#include "game/seed_list.h"
#include "game/spawn_monster.h"
#include "generator/map_generator.h"
#include "inventory/chest.h"
#include "inventory/main_interface.h"
#include "player/player.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/stats.h"
#include "records/user_data.h"
#include "host/save_reading.h"
#include "support/fixture_game.h"
#include "support/fixture_map.h"
#include "support/game_fixture.h"
#include "support/harness.h"
#include "support/save_fixture.h"
#include "ui/interface_label.h"
#include "ui/scene_manager.h"
#include "ui/sprite.h"
#include "world/map.h"
#include "world/map_monster.h"
#include "world/map_object.h"
#include "world/tile.h"

namespace
{
using P = test_support::s_FixtureGamePlaces;
const float k_Frame = 1.0f / 60.0f;

// Needed as a function because the options are handed over in the initialiser list of the
// fixture's constructor, where no statements can set a field.
test_support::s_HeadlessOptions Started()
{
    test_support::s_HeadlessOptions options;
    options.startGame = true;
    return options;
}

// The fixture game entered from the intro screen and loaded; draws from
// seed 7 (no rain at the start: the weather roll of the set-up fails).
class GameLoop : public ::testing::Test
{
protected:
    // The running test's name is passed on as the engine's own name, which keeps the tests apart.
    // Google Test has already set the current test when it constructs the fixture.
    GameLoop() : m_Engine(::testing::UnitTest::GetInstance()->current_test_info()->name(), Started()) {}

    // Has to run before the game is entered, since entering reads what is stored here. The
    // assertion only leaves this helper; a failure is still recorded for the test.
    void Write(const test_support::s_FixtureGameOptions& options = test_support::s_FixtureGameOptions())
    {
        ASSERT_TRUE(test_support::WriteFixtureGame(m_Engine.writable(), options));
    }

    // The title menu open and the intro's fade over.
    bool ToIntro()
    {
        // Waiting for the scene alone would not do: the fade still runs for a while after the
        // scene has changed. The wait gives up after 400 frames.
        return m_Engine.stepUntil([&] { return m_Engine.scene() == "introscreen" && !g_SceneManager->m_Fading; }, 400);
    }

    // The seed is set after the intro and right before entering, so the number of draws used up by
    // the intro cannot shift the ones the game makes.
    bool Enter()
    {
        if (!ToIntro())
            return false;
        eng::Random::seed(7);
        return m_Engine.enterGame(test_support::k_FixtureGameID);
    }

    // g_Game is tested first because it is null until the scene exists. The end of loading and the
    // start of play are separate conditions, and both must hold within 120 frames.
    bool Loaded()
    {
        return m_Engine.stepUntil([&] { return g_Game && !g_Game->IsLoadingRunning() && g_Game->m_Active; }, 120);
    }

    // The usual start of a test: store the default game, enter it and wait for play. Tests that
    // change the save or replace the generator call the parts themselves, in this same order.
    bool Play()
    {
        Write();
        return Enter() && Loaded();
    }

    // Counts lines that begin with "game step " and hold the title after a space; "game step 0 of
    // 16 code_30" counts for code_30. Loading is told under code_30 and generating under code_31.
    int StepsTold(const std::string& title) const
    {
        int count = 0;
        for (const std::string& line : m_Engine.told())
            count += line.find("game step ") == 0 && line.find(" " + title) != std::string::npos ? 1 : 0;
        return count;
    }

    // Runs until the transit has ended (at most 300 frames).
    bool Transited() { return m_Engine.stepUntil([&] { return !g_Game->m_InTransit; }, 300); }

    // Looked up on each call because a transit replaces the current map; a test that needs the old
    // one keeps its own pointer.
    c_Map* Map() const { return g_Game->m_CurrentMap; }

    // Prints what the engine told, but only after a failure, so that a passing run stays quiet.
    void TearDown() override
    {
        if (HasFailure())
            for (const std::string& line : m_Engine.told())
                printf("told: %s\n", line.c_str());
    }

    // The shell's generator replaced by a stand-in (the shell deletes it).
    static test_support::c_FixtureGenerator* Generator()
    {
        // To be called once the intro is reached and before the game is entered. The returned
        // pointer stays usable for setting results and reading calls, but the test must not delete
        // it.
        test_support::c_FixtureGenerator* generator = new test_support::c_FixtureGenerator();
        delete g_GlobalMapGenerator;
        g_GlobalMapGenerator = generator;
        return generator;
    }

    bool Exec(const std::string& sql) const { return Query(sql, nullptr); }
    // Returns -1 when the query fails or yields no row, which cannot be mistaken for a count of
    // zero.
    int Count(const std::string& sql) const
    {
        int value = -1;
        Query(sql, &value);
        return value;
    }
    // Opens a connection of its own and closes it again, so no handle on save.db stays open
    // between calls. A single step is enough for a DELETE and for a one-row COUNT. The statement
    // is finalized before closing, because SQLite refuses to close a connection with a live
    // statement; finalizing null does nothing, so the failure paths share these lines.
    bool Query(const std::string& sql, int* value) const
    {
        sqlite3* db = nullptr;
        bool done = sqlite3_open((m_Engine.writable() + "save.db").c_str(), &db) == SQLITE_OK;
        sqlite3_stmt* statement = nullptr;
        done = done && sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK;
        int result = done ? sqlite3_step(statement) : SQLITE_ERROR;
        if (value && result == SQLITE_ROW)
            *value = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return result == SQLITE_ROW || result == SQLITE_DONE;
    }

    test_support::Headless m_Engine;
};
}

TEST_F(GameLoop, AStoredWorldLoadsInSixteenStepsAndPlayStartsOnIt)
{
    ASSERT_TRUE(Play());
    // The world is already stored, so loading alone runs, and no generating step may be told.
    EXPECT_EQ(16, StepsTold("code_30"));
    EXPECT_EQ(0, StepsTold("code_31"));
    EXPECT_EQ(g_Game->m_WorldMap, Map());
    EXPECT_EQ(48, Map()->m_SizeX);
    EXPECT_EQ(Map(), g_Game->getChildByName("worldmap"));
    EXPECT_NE(nullptr, g_Game->m_Interface);
    EXPECT_FALSE(g_Game->m_Loading || g_Game->m_Generating);
    EXPECT_EQ(100u, g_Game->m_WeatherParticles.size());
    EXPECT_EQ(P::k_Centre, g_Player->m_PosX);
    // The account's FirstLaunch 1 and no missed bonus: nothing opens.
    EXPECT_TRUE(m_Engine.menus().empty());
}

TEST_F(GameLoop, TheLoadedWorldShowsTheWindowOnlyAndAFarSeedGrowsUntilTheWindowReachesIt)
{
    ASSERT_TRUE(Play());
    c_Map* world = Map();
    // A view of 1280 x 720 at 64 pixels a tile: 21 x 13 shown, one more each
    // side drawn; outside it only the transitions hold a sprite.
    for (c_Tile* tile : world->m_Tiles)
    {
        // The 21 columns shown are the centre and 10 on either side, and one more makes 11; the 13
        // rows are the centre and 6, and one more makes 7.
        bool window = std::abs(tile->m_PosX - P::k_Centre) <= 11 && std::abs(tile->m_PosY - P::k_Centre) <= 7;
        EXPECT_EQ(window || tile->m_IsTransition, tile->m_Sprite != nullptr) << tile->m_PosX << "," << tile->m_PosY;
    }
    // The list of drawn tiles must match the sprites one for one, or tiles leaving the window
    // would be missed or handled twice.
    EXPECT_EQ(world->m_DrawnTiles.size(),
              static_cast<size_t>(std::count_if(world->m_Tiles.begin(), world->m_Tiles.end(),
                                                [](c_Tile* tile) { return tile->m_Sprite != nullptr; })));
    c_Tile* far = world->GetTile(2, 2);
    ASSERT_NE(nullptr, far);
    EXPECT_EQ(nullptr, far->m_Sprite);

    // A plot tilled and sown over there before the player left it.
    c_SeedList* seed = new c_SeedList();
    seed->Init(2, 2);
    seed->m_SeedID = 3104;
    seed->m_Plant = 3004;
    seed->m_NbSteps = 3;
    seed->m_PlantTimer = 600;
    far->SetSeed(seed);
    g_Game->AddSeed(seed);
    seed->StartGrowth(1, false);
    // Ninety frames are a second and a half. The seed's time must have run out by then although
    // its tile has no sprite.
    m_Engine.step(90);
    EXPECT_EQ(0.0f, seed->m_CurrentTime) << "the seed grows out of view";

    // From column and row 4 the window reaches 11 columns and 7 rows further, so tile (2, 2) is
    // now inside. The tiles are reloaded after the move because the window is taken around the
    // player's position.
    g_Player->SetPlayerPosX(4);
    g_Player->SetPlayerPosY(4);
    world->ReloadTiles(false, false);
    m_Engine.step(2);
    ASSERT_NE(nullptr, far->m_Sprite) << "drawn once the window reaches it";
    ASSERT_NE(nullptr, far->m_Object) << "and its plant stands there";
    EXPECT_EQ(3004, far->m_Object->m_Definition->m_ID);
    EXPECT_EQ(far->m_Sprite, far->m_Object->getParent());
}

TEST_F(GameLoop, AGameSavedInACaveLoadsTheWorldThenTheCaveAtStepThirteen)
{
    test_support::s_FixtureGameOptions options;
    options.currentMap = "Zone1";
    options.posX = P::k_Zone1ArrivalX;
    options.posY = P::k_Zone1ArrivalY;
    Write(options);
    ASSERT_TRUE(Enter());
    // Stops at the moment step 13 is due but has not run. The frame after it must swap the 48-tile
    // world for the 20-tile cave.
    ASSERT_TRUE(m_Engine.stepUntil([&] { return g_Game && g_Game->m_LoadingStep == 13; }, 60));
    EXPECT_EQ(g_Game->m_WorldMap, Map()) << "steps 0 to 12 load the world";
    EXPECT_EQ(48, Map()->m_SizeX);
    m_Engine.step(1);
    EXPECT_STREQ("Zone1", Map()->getName().c_str());
    EXPECT_EQ(20, Map()->m_SizeX);
    ASSERT_TRUE(Loaded());
    EXPECT_STREQ("Zone1", Map()->getName().c_str());
    EXPECT_TRUE(Map()->m_Lit);
    // The world was loaded first but must not stay attached to the scene while the player is in
    // the cave.
    EXPECT_EQ(nullptr, g_Game->getChildByName("worldmap"));
}

TEST_F(GameLoop, ANewWorldIsGeneratedInTwentyTwoStepsThenLoaded)
{
    Write();
    // The world is not stored yet: the stand-in generator stores it at its last step.
    ASSERT_TRUE(Exec("DELETE FROM Maps WHERE MapName LIKE 'worldmap%'"));
    // The parts are called one by one here, because the generator has to be replaced between
    // reaching the intro and entering the game.
    ASSERT_TRUE(ToIntro());
    test_support::c_FixtureGenerator* generator = Generator();
    // Called at the generator's steps with their number. Storing at step 20, the last one, means
    // that a game which began to load any earlier would find no world.
    generator->m_Store = [this](const std::string&, int step) {
        if (step != 20)
            return;
        test_support::c_FixtureMap world("worldmap", 48, 48);
        world.m_MapInfoAttributes = " Lit=\"true\"";
        world.Store(m_Engine.writable(), test_support::k_FixtureGameID);
    };
    ASSERT_TRUE(m_Engine.enterGame(test_support::k_FixtureGameID));
    ASSERT_TRUE(m_Engine.stepUntil([&] { return m_Engine.toldAbout("game step 21 of 22 code_31"); }, 60));
    EXPECT_TRUE(m_Engine.toldAbout("game step 0 of 16 code_30")) << "load step 0 in the frame of step 21";
    EXPECT_FALSE(m_Engine.toldAbout("game step 1 of 16 code_30"));
    ASSERT_TRUE(Loaded());
    // Twenty-two steps are told but the generator is called 21 times, for steps 0 to 20: step 21
    // belongs to the game, and loading begins in its frame.
    EXPECT_EQ(22, StepsTold("code_31"));
    EXPECT_EQ(16, StepsTold("code_30"));
    ASSERT_EQ(21u, generator->m_Calls.size());
    EXPECT_EQ("worldmap:0", generator->m_Calls.front());
    EXPECT_EQ("worldmap:20", generator->m_Calls.back());
    EXPECT_EQ(nullptr, generator->m_Doors.front());
    EXPECT_EQ(1, Count("SELECT COUNT(*) FROM NPCs"));
    EXPECT_EQ(1, Count("SELECT COUNT(*) FROM Seeds"));
}

// A world of more cells than a frame draws takes step 13 over several frames:
// its rows two frames, then the objects, then the monsters; told once.
TEST_F(GameLoop, ALargeWorldsStepThirteenRunsOverFramesRowsFirstThenTheSpawns)
{
    Write();
    ASSERT_TRUE(Exec("DELETE FROM Maps WHERE MapName LIKE 'worldmap%'"));
    // 200 by 200 is 40,000 cells, against 2,304 in the usual 48 by 48 world. That is enough to
    // spread the rows of step 13 over more than one frame.
    test_support::c_FixtureMap world("worldmap", 200, 200);
    world.m_MapInfoAttributes = " Lit=\"true\"";
    world.FixedObject(100000, 3000, 30, 190, 60);
    // One more without a place: its search reads the whole map in parts.
    world.RandomObject(100001, 3000, 60);
    world.Store(m_Engine.writable(), test_support::k_FixtureGameID);
    ASSERT_TRUE(Enter());
    ASSERT_TRUE(m_Engine.stepUntil([&] { return g_Game && g_Game->m_LoadingStep == 13; }, 60));
    std::vector<bool> spawned;
    // Takes one sample after each frame for as long as the step lasts, so the length of the list
    // is the number of frames it took and its values show when the object appeared.
    while (g_Game->m_LoadingStep == 13)
    {
        m_Engine.step(1);
        c_Tile* tile = Map()->GetTile(30, 190);
        spawned.push_back(tile && tile->m_Object);
    }
    // Two frames of rows leave the tile empty, the third places the object, and the fourth, for
    // the monsters, ends the step.
    EXPECT_EQ((std::vector<bool>{false, false, true, true}), spawned);
    ASSERT_TRUE(Loaded());
    EXPECT_EQ(16, StepsTold("code_30"));
    ASSERT_NE(nullptr, Map()->GetTile(30, 190)->m_Object);
    // Entry 1 is the object stored without a place; it must have found one by the time loading is
    // over.
    EXPECT_EQ(1, g_Game->m_SpawnData.m_World[1].m_Spawned);
}

TEST_F(GameLoop, AWorldThatCannotBeStoredSendsThePlayerBackToTheIntroScreen)
{
    Write();
    ASSERT_TRUE(Exec("DELETE FROM Maps WHERE MapName LIKE 'worldmap%'"));
    ASSERT_TRUE(ToIntro());
    test_support::c_FixtureGenerator* generator = Generator();
    // The generator reports failure at its first call, so the run has to stop after one step.
    generator->m_Result = false;
    ASSERT_TRUE(m_Engine.enterGame(test_support::k_FixtureGameID));
    ASSERT_TRUE(m_Engine.stepUntil([&] { return !generator->m_Calls.empty(); }, 60));
    // Both conditions are needed: the intro must be back and the game scene gone. The two frames
    // that follow let the warning open.
    ASSERT_TRUE(m_Engine.stepUntil([&] { return m_Engine.scene() == "introscreen" && !g_Game; }, 100));
    m_Engine.step(2);
    EXPECT_EQ(1u, generator->m_Calls.size()) << "no further step";
    EXPECT_EQ(1, StepsTold("code_31"));
    EXPECT_EQ(0, StepsTold("code_30"));
    std::vector<std::string> menus = m_Engine.menus();
    EXPECT_NE(menus.end(), std::find(menus.begin(), menus.end(), "popupwarningunabletosave"));
    // The stored game survives the failure, so the player can enter it again.
    EXPECT_EQ(1, Count("SELECT COUNT(*) FROM Games")) << "entering again generates anew";
}

namespace
{
// One row of the clock test. The clock is in game seconds since midnight, and perSecond is how far
// it should move in one real second.
struct s_ClockCase
{
    const char* what;
    float clock;
    bool firstDayPassed;
    bool sleeping;
    int column;
    int templateID;
    float perSecond;
};
}

TEST_F(GameLoop, TheClockRunsFasterAfterTheFirstDayAsleepAndAtNightInSomePlaces)
{
    ASSERT_TRUE(Play());
    // The rates follow from the hour's length: 3600 / 90 = 40 and 3600 / 39 is about 92. Sleep
    // adds 1400, the night beside the centre 560 and the night in a tipi 280. A clock of 3600 is
    // one in the morning and 36000 is ten, and the by-day rows show that those last two bonuses
    // belong to the night.
    const s_ClockCase cases[] = {
        {"before the first day (90 s an hour)", 3600, false, false, 20, 0, 40},
        {"after it (about 39 s an hour)", 3600, true, false, 20, 0, 92},
        {"by day", 36000, true, false, 20, 0, 92},
        {"asleep", 3600, true, true, 20, 0, 92 + 1400},
        {"at night beside the world's centre", 3600, true, false, P::k_Centre + 1, 0, 92 + 560},
        {"by day beside the centre", 36000, true, false, P::k_Centre, 0, 92},
        {"at night in a tipi", 3600, true, false, 20, 10, 92 + 280},
        {"by day in a tipi", 36000, true, false, 20, 10, 92},
    };
    for (const s_ClockCase& entry : cases)
    {
        // Sets every input of the row, so nothing carries over from the row before.
        g_GameData->m_FirstDayPassed = entry.firstDayPassed;
        g_Player->m_IsSleeping = entry.sleeping;
        g_Player->SetPlayerPosX(entry.column);
        g_Player->SetPlayerPosY(P::k_Centre);
        Map()->m_TemplateID = entry.templateID;
        g_Game->m_Clock = entry.clock;
        m_Engine.step(60);
        // Sixty frames make one second. The tolerance is two per cent, about 1.8 for a rate of 92,
        // which is well below the smallest bonus.
        EXPECT_NEAR(entry.perSecond, g_Game->m_Clock - entry.clock, entry.perSecond * 0.02f) << entry.what;
    }
    Map()->m_TemplateID = 0;
    g_Player->m_IsSleeping = false;
}

TEST_F(GameLoop, TheSleeperIsWokenLeftRightDownOrUp)
{
    ASSERT_TRUE(Play());
    int tile = 64;
    // Each row blocks one more neighbour, which forces the next choice in the order left, right,
    // down, up. Rows count downwards, so (20, 21) is the tile below.
    const struct
    {
        std::vector<std::pair<int, int>> blocked;
        int column;
        int row;
    } cases[] = {
        {{}, 19, 20},
        {{{19, 20}}, 21, 20},
        {{{19, 20}, {21, 20}}, 20, 21},
        {{{19, 20}, {21, 20}, {20, 21}}, 20, 19},
    };
    for (const auto& entry : cases)
    {
        // Frees the whole square around the player first, so that only the row's own cells block.
        for (int x = 19; x <= 21; ++x)
            for (int y = 19; y <= 21; ++y)
                Map()->GetTile(x, y)->m_Blocking = false;
        for (const auto& cell : entry.blocked)
            Map()->GetTile(cell.first, cell.second)->m_Blocking = true;
        g_Player->SetPlayerPosX(20);
        g_Player->SetPlayerPosY(20);
        g_Player->m_IsSleeping = true;
        // Ten seconds before six in the morning. Asleep the clock gains at least 1440 a second, or
        // 24 in a frame, so this single frame carries it past 21600.
        g_Game->m_Clock = 21590;
        m_Engine.step(1);
        // The target is in pixels: column 19 is 19 * 64 = 1216.
        EXPECT_EQ(entry.column * tile, g_Player->m_ForcedTargetX) << entry.blocked.size();
        EXPECT_EQ(entry.row * tile, g_Player->m_ForcedTargetY) << entry.blocked.size();
    }
    g_Player->m_IsSleeping = false;
}

TEST_F(GameLoop, TheNightTintFollowsTheClockOnMapsWithWeather)
{
    ASSERT_TRUE(Play());
    // Moves the player away from the world's centre, where the clock runs faster at night.
    g_Player->SetPlayerPosX(20);
    const struct
    {
        float clock;
        bool weather;
        float tint;
    } cases[] = {{75600, true, 0.3f}, {18000, true, 0.3f}, {82800, true, 0.6f}, {10800, true, 0.6f},
                 {79300, true, 0.6f}, {43200, true, 0.0f}, {21700, true, 0.0f}, {71900, true, 0.0f},
                 {82800, false, 0.0f}};
    for (const auto& entry : cases)
    {
        Map()->m_Weather = entry.weather;
        g_Game->m_Clock = entry.clock;
        m_Engine.step(1);
        EXPECT_NEAR(entry.tint, g_Game->m_NightOverlay->GetOpacity(), 0.005f) << entry.clock;
    }
    // The day's end is stored before the clock wraps.
    g_Game->m_Clock = 86399.5f;
    m_Engine.step(1);
    EXPECT_EQ(0.0f, g_Game->m_Clock);
    EXPECT_GE(g_GameData->GetTime(), 86400u);
}

TEST_F(GameLoop, ADeathRespawnsWithFullHitPointsAndEnoughFood)
{
    ASSERT_TRUE(Play());
    c_Map* world = g_Game->m_WorldMap;
    // Set low, so that the food after the respawn can only come from the respawn itself.
    g_GamePlayerData->m_Hunger = 10;
    g_GamePlayerData->m_Hp = 0;
    m_Engine.step(1);
    ASSERT_TRUE(g_Game->m_InTransit);
    EXPECT_EQ(1, g_Game->m_TransitKind);
    EXPECT_EQ(P::k_RespawnX, g_Game->m_TransitX);
    EXPECT_TRUE(g_Game->m_TransitLabel->isVisible()) << "T2 unread: the message, no death screen";
    ASSERT_TRUE(Transited());
    EXPECT_EQ(world, Map()) << "the world map stays loaded";
    EXPECT_EQ(g_GamePlayerData->m_MaxHP, g_GamePlayerData->m_Hp);
    // With 240 hit points at most, that is a hunger value of at least 180.
    EXPECT_GE(g_GamePlayerData->m_Hunger, 0.75 * g_GamePlayerData->m_MaxHP);
    EXPECT_EQ(P::k_RespawnX, g_Player->m_PosX);
    EXPECT_TRUE(m_Engine.toldAbout("arrived worldmap at 22,24 hp 240"));

    // With the death tutorial read, the death screen opens instead.
    g_UserData->m_TutorialsRead[2] = true;
    g_GamePlayerData->m_Hp = 0;
    m_Engine.step(1);
    EXPECT_FALSE(g_Game->m_InTransit);
    std::vector<std::string> menus = m_Engine.menus();
    EXPECT_NE(menus.end(), std::find(menus.begin(), menus.end(), "popupdied"));
}

TEST_F(GameLoop, TheDarkKillsWithoutALightAndALampNeedsItsOil)
{
    ASSERT_TRUE(Play());
    c_Chest* equipment = g_GamePlayerData->GetEquipments();
    // Slot 10 of the equipment holds the light and slot 13 its fuel. The fuel slot is left alone
    // here, so the lamp cannot burn.
    equipment->m_ItemID[10] = 4005;
    equipment->m_Nb[10] = 1;
    g_Game->SetTransit("Zone2", 5, 5, 0.04f);
    // Waits for the arrival itself and then allows five frames, because the death in the dark
    // starts a second transit almost at once, and waiting for the first to end could miss it.
    ASSERT_TRUE(m_Engine.stepUntil([&] { return Map()->getName() == "Zone2"; }, 60));
    // Arrived in the unlit cave with a lamp but no oil: dead in the dark.
    ASSERT_TRUE(m_Engine.stepUntil([&] { return g_Game->m_TransitKind == 2; }, 5));
    EXPECT_EQ(2, g_Game->m_TransitKind);
    EXPECT_EQ(P::k_LightRespawnX, g_Game->m_TransitX);
    EXPECT_EQ(P::k_LightRespawnY, g_Game->m_TransitY);
    EXPECT_EQ(g_Game->m_WorldMap, g_Game->m_TransitMap);
    EXPECT_EQ(eng::Color3B(255, 255, 255), g_Game->m_TransitLabel->getColor());
    EXPECT_EQ(std::string(LocalizedText("NoLight")), g_Game->m_TransitLabel->getString());
    ASSERT_TRUE(Transited());
    EXPECT_STREQ("worldmap", Map()->getName().c_str());
    EXPECT_EQ(nullptr, g_Game->getChildByName("Zone2")) << "the cave left is gone";

    // With oil the lamp lights the cave.
    equipment->m_ItemID[13] = 4200;
    // The same journey with fuel in the slot. Thirty frames after the arrival no further transit
    // may have begun.
    equipment->m_Nb[13] = 3;
    g_Game->SetTransit("Zone2", 5, 5, 0.04f);
    ASSERT_TRUE(Transited());
    m_Engine.step(30);
    EXPECT_STREQ("Zone2", Map()->getName().c_str());
    EXPECT_FALSE(g_Game->m_InTransit);
}

TEST_F(GameLoop, ATowerFloorDeathRespawnsAtTheTowersRespawnMap)
{
    ASSERT_TRUE(Play());
    // Lets the loaded world pass for a tower floor, which is enough to make PlayerDied choose the
    // tower's respawn map. It is undone before the second death, which must then lead to the world
    // map.
    Map()->m_TemplateID = 300001;
    snprintf(g_GamePlayerData->m_RespawnInfernoTowerMap, sizeof(g_GamePlayerData->m_RespawnInfernoTowerMap), "Zone1");
    g_Game->PlayerDied(false);
    EXPECT_EQ(15, g_Game->m_TransitX);
    EXPECT_EQ(15, g_Game->m_TransitY);
    EXPECT_STREQ("Zone1", g_Game->m_TransitMap->getName().c_str());
    Map()->m_TemplateID = 0;
    // A second start replaces the target: the replaced map goes (a leak fails the run).
    g_Game->PlayerDied(false);
    EXPECT_EQ(g_Game->m_WorldMap, g_Game->m_TransitMap);
    ASSERT_TRUE(Transited());
}

TEST_F(GameLoop, LeavingAMapHidesItsPlacementPreview)
{
    ASSERT_TRUE(Play());
    // A wall in hand shows its preview on the world map up to the arrival.
    g_GamePlayerData->GetBackpack()->AddItem(500, 5, -1, -1, false);
    g_GamePlayerData->m_CurrentItem = 500;
    m_Engine.step(1);
    ASSERT_TRUE(g_Game->m_WorldMap->m_DepositPreview->isVisible());
    g_Game->SetTransit("Zone1", P::k_Zone1ArrivalX, P::k_Zone1ArrivalY, 0.04f);
    ASSERT_TRUE(Transited());
    // The arrival must really have changed the map; otherwise the next line would look at the map
    // still being played.
    ASSERT_NE(g_Game->m_WorldMap, Map());
    EXPECT_FALSE(g_Game->m_WorldMap->m_DepositPreview->isVisible())
        << "shown again, it would keep the picture of what was held on leaving";
}

TEST_F(GameLoop, ADeathDuringADoorsFadeLeavesNoMapBehind)
{
    ASSERT_TRUE(Play());
    g_Game->SetTransit("Zone1", P::k_Zone1ArrivalX, P::k_Zone1ArrivalY, 0.04f);
    // Five frames in, the door's fade is still running and Zone1 is the target. The death must
    // take over that transit and replace its kind, its place and its map.
    m_Engine.step(5);
    g_GamePlayerData->m_Hp = 0;
    m_Engine.step(1);
    EXPECT_EQ(1, g_Game->m_TransitKind);
    EXPECT_EQ(g_Game->m_WorldMap, g_Game->m_TransitMap);
    ASSERT_TRUE(Transited());
    EXPECT_EQ(g_Game->m_WorldMap, Map());
}

TEST_F(GameLoop, ATeleportIsRefusedBesideAMonsterUnlessItIsAChicken)
{
    ASSERT_TRUE(Play());
    c_SpawnMonster spawn(5);
    spawn.Init(0, P::k_MonsterID, P::k_Centre + 1, P::k_Centre, -1, false, true, false, false, false);
    c_MapMonster* monster = new c_MapMonster(&spawn);
    Map()->m_Monsters[0].push_back(monster);
    c_Tile* beside = Map()->GetTile(P::k_Centre + 1, P::k_Centre);
    // The monster is put on the neighbouring tile by hand, which is where it has to be for a
    // teleport from the centre to be refused.
    beside->m_Monster = monster;
    c_MonsterList* definition = g_Game->m_Monsters[P::k_MonsterID];
    ASSERT_NE(nullptr, definition);

    definition->m_Chicken = false;
    g_Game->Teleport(20, 20, "worldmap", false);
    EXPECT_FALSE(g_Game->m_InTransit);
    EXPECT_EQ(nullptr, g_Game->m_TeleportBottom);
    // Ballooning lifts the refusal, and the teleport also ends the balloon ride.
    g_GamePlayerData->m_IsInBalloon = true;
    g_Game->Teleport(20, 20, "worldmap", false);
    EXPECT_TRUE(g_Game->m_InTransit) << "ballooning";
    EXPECT_FALSE(g_GamePlayerData->m_IsInBalloon);
    ASSERT_TRUE(Transited());
    // The transit has taken the player to (20, 20), away from the monster. He is put back beside
    // it, or the next teleport would be allowed for the wrong reason.
    g_Player->SetPlayerPosX(P::k_Centre);
    g_Player->SetPlayerPosY(P::k_Centre);
    g_Game->Teleport(20, 20, "worldmap", true);
    EXPECT_TRUE(g_Game->m_InTransit) << "forced";
    ASSERT_TRUE(Transited());
    g_Player->SetPlayerPosX(P::k_Centre);
    g_Player->SetPlayerPosY(P::k_Centre);
    // The kind is changed on the shared definition, so the monster already standing there becomes
    // harmless without being replaced.
    definition->m_Chicken = true;
    g_Game->Teleport(20, 20, "worldmap", false);
    EXPECT_TRUE(g_Game->m_InTransit) << "beside a chicken";
    EXPECT_NE(nullptr, g_Game->m_TeleportBottom);
    EXPECT_EQ(2, g_Game->m_TransitKind);
    ASSERT_TRUE(Transited());
    EXPECT_EQ(nullptr, g_Game->m_TeleportBottom) << "the effect goes on arrival";
    EXPECT_EQ(20, g_Player->m_PosX);
    beside->m_Monster = nullptr;
}

TEST_F(GameLoop, TheLightOverlayFollowsTheMapAndTheLastLightsTime)
{
    ASSERT_TRUE(Play());
    float width = static_cast<float>(GetVisibleWidth());
    c_Chest* equipment = g_GamePlayerData->GetEquipments();
    c_Sprite* overlay = g_Game->m_CandleOverlay;
    // The divisor gives the scale as width / divisor. For a screen 1280 wide, 58 gives about 22,
    // 87 about 14.7 and 116 about 11: the circle shrinks to two thirds and then to half as the
    // last light runs down. With a second torch or more oil in reserve, the time left does not
    // matter.
    const struct
    {
        const char* what;
        bool lit;
        int light;
        int lightAmount;
        int fuelAmount;
        float timeLeft;
        const char* image;
        float divisor;  // 0: hidden; -1: the picture covers the screen, whatever its size
    } cases[] = {
        {"a lit map", true, 4001, 1, 0, 0, nullptr, 0},
        {"no light", false, -1, 0, 0, 0, "black_big", -1},
        {"a stack of torches", false, 4001, 2, 0, 0, "candleeffect", 58},
        {"the last torch, 90 s left", false, 4001, 1, 0, 90, "candleeffect", 58},
        {"the last torch, 45 s left", false, 4001, 1, 0, 45, "candleeffect", 87},
        {"the last torch burnt out", false, 4001, 1, 0, 0, "candleeffect", 116},
        {"a lamp with its last oil", false, 4005, 1, 1, 0, "candleeffect", 116},
        {"a lamp with oil to spare", false, 4005, 1, 2, 0, "candleeffect", 58},
    };
    for (const auto& entry : cases)
    {
        Map()->m_Lit = entry.lit;
        equipment->m_ItemID[10] = entry.light;
        equipment->m_Nb[10] = entry.lightAmount;
        // An amount of zero also empties the slot's id to -1, so no fuel of a former row remains.
        equipment->m_ItemID[13] = entry.fuelAmount ? 4200 : -1;
        equipment->m_Nb[13] = entry.fuelAmount;
        g_GamePlayerData->m_TorchTimeLeft = entry.timeLeft;
        g_GamePlayerData->m_OilTimeLeft = entry.timeLeft;
        // Called directly, without a frame in between, so the game's own update cannot change the
        // amounts or times just set.
        g_Game->SetCandle();
        EXPECT_EQ(entry.divisor != 0, overlay->isVisible()) << entry.what;
        if (entry.divisor == 0)
            continue;
        EXPECT_STREQ(entry.image, overlay->m_ResourceName) << entry.what;
        if (entry.divisor < 0)
        {
            // The black picture is stretched separately in width and height, so it covers the
            // screen whatever its proportions.
            eng::Size side = overlay->getContentSize();
            EXPECT_NEAR(width, side.width * overlay->getScaleX(), 0.5f) << entry.what;
            EXPECT_NEAR(static_cast<float>(GetVisibleHeight()), side.height * overlay->getScaleY(), 0.5f) << entry.what;
            continue;
        }
        EXPECT_NEAR(width / entry.divisor, overlay->getScaleX(), 0.01f) << entry.what;
    }
    Map()->m_Lit = true;
}

TEST_F(GameLoop, InsideAHouseTheNearestOutsideGroundTellsDesertOrSnow)
{
    ASSERT_TRUE(Play());
    const int house = 98;
    // Lays a cross of house floor with arms of three tiles, so that looking outwards from the
    // middle meets nothing but house until its ends.
    for (int d = -3; d <= 3; ++d)
    {
        Map()->GetTile(20 + d, 20)->m_TileID = house;
        Map()->GetTile(20, 20 + d)->m_TileID = house;
    }
    // The end of the right arm becomes sand, at distance 3. The other arms are still house at that
    // distance.
    Map()->GetTile(23, 20)->m_TileID = 10;
    g_Player->SetPlayerPosX(20);
    g_Player->SetPlayerPosY(20);
    g_Game->CheckIfDesertOrSnow();
    EXPECT_TRUE(g_Game->m_InDesert);
    EXPECT_FALSE(g_Game->m_InSnow);
    // Grass at distance 2 now lies before the sand at distance 3.
    Map()->GetTile(20, 22)->m_TileID = 0;
    g_Game->CheckIfDesertOrSnow();
    EXPECT_FALSE(g_Game->m_InDesert) << "grass nearer than the sand";
    EXPECT_FALSE(g_Game->m_InSnow);
    // Now the player's own tile is snow, so it decides without a look at the surroundings.
    Map()->GetTile(20, 20)->m_TileID = 52;
    g_Game->CheckIfDesertOrSnow();
    EXPECT_TRUE(g_Game->m_InSnow);
}

TEST(TowerScore, FallsWithTimeAndDamageTakenRisesWithDamageDealt)
{
    // With 100 seconds and no damage the score is 597. Taking 3000 damage leaves a quarter, 149;
    // at 3429 and at 20000 it stands at a fifth, 119, so damage alone cannot bring it to zero. A
    // time of zero or less gives 0, and the function must not divide by it.
    const struct
    {
        float seconds;
        int taken;
        int64_t dealt;
        int64_t score;
    } cases[] = {{100, 0, 0, 597},        {100, 3000, 0, 149}, {100, 3429, 0, 119}, {100, 20000, 0, 119},
                 {60, 0, 20000, 1270},    {1, 0, 0, 10000},    {0, 0, 0, 0},        {-1, 0, 0, 0},
                 // The time's share is a whole number before the damage takes its part.
                 {10, 200, 0, 8576}};
    for (const auto& entry : cases)
        EXPECT_EQ(entry.score, c_Game::InfernoScore(entry.seconds, entry.taken, entry.dealt))
            << entry.seconds << " s, " << entry.taken << " taken, " << entry.dealt << " dealt";
    EXPECT_EQ(6, c_Game::InfernoTokens(1));
    EXPECT_EQ(26, c_Game::InfernoTokens(10));
    EXPECT_EQ(0, c_Game::InfernoTokens(0));
}

TEST_F(GameLoop, AFloorKeepsItsBestScoreAndAnUnscorableRunStoresNothing)
{
    ASSERT_TRUE(Play());
    g_GamePlayerData->m_CurrentTowerFloor = 1;
    g_GamePlayerData->m_InfernoToken = 0;
    g_Game->StartInfernoTimer();
    // Sets the time by hand. With no damage either way, 100 seconds score 597, as in the table of
    // the score test.
    g_Game->m_TowerTimer = 100;
    g_Game->StopInfernoTimer();
    EXPECT_FALSE(g_Game->m_TowerTimerRunning);
    // Scores are indexed by the floor's number, so finishing floor 1 leaves two entries.
    ASSERT_EQ(2u, g_GamePlayerData->m_InfernoScores.size());
    EXPECT_EQ(597, g_GamePlayerData->m_InfernoScores[1]);
    EXPECT_EQ(6u, g_GamePlayerData->m_InfernoToken);
    EXPECT_STREQ("popupcompletedfloor", g_SceneManager->m_MenuName);
    // The menu receives score and time in one number: 597 * 1000000 + 100 = 597000100.
    EXPECT_EQ(597L * 1000000 + 100, g_SceneManager->m_MenuValue);

    g_Game->StartInfernoTimer();
    g_Game->m_TowerTimer = 200;
    g_Game->StopInfernoTimer();
    EXPECT_EQ(597, g_GamePlayerData->m_InfernoScores[1]) << "a worse run keeps the best";
    // The tokens are paid for the run, not for a record: six more make twelve.
    EXPECT_EQ(12u, g_GamePlayerData->m_InfernoToken);

    // A floor continued after a load: no clock, no floor.
    for (int floor : {1, 0})
    {
        g_GamePlayerData->m_CurrentTowerFloor = floor;
        g_Game->StartInfernoTimer();
        g_Game->m_TowerTimer = floor ? 0.0f : 50.0f;
        g_Game->StopInfernoTimer();
        EXPECT_EQ(597, g_GamePlayerData->m_InfernoScores[1]);
        EXPECT_EQ(12u, g_GamePlayerData->m_InfernoToken);
        EXPECT_EQ(0, g_SceneManager->m_MenuValue);
    }
}

TEST(NewMarks, AMonsterLeavesTheListItWasFiledIn)
{
    test_support::c_GameFixture fixture;
    // The monster is marked rare and a chicken and is filed with the bosses. This is the case
    // where its flags and its list disagree.
    fixture.AddMonster(7, "rare_chicken", true, true)->m_Chicken = true;
    fixture.AddMonster(8, "rare_bat", true, false);
    g_Game->SetNewMonster(7);
    g_Game->SetNewMonster(8);
    EXPECT_TRUE(g_Game->HasNewBossMonster()) << "a rare chicken is not filed as rare";
    EXPECT_TRUE(g_Game->HasNewRareMonster());
    EXPECT_FALSE(g_Game->HasNewNormalMonster());
    EXPECT_TRUE(g_Game->HasNewMonster(7));
    // Removal has to find the list by the same rule as filing did. If it went by the rare flag
    // alone, the mark would stay among the bosses.
    g_Game->RemoveNewMonster(7);
    EXPECT_FALSE(g_Game->HasNewMonster(7));
    EXPECT_FALSE(g_Game->HasNewBossMonster());
    EXPECT_TRUE(g_Game->HasNewMonster(8));
    // Removing an unknown number is allowed and changes nothing.
    g_Game->RemoveNewMonster(99);
    EXPECT_FALSE(g_Game->HasNewMonster(99));
    EXPECT_TRUE(g_Game->HasNewRareMonster());

    g_Game->m_NewCollections[3][29] = true;
    EXPECT_TRUE(g_Game->HasNewCollection(3));
    EXPECT_FALSE(g_Game->HasNewCollection(2));
    // Group numbers outside the range, -1 and 8, answer false.
    EXPECT_FALSE(g_Game->HasNewCollection(-1));
    EXPECT_FALSE(g_Game->HasNewCollection(8));
}

TEST_F(GameLoop, TheTutorialPointsAtTheNearestStartingObjects)
{
    ASSERT_TRUE(Play());
    c_Map* world = g_Game->m_WorldMap;
    c_ObjectList* wood = FindObjectDefinition(4201);
    c_ObjectList* stone = FindObjectDefinition(4200);
    ASSERT_TRUE(wood && stone);
    // Distance² 25, then 9, then 9 again later in the scan.
    c_MapObject* far = world->CreateNewObject(nullptr, wood, P::k_Centre + 5, P::k_Centre, 1, 0, true);
    c_MapObject* near = world->CreateNewObject(nullptr, wood, P::k_Centre - 3, P::k_Centre, 1, 0, true);
    c_MapObject* tie = world->CreateNewObject(nullptr, wood, P::k_Centre + 3, P::k_Centre, 1, 0, true);
    world->CreateNewObject(nullptr, stone, P::k_Centre, P::k_Centre + 1, 1, 0, true);
    ASSERT_TRUE(far && near && tie);
    // The stone is the closest object of all, at distance 1, but it has been received before and
    // so is no longer pointed at.
    g_Stats->m_ObjectsReceived[4200] = 1;
    // Clears what the running game may already have chosen, so the result comes from the call
    // below.
    for (c_MapObject*& target : g_Game->m_TutorialItems)
        target = nullptr;
    g_Game->FindBeginningItemsForTutorial();
    EXPECT_EQ(near, g_Game->m_TutorialItems[0]);
    EXPECT_EQ(nullptr, g_Game->m_TutorialItems[1]) << "stone was received already";
    g_Game->FindBeginningItemsForTutorial();
    EXPECT_EQ(near, g_Game->m_TutorialItems[0]) << "a second pass finds the same";
    EXPECT_EQ(25 + 0, g_Game->GetDistanceItemDistanceFromCenter(P::k_Centre + 5, P::k_Centre));
    // Once the object is gone, its pointer must be dropped and the hint's timer starts over.
    g_Game->ResetFirstTutorialItem(near);
    EXPECT_EQ(nullptr, g_Game->m_TutorialItems[0]);
    EXPECT_EQ(0.0f, g_Game->m_HintTimer);
}

namespace
{
// What the account and the player look like when loading ends, and the menu that should then be
// open; a null menu means none.
struct s_AfterLoading
{
    int firstLaunch;
    int level;
    int bonus;
    const char* menu;
};

// Adds the parameter to the running game's fixture, so each row gets an engine and a save of its
// own.
class AfterLoading : public GameLoop, public ::testing::WithParamInterface<s_AfterLoading>
{
};
}

TEST_P(AfterLoading, TheMovementChoiceOrTheLevelUpOpensWhenDue)
{
    const s_AfterLoading& entry = GetParam();
    Write();
    ASSERT_TRUE(Enter());
    // The values are changed as soon as the game scene exists, while loading still runs. The
    // choice of menu must therefore be made from what they are when loading is over.
    ASSERT_TRUE(m_Engine.stepUntil([&] { return g_Game != nullptr; }, 60));
    g_UserData->m_FirstLaunch = entry.firstLaunch;
    g_GamePlayerData->m_Level = entry.level;
    g_GamePlayerData->m_BonusHeart = entry.bonus;
    ASSERT_TRUE(Loaded());
    m_Engine.step(1);
    std::vector<std::string> menus = m_Engine.menus();
    // A level-up is due while the bonuses taken are fewer than the level, capped at 60: level 70
    // with 59 bonuses is due and with 60 is not. The whole list is compared, so a second menu
    // would fail the test.
    if (entry.menu)
        EXPECT_EQ((std::vector<std::string>{entry.menu}), menus);
    else
        EXPECT_TRUE(menus.empty());
}

// Levels above 60 count as 60.
INSTANTIATE_TEST_SUITE_P(GameLoop, AfterLoading,
                         ::testing::Values(s_AfterLoading{0, 1, 1, "movementselection"},
                                           s_AfterLoading{1, 70, 59, "levelup"},
                                           s_AfterLoading{1, 70, 60, nullptr},
                                           s_AfterLoading{1, 5, 4, "levelup"}));

TEST_F(GameLoop, WithoutTheWeatherSettingNoParticleOrFilterShows)
{
    Write();
    ASSERT_TRUE(ToIntro());
    // Switched off before entering, so the set-up of the weather already sees it.
    g_UserData->m_HasWeather = false;
    // Every draw 0: the roll starts the rain, yet nothing shows.
    eng::Random::setSource([] { return 0; });
    ASSERT_TRUE(m_Engine.enterGame(test_support::k_FixtureGameID));
    ASSERT_TRUE(Loaded());
    // The source goes back to normal before the checks, as an assertion that fails leaves the test
    // at once.
    eng::Random::setSource(nullptr);
    EXPECT_TRUE(g_Game->m_WeatherOn) << "the source's 0 starts the rain";
    for (c_Particule* particle : g_Game->m_WeatherParticles)
        ASSERT_FALSE(particle->isVisible());
    EXPECT_FALSE(g_Game->m_WeatherFilter->isVisible());
    m_Engine.step(10);
    EXPECT_FALSE(g_Game->m_WeatherFilter->isVisible());
}

TEST_F(GameLoop, ResumingOffTheMapOnlyReportsIt)
{
    ASSERT_TRUE(Play());
    int before = test_support::StatsSent("BugAmbient");
    // Column 500 is far beyond the 48 columns of the world, so there is no tile under the player
    // when the game resumes.
    g_Player->m_PosX = 500;
    g_Game->SetGamePaused(true);
    EXPECT_TRUE(g_Game->m_Paused);
    EXPECT_FALSE(Map()->m_Active);
    g_Game->SetGamePaused(false);
    EXPECT_FALSE(g_Game->m_Paused);
    EXPECT_TRUE(Map()->m_Active);
    // Counted against the number sent before, since entering the game may have sent some already.
    // Resuming must still finish: the map is active again.
    EXPECT_EQ(before + 1, test_support::StatsSent("BugAmbient"));
    EXPECT_EQ(0, test_support::StatsSent("TileISNullSetPause"));
    // Puts the player back on the map before the engine is torn down.
    g_Player->m_PosX = P::k_Centre;
}

namespace
{
// The template number by which a transition tile is recognised as a door into the lobby.
const int k_TowerLobby = 300000;

// The world map's doors into the tower lobby.
std::vector<std::pair<int, int>> TowerDoors()
{
    // Gathered in the order of the map's tiles, so the lists of two loads of the same world can be
    // compared directly.
    std::vector<std::pair<int, int>> doors;
    for (c_Tile* tile : g_Game->m_WorldMap->m_Tiles)
        if (tile->m_IsTransition && tile->m_TransitionTemplateID == k_TowerLobby)
            doors.emplace_back(tile->m_PosX, tile->m_PosY);
    return doors;
}

// Into the game stored in the engine's folder, until play starts; draws from seed 7.
bool EnterAndLoad(test_support::Headless& engine)
{
    // Does what Enter and Loaded of the fixture do, for tests that run engines of their own; the
    // seed is set at the same point, between the intro and entering.
    bool atIntro = engine.stepUntil([&] { return engine.scene() == "introscreen" && !g_SceneManager->m_Fading; }, 400);
    eng::Random::seed(7);
    return atIntro && engine.enterGame(test_support::k_FixtureGameID) &&
           engine.stepUntil([&] { return g_Game && !g_Game->IsLoadingRunning() && g_Game->m_Active; }, 120);
}
}

TEST(WorldEditingInTheGame, AnOlderWorldGetsItsTowerAndMinimapWhileLoadingAndKeepsThem)
{
    std::string save;
    std::vector<std::pair<int, int>> doors;
    {
        test_support::Headless engine("tower-first-load", Started());
        test_support::s_FixtureGameOptions options;
        // Adjusts the world's record before it is stored: the save then looks like one from before
        // the tower was placed.
        options.world = [](c_GameData& world) { world.m_InfernoTowerPlaced = false; };
        ASSERT_TRUE(test_support::WriteFixtureGame(engine.writable(), options));
        ASSERT_TRUE(EnterAndLoad(engine));
        EXPECT_TRUE(g_GameData->m_InfernoTowerPlaced);
        doors = TowerDoors();
        ASSERT_EQ(1u, doors.size()) << "one door into the lobby";
        EXPECT_EQ(4, g_GameData->GetNextZoneIDName()) << "the zone counter rose once";
        c_Map* world = g_Game->m_WorldMap;
        ASSERT_NE(nullptr, world->m_MinimapImage) << "step 12 made the minimap";
        // Two pixels for each of the 48 tiles make 96.
        EXPECT_EQ(2 * 48, world->m_MinimapImage->getWidth()) << "two pixels a tile in a world of size 1";
        // The folder's path outlives the block, while the engine ends with it. The two engines
        // must not overlap, as they share the game's global pointers.
        save = engine.writable();
        SaveDatabase db(save);
        EXPECT_EQ("true", Attribute(db.Record("SELECT data FROM Games"), "InfernoTowerPlaced"));
    }
    test_support::Headless again("tower-second-load", Started());
    // The stream is a temporary and closes at the end of the statement, so the copied database is
    // complete on disk before it is opened.
    std::ofstream(again.writable() + "save.db", std::ios::binary) << test_support::ReadFile(save + "save.db");
    ASSERT_TRUE(EnterAndLoad(again));
    EXPECT_EQ(doors, TowerDoors()) << "the stamped door came back from save.db, nothing new was placed";
    // A second tower would have raised the counter again, so the unchanged 4 shows that nothing
    // was added.
    EXPECT_EQ(4, g_GameData->GetNextZoneIDName());
    c_Tile* door = g_Game->m_WorldMap->GetTile(doors[0].first, doors[0].second);
    ASSERT_NE(nullptr, door);
    EXPECT_EQ(7013004, door->m_Childs.m_WallID) << "the tower's pieces are stamped";
    EXPECT_TRUE(door->m_NoMonster);
}

namespace
{
// Every draw gives the same number while it lives.
class FixedDraws
{
public:
    // The number is copied into the function, so the source does not depend on the object. Leaving
    // the scope brings the usual generator back, even when an assertion ends the test early.
    explicit FixedDraws(int value) { eng::Random::setSource([value] { return value; }); }
    ~FixedDraws() { eng::Random::setSource(nullptr); }
    // A copy's destructor would give the source back while the original still counts on it.
    FixedDraws(const FixedDraws&) = delete;
    FixedDraws& operator=(const FixedDraws&) = delete;
};
}

TEST_F(GameLoop, TheWeatherRollsOnceAMinuteAndOnlyWithTheSetting)
{
    ASSERT_TRUE(Play());
    // While it rains, a draw of 5 ends it and 6 does not; while it is dry, 15 starts it and 16
    // does not. In the last row the setting is off: neither the weather nor the timer may move.
    struct s_Case
    {
        bool setting, on;
        int draw;
        bool onAfter;
        float timerAfter;
    } cases[] = {
        {true, true, 5, false, 60.0f},   {true, true, 6, true, 60.0f},      {true, false, 15, true, 60.0f},
        {true, false, 16, false, 60.0f}, {false, true, 5, true, 0.001f},
    };
    for (const s_Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.on) + " draw " + std::to_string(c.draw));
        g_UserData->m_HasWeather = c.setting;
        g_Game->m_WeatherOn = c.on;
        // Shorter than a frame, about 0.017 seconds, so the roll is due at the next step. The
        // timer then restarts at a full 60, without carrying over the overshoot.
        g_Game->m_WeatherTimer = 0.001f;
        // Lives for one pass of the loop, so the following row starts from the normal source.
        FixedDraws draws(c.draw);
        m_Engine.step(1);
        EXPECT_EQ(c.onAfter, g_Game->m_WeatherOn);
        EXPECT_FLOAT_EQ(c.timerAfter, g_Game->m_WeatherTimer);
    }
    g_UserData->m_HasWeather = true;
}

TEST_F(GameLoop, TheWeatherFilterEasesTowardsItsColour)
{
    ASSERT_TRUE(Play());
    // Far enough off that no roll can switch the weather during the test.
    g_Game->m_WeatherTimer = 1000.0f;
    g_Game->m_WeatherOn = true;
    c_Sprite* filter = g_Game->m_WeatherFilter;
    // Already the colour of rain, so the opacity is all that has to move.
    filter->setColor(eng::Color3B(50, 50, 150));
    filter->setOpacity(0);
    // Rain: opacity 90, by 1 up to 3, then by 3.
    for (int expected : {1, 2, 3, 6, 9})
    {
        m_Engine.step(1);
        EXPECT_EQ(expected, filter->getOpacity());
        EXPECT_TRUE(filter->isVisible());
    }
    g_Game->m_WeatherOn = false;
    // Clearing goes down by 3, and 3 lands exactly on 0, where the filter is hidden.
    for (int expected : {6, 3, 0})
    {
        m_Engine.step(1);
        EXPECT_EQ(expected, filter->getOpacity());
    }
    EXPECT_FALSE(filter->isVisible()) << "hidden once clear";
    // Snow: towards white, by 1 above 252 and at 2 or less.
    g_Game->m_WeatherOn = true;
    g_Game->m_InSnow = true;
    // Three channels in three situations: 251 rises by 3 to 254 and then by 1 to 255, 2 rises by 1
    // to 3 and then by 3 to 6, and 255 is there already. The single steps near the end keep a
    // channel from passing 255.
    filter->setColor(eng::Color3B(251, 2, 255));
    m_Engine.step(1);
    EXPECT_EQ(254, filter->getColor().r);
    EXPECT_EQ(3, filter->getColor().g);
    EXPECT_EQ(255, filter->getColor().b);
    m_Engine.step(1);
    EXPECT_EQ(255, filter->getColor().r);
    EXPECT_EQ(6, filter->getColor().g);
    g_Game->m_InSnow = false;
}

TEST_F(GameLoop, ASpentParticleStartsAgainAboveTheScreen)
{
    ASSERT_TRUE(Play());
    g_Game->m_WeatherTimer = 1000.0f;
    const float s = static_cast<float>(g_GlobalScalingInterface);
    const int W = GetVisibleWidth();
    const int H = GetVisibleHeight();
    struct s_Case
    {
        bool desert, snow;
        bool shown;
        const char* image;
        float speedY;
    } cases[] = {{false, false, true, "rain", 7.0f}, {false, true, true, "snow", 4.0f}, {true, false, false, "", 0}};
    for (const s_Case& c : cases)
    {
        SCOPED_TRACE(c.image);
        g_Game->m_WeatherOn = true;
        g_Game->m_InDesert = c.desert;
        g_Game->m_InSnow = c.snow;
        c_Particule* particle = g_Game->m_WeatherParticles.front();
        particle->setScale(1.0f);
        particle->m_SpeedY = 7.0f;
        // Less than the particle falls in a frame, so it is spent at the next step. The second
        // particle has 100 left and must go on falling undisturbed.
        particle->m_Travel = 0.5f;
        c_Particule* falling = *std::next(g_Game->m_WeatherParticles.begin());
        falling->setScale(1.0f);
        falling->m_SpeedX = 5.0f;
        falling->m_SpeedY = 7.0f;
        falling->m_Travel = 100.0f;
        float fallingX = falling->getPositionX();
        float fallingY = falling->getPositionY();
        {
            // x = 1075 % (W + 1100) - 900; scale 1 + (75 / 50) s.
            FixedDraws draws(1075);
            // The fixed draw covers this one frame. For a screen 1280 wide, 1075 % 2380 - 900 puts
            // the particle at x = 175.
            m_Engine.step(1);
        }
        EXPECT_FLOAT_EQ(static_cast<float>(1075 % (W + 1100) - 900), particle->getPositionX());
        EXPECT_FLOAT_EQ(-100.0f, particle->getPositionY());
        // In the desert the particle starts again as well, but unseen, so it is in place when the
        // weather returns. Its picture and speed are then left unchecked.
        EXPECT_EQ(c.shown, particle->isVisible());
        if (c.shown)
        {
            EXPECT_STREQ(c.image, particle->m_ResourceName);
            EXPECT_FLOAT_EQ(c.speedY, particle->m_SpeedY);
        }
        // 75 / 50 is a whole-number division and gives 1, so the scale is 1 + s and not 1 + 1.5 s.
        float scale = 1.0f + s;
        EXPECT_FLOAT_EQ(scale, particle->getScaleX());
        // The way to fall is twice the screen's height divided by 4 less the unscaled size. If s
        // were 1, the size would be 2 and a 720-high screen would give 1440 / 2 = 720.
        EXPECT_FLOAT_EQ(static_cast<float>(2 * H) / (4.0f - scale / s), particle->m_Travel);
        // One still falling moves by its speed times its scale, y down.
        EXPECT_FLOAT_EQ(fallingX + 5.0f, falling->getPositionX());
        EXPECT_FLOAT_EQ(fallingY + 7.0f, falling->getPositionY());
        // The way left shrinks by the distance fallen: 100 - 7 = 93.
        EXPECT_FLOAT_EQ(93.0f, falling->m_Travel);
    }
    g_Game->m_InDesert = false;
}

TEST_F(GameLoop, TheParticlesFollowTheViewAndTheScreensShowOrHideThem)
{
    ASSERT_TRUE(Play());
    c_Particule* particle = g_Game->m_WeatherParticles.front();
    // At a border the view stops moving along that axis, so the particles must stop there too,
    // while the other axis still follows. Without weather they do not move.
    struct s_Case
    {
        bool on, borderX, borderY;
        float dx, dy;
    } cases[] = {{true, false, false, 5, -3}, {true, true, false, 0, -3}, {true, false, true, 5, 0},
                 {false, false, false, 0, 0}};
    for (const s_Case& c : cases)
    {
        g_Game->m_WeatherOn = c.on;
        Map()->m_BorderX = c.borderX;
        Map()->m_BorderY = c.borderY;
        float x = particle->getPositionX();
        float y = particle->getPositionY();
        g_Game->UpdateWeatherPosition(5, -3);
        EXPECT_FLOAT_EQ(x + c.dx, particle->getPositionX()) << c.on << c.borderX << c.borderY;
        EXPECT_FLOAT_EQ(y + c.dy, particle->getPositionY()) << c.on << c.borderX << c.borderY;
    }
    Map()->m_BorderX = Map()->m_BorderY = false;

    // Hides particles and filter but leaves the weather itself running. ActivateWeather shows them
    // again only if it is still on, so a menu closed after the rain has ended brings nothing back.
    g_Game->DisableWeather();
    EXPECT_FALSE(particle->isVisible());
    EXPECT_FALSE(g_Game->m_WeatherFilter->isVisible());
    g_Game->m_WeatherOn = false;
    g_Game->ActivateWeather();
    EXPECT_FALSE(particle->isVisible()) << "no weather, nothing to show";
    g_Game->m_WeatherOn = true;
    g_Game->ActivateWeather();
    for (c_Particule* each : g_Game->m_WeatherParticles)
        ASSERT_TRUE(each->isVisible());
    EXPECT_TRUE(g_Game->m_WeatherFilter->isVisible());
}

TEST_F(GameLoop, EachHourAsksForASaveAndDuskAndDawnChangeTheMusic)
{
    ASSERT_TRUE(Play());
    // Tracks of the pack for the world's day and night.
    Map()->m_VolumeDay = 60;
    snprintf(Map()->m_MusicDay, sizeof(Map()->m_MusicDay), "music_12");
    snprintf(Map()->m_MusicNight, sizeof(Map()->m_MusicNight), "music_7");
    struct s_Case
    {
        int hour;
        int volumeNight;
        const char* ambient;
    } cases[] = {{22, 60, "music_7"}, {4, 60, "music_12"}, {5, 60, "music_6"}, {22, 0, "music_6"}};
    // At 22 the night's track starts and at 4 the day's. At 5 nothing changes and music_6 keeps
    // playing, as it does at 22 when the night's volume is 0.
    for (const s_Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.hour) + " h, night volume " + std::to_string(c.volumeNight));
        Map()->m_VolumeNight = c.volumeNight;
        g_Sound->SetAmbient("music_6", 70);
        g_Game->m_Clock = static_cast<float>(c.hour * 3600 + 10);
        // One hour behind the clock, so that the next frame sees a new hour. Setting the clock
        // alone would give no change if the hour happened to match.
        g_Game->m_CurrentHour = c.hour - 1;
        g_Game->m_NPCsChanged = false;
        g_Player->m_SaveRequested = false;
        m_Engine.step(1);
        EXPECT_EQ(c.hour, g_Game->m_CurrentHour);
        EXPECT_STREQ(c.ambient, g_Sound->m_CurrentAmbient);
        EXPECT_TRUE(g_Game->m_NPCsChanged);
        EXPECT_TRUE(g_Player->m_SaveRequested);
        m_Engine.step(1);
        EXPECT_FALSE(g_Player->m_SaveRequested) << "the avatar saved on its next update";
    }
    Map()->m_VolumeNight = 60;
}

TEST_F(GameLoop, TheTowerLobbyOffersItsFloorsAndAFloorsStairsLeadOneHigher)
{
    ASSERT_TRUE(Play());
    const int lobby = 300000;
    const int floorMap = 300001;
    // One row of the door test. Walking stands for a player who has not come to rest on the tile
    // yet.
    struct s_Case
    {
        const char* what;
        int templateID;
        int x, y;
        size_t scores;
        bool walking;
        int floorBefore;
        const char* menu;
        int floorAfter;  // -1: no transit
    } cases[] = {
        {"the lobby's door with scores", lobby, 11, 15, 2, false, 0, "menuselecttowerfloor", -1},
        {"the lobby's door while walking", lobby, 11, 15, 2, true, 0, "", -1},
        {"the lobby's door without scores", lobby, 11, 15, 1, false, 5, "", 1},
        {"another door of the lobby", lobby, 11, 14, 2, false, 5, "", 1},
        {"a floor's stairs", floorMap, 15, 4, 2, false, 3, "", 4},
        {"another door of a floor", floorMap, 14, 4, 2, false, 3, "", 1},
        {"the stairs' cell elsewhere", 0, 15, 4, 2, false, 3, "", 1},
    };
    for (const s_Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Map()->m_TemplateID = c.templateID;
        c_Tile* door = Map()->GetTile(c.x, c.y);
        ASSERT_NE(nullptr, door);
        // Turns the tile into a door to the world map. The row's place and template, not the
        // door's target, must decide what happens.
        door->SetTransition("worldmap", P::k_Centre, P::k_Centre, false, false, 48, 48, 0, 1, 0, false);
        g_Player->SetPlayerPosX(c.x);
        g_Player->SetPlayerPosY(c.y);
        g_Player->m_IsWalking = c.walking;
        // The number of entries is what counts: with two, floor 1 has a score and the lobby offers
        // a choice; with one, no floor has been finished.
        g_GamePlayerData->m_InfernoScores.assign(c.scores, 0);
        g_GamePlayerData->m_CurrentTowerFloor = c.floorBefore;
        // The previous row may have left a transit running or a menu waiting; both would spoil
        // this one.
        g_Game->m_InTransit = false;
        g_SceneManager->m_CreatePending = false;
        g_Game->CheckTransitionTile();
        // The name is read only while a menu is waiting to be made, since an older name may still
        // stand there.
        EXPECT_EQ(std::string(c.menu), g_SceneManager->m_CreatePending ? g_SceneManager->m_MenuName : "");
        EXPECT_EQ(c.floorAfter != -1, g_Game->m_InTransit);
        // The stairs lead from floor 3 to 4, while the other doors that start a transit set the
        // floor to 1, whatever it was. Without a transit it must stay as it was.
        EXPECT_EQ(c.floorAfter == -1 ? c.floorBefore : c.floorAfter, g_GamePlayerData->m_CurrentTowerFloor);
        door->m_IsTransition = false;
    }
    Map()->m_TemplateID = 0;
    g_Player->m_IsWalking = false;
    g_Player->SetPlayerPosX(P::k_Centre);
    g_Player->SetPlayerPosY(P::k_Centre);
    g_SceneManager->m_CreatePending = false;
    // The last row has started a transit; it is played out so that the test does not end in the
    // middle of one.
    ASSERT_TRUE(Transited());
}

TEST_F(GameLoop, TheFloorBannerShowsTwoSecondsAndFadesInTheLast)
{
    ASSERT_TRUE(Play());
    g_GamePlayerData->m_CurrentTowerFloor = 3;
    g_Game->StartDisplayFloorLevel();
    c_InterfaceLabel* banner = g_Game->m_FloorLabel;
    ASSERT_NE(nullptr, banner);
    EXPECT_EQ(std::string(LocalizedText("Floor")) + " 3", banner->getString());
    EXPECT_TRUE(banner->isVisible());
    EXPECT_EQ(255, banner->getOpacity());
    // Just short of 60 frames, which leaves room for a frame of rounding at the one-second mark.
    // Four more frames are safely past it.
    m_Engine.step(58);
    EXPECT_EQ(255, banner->getOpacity()) << "whole for the first second";
    m_Engine.step(4);
    EXPECT_LT(banner->getOpacity(), 255);
    EXPECT_EQ(0, banner->getOpacity() % 5) << "5 a frame";
    // 255 / 5 is 51 frames of fading, so after 122 frames in all the banner must have reached 0.
    m_Engine.step(60);
    EXPECT_EQ(0, banner->getOpacity());
    EXPECT_TRUE(banner->isVisible()) << "faded out, not hidden";
}

TEST_F(GameLoop, BossCombatPlaysItsMusicExceptOnATowerFloor)
{
    ASSERT_TRUE(Play());
    // Day and night get the same track, so the result does not depend on the hour at which the
    // fixture game starts.
    Map()->m_VolumeDay = 60;
    snprintf(Map()->m_MusicDay, sizeof(Map()->m_MusicDay), "music_12");
    snprintf(Map()->m_MusicNight, sizeof(Map()->m_MusicNight), "music_12");
    for (int templateID : {0, 300001})
    {
        Map()->m_TemplateID = templateID;
        // Another track than the boss's and the map's, so that a change, or its absence on the
        // tower floor, can be told.
        g_Sound->SetAmbient("music_7", 60);
        g_Player->SetInBossCombat(true);
        EXPECT_TRUE(g_Player->m_InBossCombat);
        EXPECT_STREQ(templateID ? "music_7" : "music_6", g_Sound->m_CurrentAmbient) << templateID;
        g_Player->SetInBossCombat(false);
        EXPECT_FALSE(g_Player->m_InBossCombat);
    }
    Map()->m_TemplateID = 0;
    // This is the state after the tower pass: leaving combat there also brings back the map's
    // track, although entering it had not changed the music.
    EXPECT_STREQ("music_12", g_Sound->m_CurrentAmbient) << "the map's own music comes back";
}
