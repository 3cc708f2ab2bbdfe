// Caves behind a door of the content pack's templates: the entry, the
// chambers, the smoothing rules, the stairs down and the records they make,
// the first cave's spawns, the lava rivers, and the doors too small to draw in.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "game/game.h"
#include "game/map_template.h"
#include "records/game_data.h"
#include "support/generator_canvas.h"
#include "terrain_fixture.h"
#include "world/tile.h"

namespace
{
const int k_FirstCave = 1;
const int k_Cave = 2;  // level 2, wall 275
const int k_CaveRock = 276;
const int k_LavaCave = 5;

// Fixture for interiors. A test builds a door with Enter, which prepares the canvas behind it,
// then runs the whole cave or a single step of it and reads walls, ground and records from the
// generator.
class Caves : public TerrainTest
{
protected:
    // The canvas behind a door of the current map (world map or floor 1 of a cave).
    c_Tile* Enter(int templateID, int width, int height, bool fromWorld, test_support::s_DoorFields fields = {})
    {
        test_support::MakeCurrentMap(fromWorld ? "worldmap" : "Zone0", fromWorld ? 0 : k_Cave, fromWorld ? 0 : 1);
        fields.templateID = templateID;
        fields.sizeX = width;
        fields.sizeY = height;
        // A leadToX of 0 counts as not set, and then both coordinates are replaced, even a leadToY
        // the caller has given. A 45 x 50 cave gets (22, 38).
        if (fields.leadToX == 0)
        {
            fields.leadToX = width / 2;
            fields.leadToY = height - 12;
        }
        c_Tile* door = test_support::MakeDoor(5, 5, fields);
        EXPECT_TRUE(test_support::BeginInteriorCanvas(m_Gen, door));
        return door;
    }

    bool Open(int x, int y) { return m_Gen.CaveOpen(x, y); }
};

// Each rule's pattern around (0, 0) at column 3, row 2: O open, S solid,
// + solid and opened by the rule.
struct s_RulePattern
{
    int rule;
    std::vector<std::string> rows;
};

const std::vector<s_RulePattern> k_Rules = {
    {1, {".......", ".......", "...O++O", "......."}},
    {2, {".......", ".......", "...O+O.", "......."}},
    {3, {".......", ".......", "...O...", "...+...", "...+...", "...+...", "...O..."}},
    {4, {".......", ".......", "...O...", "...+...", "...+...", "...O..."}},
    {5, {".......", ".......", "...O...", "...+...", "...O..."}},
    {6, {".......", ".......", "...O...", "...S...", "...S+O.", "....O.."}},
    {7, {".......", ".......", "...O...", "...S...", ".O+S...", "..O...."}},
    {8, {".......", "...O...", "..S+O..", "..SSO..", "..OS..."}},
    {9, {".......", "...O...", "..O+S..", "..OSS..", "...SO.."}},
    {10, {"...O...", "...S...", "..S+...", "..OSO.."}},
    {11, {"...O...", "...S...", "...+S..", "..OSO.."}},
    {12, {".......", "..SSO..", "..O+S..", "..OOS.."}},
    {13, {".......", "..OSS..", "..S+O..", "..SOO.."}},
    {14, {".......", "..SOO..", "..S+O..", "..SSS..", "..O...."}},
    {15, {".......", "..OOS..", "..O+S..", "..SSS..", "....O.."}},
    {16, {".......", "..SOO..", "..S+O..", "..OSS.."}},
    {17, {".......", "..OOS..", "..O+S..", "..SSO.."}},
};
}

TEST_F(Caves, EachSmoothingRuleOpensItsCellsOnlyWhenItsWholePatternHolds)
{
    // Ties the table to the generator: a rule added there without a pattern here fails at once.
    ASSERT_EQ((int)k_Rules.size(), c_MapGenerator::SmoothingRuleCount());
    // Patterns are up to seven rows high, so around (10, 10) they cover columns 7 to 13 and rows 8
    // to 14, well inside the 24 x 24 canvas.
    const int x0 = 10;
    const int y0 = 10;
    for (const s_RulePattern& r : k_Rules)
    {
        std::string label = "rule " + std::to_string(r.rule);
        // Draws the pattern on a new canvas, with the required cell numbered flip the other way
        // round, and returns how many required cells there are; -1 flips none. Solid cells are
        // never written, so this relies on the canvas starting as solid rock.
        auto draw = [&](int flip) {
            Enter(k_Cave, 24, 24, true);
            int cell = 0;
            for (int row = 0; row < (int)r.rows.size(); row++)
                for (int col = 0; col < 7; col++)
                {
                    char c = r.rows[row][col];
                    bool required = c == 'O' || c == 'S' || c == '+';
                    bool open = c == 'O';
                    // The counter moves only for required cells, because the right side of the
                    // condition is not evaluated for a dot. Moving the increment out would make
                    // the flip numbers count dots as well.
                    if (required && cell++ == flip)
                        open = !open;
                    if (open)
                        Wall(x0 - 3 + col, y0 - 2 + row) = -1;
                }
            return cell;
        };
        int required = draw(-1);
        // The table numbers its rules from 1, the generator from 0.
        ASSERT_TRUE(m_Gen.ApplySmoothingRule(r.rule - 1, x0, y0)) << label;
        for (int row = 0; row < (int)r.rows.size(); row++)
            for (int col = 0; col < 7; col++)
            {
                // Cells marked + must now be open and the O cells still open. S cells and dots
                // have to be solid, so a rule that opens too much fails as well.
                char c = r.rows[row][col];
                EXPECT_EQ(c == 'O' || c == '+', Open(x0 - 3 + col, y0 - 2 + row))
                    << label << " row " << row << " column " << col;
            }
        // Any required cell the other way round and the rule leaves the canvas alone.
        for (int flip = 0; flip < required; flip++)
        {
            draw(flip);
            EXPECT_FALSE(m_Gen.ApplySmoothingRule(r.rule - 1, x0, y0)) << label << " flipped cell " << flip;
        }
    }
}

