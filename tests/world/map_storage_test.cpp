/*
 * Checks the stored form of a map: what the MainInfo and block rows hold, that a map read back
 * equals the one written, and that the text of a block does not drift. RichMap supplies cells,
 * doors, levers and conditions of many kinds; the tests load it, mark blocks, save inside a
 * transaction and read the result through a second c_Map or as text. Blocks are also compared with
 * rapidxml's own printer and with recorded files, so a change in attribute order, spacing or
 * number format shows here.
 */
#include <cstdio>
#include <cstring>
#include <iterator>
#include <rapidxml/rapidxml_print.hpp>


#include "app/blob_packing.h"
#include "engine/clock.h"
#include "game/game.h"
#include "game/seed_list.h"
#include "village/npc.h"
#include "world/levers.h"
#include "world/map.h"
#include "world/tile.h"
#include "support/world_test.h"

using test_support::c_FixtureMap;
using test_support::s_FixtureCell;

namespace
{
using MapStorageForm = WorldTest;

// The first lever has a sound, a required object, a visual effect and tile lists; the second has
// none of these but an entrance, so optional parts are tried both present and absent. Its Repeat
// is "TRUE" in capitals, which must read as false.
const char k_Levers[] =
    "<lever ID=\"11\" PosX=\"4\" PosY=\"3\" TileOn=\"100100502\" TileOff=\"100100500\" Sound=\"lever_sound\" "
    "ObjectRequired=\"502\" Repeat=\"true\" Activated=\"false\" VisualEffect=\"5\" VisualEffectPosX=\"6\" "
    "VisualEffectPosY=\"7\"><TilesOn PosX=\"1\" PosY=\"2\" TemplateID=\"250\"/><TilesOn PosX=\"2\" PosY=\"2\" "
    "TemplateID=\"3\"/><TilesOff PosX=\"1\" PosY=\"2\" TemplateID=\"251\"/></lever>"
    "<lever ID=\"12\" PosX=\"-1\" PosY=\"0\" TileOn=\"1\" TileOff=\"2\" Repeat=\"TRUE\" Activated=\"true\">"
    "<Entrance PosX=\"8\" PosY=\"9\" LeadX=\"10\" LeadY=\"11\" DungeonTemplateID=\"2\" EntranceSizeX=\"60\" "
    "EntranceSizeY=\"40\" Artifact=\"8004\"/></lever>";
const char k_Conditions[] = "<MonsterCondition ID=\"3\" TopLeftX=\"1\" TopLeftY=\"2\" BottomRightX=\"30\" "
                            "BottomRightY=\"20\" ActionType=\"2\" ActionID=\"11\"/>";
// Zone7 at (20, 45) is listed before the door at (85, 2), the reverse of cell order, so a save
// that kept this order would be noticed.
const char k_Transitions[] =
    "<transition name=\"Zone7\" x=\"20\" y=\"45\" leadToX=\"3\" leadToY=\"4\" SizeX=\"60\" SizeY=\"40\" "
    "TemplateID=\"2\" MustSpawnHeartChest=\"1\" MapLevel=\"3\" Artifact=\"8003\" SubsequentEntranceGenerated=\"1\" "
    "TemplateID1=\"6\" name1=\"Zone8\" TemplateID2=\"22\" name2=\"Zone9\"/>"
    "<transition name=\"worldmap\" x=\"85\" y=\"2\" leadToX=\"100\" leadToY=\"101\" SizeX=\"0\" SizeY=\"0\" "
    "TemplateID=\"0\" TowardCave=\"1\" MapLevel=\"0\" Artifact=\"-1\"/>";

// Every kind of cell attribute, through the legend.
c_FixtureMap RichMap()
{
    // 90 x 50 cells give three columns of blocks, the last 10 wide, and two rows, the lower 10
    // high: blocks 0 to 5.
    c_FixtureMap map("Zone6", 90, 50, 98);
    map.m_TemplateID = 1;
    map.m_SpawnID = 12;
    map.m_MapInfoAttributes = " MusicDay=\"music_cave\" MusicNight=\"music_cave\" VolumeDay=\"60\" VolumeNight=\"50\" "
                              "Dungeon=\"true\" RespawnMap=\"worldmap\" RespawnX=\"30\" RespawnY=\"31\" "
                              "LightRespawnMap=\"Zone2\" LightRespawnX=\"4\" LightRespawnY=\"5\" FloorLevel=\"1\" "
                              "MapLevel=\"3\" Artifact=\"8003\" NextObjectOnMapID=\"17\" NextObjectSpawnID=\"40\" "
                              "ColorR=\"20\"";
    map.m_MapInfoChildren = "<MinimapCrop T=\"1\" R=\"2\" B=\"3\" L=\"4\"/><fish id=\"8750\" chance=\"40\" "
                            "WaterType=\"2\" LowestFishingRod=\"2813\"/><fish id=\"8751\" chance=\"20\" "
                            "WaterType=\"3\" LowestFishingRod=\"2814\"/>";
    map.m_Transitions = k_Transitions;
    map.m_Levers = k_Levers;
    map.m_Conditions = k_Conditions;
    s_FixtureCell wall;
    wall.wall = 250;
    s_FixtureCell decorated;
    decorated.deco = 100000200;
    decorated.noMonster = true;
    s_FixtureCell covered;
    covered.visualObject = 3010000;
    covered.objectOnMapID = 3;
    covered.noObject = true;
    s_FixtureCell villager;
    villager.npc = 5;
    s_FixtureCell crop;
    crop.wall = 110000020;
    // The pattern starts at (2, 2), which puts decorations at (6, 2) and (7, 2), covered cells at
    // (4, 3) and (5, 3), the villager at (7, 3) and crops at (2, 4) and (3, 4). The tests find
    // these cells by position, so moving the pattern breaks them.
    map.Rows(2, 2, {"##..dd", "#.vv.n", "cc"},
             {{'#', wall}, {'d', decorated}, {'v', covered}, {'n', villager}, {'c', crop}});
    map.Upper(2, 1).id = 3;
    map.Upper(2, 1).wall = 250;
    map.Upper(45, 41).id = 100000201;
    map.Upper(45, 41).objectOnMapID = 3;
    map.m_Discovered.assign(57600, '\0');
    for (size_t i = 0; i < map.m_Discovered.size(); i += 7)
        map.m_Discovered[i] = 1;
    return map;
}

void ExpectSameCell(c_Tile* a, c_Tile* b)
{
    // A failed ASSERT leaves this helper but not the calling test, and it needs a function
    // returning void. It also keeps the lines below from following a null pointer when one cell is
    // missing.
    ASSERT_EQ(a == nullptr, b == nullptr);
    if (!a)
        return;
    EXPECT_EQ(a->m_TileID, b->m_TileID);
    EXPECT_EQ(a->m_PosX, b->m_PosX);
    EXPECT_EQ(a->m_PosY, b->m_PosY);
    EXPECT_EQ(a->m_Childs.m_WallID, b->m_Childs.m_WallID);
    EXPECT_EQ(a->m_Childs.m_DecorationID, b->m_Childs.m_DecorationID);
    EXPECT_EQ(a->m_Childs.m_VisualObjectID, b->m_Childs.m_VisualObjectID);
    EXPECT_EQ(a->m_ObjectOnMapID, b->m_ObjectOnMapID);
    EXPECT_EQ(a->m_NoMonster, b->m_NoMonster);
    EXPECT_EQ(a->m_NoObject, b->m_NoObject);
    // Both maps take the villager from g_Game->m_NPCs, so the pointers themselves must match. For
    // the seed further down, presence alone is compared.
    EXPECT_EQ(a->m_NPC, b->m_NPC);
    EXPECT_EQ(a->m_Blocking, b->m_Blocking);
    EXPECT_EQ(a->m_Seed == nullptr, b->m_Seed == nullptr);
    EXPECT_EQ(a->m_IsTransition, b->m_IsTransition);
    if (!a->m_IsTransition)
        return;
    EXPECT_STREQ(a->m_TransitionName, b->m_TransitionName);
    EXPECT_EQ(a->m_LeadToX, b->m_LeadToX);
    EXPECT_EQ(a->m_LeadToY, b->m_LeadToY);
    EXPECT_EQ(a->m_TransitionSizeX, b->m_TransitionSizeX);
    EXPECT_EQ(a->m_TransitionTemplateID, b->m_TransitionTemplateID);
    EXPECT_EQ(a->m_TransitionMapLevel, b->m_TransitionMapLevel);
    EXPECT_EQ(a->m_TransitionArtifact, b->m_TransitionArtifact);
    EXPECT_EQ(a->m_TowardCave, b->m_TowardCave);
    EXPECT_EQ(a->m_MustSpawnHeartChest, b->m_MustSpawnHeartChest);
    EXPECT_EQ(a->m_SubsequentEntranceGenerated, b->m_SubsequentEntranceGenerated);
    ASSERT_EQ(a->m_SubsequentEntrances == nullptr, b->m_SubsequentEntrances == nullptr);
    if (!a->m_SubsequentEntrances)
        return;
    ASSERT_EQ(a->m_SubsequentEntrances->size(), b->m_SubsequentEntrances->size());
    for (size_t i = 0; i < a->m_SubsequentEntrances->size(); ++i)
    {
        EXPECT_EQ((*a->m_SubsequentEntrances)[i].m_TemplateID, (*b->m_SubsequentEntrances)[i].m_TemplateID);
        EXPECT_STREQ((*a->m_SubsequentEntrances)[i].m_Name, (*b->m_SubsequentEntrances)[i].m_Name);
    }
}

void ExpectSameLever(const c_Levers& a, const c_Levers& b)
{
    EXPECT_EQ(a.m_ID, b.m_ID);
    EXPECT_EQ(a.m_PosX, b.m_PosX);
    EXPECT_EQ(a.m_PosY, b.m_PosY);
    EXPECT_EQ(a.m_TileOn, b.m_TileOn);
    EXPECT_EQ(a.m_TileOff, b.m_TileOff);
    EXPECT_EQ(a.m_ObjectRequired, b.m_ObjectRequired);
    EXPECT_STREQ(a.m_Sound, b.m_Sound);
    EXPECT_EQ(a.m_Repeat, b.m_Repeat);
    EXPECT_EQ(a.m_Activated, b.m_Activated);
    EXPECT_EQ(a.m_HasEntrance, b.m_HasEntrance);
    EXPECT_EQ(a.m_EntrancePosX, b.m_EntrancePosX);
    EXPECT_EQ(a.m_EntranceLeadY, b.m_EntranceLeadY);
    EXPECT_EQ(a.m_EntranceTemplateID, b.m_EntranceTemplateID);
    EXPECT_EQ(a.m_EntranceSizeY, b.m_EntranceSizeY);
    EXPECT_EQ(a.m_EntranceArtifact, b.m_EntranceArtifact);
    EXPECT_EQ(a.m_VisualEffect, b.m_VisualEffect);
    EXPECT_EQ(a.m_VisualEffectPosY, b.m_VisualEffectPosY);
    ASSERT_EQ(a.m_TilesOn.size(), b.m_TilesOn.size());
    ASSERT_EQ(a.m_TilesOff.size(), b.m_TilesOff.size());
    for (size_t i = 0; i < a.m_TilesOn.size(); ++i)
        EXPECT_TRUE(a.m_TilesOn[i].TemplateID == b.m_TilesOn[i].TemplateID &&
                    a.m_TilesOn[i].PosX == b.m_TilesOn[i].PosX && a.m_TilesOn[i].PosY == b.m_TilesOn[i].PosY);
}
}

