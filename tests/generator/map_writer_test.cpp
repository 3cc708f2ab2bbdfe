// The generated map's rows read back from save.db by the test's own decoder:
// the MainInfo document, the ways back, the records, and the block rows.
#include <cstdio>
#include <cstring>
#include <iterator>
#include <rapidxml/rapidxml_print.hpp>
#include <vector>

#include "game/game.h"
#include "game/map_template.h"
#include "generator_fixture.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "village/npc.h"
#include "world/map.h"

namespace
{
// Tests go through Enter, which sets up the door and its map and runs the generator, then read the
// stored rows with MainInfo and WayBack. Nothing is taken from the game's own loader, so a mistake
// shared by writer and loader would still show.
class MapWriter : public GeneratorTest
{
protected:
    void SetUp() override
    {
        GeneratorTest::SetUp();
        g_GameData->SetMapSpawnIDUsed(0, true);
    }

    // Enters template `interior` of that size and entry through a door at
    // (doorX, doorY) of the world map, or of an interior of that floor.
    bool Enter(int interior, int sizeX, int sizeY, int entryX, int entryY, int doorX = 30, int doorY = 40,
               int floor = -1, int mapLevel = 2, const char* name = "Zone1")
    {
        // A negative floor means that the door is on the world map; zero and above mean an
        // interior of that floor.
        bool fromWorld = floor < 0;
        c_Tile* door = EnterFrom(fromWorld ? "worldmap" : "Zone0", fromWorld ? 0 : 1, doorX, doorY, interior, sizeX,
                                 sizeY, entryX, entryY, mapLevel);
        // The origin map exists only after EnterFrom and is read by GenerateMap, so its floor and
        // light respawn have to be set between the two.
        c_Map* origin = OriginMap();
        origin->m_FloorLevel = fromWorld ? 0 : floor;
        // Empty unless a test fills m_LightRespawnMap before calling Enter.
        snprintf(origin->m_LightRespawnMap, sizeof(origin->m_LightRespawnMap), "%s", m_LightRespawnMap.c_str());
        origin->m_LightRespawnX = m_LightRespawnX;
        origin->m_LightRespawnY = m_LightRespawnY;
        return m_Gen.GenerateMap(name, door, 0);
    }

    s_StoredElement MainInfo(const std::string& map = "Zone1") { return Document("Maps", map + "_MainInfo"); }
    // The way back is written before the generated entrances, so it is the first transition of the
    // document.
    std::string WayBack(const std::string& map = "Zone1")
    {
        return MainInfo(map).Child("transitions").Child("transition").attributes;
    }

