
/*
 * Drives the stepwise loading of a map from its stored rows and checks the state after chosen
 * steps. Step 1 reads the main record, steps 2 to 6 read the cells in blocks of 40 x 40, and later
 * steps build what is shown. The tests write rows through a fixture, or straight into the table
 * when the data must be bad, then call Load up to a given step and go on with init. Bad input has
 * two outcomes here: a missing row or an impossible size ends the program, while unknown ids and
 * stray cells are reported or ignored and loading goes on.
 */
#include "engine/director.h"
#include "engine/layer_color.h"
#include "game/game.h"
#include "game/seed_list.h"
#include "game/tile_template.h"
#include "support/harness.h"
#include "ui/sprite.h"
#include "village/npc.h"
#include "world/levers.h"
#include "world/map.h"
#include "world/tile.h"
#include "support/world_test.h"

using test_support::c_FixtureMap;

namespace
{
using MapLoading = WorldTest;

// A slot stays null until its block is read, so the non-null slots tell how far the loading has
// come.
int CellsLoaded(c_Map* map)
{
    int cells = 0;
    for (c_Tile* tile : map->m_Tiles)
        cells += tile != nullptr;
    return cells;
}

// Cells of the blocks 0 .. count - 1 of a map of that size, counted by hand.
int CellsOfFirstBlocks(int sizeX, int sizeY, int count)
{
    // Rounds up, so a partly filled block counts as a whole one: 41 cells give (41 + 39) / 40 = 2
    // blocks across, 40 cells give 1.
    int across = (sizeX + 39) / 40;
    int cells = 0;
    for (int block = 0; block < count; ++block)
    {
        // Blocks are numbered row by row from the top left. With 3 across, block 4 is column 1 of
        // row 1.
        int bx = block % across;
        int by = block / across;
        // Blocks on the right and bottom border are cut at the map's edge. For 41 x 41 the four
        // blocks hold 1600, 40, 40 and 1 cells, together 1681.
        cells += (std::min(sizeX, bx * 40 + 40) - bx * 40) * (std::min(sizeY, by * 40 + 40) - by * 40);
    }
    return cells;
}

}

TEST_F(MapLoading, StepsTwoToSixReadAFifthOfTheBlocksEach)
{
    // The running total after a step is blocks * (step - 1) / 5, rounded down. Six blocks give 6/5
    // = 1, 12/5 = 2, 18/5 = 3, 24/5 = 4 and then all 6. With fewer than five blocks some steps
    // read nothing, and a single block waits for step 6.
    struct
    {
        int sizeX, sizeY;
        int blocks;
        int readBy[5];  // blocks read once steps 2 .. 6 have run
    } cases[] = {
        {40, 40, 1, {0, 0, 0, 0, 1}},       {41, 41, 4, {0, 1, 2, 3, 4}},
        {100, 60, 6, {1, 2, 3, 4, 6}},      {168, 168, 25, {5, 10, 15, 20, 25}},
        {360, 360, 81, {16, 32, 48, 64, 81}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.sizeX) + " x " + std::to_string(c.sizeY));
        c_FixtureMap fixture("Zone" + std::to_string(c.sizeX), c.sizeX, c.sizeY, 2);
        ASSERT_EQ(c.blocks, fixture.NbBlocks());
        Store(fixture);
        // Loading stops after step 1, so the loop below can run the reading steps one at a time
        // and look at the map between them.
        c_Map* map = Load(fixture.m_Name, 1);
        int largestStep = 0;
        int before = 0;
        for (int step = 2; step <= 6; ++step)
        {
            map->init(step);
            int read = c.readBy[step - 2];
            EXPECT_EQ(CellsOfFirstBlocks(c.sizeX, c.sizeY, read), CellsLoaded(map)) << "step " << step;
            // Step 6 is left out because it reads the remaining blocks without advancing
            // m_LoadedBlocks.
            if (step < 6)
            {
                EXPECT_EQ(read, map->m_LoadedBlocks) << "step " << step;
            }
            largestStep = std::max(largestStep, read - before);
            before = read;
        }
        EXPECT_EQ(c.readBy[3], map->m_LoadedBlocks) << "step 6 leaves the count";
        // The worst step is the last one of the 81 block map, which reads 81 - 64 = 17 blocks.
        EXPECT_LE(largestStep, 17);
        // The far corner lies in the last block, so finding the filler id 2 there proves that the
        // remainder was really read.
        EXPECT_EQ(2, At(map, c.sizeX - 1, c.sizeY - 1)->m_TileID);
        delete map;
        g_Game->m_CurrentMap = nullptr;
    }
    // Step 6 must not ask for a block past the last one, which would show up as a missing row.
    EXPECT_EQ(0, Stats("NoMapFileBlock6"));
}