TEST_F(Caves, EntryOpensAsItsOriginAsks)
{
    // Seeds 1 to 12 (srand).
    for (unsigned int seed = 1; seed <= 12; seed++)
    {
        for (bool fromWorld : {true, false})
        {
            std::string label = std::string(fromWorld ? "from the world" : "from below") + " seed " +
                                std::to_string(seed);
            // Each origin starts from the same seed again, so the two runs do not depend on each
            // other.
            CountDraws(seed);
            Enter(k_Cave, 45, 50, fromWorld);
            int ex = m_Gen.m_EntryX;
            int ey = m_Gen.m_EntryY;
            m_Gen.GenerateCave();
            if (fromWorld)
                // The corridor from the door reaches the entry chamber: rule 4 joins them.
                for (int y = ey - 4; y <= ey; y++)
                    EXPECT_TRUE(Open(ex, y)) << label << " row " << y;
            else
                // The block stops at row H - 9.
                for (int y = ey - 5; y <= 41; y++)
                    for (int x = ex - 5; x <= ex + 5; x++)
                        EXPECT_TRUE(Open(x, y)) << label;
            // The border stays rock; row 3 may be carved by nothing either.
            for (int x = 0; x < 45; x++)
                for (int y : {0, 1, 2, 4, 46, 47, 48, 49})
                    EXPECT_EQ(k_CaveRock, Wall(x, y)) << label;
            // Three columns on each side, which for a width of 45 are 0 to 2 and 42 to 44.
            for (int y = 0; y < 50; y++)
                for (int x : {0, 1, 2, 42, 43, 44})
                    EXPECT_EQ(k_CaveRock, Wall(x, y)) << label;
        }
    }
}

TEST_F(Caves, WorldEntryGuardKeepsChambersOffTheDoor)
{
    // Nothing below the entry row is open in the guard's columns: the chambers
    // keep out and no rule reaches in from the sides. Seeds 7 to 9 (srand).
    for (unsigned int seed = 7; seed <= 9; seed++)
    {
        CountDraws(seed);
        Enter(k_Cave, 45, 50, true);
        int ex = m_Gen.m_EntryX;
        int ey = m_Gen.m_EntryY;
        m_Gen.GenerateCave();
        // A strip of 13 columns around the entry is checked from the row below it down to the last
        // row. One open cell there would mean that a chamber or a smoothing rule had come round
        // the guard.
        for (int x = ex - 6; x <= ex + 6; x++)
            for (int y = ey + 1; y < 50; y++)
                EXPECT_FALSE(Open(x, y)) << "seed " << seed << " cell " << x << "," << y;
    }
}

