// Houses, walled villages, lone houses, decoration sellers, taverns and the
// temple grounds.
#include <set>

#include "engine/clock.h"
#include "game/game.h"
#include "game/map_template.h"
#include "game/object_list.h"
#include "game/tile_template.h"
#include "generator/region_level.h"
#include "records/game_data.h"
#include "structure_fixture.h"
#include "support/harness.h"

namespace
{
const int k_Side = 168;
const int k_Fence = 900;
// These are object ids; the decoration layer holds them times 1000, so 1007 shows up as 1007000.
const int k_FrontDecorations[14] = {1007, 1008, 1009, 1010, 1014, 1023, 1024, 1028, 1607, 1609, 1612, 1031, 1624, 1627};

// Tests start from an empty canvas of 168 x 168 cells, run one Feature method and read the layers
// and m_Entrances. House tiles run upwards from the bottom-left cell: tile m_Tiles + r * width + c
// stands at (x + c, y - r). Tests with several cases call Canvas again, so that no house or
// entrance of one case reaches the next.
class Villages : public StructureTest
{
protected:
    void SetUp() override
    {
        StructureTest::SetUp();
        Canvas(k_Side);
    }

    // The change is made to the game's tile template, so it affects every house stamped from that
    // tile afterwards, and a new canvas doesn't undo it.
    void MakeDoor(int tile, bool door)
    {
        c_TileTemplate* templ = g_Game->GetTileTemplate(tile);
        // In a helper ASSERT returns only from the helper; the test goes on, with the failure
        // recorded.
        ASSERT_TRUE(templ);
        if (door)
            templ->SetEntrance(70, 0, 0);
        else if (templ->m_Extra)
            templ->m_Extra->m_Entrance = false;
    }

