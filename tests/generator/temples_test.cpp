// Temple-family interiors behind doors of the content pack's templates, and
// the room grid they grow on: the layout's threshold, the entry by its
// origin, the section doors, the stairs and their record, the chests, and
// the corridor growth against a recursive reference.
#include <cstdlib>
#include <functional>
#include <queue>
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
const int k_Temple = 4015;        // Temple, level 5, wall 255
const int k_TempleLevel1 = 4011;  // Temple, level 1
const int k_Crypt = 5003;
const int k_Basement = 14;
const int k_LavaCave = 3050;
const int k_FinalLabyrinth = 150000;  // not Deep
const int k_TempleEmpty = 256;
const int k_SectionDoor = 6027;
const int k_SectionDoorBlock = 6027001;  // the door's blocking cell, bottom middle
const int k_StairsDown = 110000002;
const int k_StairsUp = 110000000;
// The loot chests; a chest's cell holds its object's first tile, id x 1000.
const int k_Chests[3] = {4013, 4015, 4017};

class Temples : public TerrainTest
{
protected:
    // The canvas behind a door of the current map: the world map, or an
    // interior of the given floor (then the entry lies in the lower half).
    c_Tile* Enter(int templateID, int width, int height, int floor, test_support::s_DoorFields fields = {},
                  bool ownEntry = false)
    {
        bool fromWorld = floor < 0;
        test_support::MakeCurrentMap(fromWorld ? "worldmap" : "Zone0", fromWorld ? 0 : k_Temple,
                                     fromWorld ? 0 : floor);
        fields.templateID = templateID;
        fields.sizeX = width;
        fields.sizeY = height;
        if (!ownEntry && fields.leadToX == 0)
        {
            fields.leadToX = width / 2;
            fields.leadToY = fromWorld ? height - 6 : height / 2 + 8;
        }
        c_Tile* door = test_support::MakeDoor(5, 5, fields);
        EXPECT_TRUE(test_support::BeginInteriorCanvas(m_Gen, door));
        return door;
    }

    bool Open(int x, int y) { return m_Gen.Inside(x, y) && Wall(x, y) == -1; }

    // The cells reachable from the entry over open cells; door objects are
    // decorations on open cells and do not stop the walk.
    std::vector<uint8_t> Reached()
    {
        std::vector<uint8_t> seen(m_Gen.m_SizeX * m_Gen.m_SizeY, 0);
        std::queue<std::pair<int, int>> next;
        next.push({m_Gen.m_EntryX, m_Gen.m_EntryY});
        seen[m_Gen.Index(m_Gen.m_EntryX, m_Gen.m_EntryY)] = 1;
        const int dx[4] = {0, 1, 0, -1};
        const int dy[4] = {-1, 0, 1, 0};
        while (!next.empty())
        {
            auto [x, y] = next.front();
            next.pop();
            for (int d = 0; d < 4; d++)
            {
                int nx = x + dx[d];
                int ny = y + dy[d];
                if (!Open(nx, ny) || seen[m_Gen.Index(nx, ny)])
                    continue;
                seen[m_Gen.Index(nx, ny)] = 1;
                next.push({nx, ny});
            }
        }
        return seen;
    }

    // A layout taken before its last attempt, no mark left, every open cell
    // reached from the entry (the reach given back).
    void ExpectOneConnectedPlace(const std::string& label, std::vector<uint8_t>& reached)
    {
        EXPECT_EQ(0, Count(m_Gen.m_Wall, -2) + Count(m_Gen.m_Wall, -3)) << label;
        EXPECT_EQ(0, m_Gen.m_StatsSent.count("ProtectionCounter")) << label;
        reached = Reached();
        for (int i = 0; i < m_Gen.m_SizeX * m_Gen.m_SizeY; i++)
            ASSERT_TRUE(m_Gen.m_Wall[i] != -1 || reached[i])
                << label << ": cell " << i % m_Gen.m_SizeX << ", " << i / m_Gen.m_SizeX << " is cut off\n"
                << Picture();
    }

    // No monster and no object on and around the stairs.
    void ExpectStairsFlags(const s_Entrances& s, const std::string& label)
    {
        for (auto [dx, dy] :
             std::vector<std::pair<int, int>>{{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}, {0, 2}, {-1, 1}, {1, 1}})
        {
            size_t cell = m_Gen.Index(s.x + dx, s.y + dy);
            EXPECT_TRUE(m_Gen.m_NoMonster[cell] && m_Gen.m_NoObject[cell]) << label;
        }
    }

    // The stairs' template: that one, or (0) a Deep one of the Type, level and wall.
    void ExpectTarget(const s_Entrances& s, int templateID, int type, int level, int wall, const std::string& label)
    {
        if (templateID)
        {
            EXPECT_EQ(templateID, s.TemplateID) << label;
            return;
        }
        const c_MapTemplate* target = g_Game->GetMapTemplate(s.TemplateID);
        ASSERT_TRUE(target) << label << ": template " << s.TemplateID;
        EXPECT_TRUE(target->m_Deep && target->m_Type == type && target->m_Level == level && target->m_TileWall == wall)
            << label << ": template " << s.TemplateID;
    }

