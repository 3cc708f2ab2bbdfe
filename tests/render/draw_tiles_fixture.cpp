/*
 * Sets up a small game in memory for the renderer's tests and checks what a draw leaves on a cell.
 * SetUp registers tile and map templates under fixed ids, so the picture name on a sprite tells
 * which template was drawn. Build turns ASCII rows into m_Map and remembers the marked cell, Draw
 * fills that cell's own m_Childs, and ExpectPiece compares slot, base sprite and rules with the
 * template of the expected id. Cell, Marked and Draw need a Build before them.
 */
#include "draw_tiles_fixture.h"

#include "app/display_scale.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/gl_view.h"
#include "engine/http_client.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "game/game.h"
#include "game/map_template.h"
#include "game/tile_template.h"
#include "records/game_data.h"
#include "support/harness.h"
#include "ui/sprite.h"
#include "world/map.h"
#include "world/tile.h"

using namespace render_fixture;

namespace
{
struct s_Family
{
    int wall;
    int empty;
    int door;
    bool overworld;
};

// These ids must match the triples given to AddMapTemplate in DefineMaps, or a map would ask for
// pieces that have no template.
const s_Family k_Families[] = {{201, 202, 203, true}, {250, 251, 252, false}, {325, 326, 327, false}};

void Margins(c_TileTemplate* piece, int left, int right, int top, int bottom)
{
    piece->m_bbL = static_cast<int8_t>(left);
    piece->m_bbR = static_cast<int8_t>(right);
    piece->m_bbT = static_cast<int8_t>(top);
    piece->m_bbB = static_cast<int8_t>(bottom);
}

// Faces and rock block, the door is a way through; each kind of piece has
// margins of its own, so a cell shows whose template it took.
void DefineFamily(test_support::c_GameFixture& game, const s_Family& family)
{
    // Opaque makes ExpectPiece look for the plain wall in the base sprite, with the slot empty;
    // the numbered pieces below are not marked so and hang in a slot.
    game.AddTile(family.wall, TileType_Wall, true)->m_Opaque = true;
    game.AddTile(family.empty, TileType_Wall, true)->m_Opaque = true;
    game.AddTile(family.door, TileType_Wall, false);
    for (int k = 0; k <= 31; ++k)
        Margins(game.AddTile(family.wall * 1000 + k, TileType_Wall, true), 0, 0, 8, 0);
    for (int k = 0; k <= 7; ++k)
        Margins(game.AddTile(family.empty * 1000 + k, TileType_Wall, true), 0, 0, 0, 4);
    for (int k = 0; k <= 10; ++k)
        Margins(game.AddTile(family.door * 1000 + k, TileType_Wall, true), 2, 2, 0, 0);
    if (!family.overworld)
        return;
    // The overworld's doors and the cells below them are walked through.
    game.AddTile(family.door * 1000 + 1, TileType_Wall, false);
    // The loop above stops at variant 10, so 203900 and 203901 need entries of their own.
    game.AddTile(family.door * 1000 + 900, TileType_Wall, false);
    game.AddTile(family.door * 1000 + 901, TileType_Wall, false);
}

void DefineGrounds(test_support::c_GameFixture& game)
{
    for (int ground : {0, 1, 2, 3, 4, 5, 6, k_Snow})
        game.AddTile(ground, TileType_Ground, false);
    game.AddTile(k_Field, TileType_Normal, false);
    game.AddTile(k_Beach, TileType_Beach, false);
    game.AddTile(k_Lake, TileType_Water1, true);
    game.AddTile(k_Sea, TileType_Water2, true);
    game.AddTile(k_DarkSea, TileType_Water3, true);
    game.AddTile(k_EdgeSea, TileType_Water4, true);
    g_Game->m_BeachTileID = k_Beach;
    for (int ground : {1, 2, 3, 4, 5, 6, k_Beach, k_Snow, k_Lake, k_Sea, k_DarkSea, k_EdgeSea})
        for (int variant = 0; variant <= 13; ++variant)
            game.AddTile(ground * 1000 + variant, TileType_Decoration, false);
    // Shores draw the beach's variants, up to 8021 in the cases, while the loop above stops at
    // 8013.
    for (int variant = 0; variant <= 21; ++variant)
        game.AddTile(k_Beach * 1000 + variant, TileType_Decoration, false);
}

void DefineFences(test_support::c_GameFixture& game)
{
    game.AddTile(k_Fence, TileType_Fence, true);
    // The hundreds digit is the gate code and the rest the variant: closed gates on E and W give
    // 900000 + 4 * 100 + 1 = 900401.
    for (int code = 0; code <= 5; ++code)
        for (int variant = 0; variant <= 14; ++variant)
            game.AddTile(900000 + code * 100 + variant, TileType_Fence, true);
    for (int cross : {900600, 900650, 900700, 900750, 900800})
        game.AddTile(cross, TileType_Fence, true);
    game.AddTile(k_GateClosed, TileType_Fence, true);
    game.AddTile(k_GateOpen, TileType_Fence, false);
    game.AddTile(k_Flower, TileType_Decoration, false);
}

// k_NoTemplateMap gets no entry, so a map of that id has no template. The tipi, predefined and
// inferno maps share the overworld's walls, so a difference in their drawing does not come from
// the wall ids.
void DefineMaps(test_support::c_GameFixture& game)
{
    game.AddMapTemplate(k_Overworld, MapTemplateType_MainMap, 201, 202, 203);
    game.AddMapTemplate(k_CaveMap, MapTemplateType_Cave, 250, 251, 252);
    game.AddMapTemplate(k_TempleMap, MapTemplateType_Temple, 325, 326, 327);
    game.AddMapTemplate(k_HouseMap, MapTemplateType_House, 325, 326, 327);
    game.AddMapTemplate(k_TipiMap, MapTemplateType_Tipi, 201, 202, 203);
    game.AddMapTemplate(k_PredefinedMap, MapTemplateType_Predefined, 201, 202, 203);
    game.AddMapTemplate(k_InfernalMap, MapTemplateType_InfernalTower, 201, 202, 203);
}

test_support::s_FixtureCell WallCell(int wall)
{
    test_support::s_FixtureCell cell;
    cell.id = k_Grass;
    cell.wall = wall;
    return cell;
}
}