    c_TestGenerator m_Gen;
    // The light respawn of the map the door is on.
    std::string m_LightRespawnMap;
    int m_LightRespawnX = 0;
    int m_LightRespawnY = 0;
};

TEST_F(MapWriter, OverworldMainInfoCarriesItsTemplateAndNoWayBack)
{
    c_TestGenerator gen;
    // SetUp marked slot 0 as used; the world map needs it back, since its row must say SpawnID=0.
    g_GameData->SetMapSpawnIDUsed(0, false);
    ASSERT_TRUE(GenerateWorld(gen));
    s_StoredElement root = MainInfo("worldmap");
    std::vector<std::string> children;
    for (const s_StoredElement& child : root.children)
        children.push_back(child.name);
    // The order of the sections is compared as well as their names.
    EXPECT_EQ((std::vector<std::string>{"MapInfo", "transitions", "levers", "MonstersCondition", "tiles"}), children);
    const s_StoredElement& info = root.Child("MapInfo");
    // The start camp alone takes eight object spawns.
    EXPECT_GE(gen.m_NextObjectSpawnID, 100008);
    // The two object counters depend on what was drawn, so they are taken from the generator after
    // the run; the rest of the text is fixed.
    EXPECT_EQ("SpawnID=0 TemplateID=0 MusicDay=music_day MusicNight=music_night VolumeDay=60 VolumeNight=60 "
              "Lit=true Weather=true NextObjectOnMapID=" +
                  std::to_string(gen.m_NextObjectOnMapID) +
                  " NextObjectSpawnID=" + std::to_string(gen.m_NextObjectSpawnID) +
                  " RespawnMap=worldmap RespawnX=84 "
                  "RespawnY=84 ColorR=0 ColorG=0 ColorB=0 FloorLevel=0 MapLevel=0 Artifact=-1",
              info.attributes);
    ASSERT_EQ(4u, info.children.size());
    EXPECT_EQ("T=4 R=4 B=4 L=4", info.Child("MinimapCrop").attributes);
    EXPECT_EQ("id=8751 chance=20 WaterType=3 LowestFishingRod=2814", info.Children("fish")[1]->attributes);
    // The structures' doors lead to new zones; none leads back to a map left.
    for (const s_StoredElement& transition : root.Child("transitions").children)
        EXPECT_EQ(0u, transition.Get("name").find("Zone")) << transition.attributes;
    // MainInfo gives only the size under tiles. The cells themselves are in the block rows, so
    // this element has no children.
    EXPECT_EQ("sizeX=168 sizeY=168", root.Child("tiles").attributes);
    EXPECT_TRUE(root.Child("tiles").children.empty());
}

TEST_F(MapWriter, InteriorFromTheWorldRespawnsInFrontOfItsDoor)
{
    // The door is at (50, 60) and the entry at (20, 38), four different numbers, so a swapped
    // coordinate cannot go unnoticed.
    ASSERT_TRUE(Enter(1, 40, 40, 20, 38, 50, 60));
    s_StoredElement root = MainInfo();
    const s_StoredElement& info = root.Child("MapInfo");
    // The light respawn is the cell below the door, (50, 61), and the floor is the world's 0 plus
    // one. RespawnMap and its position are a separate pair, not derived from the door.
    EXPECT_EQ("SpawnID=1 TemplateID=1 MusicDay=music_cave MusicNight=music_cave VolumeDay=60 VolumeNight=60 "
              "Dungeon=true NextObjectOnMapID=0 NextObjectSpawnID=0 RespawnMap=worldmap RespawnX=84 RespawnY=84 "
              "LightRespawnMap=worldmap LightRespawnX=50 LightRespawnY=61 ColorR=0 ColorG=0 ColorB=0 FloorLevel=1 "
              "MapLevel=2 Artifact=-1",
              info.attributes);
    EXPECT_TRUE(info.children.empty()) << "no crop, no fish";
    // The way back lies one row below the entry, at (20, 39), and leads to the cell below the
    // door, not onto the door itself.
    EXPECT_EQ("name=worldmap x=20 y=39 leadToX=50 leadToY=61 SizeX=0 SizeY=0 TemplateID=0 MapLevel=0 Artifact=-1",
              WayBack());
    EXPECT_EQ(2, CountRows("Maps", "Zone1%")) << "a 40 x 40 map is one block";
}

TEST_F(MapWriter, DeeperLevelKeepsTheLightRespawnOfTheLevelAbove)
{
    m_LightRespawnMap = "worldmap";
    m_LightRespawnX = 7;
    m_LightRespawnY = 9;
    // The door is on floor 2, so the new level is floor 3. Its light respawn must stay at (7, 9),
    // where it was for the level above, and not move to (30, 41) below this door.
    ASSERT_TRUE(Enter(1, 40, 40, 20, 38, 30, 40, 2));
    s_StoredElement root = MainInfo();
    const s_StoredElement& info = root.Child("MapInfo");
    EXPECT_EQ("3", info.Get("FloorLevel"));
    EXPECT_EQ("worldmap", info.Get("LightRespawnMap"));
    EXPECT_EQ("7", info.Get("LightRespawnX"));
    EXPECT_EQ("9", info.Get("LightRespawnY"));
    // The way back still leads one level up, to Zone0; only the light respawn skips the levels
    // between.
    EXPECT_EQ("Zone0", AttributeValue(WayBack(), "name"));
}

TEST_F(MapWriter, WayBackFollowsTheEntranceDirectionAndTheKindOfMap)
{
    struct
    {
        const char* what;
        // The entrance direction moves the way back off the entry (20, 38): 0 up, 1 right, 2 down,
        // 3 left. The exit direction does the same for the landing cell around the door (30, 40),
        // so 3 gives (29, 40).
        int templ, entranceDirection, exitDirection, floor, mapLevel;
        // The first-level house and the upper tower floor have entrance direction 2 but get the
        // way back above the entry, at y = 37. The same templates on the second level, or entered
        // from the world, use y = 39.
        const char* place;  // x, y, leadToX, leadToY of the way back
    } cases[] = {
        {"front", 1, 2, 2, -1, 2, "x=20 y=39 leadToX=30 leadToY=41"},
        {"back", 1, 0, 2, -1, 2, "x=20 y=37 leadToX=30 leadToY=41"},
        {"right, left exit", 1, 1, 3, -1, 2, "x=21 y=38 leadToX=29 leadToY=40"},
        {"left, back exit", 1, 3, 0, -1, 2, "x=19 y=38 leadToX=30 leadToY=39"},
        {"first-level house", 11, 2, 1, -1, 1, "x=20 y=37 leadToX=31 leadToY=40"},
        {"second-level house", 11, 2, 2, -1, 2, "x=20 y=39 leadToX=30 leadToY=41"},
        {"upper tower floor", 15, 2, 2, 1, 2, "x=20 y=37 leadToX=30 leadToY=41"},
        {"tower from the world", 15, 2, 2, -1, 2, "x=20 y=39 leadToX=30 leadToY=41"},
    };
    for (const auto& c : cases)
    {
        c_MapTemplate* map = g_Game->GetMapTemplate(c.templ);
        // The shared template is changed in place; each case sets both directions, so nothing
        // carries over from the one before.
        map->m_EntranceDirection = c.entranceDirection;
        map->m_ExitDirection = c.exitDirection;
        ASSERT_TRUE(Enter(c.templ, 40, 40, 20, 38, 30, 40, c.floor, c.mapLevel)) << c.what;
        std::string way = WayBack();
        // Only the four coordinates are picked out, as the name and the remaining attributes vary
        // with the origin map.
        std::string place = "x=" + AttributeValue(way, "x") + " y=" + AttributeValue(way, "y") +
                            " leadToX=" + AttributeValue(way, "leadToX") + " leadToY=" + AttributeValue(way, "leadToY");
        EXPECT_EQ(c.place, place) << c.what;
    }
}

TEST_F(MapWriter, InfernoTowerFloorLeadsBackToTheTowersMap)
{
    // The angle brackets in the name are there to check the escaping in the last line of this
    // test.
    snprintf(g_GamePlayerData->m_RespawnInfernoTowerMap, sizeof(g_GamePlayerData->m_RespawnInfernoTowerMap), "%s",
             "Zone<9>");
    ASSERT_TRUE(Enter(300001, 30, 30, 15, 25, 30, 40, 1, 4, "Tower"));
    // The door is on Zone0 at (30, 40), yet neither appears: the name comes from the player's
    // record and the landing cell is (12, 15). Only the place of the way back, one row below the
    // entry (15, 25), follows the usual rule.
    EXPECT_EQ("name=Zone<9> x=15 y=26 leadToX=12 leadToY=15 SizeX=0 SizeY=0 TemplateID=0 MapLevel=0 Artifact=-1",
              WayBack("Tower"));
    // WayBack returns the decoded name, so the escaping has to be checked on the raw row.
    EXPECT_NE(std::string::npos, Row("Maps", "Tower_MainInfo").find("name=\"Zone&lt;9&gt;\"")) << "texts are escaped";
}

TEST_F(MapWriter, RecordsAreWrittenInTheirOrderAndEmptiedAfterwards)
{
    m_Gen.m_Populate = [](c_TestGenerator& gen) {
        s_Entrances cave;
        cave.x = 4;
        cave.y = 5;
        cave.leadToX = 6;
        cave.leadToY = 7;
        cave.SizeX = 40;
        cave.SizeY = 50;
        snprintf(cave.name, sizeof(cave.name), "Zone8");
        cave.TemplateID = 2;
        cave.MapLevel = 3;
        cave.MustSpawnHeartChest = 1;
        cave.SubsequentEntranceGenerated = 1;
        // The follow-up entrances become Zone9 with template 3 and Zone10 with template 4. They
        // are stored as numbered attributes of the same transition, counting from 1, and not as
        // transitions of their own.
        for (int level = 0; level < 2; level++)
        {
            s_Entrances next;
            next.TemplateID = 3 + level;
            snprintf(next.name, sizeof(next.name), "Zone%i", 9 + level);
            cave.SubsequentEntrances.push_back(next);
        }
        gen.m_Entrances.push_back(cave);
        // A copy with the optional parts switched off, so the second expected text shows which
        // attributes are left out: TowardCave, MustSpawnHeartChest and the follow-up entrances.
        s_Entrances lit = cave;
        lit.Lit = 1;
        lit.MustSpawnHeartChest = lit.SubsequentEntranceGenerated = 0;
        lit.SubsequentEntrances.clear();
        lit.Artifact = 8001;
        gen.m_Entrances.push_back(lit);

        s_GenerateLever lever;
        lever.ID = 11;
        lever.PosX = 2;
        lever.PosY = 3;
        lever.TileOn = 501;
        lever.TileOff = 500;
        snprintf(lever.Sound, sizeof(lever.Sound), "sound_lever");
        lever.ObjectRequired = -1;
        lever.VisualEffect = 5;
        lever.VisualEffectPosX = 8;
        lever.VisualEffectPosY = 9;
        lever.Repeat = 1;
        lever.HasEntrance = 1;
        lever.EntrancePosX = 1;
        lever.EntrancePosY = 2;
        lever.LeadX = 3;
        lever.LeadY = 4;
        lever.DungeonTemplateID = 6;
        lever.EntranceSizeX = 30;
        lever.EntranceSizeY = 31;
        lever.Artifact = -1;
        // The template comes first in the braces, then the position; in the stored element the
        // position comes first.
        lever.TilesOn.push_back({110000072, 5, 6});
        lever.TilesOff.push_back({110000070, 5, 6});
        gen.m_Levers.push_back(lever);
        // Only the id is set. This lever shows what a default one looks like: no visual effect
        // attributes and no child elements, but an empty Sound is still written.
        s_GenerateLever plain;
        plain.ID = 12;
        gen.m_Levers.push_back(plain);

        // In order: id, top left x and y, bottom right x and y, action type, action id.
        s_GenerateMonstersCondition condition = {21, 1, 2, 3, 4, 2, 11};
        gen.m_MonstersConditions.push_back(condition);
    };
    ASSERT_TRUE(Enter(1, 40, 40, 20, 38));
    // The lists must be empty after the save, or the next map made with this generator would get
    // this map's doors and levers too.
    EXPECT_TRUE(m_Gen.m_Entrances.empty() && m_Gen.m_Levers.empty() && m_Gen.m_MonstersConditions.empty());
    s_StoredElement root = MainInfo();
    // The pointers refer to elements inside root, so root has to stay alive as long as they are
    // used.
    std::vector<const s_StoredElement*> ways = root.Child("transitions").Children("transition");
    ASSERT_EQ(3u, ways.size()) << "the way back first";
    EXPECT_EQ("name=Zone8 x=4 y=5 leadToX=6 leadToY=7 SizeX=40 SizeY=50 TemplateID=2 MapLevel=3 Artifact=-1 "
              "TowardCave=1 MustSpawnHeartChest=1 SubsequentEntranceGenerated=1 TemplateID1=3 name1=Zone9 "
              "TemplateID2=4 name2=Zone10",
              ways[1]->attributes);
    EXPECT_EQ("name=Zone8 x=4 y=5 leadToX=6 leadToY=7 SizeX=40 SizeY=50 TemplateID=2 MapLevel=3 Artifact=8001",
              ways[2]->attributes);
    std::vector<const s_StoredElement*> levers = root.Child("levers").Children("lever");
    ASSERT_EQ(2u, levers.size());
    EXPECT_EQ("ID=11 PosX=2 PosY=3 TileOn=501 TileOff=500 Sound=sound_lever ObjectRequired=-1 VisualEffect=5 "
              "VisualEffectPosX=8 VisualEffectPosY=9 Repeat=true Activated=false",
              levers[0]->attributes);
    // The children follow a fixed order: Entrance, present because HasEntrance is 1, then TilesOn,
    // then TilesOff.
    ASSERT_EQ(3u, levers[0]->children.size());
    EXPECT_EQ("Entrance", levers[0]->children[0].name);
    EXPECT_EQ("PosX=1 PosY=2 LeadX=3 LeadY=4 DungeonTemplateID=6 EntranceSizeX=30 EntranceSizeY=31 Artifact=-1",
              levers[0]->children[0].attributes);
    EXPECT_EQ("TilesOn", levers[0]->children[1].name);
    EXPECT_EQ("PosX=5 PosY=6 TemplateID=110000072", levers[0]->children[1].attributes);
    EXPECT_EQ("TilesOff", levers[0]->children[2].name);
    EXPECT_EQ("ID=12 PosX=0 PosY=0 TileOn=0 TileOff=0 Sound= ObjectRequired=0 Repeat=false Activated=false",
              levers[1]->attributes);
    EXPECT_TRUE(levers[1]->children.empty());
    EXPECT_EQ("ID=21 TopLeftX=1 TopLeftY=2 BottomRightX=3 BottomRightY=4 ActionType=2 ActionID=11",
              root.Child("MonstersCondition").Child("MonsterCondition").attributes);
}

TEST_F(MapWriter, BlocksHoldTheirCellsColumnByColumnAndTheSecondLayerRowByRow)
{
    m_Gen.m_Populate = [](c_TestGenerator& gen) {
        auto at = [&gen](int x, int y) { return gen.Index(x, y); };
        // The cells (3, 3) to (6, 3) each take another combination of wall, decoration, object id,
        // flags and villager; the upper layer gets two cells of block 0 and the last cell of the
        // map.
        gen.m_Deco[at(3, 3)] = 110000042;
        gen.m_ObjectOnMapID[at(3, 3)] = 4;
        gen.m_Wall[at(4, 3)] = -1;
        gen.m_ObjectOnMapID[at(4, 3)] = 5;
        gen.m_Wall[at(5, 3)] = -1;
        gen.m_Deco[at(5, 3)] = 100000100;
        gen.m_ObjectOnMapID[at(5, 3)] = 6;
        gen.m_NoMonster[at(6, 3)] = gen.m_NoObject[at(6, 3)] = 1;
        c_NPC* villager = new c_NPC(12);
        g_Game->m_NPCs[12] = villager;
        gen.m_NPCs[at(6, 3)] = villager;
        gen.m_Layer2[at(7, 2)] = 100000201;
        gen.m_Layer2[at(6, 3)] = 4010001;
        gen.m_ObjectOnMapIDLayer2[at(6, 3)] = 9;
        gen.m_Layer2[at(40, 54)] = 100000201;
    };
    ASSERT_TRUE(Enter(1, 41, 55, 20, 38));
    EXPECT_EQ(5, CountRows("Maps", "Zone1%")) << "MainInfo and blocks 0 to 3";
    // Blocks are at most 40 x 40 and numbered row by row. A 41 x 55 map gives 40 x 40, 1 x 40, 40
    // x 15 and 1 x 15 cells.
    const size_t sizes[4] = {1600, 40, 600, 15};
    for (int block = 0; block < 4; block++)
        EXPECT_EQ(sizes[block], Document("Maps", "Zone1_" + std::to_string(block)).Child("tiles").children.size());
    s_StoredElement block0 = Document("Maps", "Zone1_0");
    const std::vector<s_StoredElement>& tiles = block0.Child("tiles").children;
    // Within this block the cell (x, y) is element x * 40 + y, so element 1 is (0, 1) and (3, 3)
    // is element 123.
    EXPECT_EQ("id=98 x=0 y=1 wall=251", tiles[1].attributes) << "down the first column first";
    EXPECT_EQ("id=98 x=1 y=0 wall=251", tiles[40].attributes);
    // With a wall the object id stands before the decoration; without one, as at (5, 3), it stands
    // after it. The readers get the same values, but the text differs.
    EXPECT_EQ("id=98 x=3 y=3 wall=251 ObjectOnMapID=4 deco=110000042", tiles[3 * 40 + 3].attributes);
    EXPECT_EQ("id=98 x=4 y=3", tiles[4 * 40 + 3].attributes) << "an id with neither wall nor deco";
    EXPECT_EQ("id=98 x=5 y=3 deco=100000100 ObjectOnMapID=6", tiles[5 * 40 + 3].attributes);
    EXPECT_EQ("id=98 x=6 y=3 wall=251 nomonster=1 NPC=12 noobject=1", tiles[6 * 40 + 3].attributes);
    std::vector<std::string> upper;
    // The upper layer lists only the cells that hold something. Row by row puts (7, 2) ahead of
    // (6, 3); column by column would reverse them.
    for (const s_StoredElement& tile : block0.Child("layer2").children)
        upper.push_back(tile.attributes);
    EXPECT_EQ((std::vector<std::string>{"id=100000201 posX=7 posY=2 wall=100000201",
                                        "id=4010001 posX=6 posY=3 wall=4010001 ObjectOnMapID=9"}),
              upper);
    EXPECT_EQ(1u, Document("Maps", "Zone1_3").Child("layer2").children.size());
    EXPECT_TRUE(Document("Maps", "Zone1_1").Child("layer2").children.empty()) << "present even when empty";
}

// The stored text parsed and printed again by the XML library's default
// printer: the save's readers expect exactly that form.
std::string Reprinted(const std::string& text)
{
    // The parser works inside the text it is given and needs a closing zero, so it gets a writable
    // copy. The document's nodes point into that buffer, which must live until the printing is
    // done.
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    rapidxml::xml_document<> doc;
    // Without this flag the parser drops the XML declaration, and the reprinted text would lack
    // its first line.
    doc.parse<rapidxml::parse_declaration_node>(buffer.data());
    std::string printed;
    rapidxml::print(std::back_inserter(printed), doc, 0);
    return printed;
}

TEST_F(MapWriter, StoredTextsAreTheLibraryPrintersFormByteForByte)
{
    m_Gen.m_Populate = [](c_TestGenerator& gen) {
        auto at = [&gen](int x, int y) { return gen.Index(x, y); };
        // The smallest int, written as a subtraction because 2147483648 does not fit in an int
        // before the minus sign is applied.
        gen.m_Ground[at(0, 0)] = -2147483647 - 1;
        gen.m_Wall[at(0, 1)] = -1;
        gen.m_Deco[at(1, 0)] = 110000042;
        // The largest int and, further down, 0 and a negative villager id, to try the number
        // formatting at its limits. An object id of 0 is a real id and must be written.
        gen.m_ObjectOnMapID[at(1, 0)] = 2147483647;
        gen.m_Wall[at(1, 1)] = -1;
        gen.m_Deco[at(1, 1)] = 100000100;
        gen.m_ObjectOnMapID[at(1, 1)] = 0;
        // Column 40 is the first one of the second block, so this cell and (40, 0) end up in
        // Zone1_1.
        gen.m_Wall[at(40, 1)] = -1;
        gen.m_Deco[at(40, 1)] = 4013000;
        gen.m_ObjectOnMapID[at(40, 1)] = 17;
        gen.m_NoMonster[at(40, 1)] = gen.m_NoObject[at(40, 1)] = 1;
        c_NPC* villager = new c_NPC(-12);
        g_Game->m_NPCs[-12] = villager;
        gen.m_NPCs[at(40, 1)] = villager;
        gen.m_Layer2[at(40, 0)] = 100000201;
        gen.m_Layer2[at(2, 1)] = 4010001;
        gen.m_ObjectOnMapIDLayer2[at(2, 1)] = 9;
        s_Entrances door;
        // Holds each character that XML may need to escape, with both kinds of quotation mark.
        snprintf(door.name, sizeof(door.name), "A&B \"<'>\"");
        door.TemplateID = 2;
        gen.m_Entrances.push_back(door);
        // One monster and one object, so that the rows of those two tables have an element to
        // compare as well.
        s_GenerateMonster monster;
        monster.MonsterId = 5;
        monster.posRandom = 1;
        monster.night = 1;
        gen.m_Monsters.push_back(monster);
        s_GenerateObject object;
        object.ObjectId = 3000;
        object.posX = object.posY = -1;
        gen.m_Objects.push_back(object);
    };
    // A map of 41 x 2 is split into a block of 80 cells and one of two, short enough for the
    // second to be spelled out in full below.
    ASSERT_TRUE(Enter(10, 41, 2, 20, 1));
    const std::pair<const char*, const char*> rows[] = {
        {"Maps", "Zone1_MainInfo"}, {"Maps", "Zone1_0"}, {"Maps", "Zone1_1"}, {"Monsters", "Zone1"},
        {"Objects", "Zone1"}};
    for (const auto& row : rows)
    {
        std::string text = Row(row.first, row.second);
        EXPECT_FALSE(text.empty()) << row.second;
        EXPECT_EQ(Reprinted(text), text) << row.first << " " << row.second;
    }
    // The second line break at the end belongs to the printer's form: one closes the root element,
    // the other the document.
    EXPECT_EQ("<?xml version=\"1.0\"?>\n<root>\n\t<tiles>\n"
              "\t\t<tile id=\"2\" x=\"40\" y=\"0\" wall=\"202\"/>\n"
              "\t\t<tile id=\"2\" x=\"40\" y=\"1\" deco=\"4013000\" ObjectOnMapID=\"17\" nomonster=\"1\" NPC=\"-12\" "
              "noobject=\"1\"/>\n"
              "\t</tiles>\n\t<layer2>\n"
              "\t\t<tile id=\"100000201\" posX=\"40\" posY=\"0\" wall=\"100000201\"/>\n"
              "\t</layer2>\n</root>\n\n",
              Row("Maps", "Zone1_1"));
    std::string first = Row("Maps", "Zone1_0");
    EXPECT_NE(std::string::npos, first.find("\t\t<tile id=\"-2147483648\" x=\"0\" y=\"0\" wall=\"202\"/>\n"));
    EXPECT_NE(std::string::npos,
              first.find("\t\t<tile id=\"2\" x=\"1\" y=\"0\" wall=\"202\" ObjectOnMapID=\"2147483647\" "
                         "deco=\"110000042\"/>\n"));
    EXPECT_NE(std::string::npos, first.find("\t\t<tile id=\"2\" x=\"1\" y=\"1\" deco=\"100000100\" ObjectOnMapID=\"0\"/>"));
    EXPECT_NE(std::string::npos, first.find("\t\t<tile id=\"4010001\" posX=\"2\" posY=\"1\" wall=\"4010001\" "
                                            "ObjectOnMapID=\"9\"/>\n\t</layer2>\n</root>\n\n"));
    // A value with double quotes is put between apostrophes by the printer; the double quotes then
    // stay as they are and the apostrophe is escaped.
    EXPECT_NE(std::string::npos, Row("Maps", "Zone1_MainInfo").find("name='A&amp;B \"&lt;&apos;&gt;\"'"));
}

TEST_F(MapWriter, RegeneratedMapReplacesItsRows)
{
    // Only the first run places a decoration, so a cell left over from it would show in the second
    // map.
    m_Gen.m_Populate = [](c_TestGenerator& gen) { gen.m_Deco[gen.Index(1, 1)] = 100000100; };
    ASSERT_TRUE(Enter(300001, 30, 30, 15, 25, 30, 40, -1, 4, "Tower"));
    m_Gen.m_Populate = nullptr;
    ASSERT_TRUE(Enter(300001, 30, 30, 15, 25, 30, 40, -1, 4, "Tower"));
    // MainInfo and one block, the same as after a single run: the second save replaced the rows
    // and added none.
    EXPECT_EQ(2, CountRows("Maps", "Tower%"));
    EXPECT_EQ("<none>", AttributeValue(Cells("Tower", 30, 30)[std::make_pair(1, 1)], "deco"));
}

TEST_F(MapWriter, NameWhoseRowKeyDoesNotFitIsRefusedNotCut)
{
    // The suffix _MainInfo has nine characters. With the closing zero, 91 letters need 101 bytes,
    // one too many, while the 90 used below need exactly 100.
    std::string name(91, 'Z');
    EXPECT_FALSE(Enter(1, 40, 40, 20, 38, 30, 40, -1, 2, name.c_str())) << "\"_MainInfo\" does not fit in 100 bytes";
    // Looks at the whole table, since a key that had been cut short would be stored under another
    // name.
    EXPECT_EQ(0, CountRows("Maps", "%"));
    EXPECT_TRUE(ToldUnableToSave());
    name.resize(90);
    EXPECT_TRUE(Enter(1, 40, 40, 20, 38, 30, 40, -1, 2, name.c_str()));
    EXPECT_TRUE(RowExists("Maps", name + "_MainInfo"));
}
}