    int CountDeco(int tile) { return Count(m_Gen.m_Deco, tile); }

    std::string Picture()
    {
        std::string text;
        for (int y = 0; y < m_Gen.m_SizeY; y++)
        {
            for (int x = 0; x < m_Gen.m_SizeX; x++)
            {
                int w = Wall(x, y);
                int d = Deco(x, y);
                char c = w == -1 ? '.' : w == -2 ? '2' : w == -3 ? '3' : '#';
                if (d / 1000 == k_SectionDoor)
                    c = 'D';
                else if (d == 4013000 || d == 4015000 || d == 4017000)
                    c = 'C';
                if (w == k_StairsDown || w == k_StairsUp)
                    c = 'S';
                if (x == m_Gen.m_EntryX && y == m_Gen.m_EntryY)
                    c = 'E';
                text += c;
            }
            text += '\n';
        }
        return text;
    }
};

// Where a chest stands: its object's deco cell. Chests of the interiors sit
// in niches, open in front.
std::vector<std::pair<int, int>> ChestCells(const c_MapGenerator& gen)
{
    std::vector<std::pair<int, int>> cells;
    for (int y = 0; y < gen.m_SizeY; y++)
        for (int x = 0; x < gen.m_SizeX; x++)
            for (int chest : k_Chests)
                if (gen.m_Deco[gen.Index(x, y)] == chest * 1000)
                    cells.push_back({x, y});
    return cells;
}
}

