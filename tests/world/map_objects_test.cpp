/*
 * Covers objects lying on a map, from their picture and fade-in to footprints, upper halves,
 * pick-up animations, explosions and the hand arrow. The tests place objects through
 * CreateNewObject and then inspect the cells of both layers, the map's marks and the sprite nodes.
 * Time passes only when a test calls an update, so timers can be followed exactly. The sprite
 * sheets and the global resources must be in place before an object is made, which the fixture
 * sees to.
 */
#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/label.h"
#include "engine/sprite_frame_cache.h"
#include "game/game.h"
#include "game/object_list.h"
#include "player/player.h"
#include "support/harness.h"
#include "support/world_test.h"
#include "ui/resources.h"
#include "ui/sprite.h"
#include "world/map.h"
#include "world/map_object.h"
#include "world/tile.h"

using test_support::c_FixtureMap;
using test_support::StatsSent;

namespace
{
const float k_Frame = 1.0f / 60.0f;

class MapObjects : public WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("kvol_res/items.plist");
        g_Resources = &m_Resources;
    }

    void TearDown() override
    {
        // The global points into this fixture, which is about to go, so it must not keep the
        // address.
        g_Resources = nullptr;
        WorldTest::TearDown();
    }

    // A 16 x 12 cave of dirt, streamed whole.
    c_Map* Cave()
    {
        Store(c_FixtureMap::Zone(1, 16, 12));
        c_Map* map = Load("Zone1");
        // Loading alone does not show the ground cells. The tests need their sprites, because an
        // object hangs on the sprite of its cell.
        map->ReloadTiles(false, true);
        return map;
    }

    static c_ObjectList* Definition(int id) { return FindObjectDefinition(id); }

    c_Resources m_Resources;
};
}

TEST_F(MapObjects, APileShowsThePictureOfItsSizeOrThePlainOne)
{
    // The number in the name is a size class and not the amount: 12 and 23 both show 15, while 26
    // and 500 show 30. Amounts such as 3 and 17 end with the plain picture.
    const struct
    {
        int amount;
        const char* picture;
    } cases[] = {{1, "coin_pile"},     {5, "coin_pile_5"},   {3, "coin_pile"},   {12, "coin_pile_15"},
                 {17, "coin_pile"},    {23, "coin_pile_15"}, {26, "coin_pile_30"}, {500, "coin_pile_30"}};
    for (const auto& pile : cases)
    {
        c_MapObject object(nullptr, Definition(30), pile.amount, 0, nullptr);
        EXPECT_STREQ(pile.picture, object.m_ResourceName) << pile.amount << " coins";
    }
    // The counter is a running total, so the test compares against its value from just before.
    int reports = StatsSent("ImageCorrupted");
    c_MapObject named(nullptr, Definition(30), 1, 0, "no_such_picture");
    EXPECT_EQ(reports + 1, StatsSent("ImageCorrupted")) << "a given name the sheets lack";
    // The unknown name is reported but kept, not swapped for a default.
    EXPECT_STREQ("no_such_picture", named.m_ResourceName);
}

TEST_F(MapObjects, AnObjectFadesInAndRisesByItsScale)
{
    c_Map* map = Cave();
    c_MapObject* placed = map->CreateNewObject(nullptr, Definition(4200), 5, 5, 1, 0, true);
    ASSERT_EQ(placed, At(map, 5, 5)->m_Object);
    EXPECT_EQ(At(map, 5, 5)->m_Sprite, placed->getParent());
    EXPECT_EQ(0.0f, placed->GetOpacity());
    EXPECT_EQ(1, placed->m_Rise) << "1.5 pixels at scale 1, cut";
    EXPECT_FLOAT_EQ(0.05f, placed->getGlobalZOrder());
    // The cell passes its update on to the object. A quarter of a second brings the opacity to
    // about 0.6, and another equal step would pass 1, so the second check also shows the cap.
    At(map, 5, 5)->update(0.25f);
    EXPECT_NEAR(0.6f, placed->GetOpacity(), 0.005f);
    At(map, 5, 5)->update(0.25f);
    EXPECT_EQ(1.0f, placed->GetOpacity());
    c_MapObject* second = map->CreateNewObject(nullptr, Definition(4201), 5, 5, 1, 0, true);
    EXPECT_EQ(second, At(map, 5, 5)->m_Object) << "a cell holds one object: the one there goes";
    // The old object must leave the cell's sprite too, or both pictures would be drawn.
    EXPECT_EQ(1u, At(map, 5, 5)->m_Sprite->getChildrenCount());
    EXPECT_EQ(nullptr, map->CreateNewObject(nullptr, nullptr, 6, 6, 1, 0, true)) << "no definition, nothing";
    EXPECT_EQ(nullptr, At(map, 6, 6)->m_Object);
}

