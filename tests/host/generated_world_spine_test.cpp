// New worlds made by the built program: "new-game SIZE TYPE" from the title
// screen generates the overworld while the game loads, stores it, and enters
// it; save.db holds the game's rows, and the map model reads the world back.
#include <gtest/gtest.h>

#include "generated_world_run.h"
#include "save_reading.h"
#include "stored_world.h"
#include "support/harness.h"
#include "world/map.h"

class GeneratedWorldSpine : public ::testing::TestWithParam<int>
{
};

TEST_P(GeneratedWorldSpine, ANewGameIsGeneratedStoredAndEntered)
{
    int size = WorldSize(GetParam());
    int type = WorldType(GetParam());
    int side = WorldSide(GetParam());
    s_GeneratedWorld world = GeneratedWorld(size, type, "generated-spine-" + WorldName(GetParam()));
    const s_ProgramRun& run = world.run;
    ASSERT_EQ(0, run.status) << run.out;
    EXPECT_TRUE(run.Has("scene game"));
    EXPECT_EQ(22, run.Count(" of 22 code_31")) << "the generation's steps";
    EXPECT_EQ(16, run.Count(" of 16 code_30")) << "the loading's steps";
    EXPECT_FALSE(run.Has("popupwarningunabletosave"));

    std::string game;
    {
        SaveDatabase db(world.folder);
        ASSERT_EQ(1, db.Number("SELECT COUNT(*) FROM Games"));
        EXPECT_EQ(size, db.Number("SELECT MapSize FROM Games"));
        EXPECT_EQ(type, db.Number("SELECT MapType FROM Games"));
        game = db.Text("SELECT id FROM Games");
        std::string mine = "GameID='" + game + "'";
        EXPECT_EQ(1, db.Number("SELECT COUNT(*) FROM Maps WHERE MapName='worldmap_MainInfo' AND " + mine));
        int across = (side + 39) / 40;
        EXPECT_EQ(across * across, db.Number("SELECT COUNT(*) FROM Maps WHERE MapName GLOB 'worldmap_[0-9]*' AND " + mine))
            << "one row a 40 x 40 block";
        for (const char* table : {"Monsters", "Objects"})
            for (const char* row : {"worldmap", "game"})
                EXPECT_EQ(1, db.Number(std::string("SELECT COUNT(*) FROM ") + table + " WHERE MapName='" + row +
                                       "' AND " + mine))
                    << table << " " << row;
        EXPECT_EQ(1, db.Number("SELECT COUNT(*) FROM NPCs WHERE " + mine));
        EXPECT_EQ(1, db.Number("SELECT COUNT(*) FROM Seeds WHERE " + mine));
        EXPECT_EQ(1, db.Number("SELECT COUNT(*) FROM Players WHERE " + mine));
        // The player starts in the middle of the world.
        std::string player = db.Record("SELECT data FROM Players");
        EXPECT_EQ(std::to_string(side / 2), Attribute(player, "PlayerPosX")) << player.substr(0, 300);
        EXPECT_EQ(std::to_string(side / 2), Attribute(player, "PlayerPosY"));
    }

    // The map model reads the stored rows back: every cell of the world.
    c_StoredWorld stored;
    ASSERT_TRUE(stored.Open(test_support::ContentPack(), world.folder, game));
    test_support::KeepRequestsLocal();
    c_Map* map = stored.Load("worldmap");
    ASSERT_NE(nullptr, map);
    EXPECT_EQ(side, map->m_SizeX);
    EXPECT_EQ(side, map->m_SizeY);
    EXPECT_EQ(0, map->m_TemplateID);
    int missing = 0;
    for (c_Tile* tile : map->m_Tiles)
        missing += tile ? 0 : 1;
    EXPECT_EQ((size_t)side * side, map->m_Tiles.size());
    EXPECT_EQ(0, missing);
    EXPECT_EQ(0, test_support::StatsSent("MapUnknownTileTemplate"));
}

INSTANTIATE_TEST_SUITE_P(SizesAndTypes, GeneratedWorldSpine, ::testing::Range(0, 9),
                         [](const ::testing::TestParamInfo<int>& info) { return WorldName(info.param); });