TEST_F(MapLoading, RecordsAndCellsFollowTheReadingRules)
{
    // The villager has to be registered before the load, since the cell names him by id only. Id
    // 99 below has no entry and so leaves its cell empty and free.
    c_NPC* villager = new c_NPC(5);
    g_Game->m_NPCs[5] = villager;
    c_FixtureMap fixture("Zone4", 50, 45, 98);
    fixture.m_TemplateID = 1;
    fixture.m_SpawnID = 7;
    // The values are chosen for their odd forms: "TRUE" in capitals, a number with a letter behind
    // it, and a respawn position without a map name.
    fixture.m_MapInfoAttributes = " MusicDay=\"music_cave\" VolumeDay=\"40\" Lit=\"TRUE\" Weather=\"true\" "
                                  "Dungeon=\"true\" RespawnX=\"3\" NextObjectOnMapID=\"12x\" FloorLevel=\"2\" "
                                  "Artifact=\"8003\" NextObjectSpawnID=\"99\" ColorR=\"5\"";
    // The second fish has nothing but its id, so the fields it lacks must still get an entry.
    // Otherwise the parallel fish lists would drift apart.
    fixture.m_MapInfoChildren = "<MinimapCrop T=\"1\" R=\"2\" B=\"3\" L=\"4\"/><fish id=\"8750\" chance=\"40\" "
                                "WaterType=\"2\" LowestFishingRod=\"2813\"/><fish id=\"8751\"/>";
    // The further entrances are numbered 1, 2 and 4. Reading goes up by one until a number is
    // missing, so the entry with 4 is never reached. The second door, at x = 70, lies outside the
    // 50 columns.
    fixture.m_Transitions = "<transition name=\"Zone5\" x=\"3\" y=\"4\" leadToX=\"7\" leadToY=\"8\" SizeX=\"60\" "
                            "SizeY=\"50\" TemplateID=\"2\" TowardCave=\"0\" MapLevel=\"2\" Artifact=\"-1\" "
                            "SubsequentEntranceGenerated=\"\" TemplateID1=\"3\" name1=\"Zone6\" TemplateID2=\"5\" "
                            "name2=\"Zone7\" TemplateID4=\"9\"/>"
                            "<transition name=\"Zone8\" x=\"70\" y=\"4\"/>";
    fixture.Cell(5, 5).wall = 110000020;
    fixture.Cell(5, 5).extra = "CurrentSeed=\"3104\" CurrentTimer=\"10\"";
    // The bed flag is given once by the ground and once by the decoration. The pieces of a cell
    // are applied in turn and each sets the flag anew, so here the decoration has the last word.
    fixture.Cell(6, 5).id = 110000030;
    fixture.Cell(6, 5).deco = 110000000;
    fixture.Cell(7, 5).deco = 110000030;
    fixture.Cell(8, 5).noMonster = true;
    // A value of "0" means false for this attribute, unlike TowardCave, where being present is
    // enough.
    fixture.Cell(8, 5).extra = "noobject=\"0\"";
    fixture.Cell(8, 5).objectOnMapID = 4;
    fixture.Cell(9, 5).npc = 5;
    fixture.Cell(10, 5).npc = 99;
    fixture.Cell(11, 5).wall = 250;
    fixture.Upper(12, 5).id = 3;
    fixture.Upper(12, 5).extra = "deco=\"110000000\" visualobject=\"100000341\"";
    fixture.Upper(13, 5).id = 100000201;
    Store(fixture);

    c_Map* map = Load("Zone4");
    EXPECT_EQ(1, map->m_TemplateID);
    EXPECT_EQ(7, map->m_SpawnID);
    EXPECT_STREQ("music_cave", map->m_MusicDay);
    EXPECT_EQ(40, map->m_VolumeDay);
    // VolumeNight is not in the record, and a missing number reads as 0.
    EXPECT_EQ(0, map->m_VolumeNight);
    EXPECT_FALSE(map->m_Lit) << "only \"true\" counts";
    EXPECT_TRUE(map->m_Weather && map->m_Dungeon && map->m_HasMinimap);
    // Digits are read up to the first character that is not one, so "12x" gives 12.
    EXPECT_EQ(12, map->m_NextObjectOnMapID);
    EXPECT_EQ(2, map->m_FloorLevel);
    EXPECT_EQ(8003, map->m_Artifact);
    EXPECT_STREQ("", map->m_RespawnMap);
    EXPECT_EQ(1, map->m_MinimapCropT);
    EXPECT_EQ(4, map->m_MinimapCropL);
    EXPECT_EQ((std::vector<int32_t>{8750, 8751}), map->m_FishID);
    EXPECT_EQ((std::vector<int32_t>{2813, 0}), map->m_FishLowestFishingRod);

    c_Tile* door = At(map, 3, 4);
    ASSERT_TRUE(door->m_IsTransition);
    EXPECT_STREQ("Zone5", door->m_TransitionName);
    EXPECT_TRUE(door->m_TowardCave) << "presence alone counts";
    EXPECT_FALSE(door->m_TowardUpperLevel);
    EXPECT_TRUE(door->m_SubsequentEntranceGenerated);
    EXPECT_EQ(-1, door->m_TransitionArtifact);
    ASSERT_NE(nullptr, door->m_SubsequentEntrances);
    ASSERT_EQ(2u, door->m_SubsequentEntrances->size()) << "the numbering stops at the first gap";
    EXPECT_STREQ("Zone7", (*door->m_SubsequentEntrances)[1].m_Name);
    EXPECT_EQ(nullptr, door->m_Sprite) << "only the overworld draws its doors at once";
    EXPECT_EQ(1, Stats("WouldnormallySendNULLTile")) << "the door off the map";

    c_Tile* crop = At(map, 5, 5);
    ASSERT_NE(nullptr, crop->m_Seed);
    EXPECT_EQ(-1, crop->m_Seed->m_SeedID) << "CurrentSeed is not read";
    EXPECT_EQ(1, crop->m_Seed->m_ObjectTaken);
    EXPECT_FALSE(At(map, 6, 5)->m_Sleep) << "a later piece without a bed flag clears it";
    EXPECT_TRUE(At(map, 7, 5)->m_Sleep);
    EXPECT_TRUE(At(map, 8, 5)->m_NoMonster);
    EXPECT_FALSE(At(map, 8, 5)->m_NoObject);
    EXPECT_EQ(4, At(map, 8, 5)->m_ObjectOnMapID);
    EXPECT_EQ(-1, At(map, 9, 4)->m_ObjectOnMapID);
    EXPECT_EQ(villager, At(map, 9, 5)->m_NPC);
    // The link goes both ways: the cell knows its villager and he knows his cell. His presence
    // also blocks the cell.
    EXPECT_EQ(At(map, 9, 5), villager->m_Tile);
    EXPECT_TRUE(At(map, 9, 5)->m_Blocking);
    EXPECT_EQ(nullptr, At(map, 10, 5)->m_NPC);
    EXPECT_FALSE(At(map, 10, 5)->m_Blocking);
    EXPECT_TRUE(At(map, 11, 5)->m_Blocking) << "a blocking wall";

    // Cells are stored row by row, so the index is x + y * width: 12 + 5 * 50 = 262.
    c_Tile* upper = map->m_Tiles2[12 + 5 * 50];
    ASSERT_NE(nullptr, upper);
    EXPECT_TRUE(upper->m_IsLayer2);
    EXPECT_EQ(110000000, upper->m_Childs.m_DecorationID);
    EXPECT_EQ(100000341, upper->m_Childs.m_VisualObjectID);
    EXPECT_TRUE(upper->m_FullTop);
    ASSERT_NE(nullptr, upper->m_Sprite);
    EXPECT_FLOAT_EQ(1.0f, upper->m_Sprite->getGlobalZOrder());
    EXPECT_EQ(nullptr, upper->m_Sprite->getParent()) << "shown by the streaming";
    EXPECT_TRUE(map->m_Tiles2[13 + 5 * 50]->m_FullTop);
    // The upper layer is sparse. A position without a stored piece stays null, so callers must
    // test for it.
    EXPECT_EQ(nullptr, map->m_Tiles2[14 + 5 * 50]);
}

