// The content the structures need: their objects with door tiles where the
// records name the doors, the tiles they name, and a map template for every
// lookup they and their interiors make.
#include "game/game.h"
#include "game/map_template.h"
#include "game/object_list.h"
#include "game/tile_template.h"
#include "generator_fixture.h"
#include "support/harness.h"

namespace
{
using StructureContent = GeneratorTest;

// Checks the loaded game data alone; no map is generated. The tests walk lists of object, tile and
// template ids and look each one up in g_Game, with IsDoor and Kind turning a tile id into a yes
// or no and a type. Object grids are read as consecutive tile ids from m_Tiles, row by row from
// the bottom, with a second layer after the first. The last test makes the template lookups
// themselves and compares what comes back with what was asked.
bool IsDoor(int tile)
{
    c_TileTemplate* templ = g_Game->GetTileTemplate(tile);
    return templ && templ->m_Extra && templ->m_Extra->m_Entrance;
}

// Gives -1 for a tile without a template, so comparing with -1 below is a test that the tile
// exists.
int Kind(int tile)
{
    c_TileTemplate* templ = g_Game->GetTileTemplate(tile);
    return templ ? templ->m_Type : -1;
}

TEST_F(StructureContent, EveryStructureHasItsGridWithTheDoorWhereItsRecordNamesIt)
{
    // The door: column and rows up from the stamp cell (-1: half the width,
    // -2: half the width less one).
    struct
    {
        int object, column, rows;
    } doors[] = {{7000, -1, 1}, {7001, -1, 3}, {7002, -1, 0}, {7003, -1, 0}, {7004, 1, 0}, {7005, -2, 0},
                 {7006, -1, 1}, {7007, 0, 5},  {7009, 1, 0},  {7010, -1, 2}, {7011, 1, 0}, {7013, 1, 1},
                 {6028, 0, 1},  {6096, 1, 0}};
    for (const auto& d : doors)
    {
        c_ObjectList* def = FindObjectDefinition(d.object);
        ASSERT_TRUE(def && def->m_Tiles >= 0 && def->m_SizeX > 0 && def->m_SizeY > 0) << d.object;
        // Turns the two markers into a column: a grid 6 wide gives column 3 for -1 and column 2
        // for -2. With one row up, the first door tile is then m_Tiles + 1 * 6 + 3 = m_Tiles + 9.
        int column = d.column == -1 ? def->m_SizeX / 2 : d.column == -2 ? def->m_SizeX / 2 - 1 : d.column;
        int doorTile = def->m_Tiles + d.rows * def->m_SizeX + column;
        int count = def->m_SizeX * def->m_SizeY;
        // Goes through both layers, so a second door anywhere in the grid fails as surely as a
        // missing one. The named door lies in the first layer.
        for (int k = 0; k < 2 * count; k++)
        {
            int tile = def->m_Tiles + k;
            EXPECT_NE(-1, Kind(tile)) << d.object << " tile " << k;
            EXPECT_EQ(tile == doorTile, IsDoor(tile)) << d.object << " tile " << k;
        }
    }
    EXPECT_LE(FindObjectDefinition(7007)->m_SizeX, 7) << "the Mountain world's ship fits its bay";
    EXPECT_EQ(TileType_Empty, Kind(7013013)) << "nothing hides the inferno tower's door";
    // These three must also state the size of the zone behind their door.
    for (int id : {7005, 7007, 7011})
    {
        c_ObjectList* def = FindObjectDefinition(id);
        EXPECT_TRUE(def->m_ZoneSizeX > 0 && def->m_ZoneSizeY > 0) << id;
    }
    // Cells count from 0, so row 19 needs a height of at least 20 and column 7 a width of at least
    // 8.
    EXPECT_GT(FindObjectDefinition(7007)->m_ZoneSizeY, 19) << "the hold's arrival (7, 19) lies in it";
    EXPECT_GT(FindObjectDefinition(7007)->m_ZoneSizeX, 7);
    // Houses: a door, and a column of the two lowest rows without one.
    for (int id : {2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 2010, 7012})
    {
        c_ObjectList* def = FindObjectDefinition(id);
        ASSERT_TRUE(def && def->m_SizeX > 0) << id;
        int doors = 0;
        bool freeColumn = false;
        // Counts doors in the first layer only; each true adds 1.
        for (int k = 0; k < def->m_SizeX * def->m_SizeY; k++)
            doors += IsDoor(def->m_Tiles + k);
        // Tiles c and m_SizeX + c are the same column in rows 0 and 1. One column with no door in
        // either row is enough.
        for (int c = 0; c < def->m_SizeX; c++)
            freeColumn = freeColumn || (!IsDoor(def->m_Tiles + c) && !IsDoor(def->m_Tiles + def->m_SizeX + c));
        EXPECT_EQ(1, doors) << id;
        EXPECT_TRUE(freeColumn) << id;
    }
    // Ids without a regular run are listed here, and three runs are added after them; 6126 falls
    // between two runs and is not checked. Each object needs a size and a template for the tiles
    // of both layers, door or not.
    std::vector<int> decorations = {6017, 6030, 6031, 6032, 6033, 1007, 1008, 1009, 1010, 1014, 1023, 1024,
                                    1028, 1607, 1609, 1612, 1031, 1624, 1627, 501};
    for (int id = 6068; id <= 6077; id++)
        decorations.push_back(id);
    for (int id = 6113; id <= 6125; id++)
        decorations.push_back(id);
    for (int id = 6127; id <= 6138; id++)
        decorations.push_back(id);
    for (int id : decorations)
    {
        c_ObjectList* def = FindObjectDefinition(id);
        ASSERT_TRUE(def && def->m_Tiles >= 0 && def->m_SizeX > 0 && def->m_SizeY > 0) << id;
        for (int k = 0; k < 2 * def->m_SizeX * def->m_SizeY; k++)
            EXPECT_NE(-1, Kind(def->m_Tiles + k)) << id << " tile " << k;
    }
    // Only the definition is required of this object; its size and tiles are not looked at.
    EXPECT_NE(nullptr, FindObjectDefinition(4203));
}

TEST_F(StructureContent, TheTilesTheStructuresName)
{
    for (int tile : {110000000, 110000066, 101000270, 100000180, 100000181, 100000186, 100000187, 900, 6033002})
        EXPECT_NE(-1, Kind(tile)) << tile;
    for (int tile : {102000170, 102000171, 102000173})
        EXPECT_NE(-1, Kind(tile)) << "merchant house counter " << tile;
    EXPECT_TRUE(IsDoor(203900)) << "a deep cave's door";
    EXPECT_TRUE(IsDoor(6028004)) << "the mausoleum's open door";
    // Tiles 7006000 to 7006026, both ends included.
    for (int k = 0; k <= 26; k++)
        EXPECT_NE(-1, Kind(7006000 + k)) << "fishing site tile " << k;
    for (int ground : {1, 25, 40})
        EXPECT_EQ(TileType_Ground, Kind(ground)) << ground;
    // Two sets of 18: tiles 501000 to 501017 run one way and 501018 to 501035 the other.
    for (int k = 0; k < 36; k++)
        EXPECT_NE(-1, Kind(501000 + k)) << "bridge tile " << k << ", crosswise from 18";
}

// Every lookup the structures make finds a template of its kind: no
// "FindMapTemplate" report and no fallback.
TEST_F(StructureContent, EveryTemplateLookupOfTheStructuresFindsOne)
{
    // One question to FindMapTemplateLevel together with the answer it must get. A wall of -1 asks
    // for no particular wall, and the wall of the template found is then not compared.
    struct s_Lookup
    {
        int level, type;
        bool deep;
        int wall;
    };
    std::vector<s_Lookup> lookups;
    const int caveWalls[4] = {250, 275, 300, 310};
    for (int level = 1; level <= 9; level++)
        for (int wall : caveWalls)
            lookups.push_back({level, MapTemplateType_Cave, false, wall});
    // Deep caves are asked for at level 10 but not at 9, while the plain ones above stop at 9.
    for (int level : {1, 2, 3, 4, 5, 6, 7, 8, 10})
        for (int wall : caveWalls)
            lookups.push_back({level, MapTemplateType_Cave, true, wall});
    for (int level = 4; level <= 8; level++)
        lookups.push_back({level, MapTemplateType_LavaCave, false, 315});
    lookups.push_back({1, MapTemplateType_Temple, false, 496});
    lookups.push_back({4, MapTemplateType_Temple, false, 455});
    for (int level = 1; level <= 8; level++)
    {
        lookups.push_back({level, MapTemplateType_Temple, false, 255});
        lookups.push_back({level, MapTemplateType_Crypt, false, -1});
    }
    lookups.push_back({5, MapTemplateType_DesertTower, false, 490});
    lookups.push_back({2, MapTemplateType_DesertTower, false, 493});
    for (int level = 5; level <= 8; level++)
        lookups.push_back({level, MapTemplateType_DesertTower, false, 290});
    for (int level = 3; level <= 7; level++)
        lookups.push_back({level, MapTemplateType_Tower, false, -1});
    for (int level : {6, 7})
        lookups.push_back({level, MapTemplateType_Predefined, false, 104000403});
    // The interiors' asks: a merchant house's cellar at the level of the
    // house's place (1 .. 8), the castle's basement.
    for (int level = 1; level <= 8; level++)
        lookups.push_back({level, MapTemplateType_Basement, false, -1});
    lookups.push_back({3, MapTemplateType_CastleBasement, false, -1});
    for (const s_Lookup& l : lookups)
    {
        // The lookup gives an id, which is turned into a template here. All asked fields are
        // compared, because a fallback could still return a template, only of another level, type
        // or wall.
        const c_MapTemplate* map = g_Game->GetMapTemplate(g_Game->FindMapTemplateLevel(l.level, l.type, l.deep, l.wall));
        ASSERT_TRUE(map);
        EXPECT_TRUE(map->m_Level == l.level && map->m_Type == l.type && map->m_Deep == l.deep &&
                    (l.wall == -1 || map->m_TileWall == l.wall))
            << l.level << " " << l.type << " " << l.deep << " " << l.wall;
    }
    // Counted after all the lookups, so a single report from any of them fails the test.
    EXPECT_EQ(0, test_support::StatsSent("FindMapTemplate"));
    // A plain cave of every level, so that its draw ends.
    for (int level = 1; level <= 9; level++)
    {
        // Searches the templates directly instead of through the lookup: each level from 1 to 9
        // needs at least one Cave that is not deep and has wall 250.
        bool plain = false;
        for (auto& entry : g_Game->m_MapTemplates)
        {
            const c_MapTemplate* map = entry.second;
            plain = plain || (map->m_Type == MapTemplateType_Cave && !map->m_Deep && map->m_Level == level &&
                              map->m_TileWall == 250);
        }
        EXPECT_TRUE(plain) << level;
    }
    // These templates are needed under their exact ids, so the map is asked for the key and not
    // for a level and type.
    for (int id : {70, 71, 150000, 200000, 200300, 300000})
        EXPECT_EQ(1u, g_Game->m_MapTemplates.count(id)) << id;
    EXPECT_EQ(MapTemplateType_House, g_Game->GetMapTemplate(70)->m_Type);
    EXPECT_EQ(MapTemplateType_MerchantHouse, g_Game->GetMapTemplate(71)->m_Type);
}
}
