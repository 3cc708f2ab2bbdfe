// Cave doors in the cliffs, the island test, the first mountain, the first
// dungeon and the crypts, on hand-made canvases of the small world (168).
#include <set>

#include "engine/clock.h"
#include "game/game.h"
#include "game/map_template.h"
#include "game/object_list.h"
#include "generator/island_map.h"
#include "generator/region_level.h"
#include "records/game_data.h"
#include "structure_fixture.h"

namespace
{
// Checks how the generator cuts doors into cliffs, picks the cave behind a door, recognises an
// island, and builds the first mountain, the first dungeon and the crypts. A typical test paints a
// map with the fixture's Canvas, Cliff and Paint, fixes the random draws by a seed or a script,
// runs one step of m_Gen, then reads m_Entrances and the map layers back. Scripted draws are set
// right before the generator runs, so that nothing else uses them up. Loops that generate start
// from a fresh Canvas, because the door counts must cover one case only. The last test holds
// c_IslandMap to the answers of IsOnIsland.
const int k_Side = 168;
// Wall value of a door cell that leads to a cave of the door's own ring.
const int k_CliffDoor = 203;
// Wall value that replaces k_CliffDoor when the placement makes a door of MapLevel 9.
const int k_DeepDoor = 203900;

class Entrances : public StructureTest
{
protected:
    void SetUp() override
    {
        StructureTest::SetUp();
        // Tests that never call Canvas themselves, such as OneDoorAndItsRecord, work on this one.
        Canvas(k_Side);
    }

