// Ground 20 patches and the start camp, lava, clay and sulfur.
#include <cstdlib>

#include "engine/clock.h"
#include "engine/http_client.h"
#include "game/game.h"
#include "game/object_list.h"
#include "generator/region_level.h"
#include "records/game_data.h"
#include "terrain_fixture.h"

namespace
{
// Checks how the generator lays ground 20 patches, the start camp, lava, clay and sulfur on
// hand-painted worlds. A test calls Begin for a new world, paints ground or reserved cells where
// it needs them, and fixes the random draws by a script, a counter or a seed before it runs a
// generating step. The outcome is read from the cell arrays, the object records, the reports sent
// and m_Draws, which shows how many attempts a step made.
class Grounds : public TerrainTest
{
protected:
    int Sent(const char* name) { return m_Gen.m_StatsSent[name]; }
    bool StatText(const std::string& text)
    {
        // The client is one shared instance, so a request counts whichever case sent it. The
        // closing & makes the value match to its end: a longer text that only begins with the
        // wanted one is not found.
        for (const auto& request : eng::HttpClient::getInstance()->sentRequests())
            if (request.url.find("statvalue=" + text + "&") != std::string::npos)
                return true;
        return false;
    }
};

// Every attempt succeeds: seeds on a grid 12 cells apart (off the middle),
// each patch 4 x 4 (both sizes and every column offset drawn as 0), so a
// patch takes eight draws and the draws count the patches.
TEST_F(Grounds, PatchCountIsSetByTheWorldSizeAndThreeQuartersWithOcean)
{
    // An ocean takes a quarter off, rounded down: 92 * 3 / 4 = 69 at side 168, and 198 * 3 / 4 =
    // 148.5 gives 148 at side 360.
    struct
    {
        int side;
        bool ocean;
        int patches;
    } cases[] = {{168, false, 92}, {168, true, 69}, {248, true, 102}, {360, false, 198}, {360, true, 148}};
    for (const auto& c : cases)
    {
        Begin(c.side);
        if (c.ocean)
            SetOceanSides({0});
        std::vector<std::pair<int, int>> seeds;
        // At side 168 the grid runs from 6 to 150, 13 x 13 seeds. The four with both coordinates
        // 78 or 90 are too near the middle, which leaves 165 for the 92 patches.
        for (int x = 6; x < c.side - 6; x += 12)
            for (int y = 6; y < c.side - 6; y += 12)
                if (std::abs(x - c.side / 2) >= 7 || std::abs(y - c.side / 2) >= 7)
                    seeds.push_back({x, y});
        Script({}, [&] {
            // m_Draws already includes the draw being answered, hence the - 1. The ninth draw
            // gives i = 8, so patch 1 gets its x, the tenth draw gives its y and the next six are
            // 0.
            size_t i = m_Draws - 1;
            size_t patch = i / 8;
            if (patch >= seeds.size() || i % 8 > 1)
                return 0;
            return i % 8 == 0 ? seeds[patch].first : seeds[patch].second;
        });
        m_Gen.GenerateGround();
        // A refused seed would add draws, so equality also shows that no attempt failed and that
        // the camp draws nothing.
        EXPECT_EQ((size_t)(8 * c.patches), m_Draws) << c.side;
        EXPECT_EQ(16 * c.patches + 9, Count(m_Gen.m_Ground, 20)) << "the patches and the camp, " << c.side;
    }
}

TEST_F(Grounds, PatchSeedsAreRefusedOnWaterReservedOtherGroundsTheMiddleAndNearPatches)
{
    Begin(168);
    Ground(30, 30) = 20;
    Ground(50, 50) = k_Water1;
    Reserved(60, 60) = 1;
    Ground(70, 70) = 10;
    // Five refused seeds, one patch at (100, 30), then only the middle: the
    // failures end it at 500.
    std::vector<int> draws = {84, 84, 50, 50, 60, 60, 70, 70, 35, 35, 100, 30, 0, 0, 0, 0, 0, 0};
    Script(draws, [] { return 84; });
    m_Gen.GenerateGround();
    // The 18 scripted draws are five refusals of two draws and one patch of eight. Another 495
    // refusals at (84, 84) make 18 + 990 = 1008, so the success in between does not reset the
    // count of failures.
    EXPECT_EQ(draws.size() + 2 * 495, m_Draws);
    // The cell painted at (30, 30), the one patch and the camp's 3 x 3 square.
    EXPECT_EQ(1 + 16 + 9, Count(m_Gen.m_Ground, 20));
    for (int x = 100; x <= 103; x++)
        for (int y = 28; y <= 31; y++)
            EXPECT_EQ(20, Ground(x, y)) << x << "," << y;
}

TEST_F(Grounds, StartCampIsTheSameOnEveryWorld)
{
    // Desert everywhere: no patch comes near the camp.
    Begin(168, 10);
    m_Gen.m_NextObjectSpawnID = 100040;
    CountDraws(1);
    m_Gen.GenerateGround();
    int e = 84;
    for (int dx = -3; dx <= 3; dx++)
        for (int dy = -3; dy <= 3; dy++)
        {
            size_t cell = m_Gen.Index(e + dx, e + dy);
            // Distance in square rings round the centre: (2, -1) lies in ring 2. Ring 3 is looked
            // at too, because the flags reach it while its ground stays desert.
            int ring = std::max(std::abs(dx), std::abs(dy));
            bool side = dx == 0 || dy == 0;
            int ground = ring <= 1 ? 20 : ring == 2 ? k_Grass : 10;
            EXPECT_EQ(ground, m_Gen.m_Ground[cell]) << dx << "," << dy;
            // Twelve of ring 2's sixteen cells carry the decoration; the four in line with the
            // centre stay open.
            EXPECT_EQ(ring == 2 && !side ? 900 : -1, m_Gen.m_Deco[cell]) << dx << "," << dy;
            bool noMonster = ring <= 2 || (ring == 3 && side);
            EXPECT_EQ(noMonster, m_Gen.m_NoMonster[cell] == 1) << dx << "," << dy;
            EXPECT_EQ(ring >= 2 || (dx == 0 && dy == 0), m_Gen.m_NoObject[cell] == 1) << dx << "," << dy;
        }
    // The order matters, as the ids run from 100040 to 100047 along it. The reaches are half
    // extents of a box centred on the camp: 7 and 5 give columns 77 to 91 and rows 79 to 89.
    struct
    {
        int object, reachX, reachY;
        bool posRandom;
    } records[] = {{4201, 1, 1, true},    {4201, 1, 1, true},    {4200, 7, 5, true},  {4200, 7, 5, true},
                   {4200, 7, 5, true},    {4206, 10, 10, false}, {4206, 10, 10, false}, {4207, 8, 8, false}};
    // On a shorter list the unsigned subtraction below would wrap round, so the test has to stop
    // here.
    ASSERT_LE(8u, m_Gen.m_Objects.size());
    size_t first = m_Gen.m_Objects.size() - 8;
    for (size_t i = 0; i < 8; i++)
    {
        const s_GenerateObject& o = m_Gen.m_Objects[first + i];
        EXPECT_EQ(records[i].object, o.ObjectId) << i;
        EXPECT_EQ(100040 + (int)i, o.id) << i;
        EXPECT_EQ(records[i].posRandom, o.posRandom == 1) << i;
        EXPECT_EQ(e - records[i].reachX, o.topleftX) << i;
        EXPECT_EQ(e - records[i].reachY, o.topleftY) << i;
        EXPECT_EQ(e + records[i].reachX, o.bottomrightX) << i;
        EXPECT_EQ(e + records[i].reachY, o.bottomrightY) << i;
        EXPECT_EQ(FindObjectDefinition(o.ObjectId)->m_SpawnTimer, o.timer) << i;
        EXPECT_EQ(-1, o.posX);
    }
}

TEST_F(Grounds, LavaPoolsTurnOnlyDinosaurLand)
{
    Begin(168);
    Fill(m_Gen.m_Ground, 40, 40, 70, 70, 41);
    // Desert borders the dinosaur land on the left and grass on the other sides, so a pool
    // spilling over would change one of the counts below.
    Fill(m_Gen.m_Ground, 30, 40, 39, 70, 10);
    int grass = Count(m_Gen.m_Ground, k_Grass);
    eng::Random::seed(8);
    m_Gen.GenerateLava();
    EXPECT_GT(Count(m_Gen.m_Ground, 54), 0);
    EXPECT_EQ(grass, Count(m_Gen.m_Ground, k_Grass));
    EXPECT_EQ(31 * 10, Count(m_Gen.m_Ground, 10));
    EXPECT_EQ(31 * 31, Count(m_Gen.m_Ground, 41) + Count(m_Gen.m_Ground, 54));

    Begin(168);
    CountDraws(8);
    m_Gen.GenerateLava();
    EXPECT_EQ(1u, m_Draws) << "without dinosaur land only the pool count is drawn";
}

// Reserved everywhere but three open 5 x 5 squares, at region levels 1 (the
// middle), 3 and 6: clay and sulfur can only take the squares' cells.
TEST_F(Grounds, ClayAndSulfurGrowOnlyAroundCellsOfTheirRings)
{
    Begin(168);
    for (int i = 0; i < 168 * 168; i++)
        m_Gen.m_Reserved[i] = 1;
    const int squares[3] = {84, 114, 152};
    for (int middle : squares)
        for (int x = middle - 2; x <= middle + 2; x++)
            for (int y = 82; y <= 86; y++)
                Reserved(x, y) = 0;
    ASSERT_EQ(3, RegionLevel(168, 114, 84));
    ASSERT_EQ(6, RegionLevel(168, 155, 84));
    eng::Random::seed(12);
    m_Gen.GenerateClay();
    m_Gen.GenerateSulfur();
    for (int y = 0; y < 168; y++)
        for (int x = 0; x < 168; x++)
        {
            // An implication written as an or: clay requires a column of the square around 114.
            // The counts after the loop keep this from passing on a world without clay or sulfur.
            EXPECT_TRUE(Ground(x, y) != 50 || (x >= 112 && x <= 116)) << "clay at " << x << "," << y;
            EXPECT_TRUE(Ground(x, y) != 53 || (x >= 150 && x <= 154)) << "sulfur at " << x << "," << y;
        }
    EXPECT_GT(Count(m_Gen.m_Ground, 50), 0);
    EXPECT_GT(Count(m_Gen.m_Ground, 53), 0);
    EXPECT_EQ(k_Grass, Ground(84, 84));
}

// Only one open 5 x 5 square, at region level 3: one clay patch, its guard
// counting the clay already within 20 cells.
TEST_F(Grounds, ClayGuardReportsWhenItStopsAtExactlyFiveHundred)
{
    struct
    {
        int clay;
        int reports;
    } cases[] = {{499, 1}, {500, 0}, {0, 0}};
    for (const auto& c : cases)
    {
        Begin(168);
        // Without this the report of the first case would still be counted in the next two, which
        // expect none.
        m_Gen.m_StatsSent.clear();
        for (int i = 0; i < 168 * 168; i++)
            m_Gen.m_Reserved[i] = 1;
        for (int x = 112; x <= 116; x++)
            for (int y = 82; y <= 86; y++)
                Reserved(x, y) = 0;
        // Rows of 41 cells, 20 either side of column 114, starting 20 rows above row 84. The last
        // of 499 cells is i = 498 at (100, 76), so the clay ends above the open square, which
        // begins at row 82.
        for (int i = 0; i < c.clay; i++)
            Ground(94 + i % 41, 64 + i / 41) = 50;
        eng::Random::seed(4);
        m_Gen.GenerateClay();
        EXPECT_EQ(c.reports, Sent("ProtectionCounter")) << c.clay;
        EXPECT_GT(Count(m_Gen.m_Ground, 50), c.clay) << "the patch is made all the same";
    }
    EXPECT_TRUE(StatText("TemplateID_0_Size_168_Type0_GenerateClay"));
}

TEST_F(Grounds, SulfurGivesUpWhenNoCandidateLiesInTheOuterRings)
{
    Begin(168);
    for (int i = 0; i < 168 * 168; i++)
        m_Gen.m_Reserved[i] = 1;
    for (int x = 82; x <= 86; x++)
        for (int y = 82; y <= 86; y++)
            Reserved(x, y) = 0;
    CountDraws(5);
    m_Gen.GenerateSulfur();
    EXPECT_EQ(1u + 500u * 3u, m_Draws) << "the count, then 500 draws of a candidate and two sizes";
    // The whole run of failures sends one report, not one for each attempt.
    EXPECT_EQ(1, Sent("ProtectionCounter"));
    EXPECT_TRUE(StatText("TemplateID_0_Size_168_Type0_GenerateSulfur"));
    EXPECT_EQ(0, Count(m_Gen.m_Ground, 53));
}
}