TEST_F(MapStorageForm, ASavedMapLoadsBackTheSame)
{
    // The villager must be in the game's list before the map is loaded, since the row stores the
    // number 5 and loading turns it into this pointer.
    g_Game->m_NPCs[5] = new c_NPC(5);
    Store(RichMap());
    c_Map* first = Load("Zone6", 14);
    ASSERT_EQ(90, first->m_SizeX);
    ASSERT_EQ(2u, first->m_Levers.size());
    // The rows are emptied: what comes back is what the map wrote.
    ASSERT_TRUE(Exec("UPDATE Maps SET Data = NULL, Discovered = NULL"));
    // 12345 is no multiple of 7, so the fixture left this byte at zero; finding it set after the
    // reload shows that the changed bitmap was written.
    first->m_Discovered[12345] = 1;
    first->m_MainInfoDirty = true;
    // Columns 0, 40 and 80 with rows 0 and 40 touch one cell in each of the six blocks.
    for (int x = 0; x < 90; x += 40)
        for (int y = 0; y < 50; y += 40)
            first->SetMapDirty(x, y);
    ASSERT_TRUE(m_Shell.StartDBTransaction());
    EXPECT_TRUE(first->SaveDiscovered());
    EXPECT_TRUE(first->SaveMap());
    ASSERT_TRUE(m_Shell.EndDBTransaction());

    // The game lets go of the first map, which must outlive the second load for the comparison and
    // is deleted by hand at the end.
    g_Game->m_CurrentMap = nullptr;
    c_Map* second = Load("Zone6", 14);
    for (size_t i = 0; i < first->m_Tiles.size(); ++i)
    {
        SCOPED_TRACE(i);
        ExpectSameCell(first->m_Tiles[i], second->m_Tiles[i]);
        ExpectSameCell(first->m_Tiles2[i], second->m_Tiles2[i]);
    }
    ASSERT_EQ(first->m_Levers.size(), second->m_Levers.size());
    for (size_t i = 0; i < first->m_Levers.size(); ++i)
        ExpectSameLever(*first->m_Levers[i], *second->m_Levers[i]);
    ASSERT_EQ(1u, second->m_MonstersConditions.size());
    // This compares raw bytes, padding included, so a pointer member added to c_MonstersCondition
    // would be compared by address and not by content.
    EXPECT_EQ(0, memcmp(first->m_MonstersConditions[0], second->m_MonstersConditions[0], sizeof(c_MonstersCondition)));
    EXPECT_EQ(0, memcmp(first->m_Discovered, second->m_Discovered, sizeof(first->m_Discovered)));
    EXPECT_EQ(first->m_FishID, second->m_FishID);
    EXPECT_EQ(first->m_FishLowestFishingRod, second->m_FishLowestFishingRod);
    EXPECT_EQ(4, second->m_MinimapCropL);
    EXPECT_EQ(12, second->m_SpawnID);
    EXPECT_EQ(17, second->m_NextObjectOnMapID);
    EXPECT_STREQ("Zone2", second->m_LightRespawnMap);
    EXPECT_TRUE(second->m_Dungeon);
    // The link from cell to lever is made anew on loading and must lead to this map's own lever.
    EXPECT_EQ(second->m_Levers[0], At(second, 4, 3)->m_Lever);
    delete first;
}

