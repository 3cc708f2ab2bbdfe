/*
 * Draws single cells and checks what ends up on them: the pictures in the slots, the blocking
 * flag, the bounding box, the closed sides and the depth. Some tests draw a whole cell through
 * DrawMarked, which takes its ground, neighbours and slot ids from the map; others call
 * DrawOneTile for one piece, with a slot to fill or with null to change the base sprite. Pieces
 * drawn one after another act on the same cell, so the order of calls is part of what is tested.
 * The sprite frame cache and the scaling factor are shared beyond a single cell.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/display_scale.h"
#include "draw_tiles_fixture.h"
#include "engine/sprite_frame.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture2d.h"
#include "game/game.h"
#include "game/tile_template.h"
#include "records/game_data.h"
#include "render/draw_tiles_rules.h"
#include "support/harness.h"
#include "ui/sprite.h"
#include "world/map.h"
#include "world/tile.h"

using namespace render_fixture;

namespace
{
// The ids below get their templates in SetUp. What sets them apart is the kind, the blocking flag
// and the few fields set there, and the tests rely on those differences.
const int k_OpaqueWater = 64;
const int k_Crate = 3010000;  // a Normal-kind visual object that blocks
const int k_Unblocking = 100000336;
const int k_EastClosed = 110000040;
const int k_Rock = 110000045;
const int k_Portal = 103000921;
const int k_Tree = 100000200;

// The marked cell has the same grass as the plain ones, so a transition on it can come only from a
// '2' or a '~' placed beside it.
std::map<char, test_support::s_FixtureCell> Legend()
{
    std::map<char, test_support::s_FixtureCell> legend;
    legend['.'].id = k_Grass;
    legend['@'].id = k_Grass;
    legend['2'].id = 2;
    legend['~'].id = k_Sea;
    legend['W'].wall = 201;
    return legend;
}

// A frame of that name in the frame cache, on a texture without pixels.
void AddFrame(const std::string& name)
{
    // The function gives up its own hold on the texture through autorelease, so from then on the
    // frame has to keep it alive.
    eng::Texture2D* texture = new eng::Texture2D();
    texture->initWithoutPixels(32, 32);
    texture->autorelease();
    eng::SpriteFrameCache::getInstance()->addSpriteFrame(
        eng::SpriteFrame::create(texture, eng::Rect(0, 0, 32, 32), false, eng::Vec2(0, 0), eng::Size(32, 32)), name);
}

// Adds the templates that these tests need on top of the base fixture's. It also clears the frame
// cache afterwards: the cache is a single shared instance, and a frame left there would give a
// later test a picture where it expects none.
class DrawOneTileTest : public DrawTilesTest
{
protected:
    void SetUp() override
    {
        // The base SetUp has to run first, as the templates are added to the game it prepares.
        DrawTilesTest::SetUp();
        m_Game.AddTile(k_OpaqueWater, TileType_Water1, true)->m_Opaque = true;
        m_Game.AddTile(k_Crate, TileType_Normal, true);
        m_Game.AddTile(k_Unblocking, TileType_Decoration, false);
        m_Game.AddTile(k_Portal, TileType_Decoration, true);
        c_TileTemplate* tree = m_Game.AddTile(k_Tree, TileType_Decoration, true);
        tree->m_FullTop = true;
        c_TileTemplate* rock = m_Game.AddTile(k_Rock, TileType_Decoration, true);
        // The top and bottom margins differ, so a box that mixed them up would not match the
        // expected numbers.
        rock->m_bbL = 4;
        rock->m_bbR = 4;
        rock->m_bbT = 8;
        rock->m_bbB = 0;
        c_TileTemplate* east = m_Game.AddTile(k_EastClosed, TileType_Decoration, false);
        // The piece closes one side and has a margin but does not block, which shows that a box
        // does not depend on the blocking flag.
        east->m_bbL = 2;
        east->SetCantCross(1, true);
        // These ids lie on both sides of each end of the range 98000 to 98999. All of them are
        // added as blocking, so a cell left unblocked shows the exception at work.
        for (int id : {97999, 98000, 98999, 99000})
            m_Game.AddTile(id, TileType_Normal, true);
    }

    void TearDown() override
    {
        eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
        DrawTilesTest::TearDown();
    }
};
}

TEST_F(DrawOneTileTest, ACellIsComposedOfItsGroundAndItsSlotsAndRedrawnInPlace)
{
    // The '2' lies to the north and the sea to the east of the marked cell. That yields two
    // transitions and a shore, while the ids set next fill the wall, decoration and visual object
    // slots.
    Build(k_Overworld, {".2.", ".@~", "..."}, Legend());
    c_Tile* cell = Marked();
    cell->m_Childs.m_WallID = k_Lake;  // a Water-kind wall
    cell->m_Childs.m_DecorationID = k_Flower;
    cell->m_Childs.m_VisualObjectID = k_Crate;
    // The second pass draws over a cell that is already full. If the redraw added sprites without
    // taking the old ones away, the count of 6 children would grow.
    for (int pass = 0; pass < 2; ++pass)
    {
        SCOPED_TRACE(pass == 0 ? "drawn" : "redrawn");
        DrawMarked();
        EXPECT_EQ("0", Picture(cell->m_Sprite));
        EXPECT_EQ("2000", Picture(cell->m_Childs.m_Transition[0]));
        EXPECT_EQ("61002", Picture(cell->m_Childs.m_Transition[1])) << "the sea is a higher ground too";
        EXPECT_EQ("8002", Picture(cell->m_Childs.m_Shore));
        EXPECT_EQ(std::to_string(k_Lake), Picture(cell->m_Childs.m_Wall));
        EXPECT_EQ(std::to_string(k_Flower), Picture(cell->m_Childs.m_Decoration));
        EXPECT_EQ(std::to_string(k_Crate), Picture(cell->m_Childs.m_VisualObject));
        EXPECT_EQ(6u, cell->m_Sprite->getChildrenCount()) << "slots 0, 1, 5, 6, 7 and 8, never twice";
        EXPECT_TRUE(cell->m_Blocking) << "the crate's, the last to set it";
    }

    // A cell without a ground (a damaged block's hole) still starts its
    // redraw empty: nothing is left of the pieces around the ground.
    cell->m_TileID = -1;
    // Slots 0, 1 and 5 hold the two transitions and the shore, which depend on the ground. The
    // wall, the decoration and the visual object do not, so 3 of the 6 children stay.
    DrawMarked();
    for (int slot : {0, 1, 5})
        EXPECT_EQ(nullptr, *cell->m_Childs.Slot(slot)) << slot;
    EXPECT_EQ(3u, cell->m_Sprite->getChildrenCount());
    cell->m_TileID = k_Grass;

    // An opaque piece takes the base sprite and empties the slots; the
    // decoration drawn after it still shows.
    cell->m_Childs.m_WallID = k_OpaqueWater;
    // The wall is drawn after the transitions and the shore, so its opaque picture clears those
    // slots and its own. The decoration and the visual object follow it, which leaves 2 children.
    DrawMarked();
    EXPECT_EQ(std::to_string(k_OpaqueWater), Picture(cell->m_Sprite));
    for (int slot : {0, 1, 5, 6})
        EXPECT_EQ(nullptr, *cell->m_Childs.Slot(slot)) << slot;
    EXPECT_EQ(std::to_string(k_Flower), Picture(cell->m_Childs.m_Decoration));
    EXPECT_EQ(2u, cell->m_Sprite->getChildrenCount());
    for (c_Sprite* child : {cell->m_Childs.m_Decoration, cell->m_Childs.m_VisualObject})
        EXPECT_FLOAT_EQ(0.7f, child->m_AnimationDuration);
}

// Grounds given for the whole map are the ones the neighbours are drawn
// from; grounds of another size or for another map are not read.
TEST_F(DrawOneTileTest, TheNeighboursGroundsComeFromTheGroundsGivenForTheMap)
{
    // With the map's own grounds the cell has a transition and a shore. If the grass given for the
    // whole map is used instead, both must disappear, so their presence tells which grounds were
    // read.
    c_Map* map = Build(k_Overworld, {".2.", ".@~", "..."}, Legend());
    c_Tile* cell = Marked();
    std::vector<int32_t> allGrass(9, k_Grass);
    // The map has 3 x 3 = 9 cells, so 8 values are one short.
    std::vector<int32_t> tooFew(8, k_Grass);
    // The other map has the same size, so its grounds can be turned down only because it is not
    // the map being drawn.
    c_Map other("worldmap");
    other.SizeGrid(3, 3);
    const struct
    {
        const char* name;
        const c_Map* map;
        const std::vector<int32_t>* grounds;
        bool transitions;
    } cases[] = {
        {"all grass given", map, &allGrass, false},
        {"too few given", map, &tooFew, true},
        {"given for another map", &other, &allGrass, true},
        {"none given", map, nullptr, true},
    };
    for (const auto& c : cases)
    {
        // The setting stays in force for the draws that follow, so each case sets both the map and
        // the grounds again. The first case leaves the cell without transitions, and the next one
        // has to bring them back.
        m_Draw.ReadGroundsFrom(c.map, c.grounds);
        DrawMarked();
        EXPECT_EQ(c.transitions, cell->m_Childs.m_Transition[0] != nullptr) << c.name;
        EXPECT_EQ(c.transitions, cell->m_Childs.m_Shore != nullptr) << c.name;
    }
    // The grounds and the other map are locals of this test, while m_Draw belongs to the fixture,
    // so the setting is cleared before they go out of scope.
    m_Draw.ReadGroundsFrom(nullptr, nullptr);
}

// A cell whose slots are all empty is passed over: one sprite in any slot
// must still be taken.
TEST_F(DrawOneTileTest, EmptyingACellTakesASpriteFromAnyOneSlot)
{
    // Plain grass on all sides leaves the slots empty after the draw, so the sprite added in the
    // loop is the sole one to take away.
    Build(k_Overworld, {"...", ".@.", "..."}, Legend());
    c_Tile* cell = Marked();
    DrawMarked();
    ASSERT_NE(nullptr, cell->m_Sprite);
    for (int slot = 0; slot < ListOfChilds::k_NbSlots; ++slot)
    {
        SCOPED_TRACE(slot);
        c_Sprite* piece = new c_Sprite();
        *cell->m_Childs.Slot(slot) = piece;
        // A slot's sprite is also a child of the base sprite. Emptying has to undo both, or the
        // old piece would stay on screen with nothing pointing to it.
        cell->m_Sprite->addChild(piece);
        draw_rules::EmptySlots(cell);
        EXPECT_EQ(nullptr, *cell->m_Childs.Slot(slot));
        EXPECT_EQ(0u, cell->m_Sprite->getChildrenCount());
    }
}

TEST_F(DrawOneTileTest, AWallIsDrawnByTheDrawerOfItsMapsKind)
{
    // The 201 of the cave and temple entries only says that a wall is drawn; the expected rock
    // mass replaces it below. An entry of -1 stands for a kind of map on which this wall draws
    // nothing.
    struct
    {
        int map;
        int piece;
    } cases[] = {{k_Overworld, 201}, {k_CaveMap, 201}, {k_TempleMap, 201}, {k_TipiMap, -1},
                 {k_PredefinedMap, -1}, {k_InfernalMap, -1}, {k_NoTemplateMap, -1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.map);
        // A lone face, the plain piece on the overworld; the border cell's
        // plain rock mass in caves and temples.
        BuildWalls(c.map, {"@"}, 'W');
        DrawMarked();
        int expected = c.piece;
        if (c.map == k_CaveMap)
            expected = 251;
        if (c.map == k_TempleMap)
            expected = 326;
        ExpectPiece(Marked(), Marked()->m_Childs.m_Wall, expected);
        // The drawn wall is expected on the base sprite too; where no wall is drawn, the ground's
        // 0 is still there.
        EXPECT_EQ(expected == -1 ? "0" : std::to_string(expected), Picture(Marked()->m_Sprite));
    }
    // A wall without a template draws nothing and changes nothing.
    BuildWalls(k_Overworld, {"@"}, '.');
    // The map gives the cell no wall, and the id set by hand has no template.
    Marked()->m_Childs.m_WallID = 123456;
    DrawMarked();
    ExpectPiece(Marked(), Marked()->m_Childs.m_Wall, -1);
}

TEST_F(DrawOneTileTest, PiecesAddBlockingToTheGroundsSaveTheirExceptions)
{
    // Sea blocks and grass does not, so a piece has to be paired with the ground on which its
    // effect shows. The flower on sea must leave true standing, while 98000 on grass must leave
    // false although its template blocks.
    struct
    {
        int piece;
        int ground;
        bool blocking;
    } cases[] = {
        {k_Flower, k_Sea, true},        // a decoration without Block leaves the ground's
        {k_Unblocking, k_Sea, false},   // but this one clears it
        {k_Crate, k_Grass, true},       // other kinds set their own
        {97999, k_Grass, true},
        {98000, k_Grass, false},        // 98000 to 98999 never touch it
        {98999, k_Grass, false},
        {99000, k_Grass, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.piece);
        Build(k_Overworld, {"@"}, Legend());
        Marked()->m_TileID = c.ground;
        Marked()->m_Childs.m_DecorationID = c.piece;
        DrawMarked();
        EXPECT_EQ(c.blocking, Marked()->m_Blocking);
    }
}

TEST_F(DrawOneTileTest, BoxesSidesAndDepthComeFromThePiecesTemplates)
{
    Build(k_Overworld, {"@.."}, Legend());
    // The box is worked out while the piece is drawn, so the scale has to be set before the call.
    g_GlobalScalingGame = 2;
    c_Tile* rock = Cell(0, 0);
    m_Draw.DrawOneTile(m_Map, rock, &rock->m_Childs.m_Decoration, k_Rock);
    // The numbers fit a 128 unit square around the origin at scale 2, cut by 4 units for each unit
    // of margin. The left edge is -64 + 4 * 4 = -48 and the width 128 - 16 - 16 = 96. The 8 of
    // m_bbT takes 32 from the height and moves the origin from -64 to -32.
    EXPECT_FLOAT_EQ(-48, rock->m_BoundingBox.origin.x);
    EXPECT_FLOAT_EQ(-32, rock->m_BoundingBox.origin.y);
    EXPECT_FLOAT_EQ(96, rock->m_BoundingBox.size.width);
    EXPECT_FLOAT_EQ(96, rock->m_BoundingBox.size.height);
    EXPECT_TRUE(rock->m_MarginsFromTemplate);
    // The margin is kept on the cell as the template gives it, without the scale.
    EXPECT_EQ(8, rock->m_bbT);

    // A side closed without Block still makes the box; a later piece without
    // flags keeps both.
    g_GlobalScalingGame = 1;
    c_Tile* fence = Cell(1, 0);
    m_Draw.DrawOneTile(m_Map, fence, &fence->m_Childs.m_Decoration, k_EastClosed);
    EXPECT_TRUE(fence->m_CantCross[1]);
    EXPECT_FALSE(fence->m_CantCross[0] || fence->m_CantCross[2] || fence->m_CantCross[3]);
    // At scale 1 the same sum gives -32 + 2 * 2 = -28.
    EXPECT_FLOAT_EQ(-28, fence->m_BoundingBox.origin.x);
    EXPECT_TRUE(fence->m_MarginsFromTemplate);
    EXPECT_FALSE(fence->m_Blocking);
    // The flower goes into another slot of the same cell, so the box and the closed side must
    // outlast a piece that has neither.
    m_Draw.DrawOneTile(m_Map, fence, &fence->m_Childs.m_VisualObject, k_Flower);
    EXPECT_TRUE(fence->m_CantCross[1]);
    EXPECT_FLOAT_EQ(-28, fence->m_BoundingBox.origin.x);
    EXPECT_EQ(2, fence->m_bbL);

    // The last piece decides the depth; the second-layer marker lifts it.
    c_Tile* tree = Cell(2, 0);
    m_Draw.DrawOneTile(m_Map, tree, &tree->m_Childs.m_Decoration, k_Tree);
    EXPECT_TRUE(tree->m_FullTop);
    EXPECT_FLOAT_EQ(1.0f, tree->m_Sprite->getGlobalZOrder());
    m_Draw.DrawOneTile(m_Map, tree, &tree->m_Childs.m_VisualObject, k_Flower);
    EXPECT_FALSE(tree->m_FullTop);
    EXPECT_FLOAT_EQ(0.0f, tree->m_Sprite->getGlobalZOrder());
    tree->m_IsLayer2 = true;
    // With null for the slot the piece goes to the base sprite. The grass has no full top, so the
    // 0.4 comes from the second-layer marker alone.
    m_Draw.DrawOneTile(m_Map, tree, nullptr, k_Grass);
    EXPECT_FLOAT_EQ(0.4f, tree->m_Sprite->getGlobalZOrder());

    // A replaced slot sprite keeps its depth, truncated.
    m_Draw.DrawOneTile(m_Map, tree, &tree->m_Childs.m_Decoration, k_Flower);
    // 2.6 tells truncation from rounding, which would give 3.
    tree->m_Childs.m_Decoration->setGlobalZOrder(2.6f);
    m_Draw.DrawOneTile(m_Map, tree, &tree->m_Childs.m_Decoration, k_Flower);
    EXPECT_FLOAT_EQ(2.0f, tree->m_Childs.m_Decoration->getGlobalZOrder());
}

TEST_F(DrawOneTileTest, ThePortalShowsTheWorldsConditionsAndUnknownIdsAreReportedOnce)
{
    Build(k_Overworld, {"@."}, Legend());
    // The picture's name ends in one digit for each of the conditions 0 to 3. With 0 and 2
    // completed that makes _1_0_1_0.
    g_GameData->SetSpecialConditionCompleted(0, true);
    g_GameData->SetSpecialConditionCompleted(2, true);
    c_Tile* altar = Cell(0, 0);
    m_Draw.DrawOneTile(m_Map, altar, &altar->m_Childs.m_Decoration, k_Portal);
    EXPECT_EQ("103000921_1_0_1_0", Picture(altar->m_Childs.m_Decoration));
    EXPECT_TRUE(altar->m_Blocking) << "the template is still the altar's";

    c_Tile* cell = Cell(1, 0);
    // Two different unknown ids are drawn, one into a slot and one onto the base sprite, yet a
    // single report is expected: the limit is not counted per id.
    m_Draw.DrawOneTile(m_Map, cell, &cell->m_Childs.m_Decoration, 123456);
    m_Draw.DrawOneTile(m_Map, cell, nullptr, 654321);
    EXPECT_EQ(nullptr, cell->m_Childs.m_Decoration);
    EXPECT_EQ("", Picture(cell->m_Sprite)) << "nothing drawn, the cell unchanged";
    EXPECT_EQ(1, test_support::StatsSent("DrawNonExistantTile"));

    // Without a base sprite the pieces wait in their slots; the rules apply.
    c_Tile bare(k_Grass);
    // This cell is on no map and has no base sprite to which a piece could be attached. Its slot
    // is still filled and its blocking flag still set.
    m_Draw.DrawOneTile(m_Map, &bare, &bare.m_Childs.m_Decoration, k_Rock);
    ASSERT_NE(nullptr, bare.m_Childs.m_Decoration);
    EXPECT_EQ(nullptr, bare.m_Childs.m_Decoration->getParent());
    EXPECT_TRUE(bare.m_Blocking);
}

TEST_F(DrawOneTileTest, PicturesFollowTheSpriteSheetsAsTheyChange)
{
    Build(k_Overworld, {"@"}, Legend());
    // There is no plain 2.png yet, so the picture has to be found through its numbered frames.
    AddFrame("2_001.png");
    AddFrame("2_002.png");
    m_Draw.DrawOneTile(m_Map, Marked(), nullptr, 2);
    EXPECT_NE(nullptr, Marked()->m_Sprite->getTexture());
    EXPECT_EQ(1, Marked()->m_Sprite->getNumberOfRunningActions()) << "numbered frames loop";
    EXPECT_FLOAT_EQ(0.7f, Marked()->m_Sprite->m_AnimationDuration);

    // The name looked up once is looked up again when the sheets change.
    eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
    // The cell still has the animated picture from before. If the earlier lookup were reused, its
    // texture would remain instead of null.
    m_Draw.DrawOneTile(m_Map, Marked(), nullptr, 2);
    EXPECT_EQ(nullptr, Marked()->m_Sprite->getTexture());
    // Now the plain name exists and the numbered ones do not. The picture has to change to a still
    // one, and the loop started earlier must no longer run.
    AddFrame("2.png");
    m_Draw.DrawOneTile(m_Map, Marked(), nullptr, 2);
    EXPECT_NE(nullptr, Marked()->m_Sprite->getTexture());
    EXPECT_EQ(0, Marked()->m_Sprite->getNumberOfRunningActions()) << "a still frame";
}
