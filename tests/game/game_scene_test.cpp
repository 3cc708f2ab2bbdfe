/*
 * Checks the two ends of a game scene's life: the values it holds as the fixture hands it over,
 * and what is left when it is destroyed. The second test loads content first, then points two map
 * members at one object in two different pairings, so the destructor has to cope with shared
 * pointers.
 */
#include "content_fixture.h"
#include "player/player.h"
#include "world/map.h"

using GameScene = ContentTest;

TEST_F(GameScene, StartsEmptyWithItsDefaults)
{
    const c_Game& game = *m_Game;
    EXPECT_EQ("game", game.getName());
    EXPECT_FALSE(game.m_Active);
    EXPECT_EQ(-1, game.m_BeachTileID);
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_EQ(-1, game.m_WaterTileID[slot]);
    EXPECT_EQ(0, game.m_FullMapZoomLevel);
    EXPECT_FLOAT_EQ(1.0f, game.m_FullMapZoom);
    EXPECT_EQ(2000u, game.m_NewRecipes.size());
    EXPECT_EQ(10000u, game.m_NewItems.size());
    EXPECT_EQ(15u, game.m_NewAchievements.size());
    EXPECT_TRUE(game.m_NewRecipes.none() && game.m_NewItems.none() && game.m_NewAchievements.none());
    EXPECT_EQ(nullptr, game.m_CurrentMap);
    EXPECT_EQ(nullptr, game.m_Interface);
    EXPECT_TRUE(game.m_Objects.empty() && game.m_TileTemplates.empty() && game.m_MapTemplates.empty());
    // Indexes this high need at least 2000 by 200 map records and 20000 world records, zeroed from
    // the start.
    EXPECT_EQ(0, game.m_SpawnData.m_Maps[1999][199].m_Used);
    EXPECT_EQ(0.0f, game.m_SpawnMonsterData.m_World[19999].m_Timer);
}

TEST_F(GameScene, DeletesWhatItOwnsOnce)
{
    UseContentPack();
    m_Game->InitObjects();
    m_Game->InitMonsters();
    m_Game->InitTilesTemplate();
    m_Game->InitMapsTemplate();
    m_Game->m_WorldMap = new c_Map("worldmap");
    m_Game->m_CurrentMap = new c_Map("Zone1");
    m_Game->m_TransitMap = m_Game->m_WorldMap;
    g_Player = new c_Player();
    m_Game.reset();
    // Destroying the scene must also reset both globals, including the player that the test
    // allocated and does not delete itself.
    EXPECT_EQ(nullptr, g_Game);
    EXPECT_EQ(nullptr, g_Player);

    // On the world map the current map is the world map: deleted once.
    m_Game.reset(new c_Game("game"));
    m_Game->m_WorldMap = m_Game->m_CurrentMap = new c_Map("worldmap");
    m_Game->m_TransitMap = new c_Map("Zone2");
    m_Game.reset();
}