TEST_F(MapStorageForm, TheRowsReadAsTheStoredFormSays)
{
    g_Game->m_NPCs[5] = new c_NPC(5);
    Store(RichMap());
    c_Map* map = Load("Zone6");
    map->m_MainInfoDirty = true;
    map->SetMapDirty(0, 0);
    ASSERT_TRUE(m_Shell.StartDBTransaction());
    ASSERT_TRUE(map->SaveMap());
    ASSERT_TRUE(m_Shell.EndDBTransaction());

    std::string main = Stored("Zone6_MainInfo");
    EXPECT_EQ(0u, main.find("<?xml version=\"1.0\"?>\n<root>\n\t<MapInfo "));
    std::vector<t_Attributes> info = Elements(main, "MapInfo");
    ASSERT_EQ(1u, info.size());
    EXPECT_EQ("SpawnID TemplateID MusicDay MusicNight VolumeDay VolumeNight Dungeon RespawnMap RespawnX RespawnY "
              "LightRespawnMap LightRespawnX LightRespawnY FloorLevel MapLevel Artifact NextObjectOnMapID",
              NamesOf(info[0]))
        << "not lit: no Lit at all; the generator's extra numbers are dropped";
    EXPECT_EQ("true", ValueOf(info[0], "Dungeon"));
    EXPECT_EQ("T R B L", NamesOf(Elements(main, "MinimapCrop").at(0)));
    EXPECT_EQ(2u, Elements(main, "fish").size());
    std::vector<t_Attributes> doors = Elements(main, "transition");
    ASSERT_EQ(2u, doors.size());
    // (85, 2) is cell 2 * 90 + 85 = 265, and (20, 45) is cell 45 * 90 + 20 = 4070.
    EXPECT_EQ("worldmap", ValueOf(doors[0], "name")) << "in cell order, row by row";
    // Unset flags are left out: this door has no MustSpawnHeartChest, and the other has no
    // TowardCave.
    EXPECT_EQ("name x y leadToX leadToY SizeX SizeY TemplateID TowardCave MapLevel Artifact", NamesOf(doors[0]));
    EXPECT_EQ("name x y leadToX leadToY SizeX SizeY TemplateID MustSpawnHeartChest MapLevel Artifact "
              "SubsequentEntranceGenerated TemplateID1 name1 TemplateID2 name2",
              NamesOf(doors[1]));
    EXPECT_EQ("1", ValueOf(doors[1], "MustSpawnHeartChest"));
    std::vector<t_Attributes> levers = Elements(main, "lever");
    ASSERT_EQ(2u, levers.size());
    EXPECT_EQ("ID PosX PosY TileOn TileOff Sound ObjectRequired Repeat Activated VisualEffect VisualEffectPosX "
              "VisualEffectPosY",
              NamesOf(levers[0]));
    // The three attributes of the visual effect go together and are dropped when there is none,
    // while Sound and ObjectRequired are written even where the fixture gave none.
    EXPECT_EQ("ID PosX PosY TileOn TileOff Sound ObjectRequired Repeat Activated", NamesOf(levers[1]));
    EXPECT_EQ("false", ValueOf(levers[1], "Repeat")) << "only \"true\" read as set";
    EXPECT_EQ(1u, Elements(main, "Entrance").size());
    EXPECT_EQ("PosX PosY TemplateID", NamesOf(Elements(main, "TilesOn").at(0)));
    EXPECT_EQ("ID TopLeftX TopLeftY BottomRightX BottomRightY ActionType ActionID",
              NamesOf(Elements(main, "MonsterCondition").at(0)));
    EXPECT_EQ("sizeX sizeY", NamesOf(Elements(main, "tiles").at(0)));
    EXPECT_LT(main.find("</MapInfo>"), main.find("<transitions>"));
    EXPECT_LT(main.find("</levers>"), main.find("<MonstersCondition>"));

    std::string block = Stored("Zone6_0");
    std::vector<t_Attributes> cells = Elements(block, "tile");
    ASSERT_EQ(40u * 40u + 1u, cells.size()) << "every cell, then the upper one";
    EXPECT_EQ("id x y", NamesOf(cells[0])) << "a plain cell is written too";
    EXPECT_EQ("1", ValueOf(cells[1], "y")) << "column by column";
    EXPECT_EQ("0", ValueOf(cells[40], "y"));
    EXPECT_EQ("1", ValueOf(cells[40], "x"));
    // A cell's place in its block is x * 40 + y, so the decorated cell (6, 2) is number 242.
    EXPECT_EQ("id x y deco nomonster", NamesOf(cells[6 * 40 + 2]));
    EXPECT_EQ("id x y visualobject noobject ObjectOnMapID", NamesOf(cells[4 * 40 + 3]));
    EXPECT_EQ("id x y NPC", NamesOf(cells[7 * 40 + 3]));
    // Upper cells name their position posX and posY where the lower ones use x and y.
    EXPECT_EQ("id posX posY wall", NamesOf(cells.back()));
    EXPECT_EQ("", Stored("Zone6_1", "Discovered")) << "only the MainInfo row carries the bitmap";
}