TEST_F(Caves, StairsFollowTheDoorsPlan)
{
    // Each row gives the door's origin and plan, then the stairs expected. In these cases stairs
    // reached from the world keep the door's level (2 stays 2, 5 stays 5), while the one from
    // below goes down by one, from 9 to 10. An empty plan means no stairs, and so does a door from
    // below without a plan.
    struct
    {
        const char* label;
        bool fromWorld;
        int mapLevel;
        bool planned;
        std::vector<std::pair<int, std::string>> levels;
        bool stairs;
        int level;
        int templateID;  // 0: any Deep cave of the level and wall
    } cases[] = {
        {"planned list empty", true, 2, true, {}, false, 0, 0},
        {"three planned", true, 2, true, {{2021, "ZoneA"}, {2031, "ZoneB"}, {2041, "ZoneC"}}, true, 2, 2021},
        {"level 9 from below", false, 9, true, {{2101, "ZoneD"}}, true, 10, 2101},
        {"level 5 from the world", true, 5, false, {}, true, 5, 0},
        {"from below without a plan", false, 5, false, {}, false, 0, 0},
    };
    for (const auto& c : cases)
    {
        // Seed 3 (srand); the first draw of a new zone is made to pass.
        eng::Random::seed(3);
        Script({});
        test_support::s_DoorFields fields;
        fields.mapLevel = c.mapLevel;
        fields.subsequentEntranceGenerated = c.planned;
        fields.subsequent = c.levels;
        Enter(k_Cave, 50, 50, c.fromWorld, fields);
        // Set on the generator itself, after Enter has prepared the canvas, and only for doors
        // without a plan.
        m_Gen.m_MustSpawnHeartChest = !c.planned;
        // Kept to tell the two kinds of stairs apart later: planned ones bring their zone name
        // with them, others take the next number from this counter.
        int zone = g_GameData->GetNextZoneIDName();
        m_Gen.GenerateCave();
        if (!c.stairs)
        {
            EXPECT_TRUE(m_Gen.m_Entrances.empty()) << c.label;
            continue;
        }
        ASSERT_EQ(1u, m_Gen.m_Entrances.size()) << c.label;
        const s_Entrances& s = m_Gen.m_Entrances[0];
        EXPECT_EQ(c.level, s.MapLevel) << c.label;
        EXPECT_EQ(c.level == 10 ? 6148000 : 275050, Deco(s.x, s.y)) << c.label;
        // The distance is measured in a straight line from the entry, so stairs cannot turn up
        // next to the arrival point.
        EXPECT_GE(std::hypot(s.x - m_Gen.m_EntryX, s.y - m_Gen.m_EntryY), 20.0) << c.label;
        for (int dy = -1; dy <= 1; dy++)
            for (int dx = -1; dx <= 1; dx++)
                EXPECT_TRUE(Open(s.x + dx, s.y + dy)) << c.label;
        EXPECT_TRUE(m_Gen.m_NoMonster[m_Gen.Index(s.x, s.y + 2)] && m_Gen.m_NoObject[m_Gen.Index(s.x + 1, s.y + 1)])
            << c.label;
        EXPECT_TRUE(s.SizeX >= 40 && s.SizeX <= 55 && s.SizeY >= 40 && s.SizeY <= 55) << c.label;
        // The arrival cell must keep clear of the next cave's border. In the smallest cave, 40 x
        // 40, this allows columns 7 to 32 and rows 9 to 29.
        EXPECT_TRUE(s.leadToX >= 7 && s.leadToX < s.SizeX - 7 && s.leadToY >= 9 && s.leadToY < s.SizeY - 10)
            << c.label;
        EXPECT_EQ(0, s.Lit) << c.label;
        EXPECT_EQ(-1, s.Artifact) << c.label;
        // Set for stairs of both kinds, so the next floor has a plan to follow, even if its list
        // is empty.
        EXPECT_EQ(1, s.SubsequentEntranceGenerated) << c.label;
        if (c.templateID)
        {
            EXPECT_EQ(c.templateID, s.TemplateID) << c.label;
            EXPECT_EQ(c.levels[0].second, s.name) << c.label;
            // The first planned level is used up by these stairs and the rest is handed on in
            // order: of 2021, 2031 and 2041 the record leads to 2021 and carries the other two.
            ASSERT_EQ(c.levels.size() - 1, s.SubsequentEntrances.size()) << c.label;
            for (size_t i = 1; i < c.levels.size(); i++)
            {
                EXPECT_EQ(c.levels[i].first, s.SubsequentEntrances[i - 1].TemplateID) << c.label;
                EXPECT_EQ(c.levels[i].second, s.SubsequentEntrances[i - 1].name) << c.label;
            }
            EXPECT_EQ(zone, g_GameData->GetNextZoneIDName()) << c.label;
            continue;
        }
        // Without a plan the template is picked by the generator, so only its properties are
        // fixed: a deep cave of the expected level with the same wall as this one.
        c_MapTemplate* deeper = g_Game->GetMapTemplate(s.TemplateID);
        ASSERT_TRUE(deeper) << c.label;
        EXPECT_TRUE(deeper->m_Deep && deeper->m_Level == c.level && deeper->m_TileWall == 275) << c.label;
        EXPECT_EQ("Zone" + std::to_string(zone), s.name) << c.label;
        // One zone number is used, and it is the one in the name checked above.
        EXPECT_EQ(zone + 1, g_GameData->GetNextZoneIDName()) << c.label;
        EXPECT_TRUE(s.SubsequentEntrances.empty()) << c.label;
    }
}