TEST_F(MapLoading, TheOverworldDrawsItsDoorsWhileLoading)
{
    c_FixtureMap fixture("worldmap", 100, 60, 2);
    fixture.m_Transitions = "<transition name=\"Zone1\" x=\"90\" y=\"50\" TemplateID=\"1\"/>";
    Store(fixture);
    // The minimap's step, the last, streams the window around the player.
    c_Map* map = Load("worldmap", 11);
    c_Tile* door = At(map, 90, 50);
    ASSERT_NE(nullptr, door->m_Sprite);
    EXPECT_EQ(map->m_TileNode, door->m_Sprite->getParent());
    // Just the door is in the list. The cells around it are far from the player's window and have
    // not been drawn.
    EXPECT_EQ((std::list<c_Tile*>{door}), map->m_DrawnTiles);
    EXPECT_FALSE(map->m_Lit);
    EXPECT_EQ(nullptr, map->m_Layer2Node->getParent()) << "attached when the loading is over";
    map->AddSecondLayer();
    // The upper layer's node joins at the end of loading, and its place among the five children is
    // fixed: after the objects and before the upper node.
    ASSERT_EQ(5u, map->m_WorldNode->getChildrenCount());
    EXPECT_EQ(map->m_TileNode, map->m_WorldNode->getChildren()[0]);
    EXPECT_EQ(map->m_ObjectNode, map->m_WorldNode->getChildren()[2]);
    EXPECT_EQ(map->m_Layer2Node, map->m_WorldNode->getChildren()[3]);
    EXPECT_EQ(map->m_UpperNode, map->m_WorldNode->getChildren()[4]);
    ASSERT_NE(nullptr, map->m_Background);
    EXPECT_EQ(80, map->m_Background->getColor().g) << "the template's colour";
}