// Looks the walls up in g_Game, so the maps must be defined first. '@' has no wall here;
// BuildWalls sets it.
std::map<char, test_support::s_FixtureCell> render_fixture::WallLegend(int templateId)
{
    // A map without its template is drawn with the overworld's walls.
    const c_MapTemplate* walls = g_Game->GetMapTemplate(templateId);
    if (!walls)
        walls = g_Game->GetMapTemplate(k_Overworld);
    return {{'.', WallCell(-1)},
            {'@', WallCell(-1)},
            {'W', WallCell(walls->m_TileWall)},
            {'E', WallCell(walls->m_TileEmpty)},
            {'D', WallCell(walls->m_TileEntrance)},
            {'G', WallCell(walls->m_TileEntrance * 1000 + 900)},
            {'X', WallCell(k_OtherWall)},
            {'n', WallCell(k_NormalWall)}};
}

// Pads on the right and at the bottom only, so each given cell keeps its coordinates; the rows
// must be three wide to match the last one.
std::vector<std::string> render_fixture::Interior(const std::vector<std::string>& rows)
{
    std::vector<std::string> padded;
    for (const std::string& row : rows)
        padded.push_back(row + ".");
    padded.push_back("....");
    return padded;
}

// A null sprite and a sprite without a name both give "", so callers can compare without a null
// check.
std::string Picture(c_Sprite* sprite) { return sprite && sprite->m_ResourceName ? sprite->m_ResourceName : ""; }

void DrawTilesTest::SetUp()
{
    eng::LogSink::setEcho(false);
    eng::FileUtils::getInstance()->setWritablePath(test_support::FreshWritableFolder("render"));
    eng::FileUtils::getInstance()->setPackageRoot(test_support::ContentPack());
    test_support::KeepRequestsLocal();
    eng::Director::getInstance()->setOpenGLView(eng::GLView::create("render", eng::Size(1280, 720)));
    // A failure here skips the test's body, but TearDown still runs.
    ASSERT_TRUE(m_Shell.init());
    g_TileSize = 64;
    g_GlobalScalingGame = 1;
    g_GameData = new c_GameData();
    g_GameData->Init();
    DefineGrounds(m_Game);
    for (const s_Family& family : k_Families)
        DefineFamily(m_Game, family);
    m_Game.AddTile(k_OtherWall, TileType_Wall, true);
    m_Game.AddTile(k_NormalWall, TileType_Normal, false);
    DefineFences(m_Game);
    DefineMaps(m_Game);
}

