/*
 * These tests check the state of single map cells: which monster occupies them, their collision
 * boxes, the object standing on them, upper-layer cells, seeds and walls. Most load a small cave,
 * change one cell through its setters, and then look both at the cell and at what the map holds
 * for it, such as neighbouring cells, m_Tiles2 or the list of pick-up animations. Monsters are
 * built by hand from a definition and a spawn, and are not entered in any cell until a test does
 * so. Accesses outside the map are checked through the count of a reported statistic.
 */
#include "app/display_scale.h"
#include "game/game.h"
#include "game/monster_list.h"
#include "game/object_list.h"
#include "game/seed_list.h"
#include "game/spawn_monster.h"
#include "game/tile_template.h"
#include "ui/sprite.h"
#include "village/npc.h"
#include "world/map.h"
#include "world/map_monster.h"
#include "world/map_object.h"
#include "world/tile.h"
#include "support/world_test.h"

using test_support::c_FixtureMap;

namespace
{
// Owns the monsters and spawns that tests create; the cells only point to them.
class TileCell : public WorldTest
{
protected:
    // A 12 x 8 cave, every cell of dirt (ground 2).
    c_Map* SmallMap()
    {
        c_FixtureMap fixture("Zone1", 12, 8, 2);
        fixture.m_TemplateID = 1;
        // The upper cell directly above 5,3. It plays the top part of a tall object in the test
        // that takes such an object off its cell.
        fixture.Upper(5, 2).id = 100000201;
        Store(fixture);
        return Load("Zone1");
    }

    c_MonsterList* Define(int id, bool wide)
    {
        // Replaces the definition in the game's own table, so a monster must be defined before one
        // with that id is created.
        c_MonsterList*& slot = g_Game->m_Monsters[id];
        delete slot;
        slot = new c_MonsterList(id);
        slot->m_ExtraBig = wide;
        return slot;
    }

    void TearDown() override
    {
        // Monsters go before the spawns they were constructed from, and both before the base class
        // takes the world down.
        for (c_MapMonster* monster : m_Monsters)
            delete monster;
        for (c_SpawnMonster* spawn : m_Spawns)
            delete spawn;
        WorldTest::TearDown();
    }

    c_MapMonster* Monster(int definition, int x, int y)
    {
        // The number of spawns so far serves as the id, giving 0, 1, 2 and so on within one test.
        c_SpawnMonster* spawn = new c_SpawnMonster(static_cast<int>(m_Spawns.size()));
        spawn->m_MonsterID = static_cast<uint16_t>(definition);
        m_Spawns.push_back(spawn);
        c_MapMonster* monster = new c_MapMonster(spawn);
        // Sets the monster's own idea of where it stands. The cells learn nothing of it; tests
        // write those themselves.
        monster->m_PosX = static_cast<int16_t>(x);
        monster->m_PosY = static_cast<int16_t>(y);
        m_Monsters.push_back(monster);
        return monster;
    }

    std::vector<c_SpawnMonster*> m_Spawns;
    std::vector<c_MapMonster*> m_Monsters;
};

void ExpectBox(const eng::Rect& box, float x, float y, float width, float height, const char* what = "")
{
    SCOPED_TRACE(what);
    EXPECT_FLOAT_EQ(x, box.origin.x);
    EXPECT_FLOAT_EQ(y, box.origin.y);
    EXPECT_FLOAT_EQ(width, box.size.width);
    EXPECT_FLOAT_EQ(height, box.size.height);
}
}

TEST_F(TileCell, ANewCellStartsEmpty)
{
    c_Tile none(-1);
    EXPECT_EQ(TileType_None, none.m_Kind);
    EXPECT_EQ(-1, none.m_ObjectOnMapID);
    EXPECT_TRUE(none.m_Childs.m_WallID == -1 && none.m_Childs.m_DecorationID == -1 &&
                none.m_Childs.m_VisualObjectID == -1);
    for (int slot = 0; slot < ListOfChilds::k_NbSlots; ++slot)
        EXPECT_EQ(nullptr, *none.m_Childs.Slot(slot));
    // A box of 64 by 64 centred on the cell, reaching from -32 to 32 on both axes.
    ExpectBox(none.m_BoundingBox, -32, -32, 64, 64);
    EXPECT_EQ(TileType_Water2, c_Tile(5).m_Kind);
    c_Game* game = g_Game;
    // Taken away only for the next check and put back right after. That check is an EXPECT, which
    // does not leave the test on failure, so the pointer is restored either way.
    g_Game = nullptr;
    EXPECT_EQ(TileType_None, c_Tile(5).m_Kind) << "no game, no templates";
    g_Game = game;
}