TEST_F(MapLoading, AMissingRowEndsTheProgram)
{
    // A map of 100 x 60 has 6 blocks, of which steps 2, 3 and 4 read blocks 0, 1 and 2. The row of
    // block 2 is therefore first missed in step 4.
    struct
    {
        const char* dropped;
        int failingStep;
        const char* stat;
    } cases[] = {
        {"Zone9_MainInfo", 1, "NoMapFileMainInfo"},
        {"Zone9_2", 4, "NoMapFileBlock4"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stat);
        // The case before has ended the director, so it must be reset or the check ahead of the
        // failing step would see the old end.
        eng::Director::getInstance()->reset();
        c_FixtureMap fixture("Zone9", 100, 60);
        Store(fixture);
        ASSERT_TRUE(Exec(std::string("DELETE FROM Maps WHERE MapName = '") + c.dropped + "'"));
        c_Map map("Zone9");
        // Every step before the failing one runs first. The director must still be going
        // afterwards, so that the end can be put down to the missing row alone.
        for (int step = 0; step < c.failingStep; ++step)
            map.init(step);
        EXPECT_FALSE(eng::Director::getInstance()->isEnded());
        // init returns true on this path as well, so the return value does not tell a caller that
        // loading failed. The ended director does.
        EXPECT_TRUE(map.init(c.failingStep));
        EXPECT_TRUE(eng::Director::getInstance()->isEnded());
        EXPECT_EQ(1, Stats(c.stat));
    }
}