// The map goes first, while the game data and the director are still there; deleting null is fine
// for a test that built none.
void DrawTilesTest::TearDown()
{
    delete m_Map;
    m_Map = nullptr;
    delete g_GameData;
    g_GameData = nullptr;
    eng::Director::getInstance()->reset();
    eng::AutoreleasePool::drain();
    eng::HttpClient::destroyInstance();
}

c_Map* DrawTilesTest::Build(int templateId, const std::vector<std::string>& rows,
                            const std::map<char, test_support::s_FixtureCell>& legend, int ownWall)
{
    int width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
    test_support::c_FixtureMap fixture("Zone1", width, static_cast<int>(rows.size()), k_Grass);
    fixture.m_TemplateID = templateId;
    fixture.Rows(0, 0, rows, legend);
    m_MarkedX = m_MarkedY = -1;
    for (size_t y = 0; y < rows.size(); ++y)
    {
        // The first mark in a row counts, and the last marked row wins; with no mark both
        // coordinates stay -1 and Marked() has no cell to give.
        size_t x = rows[y].find_first_of("@%");
        if (x == std::string::npos)
            continue;
        m_MarkedX = static_cast<int>(x);
        m_MarkedY = static_cast<int>(y);
        if (ownWall != -1)
            fixture.Cell(m_MarkedX, m_MarkedY).wall = ownWall;
    }
    // Cells taken from the map of an earlier Build dangle from here on, so a loop over cases must
    // ask for Marked() again.
    delete m_Map;
    m_Map = fixture.Build();
    return m_Map;
}

c_Map* DrawTilesTest::BuildWalls(int templateId, const std::vector<std::string>& rows, char own)
{
    std::map<char, test_support::s_FixtureCell> legend = WallLegend(templateId);
    // own is a legend character, turned into that template's wall id: 'W' on a cave map gives 250.
    // at() throws for an unknown one.
    return Build(templateId, rows, legend, legend.at(own).wall);
}

// Row by row: (1, 2) on a map 4 wide is index 9. An x past the row's end lands in the next row.
c_Tile* DrawTilesTest::Cell(int x, int y) { return m_Map->m_Tiles.at(static_cast<size_t>(x + y * m_Map->m_SizeX)); }

void DrawTilesTest::Draw(int x, int y) { m_Draw.DrawTile(m_Map, x, y, &Cell(x, y)->m_Childs); }

void DrawTilesTest::ExpectPiece(c_Tile* cell, c_Sprite* slot, int id)
{
    c_TileTemplate* piece = id == -1 ? nullptr : g_Game->GetTileTemplate(id);
    // A missing template is reported as a gap in the fixture, before anything reads through the
    // null pointer.
    if (id != -1 && !piece)
    {
        ADD_FAILURE() << "no fixture template for " << id;
        return;
    }
    if (!piece)
    {
        EXPECT_EQ("", Picture(slot)) << "no piece";
        EXPECT_FALSE(cell->m_Blocking);
        EXPECT_FALSE(cell->m_MarginsFromTemplate);
        return;
    }
    if (piece->m_Opaque)
    {
        EXPECT_EQ(nullptr, slot) << "an opaque piece empties the slots";
        EXPECT_EQ(std::to_string(id), Picture(cell->m_Sprite));
    }
    else
    {
        EXPECT_EQ(std::to_string(id), Picture(slot));
        EXPECT_TRUE(slot && slot->getParent() == cell->m_Sprite) << "hung under the base sprite";
    }
    EXPECT_EQ(piece->m_Block, cell->m_Blocking) << id;
    // Margins come from the template when the piece blocks or bars at least one side; otherwise
    // the cell's flag must be off.
    bool margins = piece->m_Block || (piece->m_Extra && (piece->m_Extra->m_CantCross[0] || piece->m_Extra->m_CantCross[1] ||
                                                         piece->m_Extra->m_CantCross[2] || piece->m_Extra->m_CantCross[3]));
    EXPECT_EQ(margins, cell->m_MarginsFromTemplate) << id;
    if (margins)
    {
        EXPECT_EQ(piece->m_bbL, cell->m_bbL) << id;
        EXPECT_EQ(piece->m_bbT, cell->m_bbT) << id;
        EXPECT_EQ(piece->m_bbB, cell->m_bbB) << id;
    }
    EXPECT_EQ(piece->m_FullTop, cell->m_FullTop) << id;
    // A template without m_Extra bars no side.
    for (int side = 0; side < 4; ++side)
        EXPECT_EQ(piece->m_Extra && piece->m_Extra->m_CantCross[side], cell->m_CantCross[side]) << id << " side " << side;
}