TEST_F(Temples, ThresholdTakesTheSinglePrecisionConstantsInDouble)
{
    struct
    {
        int width;
        int height;
        int threshold;
    } cases[] = {{40, 60, 770}, {50, 50, 820}, {80, 80, 3028}, {4, 10, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(c.threshold, c_MapGenerator::TempleThreshold(c.width, c.height)) << c.width << " x " << c.height;
}

TEST_F(Temples, RoomGridSettingsByType)
{
    // The first three draws (1, 1, 4) set them; seed 2 (srand) the rest.
    struct
    {
        int templ;
        int length;
        int three;
        int two;
    } cases[] = {
        {k_Crypt, 6, 11, 30},
        {k_Basement, 5, 6, 20},
        {k_LavaCave, 3, 10, 29},
        {k_FinalLabyrinth, 4, 9, 15},
        {k_Temple, 3, 10, 26},
    };
    for (const auto& c : cases)
    {
        eng::Random::seed(2);
        Enter(c.templ, c.templ == k_FinalLabyrinth ? 80 : 50, 60, -1);
        Script({1, 1, 4});
        m_Gen.GenerateTemple();
        EXPECT_EQ(c.length, m_Gen.m_LabyrinthStraightLength) << "template " << c.templ;
        EXPECT_EQ(c.three, m_Gen.m_LabyrinthThreeWayChance) << "template " << c.templ;
        EXPECT_EQ(c.two, m_Gen.m_LabyrinthTwoWayChance) << "template " << c.templ;
    }
}

TEST_F(Temples, EntryCorridorLeavesByTheOrigin)
{
    // Seeds 1 to 6 (srand) for each origin.
    for (unsigned int seed = 1; seed <= 6; seed++)
        for (int floor : {-1, 1})
        {
            eng::Random::seed(seed);
            Enter(k_Temple, 50, 60, floor);
            m_Gen.GenerateTemple();
            int x = m_Gen.m_EntryX;
            int y = m_Gen.m_EntryY;
            std::string label = "seed " + std::to_string(seed) + (floor < 0 ? " from the world" : " by stairs");
            int s = floor < 0 ? -1 : 1;
            EXPECT_TRUE(Open(x, y) && Open(x, y + s) && Open(x, y + 2 * s)) << label << "\n" << Picture();
            for (int dy = -1; dy <= 1; dy++)
                for (int dx = -1; dx <= 1; dx++)
                {
                    bool arrival = floor >= 0;
                    if (arrival)
                    {
                        EXPECT_TRUE(Open(x + dx, y + dy)) << label;
                    }
                    EXPECT_EQ(arrival, m_Gen.m_NoObject[m_Gen.Index(x + dx, y + dy)] != 0)
                        << label << " cell " << dx << ", " << dy;
                }
            // The lower section is grown: well more than the corridor.
            int lower = 0;
            for (int row = 60 / 2 + 3; row <= 60 - 7; row++)
                for (int column = 0; column < 50; column++)
                    lower += Open(column, row);
            EXPECT_GT(lower, 60) << label;
        }
}

TEST_F(Temples, EveryLayoutIsOneConnectedPlaceWithoutMarks)
{
    struct
    {
        const char* label;
        int templ;
        int width;
        int height;
        int floor;
    } cases[] = {
        {"temple 50 x 50", k_Temple, 50, 50, -1},
        {"temple 80 x 80", k_Temple, 80, 80, -1},
        {"temple down stairs", k_Temple, 45, 62, 1},
        {"crypt", k_Crypt, 40, 60, -1},
        {"basement", k_Basement, 45, 60, 2},
        {"lava cave", k_LavaCave, 50, 62, -1},
        {"final labyrinth", k_FinalLabyrinth, 80, 80, -1},
    };
    for (const auto& c : cases)
        for (unsigned int seed = 1; seed <= 4; seed++)
        {
            // Seeds 1 to 4 (srand).
            eng::Random::seed(seed);
            Enter(c.templ, c.width, c.height, c.floor);
            const c_MapTemplate* templ = g_Game->GetMapTemplate(c.templ);
            if (templ->m_Type == MapTemplateType_LavaCave)
                m_Gen.GenerateInsideRiver(54);
            m_Gen.GenerateTemple();
            std::string label = std::string(c.label) + " seed " + std::to_string(seed);
            std::vector<uint8_t> reached;
            ASSERT_NO_FATAL_FAILURE(ExpectOneConnectedPlace(label, reached));
            for (const s_Entrances& stairs : m_Gen.m_Entrances)
            {
                EXPECT_TRUE(reached[m_Gen.Index(stairs.x, stairs.y + 1)]) << label << ": stairs in front";
                for (int dy = -2; dy <= 2; dy++)
                    for (int dx = -2; dx <= 2; dx++)
                    {
                        if (m_Gen.Inside(stairs.x + dx, stairs.y + dy))
                        {
                            EXPECT_NE(54, Ground(stairs.x + dx, stairs.y + dy)) << label << ": lava by the stairs";
                        }
                    }
            }
            for (auto [x, y] : ChestCells(m_Gen))
                EXPECT_TRUE(reached[m_Gen.Index(x, y + 1)]) << label << ": chest at " << x << ", " << y;
            // The rows between the sections stay rock but for the corridors.
            for (int x = 3; x <= c.width - 4; x++)
            {
                int column = 0;
                for (int row = c.height / 2 - 1; row <= c.height / 2 + 1; row++)
                    column += Open(x, row);
                EXPECT_TRUE(column == 0 || column == 3) << label << " column " << x;
            }
        }
}

TEST_F(Temples, SectionDoorsOnlyWhereTheirCorridorWasMade)
{
    struct
    {
        const char* label;
        int templ;
        int width;
        int height;
        int doors;
    } cases[] = {
        {"temple", k_Temple, 50, 50, 1},
        {"big temple: upper and third section", k_Temple, 80, 80, 2},
        {"crypt", k_Crypt, 50, 60, 1},
        {"level 1 temple", k_TempleLevel1, 50, 50, 0},
        {"basement", k_Basement, 80, 80, 0},
        {"lava cave", k_LavaCave, 50, 60, 0},
        {"big lava cave: the third section's door only", k_LavaCave, 80, 80, 1},
    };
    for (const auto& c : cases)
    {
        // Seed 5 (srand).
        eng::Random::seed(5);
        Enter(c.templ, c.width, c.height, -1);
        m_Gen.GenerateTemple();
        int row = c.height / 2 - 2;
        std::vector<int> columns;
        for (int x = 0; x < c.width; x++)
            if (Deco(x, row) == k_SectionDoorBlock)
                columns.push_back(x);
        ASSERT_EQ(c.doors, (int)columns.size()) << c.label << "\n" << Picture();
        for (int x : columns)
        {
            // Across the corridor: open under the rock, solid on both sides.
            EXPECT_TRUE(Open(x, row) && Open(x, row - 1) && Open(x, row + 1)) << c.label;
            EXPECT_FALSE(Open(x - 1, row) || Open(x + 1, row)) << c.label;
        }
        EXPECT_EQ(c.doors, CountDeco(k_SectionDoorBlock)) << c.label;
    }
}

// A door whose entry lies outside the sections grows nothing: no corridor
// reaches up, so no door object may be stamped (it once landed by an unset
// column), and the layout is taken at its last attempt.
TEST_F(Temples, NoUpperSectionNoDoor)
{
    eng::Random::seed(7);
    test_support::s_DoorFields fields;
    fields.leadToX = 1;
    fields.leadToY = 44;
    Enter(k_Temple, 50, 50, -1, fields);
    m_Gen.GenerateTemple();
    for (int i = 0; i < 50 * 50; i++)
        EXPECT_NE(k_SectionDoor, m_Gen.m_Deco[i] / 1000) << "cell " << i % 50 << ", " << i / 50;
    EXPECT_EQ(1, m_Gen.m_StatsSent["ProtectionCounter"]);
    EXPECT_EQ(0, Count(m_Gen.m_Wall, -2) + Count(m_Gen.m_Wall, -3));
}

// The door's size and entry are outside input: the smallest maps and an
// entry at the map's corner lay out without a mark left or a cell written
// off the map.
TEST_F(Temples, SmallMapsAndEdgeEntries)
{
    struct
    {
        int width;
        int height;
        int entryX;
        int entryY;
    } cases[] = {{1, 1, 0, 0}, {5, 30, 2, 29}, {30, 5, 29, 4}, {12, 12, 6, 6}, {22, 22, 0, 21}, {40, 60, 39, 0}};
    for (const auto& c : cases)
        for (int floor : {-1, 1})
        {
            // Seed 9 (srand).
            eng::Random::seed(9);
            test_support::s_DoorFields fields;
            fields.leadToX = c.entryX;
            fields.leadToY = c.entryY;
            Enter(k_Temple, c.width, c.height, floor, fields, true);
            m_Gen.GenerateTemple();
            EXPECT_EQ(0, Count(m_Gen.m_Wall, -2) + Count(m_Gen.m_Wall, -3)) << c.width << " x " << c.height;
        }
}

TEST_F(Temples, StairsByTypeFloorLevelAndArtifact)
{
    struct
    {
        const char* label;
        int templ;
        int floor;
        int artifact;
        bool stairs;  // in every seed
        bool chests;
    } cases[] = {
        {"crypt", k_Crypt, -1, -1, false, true},
        {"basement", k_Basement, 1, -1, false, true},
        {"level 1 temple", k_TempleLevel1, -1, -1, false, true},
        {"temple with an artifact", k_Temple, -1, 8001, false, false},
        {"final labyrinth with an artifact", k_FinalLabyrinth, -1, 8001, true, false},
    };
    for (const auto& c : cases)
        for (unsigned int seed = 1; seed <= 5; seed++)
        {
            // Seeds 1 to 5 (srand).
            eng::Random::seed(seed);
            test_support::s_DoorFields fields;
            fields.artifact = c.artifact;
            int side = c.templ == k_FinalLabyrinth ? 80 : 50;
            Enter(c.templ, side, side == 80 ? 80 : 60, c.floor, fields);
            m_Gen.GenerateTemple();
            std::string label = std::string(c.label) + " seed " + std::to_string(seed);
            EXPECT_EQ(c.stairs, !m_Gen.m_Entrances.empty()) << label;
            if (!c.chests)
            {
                EXPECT_TRUE(ChestCells(m_Gen).empty()) << label;
            }
        }
}

TEST_F(Temples, StairsRecordByType)
{
    struct
    {
        const char* label;
        int templ;
        bool deep;  // the template made Deep for the case
        int width;
        int floor;
        int mapLevel;
        int level;       // of the record
        int templateID;  // 0: a Deep template of the Type, level and wall
        int sizeX;       // 0: drawn
        int sizeY;
        int leadX;
        int leadY;
    } cases[] = {
        {"temple from the world", k_Temple, false, 50, -1, 5, 5, 0, 0, 0, 0, 0},
        {"temple one floor down keeps its level", k_Temple, false, 60, 1, 5, 5, 0, 0, 0, 0, 0},
        {"lava cave one floor down", k_LavaCave, false, 50, 1, 9, 10, 0, 0, 0, 0, 0},
        {"lava cave at most level 10", k_LavaCave, false, 50, 2, 10, 10, 0, 0, 0, 0, 0},
        {"final labyrinth", k_FinalLabyrinth, false, 80, -1, 10, 10, 150010, 37, 95, 18, 89},
        {"deep final labyrinth", k_FinalLabyrinth, true, 80, -1, 10, 10, 150030, 18, 71, 3, 65},
    };
    for (const auto& c : cases)
    {
        c_MapTemplate* templ = g_Game->GetMapTemplate(c.templ);
        templ->m_Deep = c.deep;
        bool found = false;
        // Seeds 1 to 30 (srand): the first that makes stairs.
        for (unsigned int seed = 1; seed <= 30 && !found; seed++)
        {
            eng::Random::seed(seed);
            test_support::s_DoorFields fields;
            fields.mapLevel = c.mapLevel;
            Enter(c.templ, c.width, 66, c.floor, fields);
            int zone = g_GameData->GetNextZoneIDName();
            m_Gen.GenerateTemple();
            if (m_Gen.m_Entrances.empty())
                continue;
            found = true;
            ASSERT_EQ(1u, m_Gen.m_Entrances.size()) << c.label;
            const s_Entrances& s = m_Gen.m_Entrances[0];
            bool temple = templ->m_Type == MapTemplateType_Temple || templ->m_Type == MapTemplateType_FinalLabyrinth;
            EXPECT_EQ(temple ? k_StairsDown : k_StairsUp, Wall(s.x, s.y)) << c.label;
            EXPECT_FALSE(std::abs(s.x - m_Gen.m_EntryX) < 5 && std::abs(s.y - m_Gen.m_EntryY) < 5) << c.label;
            EXPECT_TRUE(Open(s.x, s.y + 1)) << c.label;
            ExpectStairsFlags(s, c.label);
            EXPECT_EQ(c.level, s.MapLevel) << c.label;
            ExpectTarget(s, c.templateID, templ->m_Type, c.level, templ->m_TileWall, c.label);
            if (c.sizeX)
            {
                EXPECT_EQ(c.sizeX, s.SizeX) << c.label;
                EXPECT_EQ(c.sizeY, s.SizeY) << c.label;
                EXPECT_EQ(c.leadX, s.leadToX) << c.label;
                EXPECT_EQ(c.leadY, s.leadToY) << c.label;
            }
            else
            {
                bool lava = templ->m_Type == MapTemplateType_LavaCave;
                int x0 = lava || c.width < 60 ? 40 : 60;
                int x1 = lava ? 65 : c.width < 60 ? 50 : 80;
                int y0 = lava || c.width < 60 ? 60 : 70;
                int y1 = lava || c.width < 60 ? 65 : 80;
                EXPECT_TRUE(s.SizeX >= x0 && s.SizeX <= x1 && s.SizeY >= y0 && s.SizeY <= y1)
                    << c.label << ": " << s.SizeX << " x " << s.SizeY;
                EXPECT_TRUE(s.leadToX >= 6 && s.leadToX < s.SizeX - 6) << c.label;
                EXPECT_TRUE(s.leadToY >= s.SizeY / 2 + 6 && s.leadToY < s.SizeY - 14) << c.label;
            }
            EXPECT_EQ("Zone" + std::to_string(zone), s.name) << c.label;
            EXPECT_EQ(zone + 1, g_GameData->GetNextZoneIDName()) << c.label;
            EXPECT_EQ(0, s.Lit) << c.label;
            EXPECT_EQ(-1, s.Artifact) << c.label;
        }
        EXPECT_TRUE(found) << c.label;
        templ->m_Deep = false;
    }
}

TEST_F(Temples, StairsOfABigTopFloorLieInTheLowerRightQuarter)
{
    for (unsigned int seed = 1; seed <= 4; seed++)
    {
        // Seeds 1 to 4 (srand).
        eng::Random::seed(seed);
        Enter(k_FinalLabyrinth, 80, 80, -1);
        m_Gen.GenerateTemple();
        ASSERT_EQ(1u, m_Gen.m_Entrances.size()) << "seed " << seed;
        const s_Entrances& s = m_Gen.m_Entrances[0];
        EXPECT_TRUE(s.x >= 43 && s.x <= 77 && s.y >= 43 && s.y <= 78) << s.x << ", " << s.y;
    }
}

// --- the desert labyrinth ---

namespace
{
const int k_DesertLabyrinth = 16052;  // Deep, level 5, wall 490
const int k_LowerFinalLabyrinth = 150020;

class DesertLabyrinths : public Temples
{
protected:
    // Entered from the top, as the stairs of the floor above lead in.
    void EnterFromAbove(int templateID, int width, int height, int entryX, int entryY,
                        test_support::s_DoorFields fields = {})
    {
        fields.leadToX = entryX;
        fields.leadToY = entryY;
        Enter(templateID, width, height, 1, fields, true);
    }
};
}

TEST_F(DesertLabyrinths, EveryLayoutIsOneConnectedPlaceWithoutMarks)
{
    struct
    {
        const char* label;
        int templ;
        int width;
        int height;
        int entryX;
        int entryY;
    } cases[] = {
        {"desert labyrinth", k_DesertLabyrinth, 45, 62, 20, 10},
        {"desert labyrinth entered by its side", k_DesertLabyrinth, 50, 65, 6, 8},
        {"final labyrinth below the first floor", k_LowerFinalLabyrinth, 65, 65, 30, 12},
    };
    for (const auto& c : cases)
        for (unsigned int seed = 1; seed <= 4; seed++)
        {
            // Seeds 1 to 4 (srand).
            eng::Random::seed(seed);
            EnterFromAbove(c.templ, c.width, c.height, c.entryX, c.entryY);
            m_Gen.GenerateDesertTempleLabyrinth();
            std::string label = std::string(c.label) + " seed " + std::to_string(seed);
            std::vector<uint8_t> reached;
            ASSERT_NO_FATAL_FAILURE(ExpectOneConnectedPlace(label, reached));
            for (int dy = -1; dy <= 1; dy++)
                for (int dx = -1; dx <= 1; dx++)
                    EXPECT_TRUE(Open(c.entryX + dx, c.entryY + dy) &&
                                m_Gen.m_NoObject[m_Gen.Index(c.entryX + dx, c.entryY + dy)])
                        << label;
            // Both sections grown, the lower one reached through its corridor.
            int upper = 0;
            int lower = 0;
            for (int y = 0; y < c.height; y++)
                for (int x = 0; x < c.width; x++)
                {
                    upper += y <= c.height / 2 - 4 && Open(x, y);
                    lower += y >= c.height / 2 + 3 && Open(x, y);
                }
            EXPECT_GT(upper, 100) << label << "\n" << Picture();
            EXPECT_GT(lower, 100) << label << "\n" << Picture();
            ASSERT_EQ(1u, m_Gen.m_Entrances.size()) << label << "\n" << Picture();
            const s_Entrances& s = m_Gen.m_Entrances[0];
            EXPECT_EQ(k_StairsDown, Wall(s.x, s.y)) << label;
            EXPECT_TRUE(reached[m_Gen.Index(s.x, s.y + 1)]) << label << ": stairs in front";
            EXPECT_TRUE(s.y >= c.height / 2 + 3 && s.y <= c.height - 9) << label << ": stairs row " << s.y;
            EXPECT_TRUE(ChestCells(m_Gen).empty()) << label;
        }
}

TEST_F(DesertLabyrinths, RoomGridSettingsAreTheDesertsOnBothTypes)
{
    // length 2 + 3, a = 13: three-way 7 + 13, two-way 19 + 13 + 18; then seed 3 (srand).
    for (int templ : {k_DesertLabyrinth, k_LowerFinalLabyrinth})
    {
        eng::Random::seed(3);
        EnterFromAbove(templ, 45, 62, 20, 10);
        Script({3, 13, 18});
        m_Gen.GenerateDesertTempleLabyrinth();
        EXPECT_EQ(5, m_Gen.m_LabyrinthStraightLength) << templ;
        EXPECT_EQ(20, m_Gen.m_LabyrinthThreeWayChance) << templ;
        EXPECT_EQ(50, m_Gen.m_LabyrinthTwoWayChance) << templ;
    }
}

TEST_F(DesertLabyrinths, StairsRecordByType)
{
    struct
    {
        const char* label;
        int templ;
        int mapLevel;
        int artifact;
        int level;       // of the record
        int templateID;  // 0: a Deep desert tower of the level, wall 490
        int sizeX;
        int sizeY;
        int leadX;
        int leadY;
    } cases[] = {
        {"desert labyrinth", k_DesertLabyrinth, 5, -1, 5, 0, 37, 95, 18, 89},
        {"desert labyrinth behind an artifact door", k_DesertLabyrinth, 3, 8001, 3, 0, 37, 95, 18, 89},
        {"final labyrinth below the first floor", k_LowerFinalLabyrinth, 7, -1, 10, 150030, 18, 71, 3, 65},
    };
    for (const auto& c : cases)
    {
        // Seed 6 (srand).
        eng::Random::seed(6);
        test_support::s_DoorFields fields;
        fields.mapLevel = c.mapLevel;
        fields.artifact = c.artifact;
        fields.mustSpawnHeartChest = true;
        EnterFromAbove(c.templ, 45, 62, 20, 10, fields);
        int zone = g_GameData->GetNextZoneIDName();
        m_Gen.GenerateDesertTempleLabyrinth();
        ASSERT_EQ(1u, m_Gen.m_Entrances.size()) << c.label;
        const s_Entrances& s = m_Gen.m_Entrances[0];
        ExpectStairsFlags(s, c.label);
        EXPECT_EQ(c.level, s.MapLevel) << c.label;
        ExpectTarget(s, c.templateID, MapTemplateType_DesertTower, c.mapLevel, 490, c.label);
        EXPECT_EQ(c.sizeX, s.SizeX) << c.label;
        EXPECT_EQ(c.sizeY, s.SizeY) << c.label;
        EXPECT_EQ(c.leadX, s.leadToX) << c.label;
        EXPECT_EQ(c.leadY, s.leadToY) << c.label;
        EXPECT_EQ(c.artifact, s.Artifact) << c.label;
        EXPECT_EQ(0, s.MustSpawnHeartChest) << c.label;
        EXPECT_EQ(0, s.Lit) << c.label;
        EXPECT_EQ("Zone" + std::to_string(zone), s.name) << c.label;
        EXPECT_EQ(zone + 1, g_GameData->GetNextZoneIDName()) << c.label;
        EXPECT_EQ(0, m_Gen.m_StatsSent.count("FindMapTemplate")) << c.label;
    }
}

// The door's size and entry are outside input. Maps too small for a stairs
// cell report it and have none; an entry the sections do not reach grows
// nothing and takes the last attempt (at the foot of the map the lower
// section still grows from its corridor's row); no mark is left in any.
TEST_F(DesertLabyrinths, SmallMapsAndEdgeEntries)
{
    struct
    {
        int width;
        int height;
        int entryX;
        int entryY;
        bool stairs;
        bool lastAttempt;
    } cases[] = {
        {1, 1, 0, 0, false, false},   {5, 30, 2, 29, false, false}, {30, 5, 29, 4, false, false},
        {12, 12, 6, 6, false, false}, {22, 22, 0, 21, false, true}, {40, 60, 39, 0, false, true},
        {40, 60, 1, 10, false, true}, {45, 62, 20, 59, true, true},
    };
    for (const auto& c : cases)
    {
        // Seed 9 (srand).
        eng::Random::seed(9);
        EnterFromAbove(k_DesertLabyrinth, c.width, c.height, c.entryX, c.entryY);
        m_Gen.m_StatsSent.clear();
        m_Gen.GenerateDesertTempleLabyrinth();
        std::string label = std::to_string(c.width) + " x " + std::to_string(c.height) + " at " +
                            std::to_string(c.entryX) + ", " + std::to_string(c.entryY);
        EXPECT_EQ(0, Count(m_Gen.m_Wall, -2) + Count(m_Gen.m_Wall, -3)) << label;
        EXPECT_EQ(c.stairs, !m_Gen.m_Entrances.empty()) << label;
        EXPECT_EQ(c.stairs ? 0 : 1, m_Gen.m_StatsSent["NoStairsGenerationArtifactTemple"]) << label;
        EXPECT_EQ(c.lastAttempt ? 1 : 0, m_Gen.m_StatsSent["ProtectionCounter"]) << label;
    }
}

// --- the room grid ---

class RoomGrid : public TerrainTest
{
protected:
    // A grid of side cells, every wall `mark`, for template 7 (a Temple, TileEmpty 326).
    void Free(int side, int mark = -2)
    {
        Begin(side, 98);
        m_Gen.m_TemplateID = 7;
        for (int i = 0; i < side * side; i++)
            m_Gen.m_Wall[i] = mark;
    }
    static constexpr int k_Seal = 326;
};

TEST_F(RoomGrid, LookAheadWindowByDirection)
{
    // Open cells relative to (10, 10) that stop a corridor heading that way.
    struct
    {
        int direction;
        int dx;
        int dy;
        bool valid;
    } cases[] = {
        {0, -2, -4, false}, {0, 2, -1, false},  {0, 0, -2, true},  {0, -1, 1, true},  {0, 3, -1, true},
        {2, 1, 4, false},   {2, -2, 1, false},  {2, 0, 3, true},   {2, 1, -1, true},  {1, 1, -3, false},
        {1, 2, 4, false},   {1, -1, 2, true},   {1, 2, 0, true},   {1, 3, 1, true},   {3, -1, 1, false},
        {3, -2, -4, false}, {3, 1, 2, true},    {3, -2, 0, true},  {3, -1, -5, true}, {-1, 0, -1, true},
    };
    for (const auto& c : cases)
    {
        Free(30);
        Wall(10 + c.dx, 10 + c.dy) = -1;
        EXPECT_EQ(c.valid, m_Gen.LabyrinthIsValidPos(10, 10, c.direction))
            << "direction " << c.direction << " open at " << c.dx << ", " << c.dy;
    }
    Free(30);
    EXPECT_FALSE(m_Gen.LabyrinthIsValidPos(10, 3, 0)) << "a window off the map";
    EXPECT_FALSE(m_Gen.LabyrinthIsValidPos(30, 10, -1)) << "off the map";
    Wall(10, 10) = -3;
    EXPECT_FALSE(m_Gen.LabyrinthIsValidPos(10, 10, -1)) << "reserved";
    EXPECT_FALSE(m_Gen.SetLabyrinthRoom(10, 10, -1, -1));
    EXPECT_TRUE(m_Gen.SetLabyrinthRoom(12, 12, -1, 1));
    EXPECT_EQ(-1, Wall(12, 12));
}

TEST_F(RoomGrid, SealingReachesTwoSidewaysAndFiveUpAndDown)
{
    Free(30);
    Wall(15, 7) = -1;  // stops the upward run at 4 cells
    m_Gen.FillLabyrinthAdjacentRoom(15, 11);
    for (int x = 10; x <= 20; x++)
        EXPECT_EQ(x != 15 && std::abs(x - 15) <= 2 ? k_Seal : -2, Wall(x, 11)) << "column " << x;
    for (int y = 4; y <= 18; y++)
    {
        int expected = y == 7 ? -1 : (y >= 8 && y <= 10) || (y >= 12 && y <= 16) ? k_Seal : -2;
        if (y != 11)
        {
            EXPECT_EQ(expected, Wall(15, y)) << "row " << y;
        }
    }
    // A side cell that is not free keeps the one beyond it free.
    Free(30);
    Wall(16, 11) = -3;
    m_Gen.FillLabyrinthAdjacentRoom(15, 11);
    EXPECT_EQ(-3, Wall(16, 11));
    EXPECT_EQ(-2, Wall(17, 11));
    m_Gen.FillLabyrinthCornerRoom(5, 5);
    for (auto [x, y] : std::vector<std::pair<int, int>>{{4, 4}, {6, 4}, {4, 6}, {6, 6}})
        EXPECT_EQ(k_Seal, Wall(x, y));
    EXPECT_EQ(-2, Wall(5, 4));
}

TEST_F(RoomGrid, BranchPoints)
{
    m_Gen.m_LabyrinthThreeWayChance = 10;
    m_Gen.m_LabyrinthTwoWayChance = 20;
    // All four ways free around (15, 15) and nothing beyond: with c 0 the
    // three-way branch opens left, right and down, and each branch then ends
    // at once (its corridor meets reserved cells): one draw in all.
    Free(30, -3);
    for (auto [x, y] : std::vector<std::pair<int, int>>{{15, 15}, {14, 15}, {16, 15}, {15, 16}, {15, 14}})
        Wall(x, y) = -2;
    m_Gen.m_LabyrinthStraightLength = 2;
    Script({0});
    m_Gen.LabyrinthCheckToAddRoom(15, 15, 0, 2);
    EXPECT_EQ(-1, Wall(14, 15));
    EXPECT_EQ(-1, Wall(16, 15));
    EXPECT_EQ(-1, Wall(15, 16));
    EXPECT_EQ(-2, Wall(15, 14));
    EXPECT_EQ(1u, m_Draws);

    // Straight on after the first corridor: the next cell up branches at once
    // (draws 3 and 4 pick left there), it does not walk a corridor of its own
    // to branch at (15, 20).
    Free(30, -3);
    for (int y = 18; y <= 24; y++)
        Wall(15, y) = -2;
    Wall(14, 22) = Wall(14, 20) = -2;
    Wall(15, 25) = -1;
    Script({99, 0, 99, 0});
    m_Gen.LabyrinthCheckToAddRoom(15, 25, 0, 0);
    EXPECT_EQ(-1, Wall(15, 22));
    EXPECT_EQ(-1, Wall(14, 22));
    EXPECT_NE(-1, Wall(15, 21));
    EXPECT_NE(-1, Wall(14, 20));
    EXPECT_EQ(4u, m_Draws);

    // A corridor that meets a cell it may not enter ends there, a dead end without a draw.
    Free(40);
    m_Gen.m_LabyrinthStraightLength = 3;
    Wall(15, 21) = -3;
    Script({});
    m_Gen.LabyrinthCheckToAddRoom(15, 23, 0, 0);
    EXPECT_EQ(-1, Wall(15, 22));
    EXPECT_EQ(0u, m_Draws);
}

namespace
{
// The corridor growth as one recursive call tree, with the generator's own
// window and sealing: the reference of the explicit stack.
void Reference(c_MapGenerator& gen, int x, int y, int d, int depth)
{
    const int sx[4] = {0, 1, 0, -1};
    const int sy[4] = {-1, 0, 1, 0};
    auto open = [&gen](int cx, int cy) {
        if (gen.Inside(cx, cy) && gen.m_Wall[gen.Index(cx, cy)] == -2)
            gen.m_Wall[gen.Index(cx, cy)] = -1;
    };
    while (depth < gen.m_LabyrinthStraightLength)
    {
        if (!gen.LabyrinthIsValidPos(x + sx[d], y + sy[d], d))
            return;
        open(x + sx[d], y + sy[d]);
        gen.FillLabyrinthAdjacentRoom(x, y);
        depth++;
        x += sx[d];
        y += sy[d];
    }
    std::vector<int> ways;
    for (int e : {3, 1, 2, 0})
        if (gen.LabyrinthIsValidPos(x + sx[e], y + sy[e], e))
            ways.push_back(e);
    if (ways.empty())
        return;
    int c = eng::Random::next() % 100;
    std::vector<int> taken;
    if (ways.size() >= 3 && c < gen.m_LabyrinthThreeWayChance)
        taken = {ways[0], ways[1], ways[2]};
    else
    {
        int J = eng::Random::next() % ways.size();
        taken = {ways[J]};
        if (ways.size() >= 2 && c < gen.m_LabyrinthTwoWayChance)
        {
            int M = J;
            while (M == J)
                M = eng::Random::next() % ways.size();
            taken.push_back(ways[M]);
        }
    }
    for (int e : taken)
        open(x + sx[e], y + sy[e]);
    if (taken.size() == 3)
        gen.FillLabyrinthCornerRoom(x, y);
    else
        gen.FillLabyrinthAdjacentRoom(x, y);
    bool leftFirst = taken.size() == 2 && taken[0] == 3;
    std::sort(taken.begin(), taken.end());
    if (leftFirst)
        std::rotate(taken.begin(), taken.end() - 1, taken.end());
    for (int e : taken)
        Reference(gen, x + sx[e], y + sy[e], e, e == d ? depth + 1 : 0);
}
}

TEST_F(RoomGrid, ExplicitStackMatchesTheRecursionCellForCellDrawForDraw)
{
    for (unsigned int seed = 1; seed <= 12; seed++)
    {
        // Seeds 1 to 12 (srand) choose the settings and the draws.
        eng::Random::seed(seed);
        int length = 2 + eng::Random::next() % 5;
        int three = 5 + eng::Random::next() % 10;
        int two = 15 + eng::Random::next() % 15;
        auto grow = [&](bool reference) {
            Free(90);
            m_Gen.m_LabyrinthStraightLength = length;
            m_Gen.m_LabyrinthThreeWayChance = three;
            m_Gen.m_LabyrinthTwoWayChance = two;
            Wall(45, 80) = -1;
            CountDraws(seed * 7);
            if (reference)
                Reference(m_Gen, 45, 80, 0, 0);
            else
                m_Gen.LabyrinthCheckToAddRoom(45, 80, 0, 0);
            return std::vector<int>(m_Gen.m_Wall, m_Gen.m_Wall + 90 * 90);
        };
        std::vector<int> expected = grow(true);
        size_t draws = m_Draws;
        std::vector<int> walls = grow(false);
        EXPECT_EQ(draws, m_Draws) << "seed " << seed;
        EXPECT_TRUE(expected == walls) << "seed " << seed;
        EXPECT_GT(Count(m_Gen.m_Wall, -1), 50) << "seed " << seed;
    }
}