TEST_F(MapObjects, AFootprintCountsItsEmptyPiecesAndIsWrittenOnce)
{
    c_Map* map = Cave();
    // Saved before placing, since the footprint uses this id for its pieces and moves the counter
    // on.
    int next = map->m_NextObjectOnMapID;
    // The big tree: 2 x 2 from (4, 5) up; only the trunk and the crown are pieces.
    map->CreateNewObject(nullptr, Definition(3012), 5, 5, 1, 0, true);
    c_Tile* trunk = At(map, 4, 5);
    EXPECT_EQ(3012000, trunk->m_Childs.m_VisualObjectID);
    EXPECT_TRUE(trunk->m_Blocking);
    EXPECT_EQ(next, trunk->m_ObjectOnMapID);
    EXPECT_EQ(-1, At(map, 5, 5)->m_Childs.m_VisualObjectID) << "an Empty piece leaves the cell";
    EXPECT_EQ(-1, At(map, 4, 4)->m_ObjectOnMapID);
    c_Tile* crownLeft = map->CellAt(map->m_Tiles2, 4, 4);
    c_Tile* crownRight = map->CellAt(map->m_Tiles2, 5, 4);
    ASSERT_NE(nullptr, crownLeft);
    ASSERT_NE(nullptr, crownRight);
    EXPECT_EQ(3012006, crownLeft->m_Childs.m_WallID);
    // Two layers of 2 x 2 cells give k from 0 to 7, and a piece's id is 3012 * 1000 + k. The trunk
    // is 0 and the two crown cells come last with 6 and 7, because the empty ones in between use
    // up numbers.
    EXPECT_EQ(3012007, crownRight->m_Childs.m_WallID) << "k counts the Empty pieces too";
    EXPECT_EQ(next, crownRight->m_ObjectOnMapID);
    EXPECT_EQ(nullptr, map->CellAt(map->m_Tiles2, 4, 5));
    // The whole tree takes one id, however many pieces it has.
    EXPECT_EQ(next + 1, map->m_NextObjectOnMapID);
    EXPECT_TRUE(map->m_MainInfoDirty);
    // The 16 x 12 cave fits in block 0, so that is the one to be saved again.
    EXPECT_EQ(1, map->m_BlockDirty[0]);
    EXPECT_NE(nullptr, At(map, 5, 5)->m_Object);

    // Placed again where its first piece lies: no second footprint, no new id.
    map->CreateNewObject(nullptr, Definition(3012), 4, 5, 1, 0, true);
    EXPECT_EQ(next + 1, map->m_NextObjectOnMapID);
    // Placed at (4, 5), a new footprint would begin one column to the left, at (3, 5). That cell
    // must stay untouched.
    EXPECT_EQ(-1, At(map, 3, 5)->m_Childs.m_VisualObjectID);

    // A chest shows only its footprint.
    map->CreateNewObject(nullptr, Definition(4010), 9, 9, 1, 0, true);
    EXPECT_EQ(4010000, At(map, 9, 9)->m_Childs.m_VisualObjectID);
    EXPECT_EQ(nullptr, At(map, 9, 9)->m_Object);
    EXPECT_EQ(nullptr, map->CellAt(map->m_Tiles2, 9, 8));
}