    // The lone houses' bottom-left cells: a wall holding a house's first tile.
    std::vector<std::pair<s_Site, c_ObjectList*>> LoneHouses()
    {
        std::vector<std::pair<s_Site, c_ObjectList*>> houses;
        for (int id = 2001; id <= 2006; id++)
        {
            c_ObjectList* house = FindObjectDefinition(id);
            // The definition's first tile occurs once per stamped house, at its bottom-left cell,
            // so finding it gives the house's position.
            for (int y = 0; y < k_Side; y++)
                for (int x = 0; x < k_Side; x++)
                    if (Wall(x, y) == house->m_Tiles)
                        houses.push_back({{x, y}, house});
        }
        return houses;
    }
};

TEST_F(Villages, AHouseRecordsEachDoorTileBottomRowFirst)
{
    c_ObjectList* house = FindObjectDefinition(2003);  // 4 × 4, its door in the bottom row
    int T = house->m_Tiles;
    // Row 2, column 0 of a house with its corner at (60, 50) is the cell (60, 48), the second
    // entrance expected below.
    MakeDoor(T + 4 * 2 + 0, true);  // a second door, two rows up
    // The number is read before the house takes it, and the first door must carry it in its name.
    int zone = g_GameData->GetNextZoneIDName();
    m_Gen.FeatureOneHouse(60, 50, T, 4, 4);
    ASSERT_EQ(2u, m_Gen.m_Entrances.size());
    EXPECT_EQ(62, m_Gen.m_Entrances[0].x);
    EXPECT_EQ(50, m_Gen.m_Entrances[0].y);
    EXPECT_EQ(60, m_Gen.m_Entrances[1].x);
    EXPECT_EQ(48, m_Gen.m_Entrances[1].y);
    for (const s_Entrances& door : m_Gen.m_Entrances)
    {
        EXPECT_EQ(70, door.TemplateID);
        EXPECT_EQ(16, door.leadToX);
        EXPECT_EQ(18, door.leadToY);
        EXPECT_EQ(33, door.SizeX);
        EXPECT_EQ(30, door.SizeY);
        EXPECT_EQ(1, door.Lit);
        EXPECT_EQ(1, door.SubsequentEntranceGenerated);
        // The level is worked out at the door's own cell, so two doors of one house may differ.
        EXPECT_EQ(RegionLevel(k_Side, door.x, door.y), door.MapLevel);
    }
    EXPECT_STREQ(("Zone" + std::to_string(zone)).c_str(), m_Gen.m_Entrances[0].name);
    for (int y = 47; y <= 50; y++)
        for (int x = 60; x <= 63; x++)
            EXPECT_TRUE(Reserved(x, y)) << x << "," << y;
    // Row 3 of the first grid begins at T + 12 and stands at 50 - 3 = 47.
    EXPECT_EQ(T + 12, Wall(60, 47)) << "the top row";
    // The second grid follows the 16 tiles of the first and goes to the upper layer, cell for
    // cell.
    EXPECT_EQ(T + 16 + 12, Upper(60, 47)) << "its roof";
    EXPECT_EQ(-1, Upper(60, 50)) << "an Empty piece of the second grid";
}

TEST_F(Villages, AWalledVillageOfFiveHousesWithThreeGates)
{
    // 69 of 100: one village on the small world; its corner at (20, 30).
    ScriptDraws({69, 20 - 6, 30 - 9}, 3);
    // With true the walled villages are built, with false the lone houses. The two scripted values
    // after the chance, 14 and 21, have 6 and 9 added to them to give the corner (20, 30).
    m_Gen.FeatureVillages(true);
    const int x = 20, y = 30;
    for (int cy = y; cy <= y + 14; cy++)
        for (int cx = x; cx <= x + 18; cx++)
        {
            bool edge = cx == x || cx == x + 18 || cy == y || cy == y + 14;
            // The gates are single openings at (20, 37), (38, 37) and (29, 44); the top side has
            // none.
            bool gate = (cy == y + 7 && (cx == x || cx == x + 18)) || (cx == x + 9 && cy == y + 14);
            if (edge)
            {
                EXPECT_EQ(gate ? -1 : k_Fence, Deco(cx, cy)) << cx << "," << cy;
            }
        }
    EXPECT_NE(k_Fence, Deco(x + 19, y)) << "19 columns";
    EXPECT_NE(k_Fence, Deco(x, y + 15)) << "15 rows";
    // The cell outside each gate is closed to later features, monsters and objects, so nothing
    // blocks the way in.
    for (auto cell : {s_Site{x - 1, y + 7}, {x + 19, y + 7}, {x + 9, y + 15}})
        EXPECT_TRUE(Reserved(cell.x, cell.y) && NoMonster(cell.x, cell.y) && NoObject(cell.x, cell.y));
    EXPECT_EQ(1, Ground(x + 2, y + 7));
    EXPECT_EQ(1, Ground(x + 16, y + 8));
    EXPECT_EQ(1, Ground(x + 10, y + 11));
    // The path ends at column x + 10 in this row, and its neighbour keeps the ground of the
    // canvas.
    EXPECT_EQ(0, Ground(x + 11, y + 11));
    EXPECT_EQ(100000180, Deco(x + 8, y + 9));
    EXPECT_EQ(100000187, Upper(x + 9, y + 8));
    ASSERT_EQ(5u, m_Gen.m_Entrances.size());
    for (const s_Entrances& door : m_Gen.m_Entrances)
    {
        // The comparisons are strict, so a door in the fence line itself would fail.
        EXPECT_TRUE(door.x > x && door.x < x + 18 && door.y > y && door.y < y + 14);
        EXPECT_TRUE(HoldsDoorTile(door.x, door.y));
        EXPECT_EQ(70, door.TemplateID);
    }
    // The entrances come from the upper row of houses to the lower: the first at row 35, the last
    // at 42.
    EXPECT_EQ(y + 5, m_Gen.m_Entrances[0].y);
    EXPECT_EQ(y + 12, m_Gen.m_Entrances[4].y);
}

TEST_F(Villages, NoWalledVillageOnAnIslandWorldAndSeventyInAHundredOnTheSmallOne)
{
    // The first row draws 0, which would pass the chance, so only the world type can prevent the
    // village. The draws 70 and 69 stand on either side of the limit.
    struct
    {
        int type, first;
        size_t doors;
    } cases[] = {{1, 0, 0}, {0, 70, 0}, {2, 69, 5}};
    for (const auto& c : cases)
    {
        g_GameData->SetWorldType(c.type);
        Canvas(k_Side);
        ScriptDraws({c.first}, 4);  // then seed 4
        m_Gen.FeatureVillages(true);
        EXPECT_EQ(c.doors, m_Gen.m_Entrances.size()) << c.type << " " << c.first;
    }
    // The type is 2 after the loop, so it is set back to 1 for the lone houses.
    g_GameData->SetWorldType(1);
    Canvas(k_Side);
    m_Gen.FeatureVillages(false);
    EXPECT_GE(m_Gen.m_Entrances.size(), 6u) << "an Island world still has its lone houses";
}

TEST_F(Villages, LoneHousesStandAwayFromTheCentreAndTheEdgesAndNeverDecorateADoor)
{
    for (unsigned seed = 1; seed <= 4; seed++)
    {
        // The ocean and the inland strip are painted before the houses are placed, as the sites
        // are chosen by them.
        Canvas(k_Side);
        OceanBand(12, Water(1));
        Paint(m_Gen.m_Ground, 100, 20, 103, 60, Water(0));
        eng::Random::seed(seed);  // seeds 1 to 4
        m_Gen.FeatureVillages(false);
        std::vector<std::pair<s_Site, c_ObjectList*>> houses = LoneHouses();
        EXPECT_GE(houses.size(), 6u);
        EXPECT_EQ(houses.size(), m_Gen.m_Entrances.size()) << "one door each";
        for (const auto& entry : houses)
        {
            int x = entry.first.x;
            int y = entry.first.y;
            int sx = entry.second->m_SizeX;
            int sy = entry.second->m_SizeY;
            // Both distances must hold, so a house is kept out of the whole middle column and row
            // bands: one at (84, 20) would fail although it is far from the centre.
            EXPECT_TRUE(std::abs(x - 84) >= 15 && std::abs(y - 84) >= 15) << x << "," << y;
            // The house's rectangle is widened by eight cells; its last column is x + sx - 1, so
            // the right side reaches x + sx + 7.
            EXPECT_TRUE(x - 8 >= 0 && y - sy - 8 >= 0 && x + sx + 7 < k_Side && y + 7 < k_Side);
            // This tests the widened rectangle for overlap with the strip, columns 100 to 103 and
            // rows 20 to 60. At x = 112 it begins at 104 and is clear; at 111 it touches column
            // 103.
            EXPECT_FALSE(x + sx + 7 >= 100 && x - 8 <= 103 && y + 7 >= 20 && y - sy - 8 <= 60)
                << "within eight cells of inland water";
            // The front decorations stand in the row below the house, and any other decoration
            // there is ignored.
            for (int c = 0; c < sx; c++)
            {
                int deco = Deco(x + c, y + 1);
                bool front = false;
                for (int id : k_FrontDecorations)
                    front = front || deco == id * 1000;
                if (front)
                {
                    // A door one row up counts too, since its column leads down to the same front
                    // cell.
                    EXPECT_FALSE(HoldsDoorTile(x + c, y) || HoldsDoorTile(x + c, y - 1));
                }
            }
            // The kept border reaches past the walls: the top row is y - sy + 1, so y - sy lies
            // one row above it, and x + sx + 1 is two columns beyond the last wall.
            EXPECT_TRUE(Reserved(x - 1, y - sy) && NoObject(x + sx + 1, y + 1));
            EXPECT_TRUE(Reserved(x, y + 2) && NoMonster(x + sx - 1, y + 1));
        }
        // Ocean beside a house became ground.
        for (const auto& entry : houses)
            for (int cy = entry.first.y - entry.second->m_SizeY; cy <= entry.first.y + 2; cy++)
                for (int cx = entry.first.x - 2; cx <= entry.first.x + entry.second->m_SizeX + 1; cx++)
                    EXPECT_NE(Water(1), Ground(cx, cy));
    }
}

// With a door in every column of its two lowest rows a house offers no
// column for its front decoration: the draw stops at its bound.
TEST_F(Villages, AHouseWithADoorInEveryColumnGetsNoFrontDecoration)
{
    for (int id = 2001; id <= 2006; id++)
    {
        c_ObjectList* house = FindObjectDefinition(id);
        // Doors in the bottom row are enough to rule out each column.
        for (int c = 0; c < house->m_SizeX; c++)
            MakeDoor(house->m_Tiles + c, true);
    }
    eng::Random::seed(5);  // seed 5
    m_Gen.FeatureVillages(false);
    std::vector<std::pair<s_Site, c_ObjectList*>> houses = LoneHouses();
    EXPECT_GE(houses.size(), 6u);
    // Nothing at all may stand in the front row, not just none of the listed decorations.
    for (const auto& entry : houses)
        for (int c = 0; c < entry.second->m_SizeX; c++)
            EXPECT_EQ(-1, Deco(entry.first.x + c, entry.first.y + 1));
}

TEST_F(Villages, ADecorationSellerTakesOnlyItsOwnDoorForTheShop)
{
    c_ObjectList* seller = FindObjectDefinition(7012);
    // The shop's own door is the third tile of the bottom row; the other door set below lies
    // higher up.
    int door = seller->m_Tiles + 2;
    struct
    {
        bool door, second;
        std::vector<int> templates;
    } cases[] = {{true, false, {70, 71}}, {false, false, {70}}, {true, true, {70, 70, 71}}};
    // An entrance for template 70 is there before the seller comes. It must keep its 70, even
    // without a shop door, when it is the last entry of the list; with two doors only one of the
    // new entrances becomes 71.
    for (const auto& c : cases)
    {
        Canvas(k_Side);
        MakeDoor(door, c.door);
        MakeDoor(seller->m_Tiles + 5 + 1, c.second);
        s_Entrances house;
        house.TemplateID = 70;
        m_Gen.m_Entrances.push_back(house);
        m_Gen.FeatureDecorationSellerHouse();
        std::vector<int> templates;
        for (const s_Entrances& entrance : m_Gen.m_Entrances)
            templates.push_back(entrance.TemplateID);
        EXPECT_EQ(c.templates, templates);
        // Only the case with a single new door is checked for its ring.
        if (c.templates.size() != 2)
            continue;
        // The one door stands in the middle of the bottom row, the ring's test cell.
        const s_Entrances& shop = m_Gen.m_Entrances.back();
        int ring = RegionLevel(k_Side, shop.x, shop.y);
        EXPECT_TRUE(ring == 7 || ring == 8);
    }
}

TEST_F(Villages, ATavernOnTheMiddleRingsAndNoneWithoutASite)
{
    eng::Random::seed(2);  // seed 2
    m_Gen.FeatureTavern();
    ASSERT_EQ(1u, m_Gen.m_Entrances.size());
    const s_Entrances& tavern = m_Gen.m_Entrances[0];
    c_ObjectList* def = FindObjectDefinition(7011);
    // The door is in the second column of the bottom row, so the corner lies one cell to its left.
    int x = tavern.x - 1;
    int y = tavern.y;
    EXPECT_EQ(def->m_Tiles, Wall(x, y));
    // The site is judged by the middle of the bottom row, while the level comes from the door's
    // cell; the two can lie on different rings.
    int ring = RegionLevel(k_Side, x + def->m_SizeX / 2, y);
    EXPECT_TRUE(ring == 4 || ring == 5);
    EXPECT_EQ(RegionLevel(k_Side, x + 1, y), tavern.MapLevel);
    EXPECT_EQ(200300, tavern.TemplateID);
    EXPECT_EQ(def->m_ZoneSizeX, tavern.SizeX);
    EXPECT_EQ(def->m_ZoneSizeY, tavern.SizeY);
    EXPECT_EQ(def->m_ZoneSizeX / 2 - 1, tavern.leadToX);
    EXPECT_EQ(def->m_ZoneSizeY - 5, tavern.leadToY);
    // Unlike a house's door, which has 1 here, the tavern's starts at 0.
    EXPECT_EQ(0, tavern.SubsequentEntranceGenerated);
    EXPECT_TRUE(NoMonster(x + 1, y + 3) && NoObject(x + 2, y + 2) && Reserved(x - 2, y + 2));
    Canvas(k_Side);
    // With every cell reserved no site can be found, and the method has to return without an
    // entrance.
    Paint(m_Gen.m_Reserved, 0, 0, k_Side - 1, k_Side - 1);
    m_Gen.FeatureTavern();
    EXPECT_TRUE(m_Gen.m_Entrances.empty());
    EXPECT_TRUE(StatValues("ProtectionCounter").empty());
}

class TempleGrounds : public Villages
{
protected:
    struct s_Ground
    {
        int X, Y, s;
    };