TEST_F(Caves, FirstCaveGetsItsGlowcapsAndBatsAboveTheEntry)
{
    eng::Random::seed(11);
    Script({});
    Enter(k_FirstCave, 50, 50, true);
    m_Gen.GenerateCave();
    ASSERT_EQ(2u, m_Gen.m_Objects.size());
    ASSERT_EQ(2u, m_Gen.m_Monsters.size());
    // Objects and monsters come in pairs with the same number, so record i of one list belongs to
    // record i of the other.
    for (int i = 0; i < 2; i++)
    {
        const s_GenerateObject& o = m_Gen.m_Objects[i];
        const s_GenerateMonster& m = m_Gen.m_Monsters[i];
        EXPECT_EQ(4205, o.ObjectId);
        EXPECT_EQ(50, m.MonsterId);
        EXPECT_EQ(i, o.id);
        EXPECT_EQ(i, m.id);
        // Each object area starts six rows above the monster area of its pair. With the lowest
        // permitted monster row, 16, that is row 10.
        EXPECT_EQ(m.topleftY - 6, o.topleftY);
        EXPECT_GE(m.topleftY, 16);
        EXPECT_EQ(m_Gen.m_EntryX - 6, o.topleftX);
        EXPECT_EQ(m_Gen.m_EntryY, m.bottomrightY);
        EXPECT_EQ(1, o.posRandom);
    }
    // Both counters start at 0 on a new canvas, so after two records each they must stand at 2.
    EXPECT_EQ(2, m_Gen.m_NextObjectSpawnID);
    EXPECT_EQ(2, m_Gen.m_NextMonsterSpawnID);
}

TEST_F(Caves, RiverWalkersKeepAwayFromTheEntry)
{
    // Seeds 1 to 20 (srand).
    for (unsigned int seed = 1; seed <= 20; seed++)
    {
        CountDraws(seed);
        // A cave of ground 98, so that the river shows.
        Enter(k_Cave, 60, 60, true);
        // Read before any river is drawn. The cave itself is not generated here, so ground that
        // differs from this value later has been changed by the walkers.
        int ground = m_Gen.m_Ground[0];
        for (int river = 0; river < 5; river++)
            m_Gen.WalkInsideRiver(54);
        int lava = 0;
        for (int y = 0; y < 60; y++)
            for (int x = 0; x < 60; x++)
            {
                // Less than 10 on both axes gives a square of 19 x 19 cells around the entry, not
                // a circle.
                bool near = std::abs(x - m_Gen.m_EntryX) < 10 && std::abs(y - m_Gen.m_EntryY) < 10;
                if (Ground(x, y) == 54)
                    lava++;
                if (near)
                {
                    EXPECT_EQ(ground, Ground(x, y)) << "seed " << seed;
                }
            }
        // Without this the check around the entry would also pass if no river were drawn at all.
        EXPECT_GT(lava, 50) << "seed " << seed;
    }
    // The whole pass: three to five rivers, the corners and the gaps closed.
    eng::Random::seed(4);
    Script({});
    Enter(k_Cave, 60, 60, true);
    m_Gen.GenerateInsideRiver(54);
    int lava = 0;
    for (int i = 0; i < 3600; i++)
        lava += m_Gen.m_Ground[i] == 54;
    EXPECT_GT(lava, 150);
}

// Goes through GenerateMap itself and not the prepared canvas, since the refusal has to come
// before a map is stored.
TEST_F(Caves, DoorsTooSmallToDrawInAreRefused)
{
    g_GameData->SetMapSpawnIDUsed(0, true);
    // The pairs sit on both sides of the limits: 6 columns are refused and 7 accepted, 13 rows are
    // refused and 14 accepted. The lava cave is tested for height only.
    struct
    {
        int templ;
        int width;
        int height;
        bool made;
    } cases[] = {
        {k_Cave, 6, 40, false}, {k_Cave, 40, 13, false}, {k_LavaCave, 40, 13, false},
        {k_Cave, 7, 14, true},  {k_LavaCave, 30, 14, true},
    };
    for (const auto& c : cases)
    {
        test_support::MakeCurrentMap("worldmap", 0, 0);
        test_support::s_DoorFields fields;
        fields.templateID = c.templ;
        fields.sizeX = c.width;
        fields.sizeY = c.height;
        fields.leadToX = c.width / 2;
        fields.leadToY = c.height - 3;
        c_Tile* door = test_support::MakeDoor(5, 5, fields);
        // A new generator for each case, so nothing is carried over from a refused door to the
        // next one.
        c_MapGenerator gen;
        // The size is part of the name, so the row counted below belongs to this case. The two 40
        // x 13 cases share a name, which does no harm because both must leave no row.
        std::string name = "Zone" + std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_EQ(c.made, gen.GenerateMap(name.c_str(), door, 0))
            << "template " << c.templ << " " << c.width << " x " << c.height;
        // A refused door must leave nothing behind in the table; the return value alone would not
        // show a row written before the refusal.
        EXPECT_EQ(c.made, CountRows("Maps", name + "%") > 0) << name;
    }
}