TEST_F(MapObjects, AnUpperHalfStandsOnTheCellAboveAndGoesWithItsObject)
{
    c_Map* map = Cave();
    map->CreateNewObject(nullptr, Definition(3015), 7, 6, 1, 0, true);
    c_Tile* upper = map->CellAt(map->m_Tiles2, 7, 5);
    ASSERT_NE(nullptr, upper);
    EXPECT_TRUE(upper->m_IsLayer2);
    // The cell above had no upper tile, so one is made with an invisible picture just to carry the
    // upper half.
    EXPECT_STREQ("item_transparent", upper->m_Sprite->m_ResourceName);
    EXPECT_EQ(map->m_Layer2Node, upper->m_Sprite->getParent());
    ASSERT_NE(nullptr, upper->m_Object);
    EXPECT_STREQ("lamp_post_oy", upper->m_Object->m_ResourceName);
    EXPECT_FLOAT_EQ(1.1f, upper->m_Object->getGlobalZOrder());
    // The new tile must be in the list of shown tiles exactly once.
    EXPECT_EQ(1, static_cast<int>(std::count(map->m_ShownTiles2.begin(), map->m_ShownTiles2.end(), upper)));
    // A changed decoration takes the object off, and its upper half with it.
    At(map, 7, 6)->SetDecorationID(100000341);
    EXPECT_EQ(nullptr, map->CellAt(map->m_Tiles2, 7, 5));

    // On the top row the upper half would lie off the map: reported, not made.
    int reports = StatsSent("WouldnormallySendNULLTile");
    map->CreateNewObject(nullptr, Definition(3015), 3, 0, 1, 0, true);
    EXPECT_NE(nullptr, At(map, 3, 0)->m_Object);
    EXPECT_EQ(reports + 1, StatsSent("WouldnormallySendNULLTile"));
}

TEST_F(MapObjects, AnObjectPlacedOnAMapThatIsNotShownChangesOnlyThatMap)
{
    c_Map* cave = Cave();
    Store(c_FixtureMap("worldmap", 12, 12));
    c_Map* world = Load("worldmap");
    // Loading the second map makes it the current one, so an object that went by the current map
    // instead of its own would end up here.
    ASSERT_EQ(world, g_Game->m_CurrentMap);
    cave->CreateNewObject(nullptr, Definition(3012), 5, 5, 1, 0, true);
    EXPECT_EQ(3012000, At(cave, 4, 5)->m_Childs.m_VisualObjectID);
    EXPECT_EQ(-1, At(world, 4, 5)->m_Childs.m_VisualObjectID);
    EXPECT_EQ(nullptr, world->CellAt(world->m_Tiles2, 4, 4));
    // The cave is no longer the current map, so the test deletes it itself.
    delete cave;
}

TEST_F(MapObjects, APickUpRisesAndFadesOverItsCellOrIsHeldOverThePlayer)
{
    c_Map* map = Cave();
    c_MapObject* stone = map->CreateNewObject(nullptr, Definition(4200), 0);
    ASSERT_NE(nullptr, stone);
    // With -1 as the last argument the length is chosen by the map: 1.5 s for an ordinary item,
    // and 2 s for the held one below.
    map->CreatePickUpAnimation(3, 4, stone, 1, false, 0, 0, -1.0f);
    EXPECT_EQ(1.5f, stone->m_Life);
    EXPECT_FALSE(stone->isVisible()) << "until the first update";
    EXPECT_EQ(nullptr, stone->m_Label);
    EXPECT_EQ(map->m_Layer2Node, stone->getParent());
    float y = stone->getPositionY();
    map->UpdatePickUpAnimation(k_Frame);
    EXPECT_TRUE(stone->isVisible());
    // Moving up on the screen lowers y here, hence the minus.
    EXPECT_EQ(y - 1.0f, stone->getPositionY()) << "one pixel a frame at scale 1";
    EXPECT_EQ(1.0f, stone->GetOpacity()) << "opaque until its last second";

    // A received special item (a diamond) is held over the player for 2 s.
    c_MapObject* diamond = map->CreateNewObject(nullptr, Definition(40), 0);
    map->CreatePickUpAnimation(0, 0, diamond, 3, true, 0, 0, -1.0f);
    EXPECT_EQ(2.0f, diamond->m_Life);
    EXPECT_EQ(0, diamond->m_Rise);
    EXPECT_NE(nullptr, diamond->m_Label) << "a pile of three";
    EXPECT_STREQ("Obtient_Devant", g_Player->m_CurrentAnim);
    // A potion (type 35) gets its label even alone.
    c_MapObject* potion = map->CreateNewObject(nullptr, Definition(10), 0);
    map->CreatePickUpAnimation(2, 2, potion, 1, false, 0, 0, 0.2f);
    EXPECT_NE(nullptr, potion->m_Label);

    int frames = 0;
    // The limit of 600 frames turns an animation that never ends into a failed check instead of a
    // hanging test.
    while (!map->m_PickUpAnimations.empty() && frames < 600)
    {
        map->UpdatePickUpAnimation(k_Frame);
        ++frames;
        // The stone lives 1.5 s and fades in its last second, so after 60 more frames it is about
        // halfway through the fade and still exists to be read.
        if (frames == 60)
        {
            EXPECT_LT(stone->GetOpacity(), 1.0f) << "fading after half a second";
        }
    }
    EXPECT_TRUE(map->m_PickUpAnimations.empty());
    // 2 s at 60 frames a second make 120, with a little room for rounding in the summed frame
    // times.
    EXPECT_NEAR(120, frames, 2) << "the held item goes last, after 2 s";
    // The pose for holding an item ends together with the animation.
    EXPECT_STREQ("Arret_Devant", g_Player->m_CurrentAnim);
}