    // The ground's corner and side from its object spawns' rectangle (cut
    // at two cells from the edges).
    s_Ground Square() const
    {
        // Tests must first make sure that there is a spawn, as front() on an empty list is
        // undefined.
        const s_GenerateObject& spawn = m_Gen.m_Objects.front();
        // The rectangle goes from X - 1 to X + s + 1, so 29 to 53 gives 53 - 29 - 2 = 22. If the
        // right side is cut at 166 the rows are measured instead, so one of the two must be uncut.
        int s = spawn.bottomrightX < k_Side - 2 ? spawn.bottomrightX - spawn.topleftX - 2
                                                : spawn.bottomrightY - spawn.topleftY - 2;
        return {spawn.topleftX + 1, spawn.topleftY + 1, s};
    }
};

TEST_F(TempleGrounds, APavedSquareWithWallsGatesTemplesAndSpawns)
{
    // The budget is read first because generating the temples spends it.
    int budget = m_Gen.m_HeartChestBudget;
    // A side of 22 (even); then seed 6.
    ScriptDraws({0, 0, 0}, 6);
    m_Gen.FeatureTemples();
    ASSERT_FALSE(m_Gen.m_Objects.empty());
    s_Ground ground = Square();
    int X = ground.X, Y = ground.Y, s = 22;
    // For s = 22 this gives XL = X + 1, XE = X + 19, XR = X + 18, YT = Y + 3 and YB = Y + 19. The
    // remainder of (s - 2) / 3 is taken off so that the wall is 18 columns wide, six pieces of
    // three.
    int XL = X + 1, XE = X + s - 1 - ((s - 2) % 3), XR = XE - 1, YT = Y + 3, YB = Y + s - 3;
    // Here YM = Y + 11 and XM = X + 7; the integer division keeps XM at the start of a wall piece.
    int YM = YT + (YB - YT) / 2, XM = XL + 3 * ((XR - XL) / 6);
    EXPECT_EQ(0, (YB - YT) % 2) << "the side gates have a middle row";
    EXPECT_EQ(6072000, Deco(XL, YT));
    EXPECT_EQ(6073000, Deco(XR, YT));
    EXPECT_EQ(6069000, Deco(XL, YT + 1));
    // Each side gate is three rows high, Y + 10 to Y + 12.
    for (int row = YM - 1; row <= YM + 1; row++)
        EXPECT_TRUE(Deco(XL, row) == -1 && Deco(XR, row) == -1 && NoMonster(XL, row) && NoObject(XR - 1, row));
    EXPECT_EQ(6074000, Deco(XL + 3, YB)) << "the bottom wall";
    EXPECT_TRUE(NoMonster(XM + 2, YT) && NoObject(XM, YB - 1));
    EXPECT_EQ(25, Ground(XL + 2, YM));
    EXPECT_TRUE(Reserved(XE, Y + 2) && Reserved(X, YB));
    ASSERT_GE(m_Gen.m_Entrances.size(), 1u);
    int hearts = 0;
    for (const s_Entrances& door : m_Gen.m_Entrances)
    {
        EXPECT_TRUE(door.x > X && door.x < XE && door.y >= YT && door.y <= YB);
        EXPECT_TRUE(HoldsDoorTile(door.x, door.y));
        EXPECT_EQ(MapTemplateType_Temple, TypeOf(door));
        EXPECT_EQ(255, WallOf(door));
        EXPECT_EQ(RegionLevel(k_Side, door.x, door.y), door.MapLevel);
        EXPECT_EQ(door.SizeY - 6, door.leadToY);
        // The flag adds 0 or 1, so the sum is the number of doors that took a heart chest from the
        // budget.
        hearts += door.MustSpawnHeartChest;
    }
    EXPECT_EQ((int)m_Gen.m_Entrances.size(), hearts) << "every temple door while the budget lasts";
    EXPECT_EQ(budget - hearts, m_Gen.m_HeartChestBudget);
    // A side of 22 gives 11 + 7 = 18 spawns: the first 11 are 4201, the other 7 are 4203, with ids
    // 100000 to 100017.
    ASSERT_EQ((size_t)(s / 2 + s / 3), m_Gen.m_Objects.size());
    for (size_t i = 0; i < m_Gen.m_Objects.size(); i++)
    {
        const s_GenerateObject& spawn = m_Gen.m_Objects[i];
        EXPECT_EQ(i < (size_t)s / 2 ? 4201 : 4203, spawn.ObjectId);
        EXPECT_EQ(100000 + (int)i, spawn.id);
        // A position of -1 with posRandom set leaves the cell open within the rectangle.
        EXPECT_TRUE(spawn.posX == -1 && spawn.posY == -1 && spawn.posRandom == 1 && spawn.night == 0);
        EXPECT_EQ(FindObjectDefinition(spawn.ObjectId)->m_SpawnTimer, spawn.timer);
        EXPECT_EQ(std::min(X + s + 1, k_Side - 2), spawn.bottomrightX);
        EXPECT_EQ(Y - 1, spawn.topleftY);
    }
    EXPECT_EQ(100000 + (int)m_Gen.m_Objects.size(), m_Gen.m_NextObjectSpawnID);
}

// The door of the second kind lies three rows above its stamp; its big
// interiors are entered a quarter of the way across.
TEST_F(TempleGrounds, TheSecondKindOfTemple)
{
    bool found = false;
    // The search ends with the first ground that has such a temple, but all doors of that ground
    // are still checked.
    for (unsigned seed = 1; seed <= 40 && !found; seed++)
    {
        Canvas(k_Side);
        ScriptDraws({0, 0, 0}, seed);  // a side of 22; then seeds 1 to 40
        m_Gen.FeatureTemples();
        for (const s_Entrances& door : m_Gen.m_Entrances)
        {
            // The interior's width tells the kinds apart: below 60 it is not the second one.
            if (door.SizeX < 60)
                continue;
            found = true;
            c_ObjectList* second = FindObjectDefinition(7001);
            EXPECT_EQ(7001000, Wall(door.x - second->m_SizeX / 2, door.y + 3));
            // Both sides must reach 71 for the quarter: 76 x 76 would be entered at column 19, 76
            // x 70 at 38.
            EXPECT_EQ(door.SizeX >= 71 && door.SizeY >= 71 ? door.SizeX / 4 : door.SizeX / 2, door.leadToX);
            EXPECT_TRUE(door.SizeY >= 70 && door.SizeY <= 80);
        }
    }
    // Without this the test would pass without having checked a door.
    EXPECT_TRUE(found) << "one ground in four has one";
}

// A ground touching an island is paved and gets its temples and spawns, but
// no wall and no gate marks; a ground on the open sea is smaller.
TEST_F(TempleGrounds, AnIslandGroundHasNoWall)
{
    OceanBand(k_Side / 2, Water(1));
    // The draws and the seed are those of the walled ground, so the difference comes from the
    // water.
    ScriptDraws({0, 0, 0}, 6);
    m_Gen.FeatureTemples();
    ASSERT_FALSE(m_Gen.m_Objects.empty());
    s_Ground ground = Square();
    EXPECT_TRUE(ground.s >= 14 && ground.s <= 22) << ground.s;
    int paved = 0;
    for (int y = ground.Y; y < ground.Y + ground.s; y++)
        for (int x = ground.X; x < ground.X + ground.s; x++)
        {
            paved += Ground(x, y) == 25;
            int deco = Deco(x, y);
            // The range includes the wall pieces seen on the walled ground, such as 6069000 and
            // 6072000 to 6074000.
            EXPECT_FALSE(deco >= 6068000 && deco < 6078000) << "a wall piece";
            EXPECT_FALSE(deco >= 6017000 && deco < 6018000);
        }
    // Even a side of 14 has 196 cells, so 50 leaves plenty for those that are not paved.
    EXPECT_GT(paved, 50);
}
}
