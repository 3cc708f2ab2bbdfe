#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/hollowmere.h"
#include "engine/clock.h"
#include "engine/render_texture.h"
#include "game/game.h"
#include "game/spawn_data.h"
#include "game/spawn_monster.h"
#include "inventory/chest.h"
#include "player/player.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "support/fixture_game.h"
#include "support/fixture_map.h"
#include "support/harness.h"
#include "support/world_test.h"
#include "ui/scene_manager.h"
#include "world/levers.h"
#include "world/map.h"
#include "world/map_monster.h"
#include "world/tile.h"

namespace
{
const char k_Game[] = "ABCDEFGHIJKLMNOPQRSTU0123456789";
const int k_Boss = 9;
const int k_Lever = 21;
const int k_LeverDecoration = 100000341;

// A lava cave in spawn slot 3, walled round: the knight boss at (8, 8) on a 5 x 5 square
// closed to monsters, inside an area whose bosses fire lever 21 once.
test_support::c_FixtureMap BossCave()
{
    test_support::c_FixtureMap fixture = test_support::c_FixtureMap::Zone(3, 20, 20, 0);
    fixture.m_TemplateID = 5;
    fixture.m_MapInfoAttributes = " Artifact=\"-1\"";
    // The cave's rows: '#' a wall, 'n' ground closed to monsters, '.' ground.
    std::vector<std::string> rows;
    std::istringstream text(ReadFixture("boss_cave.txt"));
    for (std::string row; std::getline(text, row);)
        rows.push_back(row);
    test_support::s_FixtureCell wall;
    wall.wall = 201;
    test_support::s_FixtureCell closed;
    closed.noMonster = true;
    fixture.Rows(0, 0, rows, {{'#', wall}, {'n', closed}, {'.', test_support::s_FixtureCell()}});
    fixture.m_Conditions = "<MonsterCondition ID=\"1\" TopLeftX=\"5\" TopLeftY=\"5\" BottomRightX=\"12\" "
                           "BottomRightY=\"12\" ActionType=\"1\" ActionID=\"21\"/>";
    fixture.m_Levers = "<lever ID=\"21\" PosX=\"2\" PosY=\"2\" Repeat=\"false\" Activated=\"false\">"
                       "<TilesOn TemplateID=\"" + std::to_string(k_LeverDecoration) + "\" PosX=\"3\" PosY=\"3\"/>"
                       "</lever>";
    fixture.FixedMonster(7, k_Boss, 8, 8, 600);
    return fixture;
}

c_Map* LoadCave(c_Map* map)
{
    for (int step = 0; step <= 12; ++step)
        map->init(step);
    return map;
}
}

