/*
 * Builds the world a population test runs in: templates, objects and monsters are registered in
 * the game's own tables, then an interior canvas is opened and cells of its ground are marked for
 * the rules to match. Tests register a template before opening an interior on its id, and mark
 * cells afterwards, on the new canvas. The counting helpers read the generator's records once a
 * pass has run, and the statistics reader searches the requests the HTTP client has sent.
 */
#include "population_fixture.h"

#include "engine/http_client.h"
#include "game/game.h"
#include "game/monster_list.h"
#include "records/global_stats.h"

void PopulationTest::SetUp()
{
    TerrainTest::SetUp();
    g_GlobalStats = new c_GlobalStats();
}

void PopulationTest::TearDown()
{
    delete g_GlobalStats;
    g_GlobalStats = nullptr;
    TerrainTest::TearDown();
}

c_MapTemplate* PopulationTest::Template(int id, int type, int ground, int level, bool deep)
{
    // A reference into the map: a new id starts as null, which delete accepts, while a known id
    // loses its old template, so pointers from an earlier call with that id dangle.
    c_MapTemplate*& slot = g_Game->m_MapTemplates[id];
    delete slot;
    slot = new c_MapTemplate(id, level, deep);
    slot->m_Type = type;
    slot->m_TileGround = ground;
    slot->m_TileWall = 250;
    slot->m_TileEmpty = 251;
    slot->m_TileEntrance = 252;
    return slot;
}

void PopulationTest::AddRule(std::vector<MapTemplateSpawn>& rules, int id, int spawnFactor, bool night, int posX,
                             int posY)
{
    MapTemplateSpawn rule;
    rule.m_ID = id;
    rule.m_SpawnFactor = spawnFactor;
    rule.m_Night = night;
    rule.m_PosX = posX;
    rule.m_PosY = posY;
    rules.push_back(rule);
}

c_ObjectList* PopulationTest::Object(int id, std::vector<TileList> tiles, int minLevel, int maxLevel)
{
    c_ObjectList* object = m_Game->AddItem(id, 99, 0);
    object->m_TilePossible = std::move(tiles);
    object->m_MinLevel = minLevel;
    object->m_MaxLevel = maxLevel;
    return object;
}

c_MonsterList* PopulationTest::Monster(int id, std::vector<int> tiles, int minLevel, int maxLevel, bool boss)
{
    c_MonsterList* monster = m_Game->AddMonster(id, "test_monster", false, boss);
    // Repeated tiles stay separate entries, which lets a test multiply its area: 46 entries over
    // 50 marked cells count as 2300.
    for (int tile : tiles)
        monster->m_TilePossible.push_back(TileList{tile, -1});
    monster->m_MinLevel = minLevel;
    monster->m_MaxLevel = maxLevel;
    return monster;
}

c_Tile* PopulationTest::Interior(int templateID, int width, int height, int floor, int originTemplate,
                                 bool heartChest)
{
    test_support::MakeCurrentMap(originTemplate == 0 ? "worldmap" : "Zone0", originTemplate, floor);
    test_support::s_DoorFields fields;
    fields.templateID = templateID;
    fields.sizeX = width;
    fields.sizeY = height;
    fields.leadToX = width / 2;
    fields.leadToY = height - 3;
    fields.mustSpawnHeartChest = heartChest;
    c_Tile* door = test_support::MakeDoor(5, 5, fields);
    EXPECT_TRUE(test_support::BeginInteriorCanvas(m_Gen, door));
    // Has to follow the canvas setup, which provides the wall array being opened here.
    for (int i = 0; i < width * height; i++)
        m_Gen.m_Wall[i] = -1;
    return door;
}

void PopulationTest::MarkCells(int x0, int y0, int x1, int y1, int n, int ground)
{
    // Fills column by column: 50 cells from (24, 24) to (31, 31) take columns 24 to 29 whole and
    // two cells of column 30. A rectangle smaller than n is just filled.
    for (int x = x0; x <= x1 && n > 0; x++)
        for (int y = y0; y <= y1 && n > 0; y++, n--)
            Ground(x, y) = ground;
}

int PopulationTest::ObjectsOf(int id) const
{
    int count = 0;
    for (const s_GenerateObject& o : m_Gen.m_Objects)
        count += o.ObjectId == id;
    return count;
}

int PopulationTest::MonstersOf(int id) const
{
    int count = 0;
    for (const s_GenerateMonster& m : m_Gen.m_Monsters)
        count += m.MonsterId == id;
    return count;
}

std::vector<std::string> PopulationTest::StatValues(const std::string& name)
{
    std::vector<std::string> values;
    std::string key = "sendstats2.php?statname=" + name + "&statvalue=";
    for (const eng::HttpSentRequest& request : eng::HttpClient::getInstance()->sentRequests())
    {
        size_t at = request.url.find(key);
        if (at == std::string::npos)
            continue;
        size_t start = at + key.size();
        // For a value ending the URL, find returns npos and substr stops at the end of the string.
        values.push_back(request.url.substr(start, request.url.find('&', start) - start));
    }
    return values;
}