TEST_F(TileCell, AMonsterHoldsItsCellsAndMoversClearOnlyWhatTheyLeft)
{
    c_Map* map = SmallMap();
    Define(901, false);
    c_MapMonster* small = Monster(901, 5, 3);
    // The monster stands at 5,3. With onlyIfLeft, cells 4,3 and 6,3 keep it because they lie
    // beside it in its own row, even though it is not wide; 3,3 and 7,3 are two columns off and
    // 5,4 is another row, so they clear. Without the flag 4,3 clears as well.
    struct
    {
        int x, y;
        bool onlyIfLeft;
        bool kept;
    } cases[] = {{4, 3, true, true}, {6, 3, true, true}, {3, 3, true, false}, {7, 3, true, false},
                 {5, 4, true, false}, {4, 3, false, false}};
    for (const auto& c : cases)
    {
        c_Tile* cell = At(map, c.x, c.y);
        // Written directly, so that each case tests the clearing alone and not how the monster got
        // there.
        cell->m_Monster = small;
        cell->SetMonster(nullptr, c.onlyIfLeft, false);
        EXPECT_EQ(c.kept, cell->m_Monster == small) << c.x << "," << c.y;
    }
    At(map, 3, 3)->SetMonster(nullptr, true, false);
    EXPECT_EQ(nullptr, At(map, 3, 3)->m_Monster) << "an empty cell stays empty";

    // A wide monster takes its two side cells and gives all three back.
    Define(902, true);
    c_MapMonster* wide = Monster(902, 5, 5);
    // The last argument extends the change to the side cells, but only for a monster defined as
    // wide; the small one further down leaves its neighbour empty.
    At(map, 5, 5)->SetMonster(wide, false, true);
    EXPECT_TRUE(At(map, 4, 5)->m_Monster == wide && At(map, 5, 5)->m_Monster == wide && At(map, 6, 5)->m_Monster == wide);
    EXPECT_EQ(nullptr, At(map, 3, 5)->m_Monster);
    At(map, 5, 5)->SetMonster(nullptr, false, true);
    EXPECT_TRUE(!At(map, 4, 5)->m_Monster && !At(map, 5, 5)->m_Monster && !At(map, 6, 5)->m_Monster);
    // At the edge the side off the map is reported and left alone.
    c_MapMonster* edge = Monster(902, 0, 1);
    At(map, 0, 1)->SetMonster(edge, false, true);
    EXPECT_EQ(edge, At(map, 1, 1)->m_Monster);
    // Exactly one report, for column -1. It also shows that the calls before this one stayed on
    // the map.
    EXPECT_EQ(1, Stats("WouldnormallySendNULLTile"));
    // A small monster's cell clears alone.
    At(map, 8, 1)->SetMonster(small, false, true);
    EXPECT_EQ(nullptr, At(map, 9, 1)->m_Monster);
    At(map, 8, 1)->SetMonster(nullptr, false, true);
    EXPECT_EQ(nullptr, At(map, 8, 1)->m_Monster);
}