TEST(MonsterEndToEnd, APoisonedBossDiesPaysOutFiresItsLeverOnceAndItAllComesBack)
{
    test_support::s_HeadlessOptions options;
    options.startGame = true;
    test_support::Headless engine("monster-end-to-end", options);
    ASSERT_TRUE(engine.booted());
    ASSERT_TRUE(engine.stepUntil([&] { return engine.scene() == "introscreen"; }, 400));
    BossCave().Store(engine.writable(), k_Game);
    // The game's spawn tables have their rows, as a new game makes them.
    test_support::c_FixtureMap::StoreData(engine.writable(), k_Game, "Objects", "game", "");
    test_support::c_FixtureMap::StoreData(engine.writable(), k_Game, "Monsters", "game", "");
    snprintf(g_Hollowmere->m_CurrentGameID, sizeof(g_Hollowmere->m_CurrentGameID), "%s", k_Game);

    g_SceneManager->SwitchTo("game");
    ASSERT_TRUE(engine.stepUntil([&] { return engine.scene() == "game" && g_Game; }, 100));
    // The map is loaded by hand here, with the definitions the set-up read.
    test_support::HoldGameLoading();
    if (!g_Player)
        g_Player = new c_Player();
    g_GamePlayerData->m_PlayerPosX = 15;
    g_GamePlayerData->m_PlayerPosY = 15;
    g_GamePlayerData->m_Pet = -1;
    g_Game->m_Clock = 40000.0f;
    c_Map* map = new c_Map("Zone3");
    g_Game->m_CurrentMap = map;
    g_Game->addChild(map);
    LoadCave(map);
    map->AddSecondLayer();
    map->SetActive(true);
    ASSERT_EQ(3, map->m_SpawnID);
    // Seed 0 for the draws: every chance of the kill succeeds.
    eng::Random::setSource([] { return 0; });
    g_Game->SpawnMonsters(false);
    g_Game->RefreshMonsterBuckets();
    c_MapMonster* boss = map->GetTile(8, 8)->m_Monster;
    ASSERT_NE(nullptr, boss);
    map->ReloadMonsters(true);
    ASSERT_TRUE(boss->isChildOf(map->m_ObjectNode));
    c_SpawnMonster* point = boss->m_Spawn;
    s_SpawnState* record = g_Game->m_SpawnMonsterData.GetData(3, 7);
    ASSERT_NE(nullptr, record);
    EXPECT_EQ(1, record->m_Spawned);

    // A picture of the boss on its cave, to look at.
    eng::RenderTexture* picture = eng::RenderTexture::create(GetVisibleWidth(), GetVisibleHeight());
    ASSERT_NE(nullptr, picture);
    picture->beginWithClear(0, 0, 0, 1);
    map->visit();
    picture->end();
    eng::Image* image = picture->newImage();
    EXPECT_TRUE(image->saveToFile(std::string(HM_BINARY_DIR) + "/monster-end-to-end.png"));
    image->release();

    boss->m_HP = 10;
    boss->m_PoisonTime = 5.0f;
    boss->m_PoisonTick = 0.0f;
    boss->m_PoisonDamage = 100;
    // The game scene stays inactive while the map is loaded by hand, so the
    // test runs the map's frame itself.
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i)
        {
            map->update(1.0f / 60.0f);
            engine.step(1);
        }
    };
    frames(1);
    EXPECT_EQ(nullptr, map->GetTile(8, 8)->m_Monster);
    // The boss's experience opens the level-up, which pauses the map; the
    // player closes it.
    EXPECT_EQ(1, g_SceneManager->m_MenuCount);
    g_SceneManager->RemoveAllMenus();
    engine.step(1);
    frames(120);
    EXPECT_TRUE(map->m_DyingMonsters.empty()) << "faded and deleted";
    for (auto& bucket : map->m_Monsters)
        EXPECT_TRUE(bucket.empty());

    c_Chest* chest = g_GameData->GetChest("Zone3", 8, 8);
    ASSERT_NE(nullptr, chest);
    EXPECT_EQ(4010, chest->m_BagItemID);
    EXPECT_GT(chest->GetNumberOfItem(), 0);
    EXPECT_GE(chest->m_Coin, 0);
    EXPECT_EQ(595.0f, record->m_Timer) << "600 and the spread of the first draw";
    EXPECT_EQ(0, record->m_Spawned);
    EXPECT_TRUE(g_GameData->IsBossKilled("Zone3"));
    for (int y = 6; y <= 10; ++y)
        for (int x = 6; x <= 10; ++x)
            EXPECT_FALSE(map->GetTile(x, y)->m_NoMonster) << x << "," << y;
    c_Levers* lever = map->GetLever(k_Lever);
    ASSERT_NE(nullptr, lever);
    EXPECT_TRUE(lever->m_Activated);
    EXPECT_EQ(k_LeverDecoration, map->GetTile(3, 3)->m_Childs.m_DecorationID);
    map->FireMonsterCondition(8, 8);
    EXPECT_TRUE(lever->m_Activated) << "a lever without Repeat fires once";
    (void)point;

    ASSERT_TRUE(g_GameData->SaveGameData(k_Game, false));

    // What was saved comes back: the record, the lever, the cells and the killed boss.
    record->m_Timer = 0.0f;
    g_Game->LoadSpawnTables();
    EXPECT_EQ(595.0f, g_Game->m_SpawnMonsterData.GetData(3, 7)->m_Timer);
    c_GameData stored;
    stored.Init();
    stored.LoadGameData(k_Game);
    EXPECT_TRUE(stored.IsBossKilled("Zone3"));
    c_Map* again = new c_Map("Zone3");
    g_Game->m_CurrentMap = again;
    LoadCave(again);
    ASSERT_NE(nullptr, again->GetLever(k_Lever));
    EXPECT_TRUE(again->GetLever(k_Lever)->m_Activated);
    EXPECT_FALSE(again->GetTile(8, 8)->m_NoMonster);
    EXPECT_EQ(k_LeverDecoration, again->GetTile(3, 3)->m_Childs.m_DecorationID);
    EXPECT_EQ(nullptr, again->IsMonsterConditionFilled(8, 8)) << "its lever stays spent";
    g_Game->m_CurrentMap = map;
    delete again;
    eng::Random::setSource(nullptr);
}
