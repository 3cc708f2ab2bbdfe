/*
 * Builds small overworld canvases by hand and controls the random draws, so that a structure test
 * can run one generator feature on known terrain. Canvas comes first, because it sets the side and
 * allocates the layers that the painting and cell-reading helpers index. Shapes are then painted
 * straight into m_Gen's layers, and ScriptDraws or CountDraws replaces the global random source,
 * the later call winning. After the feature has run, the remaining helpers look up tiles,
 * templates and sent statistics through the global game and HTTP client.
 */
#include "structure_fixture.h"

#include <memory>
#include <random>

#include "engine/clock.h"
#include "engine/http_client.h"
#include "game/game.h"
#include "game/map_template.h"
#include "game/object_list.h"
#include "game/tile_template.h"
#include "records/game_data.h"

void StructureTest::Canvas(int side)
{
    m_Gen.FreeLayers();
    m_Gen.ClearRecords();
    m_Gen.m_SizeX = m_Gen.m_SizeY = side;
    m_Gen.m_TemplateID = 0;
    m_Gen.AllocateLayers();
    size_t cells = (size_t)side * side;
    for (size_t i = 0; i < cells; i++)
        m_Gen.m_Ground[i] = 0;
    m_Gen.m_OceanSideCount = 0;
    m_Gen.m_DesertX = m_Gen.m_DesertY = m_Gen.m_DesertRadius = -1;
    m_Gen.m_NextObjectOnMapID = 0;
    m_Gen.m_NextObjectSpawnID = 100000;
    // Indexed by world size: 0 gives 16, 1 gives 35, 2 gives 50. A test that wants another size
    // must set it before calling Canvas.
    const int budgets[3] = {16, 35, 50};
    m_Gen.m_HeartChestBudget = budgets[g_GameData->GetWorldSize()];
}

void StructureTest::Paint(int32_t* layer, int x0, int y0, int x1, int y1, int value)
{
    // Both corners are included, and cells off the map are skipped, so a shape may overhang the
    // edge.
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++)
            if (m_Gen.Inside(x, y))
                layer[m_Gen.Index(x, y)] = value;
}

void StructureTest::Paint(uint8_t* layer, int x0, int y0, int x1, int y1, uint8_t value)
{
    for (int y = y0; y <= y1; y++)
        for (int x = x0; x <= x1; x++)
            if (m_Gen.Inside(x, y))
                layer[m_Gen.Index(x, y)] = value;
}

void StructureTest::OceanBand(int width, int water)
{
    // One side serves both axes, as Canvas makes squares. With side 168 and width 10, the far
    // bands cover 158 to 167.
    int side = m_Gen.m_SizeX;
    Paint(m_Gen.m_Ground, 0, 0, side - 1, width - 1, water);
    Paint(m_Gen.m_Ground, 0, side - width, side - 1, side - 1, water);
    Paint(m_Gen.m_Ground, 0, 0, width - 1, side - 1, water);
    Paint(m_Gen.m_Ground, side - width, 0, side - 1, side - 1, water);
    m_Gen.m_OceanSideCount = 4;
}

void StructureTest::Cliff(int x0, int x1, int y)
{
    Paint(m_Gen.m_Wall, x0, y - 1, x1, y + 1, g_Game->GetMapTemplate(0)->m_TileWall);
}

void StructureTest::ScriptDraws(const std::vector<int>& first, unsigned seed)
{
    // Shared pointers keep the list, position and engine alive after this method returns, and
    // copies of the lambda advance the same position.
    auto script = std::make_shared<std::vector<int>>(first);
    auto next = std::make_shared<size_t>(0);
    auto engine = std::make_shared<std::minstd_rand>(seed);
    eng::Random::setSource([script, next, engine]() {
        if (*next < script->size())
            return (*script)[(*next)++];
        return (int)((*engine)() & 0x7fffffff);
    });
}

void StructureTest::CountDraws(unsigned seed)
{
    m_Draws = 0;
    auto engine = std::make_shared<std::minstd_rand>(seed);
    // The source writes through this plain pointer, so it must not be drawn from once the fixture
    // is gone.
    int* draws = &m_Draws;
    eng::Random::setSource([engine, draws]() {
        (*draws)++;
        return (int)((*engine)() & 0x7fffffff);
    });
}

void StructureTest::DeleteObject(int id)
{
    // The map holds raw pointers, so erasing alone would leak the object.
    delete g_Game->m_Objects[id];
    g_Game->m_Objects.erase(id);
}

std::vector<std::string> StructureTest::StatValues(const std::string& name)
{
    std::vector<std::string> values;
    // Including "&statvalue=" makes the name match to its end: "Bug" does not pick up "BugMap".
    std::string key = "sendstats2.php?statname=" + name + "&statvalue=";
    for (const eng::HttpSentRequest& request : eng::HttpClient::getInstance()->sentRequests())
    {
        size_t at = request.url.find(key);
        if (at == std::string::npos)
            continue;
        size_t start = at + key.size();
        // When no '&' follows, find returns npos and the oversized length makes substr run to the
        // end of the URL.
        values.push_back(request.url.substr(start, request.url.find('&', start) - start));
    }
    return values;
}

std::string StructureTest::Report(const std::string& feature)
{
    return "TemplateID_0_Size_" + std::to_string(m_Gen.m_SizeX) + "_Type" +
           std::to_string(g_GameData->GetWorldType()) + "_" + feature;
}

bool StructureTest::HoldsDoorTile(int x, int y)
{
    for (int tile : {Wall(x, y), Deco(x, y)})
    {
        // -1 marks an empty cell, which has no template to look up.
        c_TileTemplate* templ = tile == -1 ? nullptr : g_Game->GetTileTemplate(tile);
        if (templ && templ->m_Extra && templ->m_Extra->m_Entrance)
            return true;
    }
    return false;
}

int StructureTest::TypeOf(const s_Entrances& entrance)
{
    c_MapTemplate* map = g_Game->GetMapTemplate(entrance.TemplateID);
    return map ? map->m_Type : -1;
}

int StructureTest::WallOf(const s_Entrances& entrance)
{
    c_MapTemplate* map = g_Game->GetMapTemplate(entrance.TemplateID);
    return map ? map->m_TileWall : -1;
}

int StructureTest::Water(int kind) { return g_Game->m_WaterTileID[kind]; }