TEST_F(TileCell, BoxesComeFromMarginsAndFromTheEdgeBeingCrossed)
{
    // Boxes are returned scaled: at 2 a full cell of 64 becomes 128, from -64 to 64.
    g_GlobalScalingGame = 2;
    c_Map* map = SmallMap();
    c_Tile* rock = At(map, 3, 3);
    rock->SetDecorationID(110000045);
    ExpectBox(rock->GetBoundingBox(-1), -48, -32, 96, 96);
    // The cell's own tighter margin counts only where the cell itself blocks.
    rock->m_bbL = 2;
    rock->m_bbR = 6;
    rock->m_bbT = 9;
    rock->m_bbB = 1;
    // The margins just set have no effect yet, because m_Blocking is still false.
    ExpectBox(rock->GetBoundingBox(-1), -48, -32, 96, 96);
    rock->m_Blocking = true;
    // Only the left edge moves, from -48 to -56: its margin drops from 16 to 8. The right edge
    // stays at 48 and y still runs from -32 to 64, since the cell's own margins there are not
    // smaller than those of the decoration.
    ExpectBox(rock->GetBoundingBox(-1), -56, -32, 104, 96, "edge by edge, the smaller margin");
    rock->m_Blocking = false;

    c_Tile* west = At(map, 2, 3);
    ExpectBox(west->GetBoundingBox(1), -64, -64, 128, 128, "neither side closed: its own box");
    // Index 1 is the east edge, the same number as the direction passed in. Crossing a closed edge
    // yields the box of the cell behind it, here the rock.
    west->m_CantCross[1] = true;
    ExpectBox(west->GetBoundingBox(1), -48, -32, 96, 96, "its east edge closed: the neighbour's box");
    west->m_CantCross[1] = false;
    c_Tile* east = At(map, 4, 3);
    // Index 3 is the west edge, so this closes the same border from the far side. Either cell can
    // close it.
    east->m_CantCross[3] = true;
    ExpectBox(At(map, 3, 3)->GetBoundingBox(1), -64, -64, 128, 128, "the neighbour's whole cell reaches over");
    // Column 11 is the last of 12, so there is no eastern neighbour to ask.
    ExpectBox(At(map, 11, 2)->GetBoundingBox(1), -64, -64, 128, 128, "off the map: its own box");

    // A decoration that does not block leaves a blocking cell's box.
    c_Tile* flower = At(map, 6, 6);
    flower->SetDecorationID(100000341);
    flower->m_Blocking = true;
    // Deliberately uneven numbers: they come back exactly as stored, so neither the decoration's
    // margins nor the scaling of 2 touched them.
    flower->m_BoundingBox = eng::Rect(-10, -20, 30, 40);
    ExpectBox(flower->GetBoundingBox(-1), -10, -20, 30, 40);
    // A villager's own shape.
    c_NPC villager(1);
    c_Tile* standing = At(map, 7, 6);
    standing->m_NPC = &villager;
    ExpectBox(standing->GetBoundingBox(-1), -56, -40, 112, 72);
    // The villager is a local variable, so the cell must let go of it before the test ends.
    standing->m_NPC = nullptr;
}

TEST_F(TileCell, ChangingALaidIdTakesTheStandingObjectOff)
{
    c_Map* map = SmallMap();
    map->AddSecondLayer();
    c_Tile* cell = At(map, 5, 3);
    cell->CreateBaseSprite(map->m_TileNode);
    c_ObjectList* tall = FindObjectDefinition(3000);
    ASSERT_NE(nullptr, tall);
    // The object reaches one row up, which makes the upper cell at 5,2 its top part.
    tall->m_OffsetY = -1;
    c_MapObject* object = new c_MapObject(nullptr, tall, 1, 0, nullptr);
    // Placed by hand, which takes both steps: the cell's pointer and the link to its sprite.
    cell->m_Object = object;
    cell->m_Sprite->addChild(object);
    // Cells are stored row by row, x + y * width, so 5,2 is at 5 + 2 * 12 = 29.
    ASSERT_NE(nullptr, map->m_Tiles2[5 + 2 * 12]);

    cell->SetWallID(-1);
    EXPECT_EQ(object, cell->m_Object) << "the same id changes nothing";
    cell->SetDecorationID(110000000);
    EXPECT_EQ(nullptr, cell->m_Object);
    // The object is handed over to the map, not deleted, so the pointer stays usable for the
    // checks that follow.
    EXPECT_EQ((std::list<c_MapObject*>{object}), map->m_PickUpAnimations);
    EXPECT_EQ(map->m_Layer2Node, object->getParent());
    EXPECT_FLOAT_EQ(1.0f, object->m_Life);
    EXPECT_EQ(0, object->m_Rise);
    EXPECT_NEAR(0.7f, object->GetOpacity(), 0.01f);
    EXPECT_FLOAT_EQ(1.1f, object->getGlobalZOrder());
    EXPECT_FLOAT_EQ(5 * 64, object->getPositionX());
    EXPECT_FLOAT_EQ(3 * 64, object->getPositionY()) << "over its cell, y down";
    EXPECT_EQ(nullptr, map->m_Tiles2[5 + 2 * 12]) << "the object's upper part goes";

    // Clearing an id takes its picture along.
    cell->m_Childs.m_Decoration = new c_Sprite();
    cell->m_Sprite->addChild(cell->m_Childs.m_Decoration);
    cell->SetDecorationID(-1);
    EXPECT_EQ(nullptr, cell->m_Childs.m_Decoration);
    // Zero children shows that the decoration has left the sprite and that the object taken off
    // earlier did too.
    EXPECT_EQ(0u, cell->m_Sprite->getChildrenCount());
}