TEST_F(MapObjects, AHeldItemInWaterLeavesThePlayersPose)
{
    c_FixtureMap zone = c_FixtureMap::Zone(1, 8, 8, 4);
    Store(zone);
    c_Map* map = Load("Zone1");
    // Sets a pose that the pick-up would replace on dry ground, so an unchanged name proves that
    // the water was noticed.
    snprintf(g_Player->m_CurrentAnim, sizeof(g_Player->m_CurrentAnim), "%s", "Swim");
    map->CreatePickUpAnimation(1, 1, map->CreateNewObject(nullptr, Definition(40), 0), 1, true, 0, 0, -1.0f);
    EXPECT_STREQ("Swim", g_Player->m_CurrentAnim);
}

TEST_F(MapObjects, ASecondExplosionReplacesTheFirstOnTheNode)
{
    c_Map* map = Cave();
    size_t children = map->m_TileNode->getChildrenCount();
    map->CreateExplosion(3, 3, false);
    c_Sprite* first = map->m_Explosion;
    EXPECT_STREQ("boom", first->m_ResourceName);
    // Half a second is spent on the first explosion. The check for 1.1 further down then shows
    // that the second starts its own full time.
    map->UpdateExplosion(0.5f);
    map->CreateExplosion(4, 3, true);
    EXPECT_STREQ("show_entrance", map->m_Explosion->m_ResourceName);
    EXPECT_EQ(children + 1, map->m_TileNode->getChildrenCount()) << "the first one is gone";
    EXPECT_FLOAT_EQ(1.1f, map->m_ExplosionTimer);
    // 1.1 - 1.0 leaves 0.1 s, so the sprite must still be there. The next 0.2 s go past the end
    // and remove it.
    map->UpdateExplosion(1.0f);
    EXPECT_NE(nullptr, map->m_Explosion);
    map->UpdateExplosion(0.2f);
    EXPECT_EQ(nullptr, map->m_Explosion);
    // The child count is back at its first value, so neither explosion has left a sprite on the
    // node.
    EXPECT_EQ(children, map->m_TileNode->getChildrenCount());
}

TEST_F(MapObjects, TheHandArrowIsMadeOnceAndHiddenByAPickUp)
{
    c_Map* map = Cave();
    c_MapObject* flint = map->CreateNewObject(nullptr, Definition(4201), 2, 2, 1, 0, true);
    flint->ShowHand();
    c_Sprite* hand = flint->m_HandSprite;
    ASSERT_NE(nullptr, hand);
    // A repeated call must reuse the first arrow, or a new sprite would be added each time it is
    // shown.
    flint->ShowHand();
    EXPECT_EQ(hand, flint->m_HandSprite);
    EXPECT_STREQ("handarrow", hand->m_ResourceName);
    EXPECT_TRUE(hand->isVisible());
    // A changed decoration takes the flint off its cell. The arrow has to be gone after the
    // following pick-up update, or it would go on pointing at an empty cell.
    At(map, 2, 2)->SetDecorationID(100000341);
    map->UpdatePickUpAnimation(k_Frame);
    EXPECT_FALSE(hand->isVisible());
}