TEST_F(MapStorageForm, BlocksCoverTheMapColumnByColumn)
{
    // 168 tiles a side: 25 blocks, the last column 8 tiles wide.
    c_FixtureMap fixture("worldmap", 168, 168);
    Store(fixture);
    c_Map* map = Load("worldmap", 7);
    for (int x = 0; x < 168; x += 40)
        for (int y = 0; y < 168; y += 40)
            map->SetMapDirty(x, y);
    ASSERT_TRUE(m_Shell.StartDBTransaction());
    ASSERT_TRUE(map->SaveMap());
    ASSERT_TRUE(m_Shell.EndDBTransaction());
    EXPECT_EQ(25, QueryInt("SELECT COUNT(*) FROM Maps WHERE MapName != 'worldmap_MainInfo'"));
    // A full block has 40 * 40 cells. Blocks 4 and 19 close their rows of five and are 8 wide,
    // which makes 8 * 40 = 320; block 24 in the corner has 8 * 8.
    EXPECT_EQ(1600u, Elements(Stored("worldmap_0"), "tile").size());
    EXPECT_EQ(320u, Elements(Stored("worldmap_4"), "tile").size());
    EXPECT_EQ(320u, Elements(Stored("worldmap_19"), "tile").size());
    std::vector<t_Attributes> corner = Elements(Stored("worldmap_24"), "tile");
    ASSERT_EQ(64u, corner.size());
    EXPECT_EQ("160", ValueOf(corner.front(), "x"));
    EXPECT_EQ("167", ValueOf(corner.back(), "y"));

    // Marks: the block of a tile, by the quotient of the width.
    c_Map wide("Zone1");
    // Marking works from the sizes alone, so the map needs no tiles. 248 cells take seven blocks a
    // row, and (45, 130) lies in column 1 of row 3: 3 * 7 + 1 = 22.
    wide.m_SizeX = 248;
    wide.m_SizeY = 248;
    wide.SetMapDirty(45, 130);
    wide.SetMapDirty(46, 131);
    // The last column is 247; this position and the negative one must be ignored and not mark some
    // other block.
    wide.SetMapDirty(248, 0);
    wide.SetMapDirty(-1, 0);
    int marked = 0;
    for (uint8_t mark : wide.m_BlockDirty)
        marked += mark != 0;
    EXPECT_EQ(1, marked) << "two changes in one block, two off the map";
    EXPECT_EQ(1, wide.m_BlockDirty[22]);
    wide.ClearDirtyMarks();
    // Column 39 is the last of block 0 and column 40 the first of block 1.
    wide.SetMapDirty(39, 0);
    wide.SetMapDirty(40, 0);
    EXPECT_TRUE(wide.m_BlockDirty[0] && wide.m_BlockDirty[1]);
}

