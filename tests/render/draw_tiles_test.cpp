#include <gtest/gtest.h>

#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/gl_view.h"
#include "engine/http_client.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "engine/sprite_frame_cache.h"
#include "game/game.h"
#include "game/tile_template.h"
#include "records/game_data.h"
#include "render/draw_tiles.h"
#include "support/harness.h"
#include "ui/sprite.h"
#include "world/map.h"
#include "world/tile.h"

namespace
{
// The renderer on a small map built in memory, with the content pack's tile
// and map templates and a few of the test's own.
class DrawTiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        eng::LogSink::setEcho(false);
        eng::FileUtils::getInstance()->setWritablePath(test_support::FreshWritableFolder("render"));
        eng::FileUtils::getInstance()->setPackageRoot(test_support::ContentPack());
        test_support::KeepRequestsLocal();
        eng::Director::getInstance()->setOpenGLView(eng::GLView::create("render", eng::Size(1280, 720)));
        ASSERT_TRUE(m_Shell.init());
        g_TileSize = 64;
        g_GlobalScalingGame = 1;
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("kvol_res/tiles.plist");
        g_Game = new c_Game("game");
        g_Game->InitTilesTemplate();
        g_Game->InitMapsTemplate();
        g_GameData = new c_GameData();
        g_GameData->Init();
        m_Node = new c_Sprite();
    }

    void TearDown() override
    {
        delete m_Map;
        delete m_Node;
        delete g_Game;
        g_Game = nullptr;
        delete g_GameData;
        g_GameData = nullptr;
        eng::Director::getInstance()->reset();
        eng::AutoreleasePool::drain();
        eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
        eng::HttpClient::destroyInstance();
    }

    // A 4 x 4 map of that template, every cell of ground 2 with a base sprite.
    c_Map* MakeMap(int templateId)
    {
        delete m_Map;
        m_Map = new c_Map("Zone1");
        m_Map->m_TemplateID = templateId;
        m_Map->m_SizeX = 4;
        m_Map->m_SizeY = 4;
        for (int y = 0; y < 4; ++y)
        {
            for (int x = 0; x < 4; ++x)
            {
                c_Tile* tile = new c_Tile(2);
                tile->m_Map = m_Map;
                tile->m_PosX = static_cast<int16_t>(x);
                tile->m_PosY = static_cast<int16_t>(y);
                tile->CreateBaseSprite(m_Node);
                m_Map->m_Tiles.push_back(tile);
            }
        }
        m_Map->m_Tiles2.assign(16, nullptr);
        return m_Map;
    }

    c_TileTemplate* Define(int id, int type, bool block)
    {
        c_TileTemplate*& slot = g_Game->m_TileTemplates[id];
        delete slot;
        slot = new c_TileTemplate(id);
        slot->m_Type = static_cast<uint8_t>(type);
        slot->m_Block = block;
        return slot;
    }

    c_Tile* Cell(int x, int y) { return m_Map->m_Tiles[x + y * 4]; }

    void Draw(int x, int y) { m_Draw.DrawTile(m_Map, x, y, &Cell(x, y)->m_Childs); }

    Hollowmere m_Shell;
    c_DrawTiles m_Draw;
    c_Map* m_Map = nullptr;
    c_Sprite* m_Node = nullptr;
};

std::string Picture(c_Sprite* sprite) { return sprite && sprite->m_ResourceName ? sprite->m_ResourceName : ""; }
}