TEST_F(MapLoading, StoredSizesPositionsAndIdsAreCheckedFirst)
{
    // A size the marks and the bitmap were not made for ends the loading.
    std::string oversized = ReadFixture("oversized_maininfo.xml");
    std::string negative = oversized;
    // The 22 characters are the exact length of the text searched for. If the stored fixture
    // changed, find would return npos and replace would throw, so the negative case cannot quietly
    // turn into the oversized one.
    negative.replace(negative.find("sizeX=\"361\" sizeY=\"40\""), 22, "sizeX=\"40\" sizeY=\"-3\"");
    int reports = 0;
    for (const std::string& text : {oversized, negative})
    {
        c_FixtureMap::StoreColumn(m_Folder, k_Game, "Zone2_MainInfo", "Data", text, true);
        c_Map* refused = Load("Zone2", 2);
        // The counter runs on across both rounds, so each refused map must add exactly one report.
        EXPECT_EQ(++reports, Stats("MapSizeOutOfRange"));
        EXPECT_TRUE(eng::Director::getInstance()->isEnded());
        // The bad size is not kept and no cells are made, so the half loaded map can still be
        // deleted.
        EXPECT_EQ(0, refused->m_SizeX);
        EXPECT_TRUE(refused->m_Tiles.empty());
        delete refused;
        g_Game->m_CurrentMap = nullptr;
        eng::Director::getInstance()->reset();
    }

    c_FixtureMap fixture("Zone3", 50, 45);
    // The spawn id and the map template are both unknown here, and so are two piece ids. Each has
    // its own counter, which keeps the reports apart.
    fixture.m_SpawnID = 2000;
    fixture.m_TemplateID = 999;
    fixture.Cell(1, 0).id = 777;
    fixture.Cell(2, 0).deco = 778;
    // Cells off the grid, a second cell for a filled position, a hole.
    fixture.Cell(0, 0).extra = "/><tile id=\"4\" x=\"0\" y=\"0\"/><tile id=\"4\" x=\"50\" y=\"1\"/><tile id=\"4\" "
                               "x=\"-1\" y=\"2\"/><tile id=\"4\" x=\"3\" y=\"99999\"";
    fixture.Cell(40, 40).omitted = true;
    Store(fixture);
    c_Map* map = Load("Zone3");
    EXPECT_EQ(-1, map->m_SpawnID) << "no spawn slot";
    EXPECT_EQ(1, Stats("MapWithoutSpawnSlot"));
    EXPECT_EQ(0, At(map, 0, 0)->m_TileID) << "the first cell for a position stays";
    // (40, 40) is the first cell of the last block. A cell missing from the row still gets a tile
    // that knows its position, so later code does not meet a null there.
    c_Tile* hole = At(map, 40, 40);
    EXPECT_EQ(-1, hole->m_TileID);
    EXPECT_EQ(TileType_None, hole->m_Kind);
    EXPECT_EQ(40, hole->m_PosX);
    c_Tile* unknown = At(map, 1, 0);
    EXPECT_EQ(777, unknown->m_TileID) << "the id is kept";
    EXPECT_EQ(TileType_None, unknown->m_Kind);
    EXPECT_FALSE(unknown->m_Blocking);
    EXPECT_EQ(778, At(map, 2, 0)->m_Childs.m_DecorationID);
    EXPECT_EQ(1, Stats("MapUnknownTileTemplate")) << "once for both ids";
    EXPECT_EQ(1, Stats("MapUnknownMapTemplate"));
    EXPECT_FALSE(map->m_HasMinimap);
    ASSERT_NE(nullptr, map->m_Background);
    EXPECT_EQ(0, map->m_Background->getColor().r + map->m_Background->getColor().g);
    delete map;
    g_Game->m_CurrentMap = nullptr;
    // None of these defects may end the program. That is kept for rows and sizes without which no
    // map can be made.
    EXPECT_FALSE(eng::Director::getInstance()->isEnded());
}

TEST_F(MapLoading, AStepRunTwiceKeepsWhatItMade)
{
    c_FixtureMap fixture("Zone1", 41, 41);
    Store(fixture);
    c_Map* map = Load("Zone1", 6);
    c_Sprite* world = map->m_WorldNode;
    // The cells are already read when steps 1 and 2 run again. A second node would leak or orphan
    // the first, and resizing the grid anew would lose the tiles, so both must survive.
    map->init(1);
    map->init(2);
    EXPECT_EQ(world, map->m_WorldNode);
    EXPECT_EQ(41u * 41u, map->m_Tiles.size());
    EXPECT_EQ(41 * 41, CellsLoaded(map));
}