TEST_F(TileCell, AnUpperCellIsMadeOnceAndRemovedOnTheMapOnly)
{
    c_Map* map = SmallMap();
    c_Tile* made = map->CreateTileLayer2(1, 1, 4010001);
    ASSERT_NE(nullptr, made);
    EXPECT_TRUE(made->m_IsLayer2);
    EXPECT_FALSE(made->m_Blocking);
    EXPECT_FLOAT_EQ(0.4f, made->m_Sprite->getGlobalZOrder());
    EXPECT_EQ(made, map->CreateTileLayer2(1, 1, 3)) << "an occupied cell stays";
    EXPECT_EQ(4010001, made->m_TileID);
    // Column 12 is just past the edge: nothing is created and one report is sent. The removal at
    // column -1 below sends the second.
    EXPECT_EQ(nullptr, map->CreateTileLayer2(12, 1, 3));
    map->RemoveTile2(-1, 0, false);
    EXPECT_EQ(2, Stats("WouldnormallySendNULLTile"));

    made->SetWallID(250);
    made->m_Object = new c_MapObject(nullptr, nullptr, 1, 0, nullptr);
    // With true the object on the cell goes but the cell survives because of its wall id; with
    // false, further down, the cell itself is removed.
    map->RemoveTile2(1, 1, true);
    EXPECT_EQ(made, map->m_Tiles2[1 + 12]) << "a wall top stays";
    EXPECT_EQ(nullptr, made->m_Object);
    // The map keeps a second pointer to the cell in this list. Removal has to take it out there
    // too, or the list would point to a deleted cell.
    map->m_ShownTiles2.push_back(made);
    map->RemoveTile2(1, 1, false);
    EXPECT_EQ(nullptr, map->m_Tiles2[1 + 12]);
    EXPECT_TRUE(map->m_ShownTiles2.empty());
}

TEST_F(TileCell, SeedsWallsAndChestsOfACell)
{
    c_Map* map = SmallMap();
    c_Tile* cell = At(map, 2, 2);
    // The watering picture becomes a child of the cell's sprite, so that sprite must exist before
    // a seed is set.
    cell->CreateBaseSprite(map->m_TileNode);
    cell->SetSeed(nullptr);
    EXPECT_EQ(nullptr, cell->m_Seed);
    c_SeedList* seed = new c_SeedList();
    seed->Init(2, 2);
    cell->SetSeed(seed);
    ASSERT_NE(nullptr, cell->Dressing().m_PourSprite);
    EXPECT_EQ(cell->m_Sprite, cell->Dressing().m_PourSprite->getParent());
    EXPECT_FALSE(cell->Dressing().m_PourSprite->isVisible());
    EXPECT_FLOAT_EQ(-1.0f, cell->Dressing().m_PourSprite->getScaleX());
    EXPECT_FLOAT_EQ(-25.0f, cell->Dressing().m_PourSprite->getPosition().y);
    // Watering ends with its timer.
    cell->Dressing().m_PourSprite->setVisible(true);
    // Of 0.5 the first step of 0.3 leaves 0.2. The second would pass zero, and the timer stops at
    // 0 instead of going to -0.1.
    cell->OwnDressing().m_PourTimer = 0.5f;
    cell->update(0.3f);
    EXPECT_TRUE(cell->Dressing().m_PourSprite->isVisible());
    cell->update(0.3f);
    EXPECT_FLOAT_EQ(0.0f, cell->Dressing().m_PourTimer);
    EXPECT_FALSE(cell->Dressing().m_PourSprite->isVisible());
    // A second seed replaces a slot no list holds.
    c_SeedList* planted = new c_SeedList();
    cell->SetSeed(planted);
    EXPECT_EQ(planted, cell->m_Seed);
    // Clearing the seed also removes its watering picture, unlike the end of the timer, which only
    // hides it.
    cell->SetSeed(nullptr);
    EXPECT_EQ(nullptr, cell->m_Seed);
    EXPECT_EQ(nullptr, cell->Dressing().m_PourSprite);

    // The answer depends on which wall id is laid, not on there being a wall at all: 250 counts as
    // mountain, 110000000 does not.
    cell->SetWallID(250);
    EXPECT_TRUE(cell->HasMountainWall());
    cell->SetWallID(110000000);
    EXPECT_FALSE(cell->HasMountainWall());
    EXPECT_FALSE(cell->HasTreasureChest()) << "only on the overworld";
}