TEST_F(DrawTiles, ACellIsDrawnIntoItsBaseSpriteAndItsSlots)
{
    MakeMap(0);
    c_Tile* cell = Cell(1, 1);
    cell->m_Childs.m_WallID = 4;  // a water wall
    cell->m_Childs.m_DecorationID = 100000341;
    cell->m_Childs.m_VisualObjectID = 3010000;
    Draw(1, 1);
    EXPECT_EQ("2", Picture(cell->m_Sprite)) << "the ground";
    EXPECT_EQ("4", Picture(cell->m_Childs.m_Wall));
    EXPECT_EQ("100000341", Picture(cell->m_Childs.m_Decoration));
    EXPECT_EQ("3010000", Picture(cell->m_Childs.m_VisualObject));
    EXPECT_EQ(cell->m_Sprite, cell->m_Childs.m_Wall->getParent());
    EXPECT_EQ(3u, cell->m_Sprite->getChildrenCount());
    EXPECT_TRUE(cell->m_Blocking) << "the visual object's Block";
    Draw(1, 1);
    EXPECT_EQ(3u, cell->m_Sprite->getChildrenCount()) << "a redraw replaces, never adds";

    // An opaque piece empties the slots and takes the base sprite; a later
    // decoration is still drawn.
    c_Tile* cliff = Cell(2, 1);
    cliff->m_Childs.m_WallID = 201;
    cliff->m_Childs.m_DecorationID = 100000341;
    Draw(2, 1);
    EXPECT_EQ("201", Picture(cliff->m_Sprite));
    EXPECT_EQ(nullptr, cliff->m_Childs.m_Wall);
    EXPECT_EQ("100000341", Picture(cliff->m_Childs.m_Decoration));
    EXPECT_EQ(1u, cliff->m_Sprite->getChildrenCount());
}

TEST_F(DrawTiles, WallsAreDrawnByTheMapsKind)
{
    struct
    {
        int mapTemplate;
        bool drawn;
    } cases[] = {{0, true}, {1, true}, {7, true}, {10, false}, {17, false}, {300001, false}, {999, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mapTemplate);
        MakeMap(c.mapTemplate);
        c_Tile* cell = Cell(0, 0);
        cell->m_Childs.m_WallID = 250;
        Draw(0, 0);
        EXPECT_EQ(c.drawn, Picture(cell->m_Sprite) == "250");
        EXPECT_EQ(c.drawn, cell->m_Blocking) << "a wall not drawn applies none of its rules";
    }
}

TEST_F(DrawTiles, EachPieceAppliesItsTemplate)
{
    MakeMap(0);
    Define(97999, TileType_Normal, true);
    Define(98000, TileType_Normal, true);
    Define(98999, TileType_Normal, true);
    Define(99000, TileType_Normal, true);
    Define(100000336, TileType_Decoration, false);
    Define(2000, TileType_Ground, true);
    struct
    {
        int piece;
        bool groundBlocks;
        bool blocking;
    } cases[] = {{97999, false, true}, {98000, false, false}, {98999, false, false}, {99000, false, true},
                 {100000341, true, true}, {100000336, true, false}, {110000000, false, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.piece);
        c_Tile* cell = Cell(3, 3);
        cell->m_TileID = c.groundBlocks ? 2000 : 2;
        cell->m_Childs.m_DecorationID = c.piece;
        Draw(3, 3);
        EXPECT_EQ(c.blocking, cell->m_Blocking);
    }

    // Margins make the box of a piece that blocks or closes a side.
    g_GlobalScalingGame = 2;
    c_Tile* rock = Cell(0, 2);
    m_Draw.DrawOneTile(m_Map, rock, &rock->m_Childs.m_Decoration, 110000045);
    EXPECT_FLOAT_EQ(-48, rock->m_BoundingBox.origin.x);
    EXPECT_FLOAT_EQ(-32, rock->m_BoundingBox.origin.y);
    EXPECT_FLOAT_EQ(96, rock->m_BoundingBox.size.width);
    EXPECT_FLOAT_EQ(96, rock->m_BoundingBox.size.height);
    EXPECT_EQ(8, rock->m_bbT);
    c_Tile* fence = Cell(1, 2);
    m_Draw.DrawOneTile(m_Map, fence, &fence->m_Childs.m_Decoration, 110000040);
    EXPECT_TRUE(fence->m_CantCross[1]);
    EXPECT_FLOAT_EQ(-64, fence->m_BoundingBox.origin.x);
    m_Draw.DrawOneTile(m_Map, fence, &fence->m_Childs.m_VisualObject, 100000341);
    EXPECT_TRUE(fence->m_CantCross[1]) << "a flag set stays set";
    EXPECT_FALSE(fence->m_CantCross[0]);

    // The last piece decides the depth.
    c_Tile* tree = Cell(2, 2);
    m_Draw.DrawOneTile(m_Map, tree, &tree->m_Childs.m_Decoration, 100000200);
    EXPECT_TRUE(tree->m_FullTop);
    EXPECT_FLOAT_EQ(1.0f, tree->m_Sprite->getGlobalZOrder());
    m_Draw.DrawOneTile(m_Map, tree, &tree->m_Childs.m_VisualObject, 100000341);
    EXPECT_FALSE(tree->m_FullTop);
    EXPECT_FLOAT_EQ(0.0f, tree->m_Sprite->getGlobalZOrder());
    tree->m_IsLayer2 = true;
    m_Draw.DrawOneTile(m_Map, tree, nullptr, 3);
    EXPECT_TRUE(tree->m_FullTop) << "the shared upper Empty is full top";
    m_Draw.DrawOneTile(m_Map, tree, nullptr, 2);
    EXPECT_FLOAT_EQ(0.4f, tree->m_Sprite->getGlobalZOrder());
}