TEST_F(MapStorageForm, ABlockIsPrintedAsRapidxmlsPrinterPrintsIt)
{
    g_Game->m_NPCs[5] = new c_NPC(5);
    Store(RichMap());
    c_Map* map = Load("Zone6");
    for (int block : {0, 1, 4, 5})
    {
        // PrintBlock takes a column and a row of blocks; with three blocks a row, number 5 is
        // column 2, row 1.
        std::string printed(map->PrintBlock(block % 3, block / 3));
        // rapidxml changes the text it parses and its nodes point into it, so it gets a copy,
        // which must live until the printing is done.
        std::string copy = printed;
        rapidxml::xml_document<> doc;
        // Without this flag the parser skips the XML declaration, and the second print would lack
        // its first line.
        doc.parse<rapidxml::parse_declaration_node>(&copy[0]);
        std::string again;
        rapidxml::print(std::back_inserter(again), doc, 0);
        EXPECT_TRUE(again == printed) << "block " << block << " printed:\n" << printed.substr(0, 300);
    }
    std::string empty(map->PrintBlock(2, 0));
    // Block 2 holds no upper cell.
    EXPECT_NE(std::string::npos, empty.find("\t<layer2/>\n")) << "an empty list is closed in its start tag";
}

TEST_F(MapStorageForm, SavedBlocksKeepTheirExactBytes)
{
    g_Game->m_NPCs[5] = new c_NPC(5);
    Store(RichMap());
    c_Map* map = Load("Zone6");
    // A planted crop and a large timer: the numbers past the short form.
    c_Tile* crop = At(map, 2, 4);
    ASSERT_NE(nullptr, crop->m_Seed);
    crop->m_Seed->m_SeedID = 3104;
    // 86399.75 is exact in a float, so the expected text does not depend on rounding.
    crop->m_Seed->m_CurrentTime = 86399.75f;
    At(map, 17, 9)->m_ObjectOnMapID = 1234567;
    // Blocks 0 (every kind of cell, upper cells), 4 (an upper cell past the
    // first block) and 5 (no upper cell).
    map->m_MainInfoDirty = false;
    // Turns a block number into its first cell: 4 gives (40, 40) and 5 gives (80, 40).
    for (int block : {0, 4, 5})
        map->SetMapDirty(block % 3 * 40, block / 3 * 40);
    // The salts are drawn in block order, whichever block is packed first.
    eng::Random::seed(17);
    // These are the salts the save is expected to draw from the same seed, one for each marked
    // block. MainInfo is left unmarked, and nothing else may draw between the second seeding and
    // the save, or the salts would shift.
    std::vector<int> salts;
    for (int i = 0; i < 3; ++i)
        salts.push_back(BlobPacking::DrawSalt());
    eng::Random::seed(17);
    ASSERT_TRUE(m_Shell.StartDBTransaction());
    ASSERT_TRUE(map->SaveMap());
    ASSERT_TRUE(m_Shell.EndDBTransaction());
    int drawn = 0;
    for (int block : {0, 4, 5})
    {
        std::string row = "Zone6_" + std::to_string(block);
        std::string name = "rich_block_" + std::to_string(block) + ".xml";
        std::string stored = Stored(row);
        std::string golden = ReadFixture(name);
        ASSERT_FALSE(golden.empty()) << name;
        EXPECT_TRUE(stored == golden) << name << " stored:\n" << stored.substr(0, 400);
        // The packed row ends in the salt, low byte first, and two zero bytes: a salt of 0x1234
        // reads 34120000. SQLite's hex() gives capital letters, so the format must too.
        char salt[16];
        snprintf(salt, sizeof(salt), "%02X%02X0000", salts[drawn] & 255, salts[drawn] >> 8);
        ++drawn;
        EXPECT_EQ(1, QueryInt("SELECT hex(substr(Data, -4)) = '" + std::string(salt) + "' FROM Maps WHERE MapName = '" +
                              row + "'"))
            << row;
    }
}