    // A hundred short cliffs, 16 cells apart, each with one door site in the
    // middle of its face.
    std::vector<s_Site> HundredCliffs()
    {
        std::vector<s_Site> sites;
        for (int i = 0; i < 10; i++)
            for (int j = 0; j < 10; j++)
            {
                int x = 8 + 16 * i;
                int y = 8 + 16 * j;
                // Five columns leave a single site, since the two columns at either end of a face
                // take no door. Neighbours on a row stand 16 columns apart, beyond the reach of
                // the row test, so no site rules out another.
                Cliff(x - 2, x + 2, y);
                sites.push_back({x, y});
            }
        return sites;
    }
};

TEST_F(Entrances, AHundredSitesOnTheSmallWorldGiveFortyTwoDoorsThenTheTopUp)
{
    struct
    {
        // A door gets a heart chest while any budget is left, even if only one remains. 16 pays
        // for 8 doors and ends at 0; 35 pays for 17 doors with 34, gives an 18th on the last 1 and
        // ends at -1.
        int budget, hearts, left;
    } cases[] = {{16, 8, 0}, {35, 18, -1}};
    for (const auto& c : cases)
    {
        Canvas(k_Side);
        std::vector<s_Site> sites = HundredCliffs();
        m_Gen.m_HeartChestBudget = c.budget;
        eng::Random::seed(11);  // seed 11
        m_Gen.GenerateDungeonEntrance();
        const std::vector<s_Entrances>& doors = m_Gen.m_Entrances;
        ASSERT_GE(doors.size(), 42u);
        int deep = 0;
        int hearts = 0;
        // Doors of the placement pass by ring. Rings run from 1 to 8, so index 0 stays unused.
        int placed[9] = {};
        for (size_t i = 0; i < doors.size(); i++)
        {
            const s_Entrances& door = doors[i];
            // Doors are appended in the order they are made: the first 42 come from the placement,
            // the rest from the top-up.
            bool inPlacement = i < 42;
            int level = RegionLevel(k_Side, door.x, door.y);
            if (inPlacement)
                placed[level]++;
            // A deep door records level 9 whatever its ring, so its ring has to be worked out
            // again from its position.
            if (door.MapLevel == 9)
            {
                deep++;
                EXPECT_TRUE(inPlacement) << "the top-up makes plain doors";
                EXPECT_GE(level, 4);
                EXPECT_EQ(k_DeepDoor, Wall(door.x, door.y));
                EXPECT_NE(MapTemplateType_LavaCave, TypeOf(door));
            }
            else
            {
                EXPECT_EQ(level, door.MapLevel);
                EXPECT_EQ(k_CliffDoor, Wall(door.x, door.y));
            }
            // The heart-chest doors come first, each costing two of the budget.
            EXPECT_EQ(i < (size_t)c.hearts, door.MustSpawnHeartChest != 0) << c.budget << " door " << i;
            // The flag is 0 or 1, so the sum counts the heart-chest doors; together with the check
            // by index it proves that they form one unbroken run at the start.
            hearts += door.MustSpawnHeartChest;
        }
        EXPECT_EQ(6, deep) << "a seventh of 42";
        EXPECT_EQ(c.hearts, hearts);
        EXPECT_EQ(c.left, m_Gen.m_HeartChestBudget);
        // A ring of 2 … 8 with fewer than three placed doors takes all its sites.
        std::set<std::pair<int, int>> doorCells;
        // Collected from both passes, because a site in a poorly filled ring may have been taken
        // by either.
        for (const s_Entrances& door : doors)
            doorCells.insert({door.x, door.y});
        for (const s_Site& site : sites)
        {
            int level = RegionLevel(k_Side, site.x, site.y);
            if (level >= 2 && placed[level] < 3)
            {
                EXPECT_EQ(1u, doorCells.count({site.x, site.y})) << "ring " << level;
            }
        }
        int byRing[9] = {};
        for (const s_Entrances& door : doors)
            byRing[RegionLevel(k_Side, door.x, door.y)]++;
        // Ring 1 gets no top-up even with fewer than three placed doors, so its count has to match
        // the placement in any case.
        for (int level = 1; level <= 8; level++)
            if (level == 1 || placed[level] >= 3)
            {
                EXPECT_EQ(placed[level], byRing[level]) << "no top-up on ring " << level;
            }
    }
}

// Three sites side by side on one face: each is too near the others, so only
// the last one of the shuffled list is left standing.
TEST_F(Entrances, CrowdedSitesLeaveOnlyTheLastOfTheShuffle)
{
    struct
    {
        std::vector<int> shuffle;
        // Columns 58 to 64 offer the sites 60, 61 and 62. The first draw decides which ends up
        // last and so survives: 0 leaves column 60, 1 leaves column 61.
        int column;
    } cases[] = {{{0, 0}, 60}, {{1, 0}, 61}};
    for (const auto& c : cases)
    {
        Canvas(k_Side);
        Cliff(58, 64, 40);
        ScriptDraws(c.shuffle);
        m_Gen.GenerateDungeonEntrance();
        ASSERT_EQ(1u, m_Gen.m_Entrances.size());
        EXPECT_EQ(c.column, m_Gen.m_Entrances[0].x);
        EXPECT_EQ(40, m_Gen.m_Entrances[0].y);
    }
}

// A cliff whose front lies in a pocket walled in all round holds no door:
// the camp's land never joins it. With a gap in the pocket's wall it does.
TEST_F(Entrances, ACliffFacingAClosedPocketHoldsNoDoor)
{
    // Template 0 supplies the wall of the surrounding land, which makes the pocket's sides
    // ordinary rock and not cliff.
    int rock = g_Game->GetMapTemplate(0)->m_TileWall;
    for (bool gap : {false, true})
    {
        Canvas(k_Side);
        Cliff(38, 42, 40);
        // The pocket below the face: rows 42 to 45 of columns 38 to 42.
        Paint(m_Gen.m_Wall, 36, 39, 37, 47, rock);
        // The side walls start at row 39, above the face, so there is no way round the ends of the
        // cliff into the pocket.
        Paint(m_Gen.m_Wall, 43, 39, 44, 47, rock);
        Paint(m_Gen.m_Wall, 36, 46, 44, 47, rock);
        if (gap)
            Paint(m_Gen.m_Wall, 40, 46, 40, 47, -1);
        // The bottom wall is two rows thick, so the gap clears column 40 in both rows 46 and 47;
        // opening one row alone would leave the pocket closed.
        m_Gen.GenerateDungeonEntrance();
        EXPECT_EQ(gap ? 1u : 0u, m_Gen.m_Entrances.size()) << "gap " << gap;
    }
}

TEST_F(Entrances, TheDoorTestLooksAtTheCliffItsRowAndTheOtherSites)
{
    std::vector<int> none;
    struct
    {
        const char* what;
        int x;
        // Runs after Canvas and Cliff have been laid, so it changes one cell of an otherwise good
        // site at column 11, row 40.
        std::function<void()> paint;
        // quick is the answer with the last argument true, which leaves out the search for doors
        // on the same row; full includes it. The two differ only in the cases with a door six
        // columns left or five columns right.
        bool quick, full;
    } cases[] = {
        {"middle of a face", 11, [] {}, true, true},
        {"lava below", 11, [&] { m_Gen.m_Ground[m_Gen.Index(13, 42)] = 54; }, false, false},
        {"inland water below", 11, [&] { m_Gen.m_Ground[m_Gen.Index(9, 41)] = Water(0); }, false, false},
        {"sea below", 11, [&] { m_Gen.m_Ground[m_Gen.Index(9, 41)] = Water(1); }, true, true},
        {"a wall below", 11, [&] { m_Gen.m_Wall[m_Gen.Index(12, 42)] = 201; }, false, false},
        // A tree whose top stands on the cliff below the door, or whose trunk
        // stands in the way out; one beside the way out leaves it open.
        {"a tree top below the door", 11, [&] { m_Gen.m_Deco[m_Gen.Index(11, 41)] = 6089004; }, false, false},
        {"a tree trunk in the way out", 11, [&] { m_Gen.m_Deco[m_Gen.Index(11, 42)] = 6089000; }, false, false},
        {"a tree beside the way out", 11, [&] { m_Gen.m_Deco[m_Gen.Index(12, 42)] = 6089000; }, true, true},
        {"a door six columns left", 11, [&] { m_Gen.m_Wall[m_Gen.Index(5, 40)] = k_CliffDoor; }, true, false},
        {"a door five columns right", 11, [&] { m_Gen.m_Wall[m_Gen.Index(16, 40)] = k_CliffDoor; }, true, false},
        {"a door seven columns left", 11, [&] { m_Gen.m_Wall[m_Gen.Index(4, 40)] = k_CliffDoor; }, true, true},
        {"the edge of the face", 9, [] {}, false, false},
    };
    // The row search reaches from column 5 to column 16 for a site in column 11: a door in column
    // 5 blocks it, one in column 4 does not.
    for (const auto& c : cases)
    {
        Canvas(k_Side);
        Cliff(8, 14, 40);
        c.paint();
        EXPECT_EQ(c.quick, m_Gen.CanHaveEntrance(c.x, 40, none, none, 0, true)) << c.what;
        EXPECT_EQ(c.full, m_Gen.CanHaveEntrance(c.x, 40, none, none, 0, false)) << c.what;
    }
    // Sites of the list: within three cells both ways (not in line), or four on the row.
    Canvas(k_Side);
    Cliff(8, 14, 40);
    struct
    {
        int X, Y;
        // Seen from (11, 40): (14, 43) is 3 off both ways and blocks, (15, 44) is 4 off and does
        // not. (11, 37) shares the column, so the first rule passes it over. On the same row 4
        // columns block and 5 do not.
        bool passes;
    } sites[] = {{14, 43, false}, {15, 44, true}, {11, 37, true}, {15, 40, false}, {16, 40, true}, {-1, -1, true}};
    for (const auto& site : sites)
    {
        // The tested site is itself entry 0, as it is in a list of candidates, and must not rule
        // itself out.
        std::vector<int> xs = {11, site.X};
        std::vector<int> ys = {40, site.Y};
        EXPECT_EQ(site.passes, m_Gen.CanHaveEntrance(11, 40, xs, ys, 2, false)) << site.X << "," << site.Y;
        // With a count of 1 the second entry is ignored, so even the sites that blocked above now
        // pass.
        EXPECT_TRUE(m_Gen.CanHaveEntrance(11, 40, xs, ys, 1, false)) << "only the first count entries";
    }
}

// The row test reaches six columns left of the site: in column 4 that is off
// the map, where the cells of the row above would be read.
TEST_F(Entrances, TheRowTestNearTheEdgeReadsOnlyCellsOnTheMap)
{
    std::vector<int> none;
    Cliff(2, 6, 40);
    // Six columns left of column 4 is column -2. Unchecked, index arithmetic would wrap (-2, 40)
    // to (166, 39) and (-1, 40) to (167, 39), so doors planted there would wrongly block the site.
    m_Gen.m_Wall[m_Gen.Index(k_Side - 2, 39)] = k_CliffDoor;
    m_Gen.m_Wall[m_Gen.Index(k_Side - 1, 39)] = k_CliffDoor;
    EXPECT_TRUE(m_Gen.CanHaveEntrance(4, 40, none, none, 0, false));
    Cliff(k_Side - 7, k_Side - 3, 60);
    // The same trap on the right: the site is in column 163, and five columns further is 168,
    // which would wrap to column 0 of the next row.
    m_Gen.m_Wall[m_Gen.Index(0, 61)] = k_CliffDoor;
    EXPECT_TRUE(m_Gen.CanHaveEntrance(k_Side - 5, 60, none, none, 0, false));
}

TEST_F(Entrances, OneDoorAndItsRecord)
{
    Cliff(98, 102, 60);
    // Water wider than the face shows both that the ground is dried for the door and where the
    // drying stops: columns 98 to 102 become land, 97 stays water.
    for (int x = 96; x <= 104; x++)
        m_Gen.m_Ground[m_Gen.Index(x, 61)] = Water(0);
    // Read before generating, because the door and its deeper level each use up one zone number,
    // in that order.
    int zone = g_GameData->GetNextZoneIDName();
    m_Gen.m_HeartChestBudget = 3;
    ScriptDraws({}, 5);  // seed 5
    // The third argument asks for a heart chest, the fourth for a deep door.
    m_Gen.GenerateOneDungeonEntrance(100, 60, true, false);
    ASSERT_EQ(1u, m_Gen.m_Entrances.size());
    const s_Entrances& door = m_Gen.m_Entrances[0];
    EXPECT_EQ(k_CliffDoor, Wall(100, 60));
    for (int x = 98; x <= 102; x++)
        EXPECT_EQ(0, Ground(x, 61)) << "dry in front of the door " << x;
    EXPECT_EQ(Water(0), Ground(97, 61));
    EXPECT_EQ(2, m_Gen.m_HeartChestBudget) << "the door itself takes one";
    EXPECT_EQ(1, door.MustSpawnHeartChest);
    EXPECT_EQ(RegionLevel(k_Side, 100, 60), door.MapLevel);
    EXPECT_TRUE(door.SizeX >= 40 && door.SizeX <= 55 && door.SizeY >= 40 && door.SizeY <= 55);
    EXPECT_EQ(door.SizeX / 2, door.leadToX);
    // The arrival point is half way across and six cells up from the bottom: a cave 45 high is
    // entered at row 39.
    EXPECT_EQ(door.SizeY - 6, door.leadToY);
    EXPECT_EQ(MapTemplateType_Cave, TypeOf(door));
    EXPECT_EQ(0, door.Lit) << "our caves are dark";
    EXPECT_EQ(-1, door.Artifact);
    EXPECT_EQ(1, door.SubsequentEntranceGenerated);
    EXPECT_STREQ(("Zone" + std::to_string(zone)).c_str(), door.name);
    // A heart-chest cave always has its deeper level planned.
    ASSERT_EQ(1u, door.SubsequentEntrances.size());
    const s_Entrances& deeper = door.SubsequentEntrances[0];
    EXPECT_STREQ(("Zone" + std::to_string(zone + 1)).c_str(), deeper.name);
    c_MapTemplate* below = g_Game->GetMapTemplate(deeper.TemplateID);
    ASSERT_TRUE(below);
    EXPECT_TRUE(below->m_Deep);
    // The deeper level keeps the level and the wall of the cave above it and differs in being
    // marked deep.
    EXPECT_EQ(door.MapLevel, below->m_Level);
    EXPECT_EQ(WallOf(door), below->m_TileWall);
    EXPECT_EQ(zone + 2, g_GameData->GetNextZoneIDName());
    // The cleared cells form a cross: the door, the two cells under it and one to either side of
    // the first. The corners at row 62 stay free for monsters and objects.
    for (auto cell : {s_Site{100, 60}, {100, 61}, {100, 62}, {99, 61}, {101, 61}})
        EXPECT_TRUE(NoMonster(cell.x, cell.y) && NoObject(cell.x, cell.y)) << cell.x << "," << cell.y;
    EXPECT_FALSE(NoMonster(99, 62) || NoObject(101, 62));
}

// The cave is chosen by the ground at the door: desert, snow, dinosaur land,
// island, or a plain cave of another wall.
TEST_F(Entrances, TheCaveBehindADoorFollowsItsGround)
{
    struct
    {
        const char* what;
        int ground;
        s_Site door;
        bool deep, island;
        // type and wall together tell the choice apart, since several of the grounds lead to the
        // same type with another wall.
        int type, wall;
    } cases[] = {
        {"desert from ring 3", 10, {120, 84}, false, false, MapTemplateType_Cave, 310},
        {"desert on ring 2", 10, {100, 84}, false, false, MapTemplateType_Cave, 250},
        {"snow", 52, {100, 84}, false, false, MapTemplateType_Cave, 275},
        {"dinosaur land from ring 4", 41, {124, 84}, false, false, MapTemplateType_LavaCave, 315},
        {"dinosaur land, deep", 41, {124, 84}, true, false, MapTemplateType_Cave, 250},
        {"an island from ring 5", 0, {35, 35}, false, true, MapTemplateType_Cave, 300},
        {"plain ground", 0, {124, 84}, false, false, MapTemplateType_Cave, 250},
    };
    for (const auto& c : cases)
    {
        Canvas(k_Side);
        if (c.island)
        {
            // The whole map becomes ocean and a square of land is put back, so the door at (35,
            // 35) has sea six cells to its left, well within the island test's reach.
            OceanBand(k_Side / 2, Water(1));
            Paint(m_Gen.m_Ground, 30, 30, 40, 40, 0);
        }
        Cliff(c.door.x - 2, c.door.x + 2, c.door.y);
        // Only the door's own cell gets the ground under test, after Cliff has been laid; the rest
        // of the canvas plays no part in the choice.
        m_Gen.m_Ground[m_Gen.Index(c.door.x, c.door.y)] = c.ground;
        ScriptDraws({0}, 3);  // an even first draw; then seed 3
        m_Gen.GenerateOneDungeonEntrance(c.door.x, c.door.y, false, c.deep);
        ASSERT_EQ(1u, m_Gen.m_Entrances.size()) << c.what;
        const s_Entrances& door = m_Gen.m_Entrances[0];
        EXPECT_EQ(c.type, TypeOf(door)) << c.what;
        EXPECT_EQ(c.wall, WallOf(door)) << c.what;
        EXPECT_EQ(c.deep ? 9 : RegionLevel(k_Side, c.door.x, c.door.y), door.MapLevel) << c.what;
        if (c.type == MapTemplateType_LavaCave)
        {
            EXPECT_TRUE(door.SubsequentEntrances.empty()) << "a LavaCave plans no deeper level";
        }
        // The deeper level of a deep door is 10, one below its 9; that of another door has the
        // door's own ring level.
        for (const s_Entrances& deeper : door.SubsequentEntrances)
            EXPECT_EQ(c.deep ? 10 : door.MapLevel, g_Game->GetMapTemplate(deeper.TemplateID)->m_Level) << c.what;
    }
}

// With no plain cave at a level the redraw would never end: after 500 draws
// the door takes template 1 and the feature reports once.
TEST_F(Entrances, APlainCaveDrawWithoutAPlainCaveEndsAtItsBound)
{
    // The templates stay in place but get the wall of the snow cave, so a lookup still finds a
    // cave of level 2 and only the test for a plain one fails, time after time.
    for (auto& entry : g_Game->m_MapTemplates)
        if (entry.second->m_Type == MapTemplateType_Cave && entry.second->m_Level == 2 && !entry.second->m_Deep)
            entry.second->m_TileWall = 275;
    s_Site door = {100, 84};
    // The changed templates are those of level 2, so the door has to lie on ring 2 or the redraw
    // would not be forced.
    ASSERT_EQ(2, RegionLevel(k_Side, door.x, door.y));
    Cliff(door.x - 2, door.x + 2, door.y);
    CountDraws(7);  // seed 7
    m_Gen.GenerateOneDungeonEntrance(door.x, door.y, false, false);
    ASSERT_EQ(1u, m_Gen.m_Entrances.size());
    EXPECT_EQ(1, m_Gen.m_Entrances[0].TemplateID);
    EXPECT_EQ(std::vector<std::string>{Report("GenerateDungeonEntrance")}, StatValues("ProtectionCounter"));
    // 500 lookups, the two sizes, the deeper-level draw and perhaps its lookup.
    EXPECT_GE(m_Draws, 503);
    EXPECT_LE(m_Draws, 504);
}

TEST_F(Entrances, AnIslandHasOceanOnThreeSidesWithinNineteenCells)
{
    const int x = 80;
    const int y = 80;
    // A side is painted as a line five cells long, two either way from the tested point, because
    // the test looks along five parallel lines on each side.
    auto left = [&](int reach, int water) { Paint(m_Gen.m_Ground, x - reach, y - 2, x - reach, y + 2, water); };
    auto right = [&](int reach, int water) { Paint(m_Gen.m_Ground, x + reach, y - 2, x + reach, y + 2, water); };
    auto up = [&](int reach, int water) { Paint(m_Gen.m_Ground, x - 2, y - reach, x + 2, y - reach, water); };
    auto down = [&](int reach, int water) { Paint(m_Gen.m_Ground, x - 2, y + reach, x + 2, y + reach, water); };
    int sea = Water(1);
    struct
    {
        const char* what;
        std::function<void()> paint;
        bool island;
    } cases[] = {
        {"left, above and below", [&] { left(19, sea), up(5, sea), down(1, Water(2)); }, true},
        {"all four", [&] { left(3, sea), up(3, sea), down(3, sea), right(3, Water(3)); }, true},
        {"left and above", [&] { left(3, sea), up(3, sea); }, false},
        {"one below is inland water", [&] { left(3, sea), up(3, sea), down(3, Water(0)); }, false},
        {"one side beyond reach", [&] { left(20, sea), up(3, sea), down(3, sea); }, false},
        {"one line misses", [&] {
             left(3, sea), up(3, sea), down(3, sea);
             // Takes one of the left side's five cells away: the line through row 82 finds no
             // ocean there, and that side no longer counts.
             m_Gen.m_Ground[m_Gen.Index(x - 3, y + 2)] = 0;
         }, false},
    };
    for (const auto& c : cases)
    {
        Canvas(k_Side);
        // Any count above zero lets the search run; zero answers no at once for the same painted
        // map, as checked below.
        m_Gen.m_OceanSideCount = 2;
        c.paint();
        EXPECT_EQ(c.island, m_Gen.IsOnIsland(x, y)) << c.what;
        m_Gen.m_OceanSideCount = 0;
        EXPECT_FALSE(m_Gen.IsOnIsland(x, y)) << "a world without ocean: " << c.what;
    }
    // The first column and row never count.
    Canvas(k_Side);
    m_Gen.m_OceanSideCount = 4;
    Paint(m_Gen.m_Ground, 0, 0, 0, k_Side - 1, sea);
    Paint(m_Gen.m_Ground, 0, 0, k_Side - 1, 0, sea);
    Paint(m_Gen.m_Ground, 0, 20, 30, 20, sea);
    // From (10, 10) the sea to the left and above lies 10 cells off, within reach, but in column 0
    // and row 0, so only the side below counts.
    EXPECT_FALSE(m_Gen.IsOnIsland(10, 10));
    Paint(m_Gen.m_Ground, 1, 0, 1, k_Side - 1, sea);
    Paint(m_Gen.m_Ground, 0, 1, k_Side - 1, 1, sea);
    // Sea in column 1 and row 1 does count, which makes three sides with the one below.
    EXPECT_TRUE(m_Gen.IsOnIsland(10, 10));
}

TEST_F(Entrances, TheFirstMountainStandsAboveTheStartWithItsDoor)
{
    struct
    {
        // In order: widening of the ridge, door column, the two cave sizes, and the deeper level,
        // which 79 grants and 80 refuses. The ridge runs from 81 - d to 86 + d and its door stands
        // at left + 2 + the second draw: {2, 5, ...} gives 79 to 88 and a door at 79 + 2 + 5 = 86.
        std::vector<int> draws;
        int left, right, doorX;
        bool deeper;
    } cases[] = {
        {{0, 0, 5, 7, 79}, 81, 86, 83, true},
        {{0, 1, 5, 7, 80}, 81, 86, 84, false},
        {{2, 5, 0, 25, 0}, 79, 88, 86, true},
    };
    for (const auto& c : cases)
    {
        Canvas(k_Side);
        int zone = g_GameData->GetNextZoneIDName();
        ScriptDraws(c.draws);
        m_Gen.GenerateFirstMountain();
        // The window is wider than the widest ridge, so a wall cell stamped outside it is caught
        // as well.
        for (int y = 73; y <= 80; y++)
            for (int x = 75; x <= 92; x++)
            {
                bool ridge = x >= c.left && x <= c.right && y >= 75 && y <= 78;
                int expected = !ridge ? -1 : (x == c.doorX && y == 77) ? k_CliffDoor : 201;
                EXPECT_EQ(expected, Wall(x, y)) << x << "," << y;
            }
        ASSERT_EQ(1u, m_Gen.m_Entrances.size());
        const s_Entrances& door = m_Gen.m_Entrances[0];
        EXPECT_EQ(c.doorX, door.x);
        EXPECT_EQ(77, door.y);
        // Sizes here run from 40 to 65: a draw of 25 gives 65, a draw of 5 gives 45.
        EXPECT_EQ(40 + c.draws[2] % 26, door.SizeX);
        EXPECT_EQ(40 + c.draws[3] % 26, door.SizeY);
        EXPECT_EQ(door.SizeX / 2, door.leadToX);
        EXPECT_EQ(door.SizeY - 6, door.leadToY);
        EXPECT_EQ(1, door.TemplateID);
        EXPECT_EQ(1, door.MapLevel);
        EXPECT_EQ(0, door.MustSpawnHeartChest);
        EXPECT_EQ(1, door.SubsequentEntranceGenerated);
        EXPECT_TRUE(NoMonster(c.doorX, 79) && NoObject(c.doorX - 1, 78));
        ASSERT_EQ(c.deeper ? 1u : 0u, door.SubsequentEntrances.size());
        EXPECT_EQ(zone + (c.deeper ? 2 : 1), g_GameData->GetNextZoneIDName());
        if (!c.deeper)
            continue;
        c_MapTemplate* below = g_Game->GetMapTemplate(door.SubsequentEntrances[0].TemplateID);
        ASSERT_TRUE(below);
        EXPECT_TRUE(below->m_Deep && below->m_Level == 1 && below->m_TileWall == 250);
    }
}

TEST_F(Entrances, TheFirstDungeonLeadsToALevelOneTempleWithAHeartChest)
{
    // A lake from row 85 to 95 lies under the door and the bridge, so dried ground can be told
    // from untouched water.
    Paint(m_Gen.m_Ground, 80, 85, 90, 95, Water(0));
    int budget = m_Gen.m_HeartChestBudget;
    int nextId = m_Gen.m_NextObjectOnMapID;
    m_Gen.FeatureFirstDungeon();
    // The centre of the map, 168 / 2; the structure is placed relative to it, with the door six
    // rows below.
    const int cx = 84;
    const int cy = 84;
    ASSERT_EQ(1u, m_Gen.m_Entrances.size());
    const s_Entrances& door = m_Gen.m_Entrances[0];
    EXPECT_EQ(cx, door.x);
    EXPECT_EQ(cy + 6, door.y);
    EXPECT_TRUE(HoldsDoorTile(door.x, door.y));
    // Tile values are the object number times 1000 plus the cell, counted from the bottom-left:
    // 7009000 is cell 0 of object 7009.
    EXPECT_EQ(7009000, Wall(cx - 1, cy + 6)) << "stamped with its bottom-left cell there";
    for (int y = cy + 5; y <= cy + 7; y++)
        for (int x = cx - 1; x <= cx + 1; x++)
            EXPECT_EQ(0, Ground(x, y)) << x << "," << y;
    EXPECT_EQ(Water(0), Ground(cx, cy + 8));
    EXPECT_EQ(50, door.SizeX);
    EXPECT_EQ(65, door.SizeY);
    EXPECT_EQ(25, door.leadToX);
    EXPECT_EQ(59, door.leadToY);
    EXPECT_EQ(0, door.Lit);
    EXPECT_EQ(1, door.MapLevel);
    EXPECT_EQ(MapTemplateType_Temple, TypeOf(door));
    EXPECT_EQ(496, WallOf(door));
    EXPECT_EQ(1, door.MustSpawnHeartChest);
    EXPECT_EQ(budget, m_Gen.m_HeartChestBudget) << "outside the budget";
    // The bridge below, without an object-on-map id but using one up.
    for (int y = cy + 7; y <= cy + 9; y++)
    {
        // Middle column of a block three wide, counted from the bottom row: row 93 holds 501001,
        // row 92 holds 501004 and row 91 holds 501007.
        EXPECT_EQ(501000 + 3 * (cy + 9 - y) + 1, Deco(cx, y));
        EXPECT_EQ(-1, m_Gen.m_ObjectOnMapID[m_Gen.Index(cx, y)]);
        EXPECT_EQ(-1, Deco(cx - 1, y)) << "the bridge's Empty corners";
    }
    EXPECT_EQ(nextId + 1, m_Gen.m_NextObjectOnMapID);
    // The three probes sit near the rim of the kept area; one column further right, at cx + 3,
    // nothing is reserved.
    EXPECT_TRUE(Reserved(cx - 2, cy + 5 - 3) && NoMonster(cx + 2, cy + 8) && NoObject(cx - 1, cy + 9));
    EXPECT_FALSE(Reserved(cx + 3, cy + 8));
}

TEST_F(Entrances, AMissingStructureObjectSkipsTheStructureWithAReport)
{
    // Without the entrance object nothing at all may be left behind: no wall, no bridge, no
    // reserved cells and no door record, only the report.
    DeleteObject(7009);
    m_Gen.FeatureFirstDungeon();
    EXPECT_TRUE(m_Gen.m_Entrances.empty());
    EXPECT_EQ(-1, Wall(84, 90));
    EXPECT_EQ(-1, Deco(84, 92));
    EXPECT_FALSE(Reserved(84, 90));
    EXPECT_EQ(std::vector<std::string>{Report("FirstDungeon")}, StatValues("ProtectionCounter"));
}

class Crypts : public Entrances
{
protected:
    // Islands of plain ground in a sea: small squares, some near decorations.
    void Islands(bool decorated = true)
    {
        // The world type is set first because crypts depend on it: the same islands under type 0
        // get none, as the test below shows.
        g_GameData->SetWorldType(2);
        Canvas(k_Side);
        OceanBand(k_Side / 2, Water(1));
        for (int i = 0; i < 6; i++)
            for (int j = 0; j < 6; j++)
                Paint(m_Gen.m_Ground, 12 + 25 * i, 12 + 25 * j, 22 + 25 * i, 22 + 25 * j, 0);
        if (decorated)
            m_Gen.m_Deco[m_Gen.Index(17, 17)] = 100000341;
    }
};

TEST_F(Crypts, OnlyOnIslandsAwayFromDecorationsAndNoneOnAMountainWorld)
{
    Islands();
    eng::Random::seed(4);  // seed 4
    int zone = g_GameData->GetNextZoneIDName();
    m_Gen.FeatureCrypt();
    const std::vector<s_Entrances>& crypts = m_Gen.m_Entrances;
    ASSERT_GE(crypts.size(), 3u);
    EXPECT_LE(crypts.size(), 5u);
    for (const s_Entrances& crypt : crypts)
    {
        EXPECT_TRUE(m_Gen.IsOnIsland(crypt.x, crypt.y));
        EXPECT_GE(RegionLevel(k_Side, crypt.x, crypt.y), 2);
        EXPECT_EQ(110000000, Deco(crypt.x, crypt.y));
        EXPECT_EQ(101000270, Deco(crypt.x, crypt.y - 1));
        EXPECT_EQ(101000270, Deco(crypt.x - 1, crypt.y));
        EXPECT_FALSE(std::abs(crypt.x - 17) <= 7 && std::abs(crypt.y - 17) <= 7) << "near a decoration";
        for (const s_Entrances& other : crypts)
            if (&other != &crypt)
            {
                EXPECT_FALSE(std::abs(crypt.x - other.x) <= 7 && std::abs(crypt.y - other.y) <= 7);
            }
        EXPECT_EQ(MapTemplateType_Crypt, TypeOf(crypt));
        EXPECT_EQ(crypt.MapLevel, g_Game->GetMapTemplate(crypt.TemplateID)->m_Level);
        EXPECT_TRUE(crypt.SizeX >= 40 && crypt.SizeX <= 60 && crypt.SizeY >= 60 && crypt.SizeY <= 70);
        EXPECT_EQ(crypt.SizeY - 6, crypt.leadToY);
        EXPECT_TRUE(NoMonster(crypt.x, crypt.y) && NoObject(crypt.x, crypt.y + 2) && !NoObject(crypt.x, crypt.y));
    }
    // One zone number per crypt: unlike a cave door, a crypt plans no deeper level that would take
    // another.
    EXPECT_EQ(zone + (int)crypts.size(), g_GameData->GetNextZoneIDName());

    // The same islands again, so the world type is the only reason left for finding no crypt.
    Islands();
    g_GameData->SetWorldType(0);
    CountDraws();
    m_Gen.FeatureCrypt();
    EXPECT_TRUE(m_Gen.m_Entrances.empty());
    EXPECT_EQ(0, m_Draws) << "a Mountain world draws nothing for crypts";
}

// Without budget no crypt takes a heart chest, and no draw is made for one.
TEST_F(Crypts, NoBudgetNoHeartChestAndNoDrawForIt)
{
    int draws[2] = {};
    for (int budget : {0, 5})
    {
        // Without the decoration, no site can be turned down for lying near one.
        Islands(false);
        m_Gen.m_HeartChestBudget = budget;
        int* count = &draws[budget ? 1 : 0];
        // A constant source keeps both runs alike, so the difference in the draw counts can only
        // come from the heart-chest draw.
        eng::Random::setSource([count]() {
            (*count)++;
            return 1;  // a heart chest needs a draw divisible by 3
        });
        m_Gen.FeatureCrypt();
        ASSERT_EQ(1u, m_Gen.m_Entrances.size()) << "the same site is drawn again until the tries run out";
        EXPECT_EQ(0, m_Gen.m_Entrances[0].MustSpawnHeartChest);
        EXPECT_EQ(budget, m_Gen.m_HeartChestBudget);
    }
    // The one crypt draws once for its heart chest when there is budget; 1 is not divisible by 3,
    // so it gets none and the budget of 5 stays whole.
    EXPECT_EQ(draws[0] + 1, draws[1]);
}
}