TEST_F(DrawTiles, ThePortalShowsTheWorldsConditionsAndUnknownIdsAreReportedOnce)
{
    MakeMap(0);
    g_GameData->SetSpecialConditionCompleted(0, true);
    g_GameData->SetSpecialConditionCompleted(2, true);
    c_Tile* altar = Cell(0, 0);
    m_Draw.DrawOneTile(m_Map, altar, &altar->m_Childs.m_Decoration, 103000921);
    EXPECT_EQ("103000921_1_0_1_0", Picture(altar->m_Childs.m_Decoration));
    EXPECT_TRUE(altar->m_Blocking) << "the template is still the altar's";

    c_Tile* cell = Cell(1, 0);
    m_Draw.DrawOneTile(m_Map, cell, &cell->m_Childs.m_Decoration, 123456);
    m_Draw.DrawOneTile(m_Map, cell, nullptr, 654321);
    EXPECT_EQ(nullptr, cell->m_Childs.m_Decoration);
    EXPECT_EQ("", Picture(cell->m_Sprite)) << "nothing drawn, the cell unchanged";
    EXPECT_EQ(1, test_support::StatsSent("DrawNonExistantTile"));

    // Without a base sprite the pieces wait in their slots; the rules apply.
    c_Tile bare(2);
    m_Draw.DrawOneTile(m_Map, &bare, &bare.m_Childs.m_Decoration, 110000045);
    ASSERT_NE(nullptr, bare.m_Childs.m_Decoration);
    EXPECT_EQ(nullptr, bare.m_Childs.m_Decoration->getParent());
    EXPECT_TRUE(bare.m_Blocking);
}

TEST_F(DrawTiles, TheSecondLayerShowsItsWallTop)
{
    MakeMap(1);
    for (int y : {0, 2})
    {
        c_Tile* upper = m_Map->CreateTileLayer2(1, y, 3);
        upper->SetWallID(250);
        m_Draw.DrawSecondLayer(m_Map, 1, y, &upper->m_Childs);
    }
    EXPECT_EQ("", Picture(m_Map->m_Tiles2[1]->m_Sprite)) << "nothing on row 0";
    EXPECT_EQ("250", Picture(m_Map->m_Tiles2[1 + 2 * 4]->m_Sprite));
    c_Tile* bare = m_Map->CreateTileLayer2(2, 2, 3);
    m_Draw.DrawSecondLayer(m_Map, 2, 2, &bare->m_Childs);
    EXPECT_EQ("", Picture(bare->m_Sprite)) << "no wall id";
}