namespace
{
// The island map the searches build answers as the island test does, cell by
// cell, on a coast of bays, straits and small islands.
TEST_F(Entrances, TheIslandMapAnswersAsTheIslandTest)
{
    for (unsigned seed : {1u, 2u})
    {
        Canvas(80);
        m_Gen.m_OceanSideCount = 1;
        eng::Random::seed(seed);  // seeds 1 and 2
        for (int i = 0; i < 40; i++)
        {
            int x = eng::Random::next() % 80;
            int y = eng::Random::next() % 80;
            int w = 1 + eng::Random::next() % 12;
            int h = 1 + eng::Random::next() % 12;
            // Water(1) to Water(3) are the ocean kinds; mixing them checks that the map treats
            // them alike.
            Paint(m_Gen.m_Ground, x, y, x + w, y + h, Water(1 + eng::Random::next() % 3));
        }
        // Inland water across the coast: neither search may take it for ocean.
        Paint(m_Gen.m_Ground, 30, 30, 40, 32, Water(0));
        c_IslandMap islands;
        islands.Build(m_Gen);
        int yes = 0;
        for (int y = 0; y < 80; y++)
            for (int x = 0; x < 80; x++)
            {
                ASSERT_EQ(m_Gen.IsOnIsland(x, y), islands.OnIsland(x, y)) << x << "," << y;
                yes += islands.OnIsland(x, y);
            }
        // Out of 6400 cells, both answers have to be common; a map that is nearly all yes or all
        // no would let the comparison pass without proving much.
        EXPECT_TRUE(yes > 200 && yes < 6000) << yes;
        // A tower's block of ocean turned into ground, read again where it lies.
        Paint(m_Gen.m_Ground, 20, 50, 26, 58, 0);
        // Only the changed rectangle is handed over, but cells up to 19 away can change their
        // answer, so the whole map is compared again.
        islands.Update(m_Gen, 20, 50, 26, 58);
        for (int y = 0; y < 80; y++)
            for (int x = 0; x < 80; x++)
                ASSERT_EQ(m_Gen.IsOnIsland(x, y), islands.OnIsland(x, y)) << "after the change " << x << "," << y;
    }
    // With no ocean side the map must say no everywhere, just as IsOnIsland does, although this
    // canvas still holds plenty of sea.
    m_Gen.m_OceanSideCount = 0;
    c_IslandMap none;
    none.Build(m_Gen);
    EXPECT_FALSE(none.OnIsland(10, 10));
}
}
