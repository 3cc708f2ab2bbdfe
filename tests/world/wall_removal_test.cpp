#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/clock.h"
#include "game/game.h"
#include "inventory/chest.h"
#include "player/player.h"
#include "records/game_player_data.h"
#include "records/global_stats.h"
#include "records/stats.h"
#include "support/harness.h"
#include "ui/resources.h"
#include "support/world_test.h"
#include "world/map.h"
#include "world/tile.h"

using test_support::c_FixtureMap;
using test_support::s_FixtureCell;
using test_support::StatsSent;

namespace
{
// The cave's rock mass (a gem in a quarter of its walls), another rock that
// no shape reads, and the cave's door.
const int k_Rock = 251;
const int k_OtherRock = 276;
const int k_Door = 252;
const int k_Gem = 4263;

s_FixtureCell Wall(int id)
{
    s_FixtureCell cell;
    cell.id = 98;
    cell.wall = id;
    return cell;
}

s_FixtureCell Open()
{
    s_FixtureCell cell;
    cell.id = 98;
    return cell;
}

class WallRemoval : public WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        m_OwnStats = !g_Stats;
        if (m_OwnStats)
            g_Stats = new c_Stats();
        m_OwnGlobalStats = !g_GlobalStats;
        if (m_OwnGlobalStats)
            g_GlobalStats = new c_GlobalStats();
    }

    void TearDown() override
    {
        eng::Random::setSource(nullptr);
        if (m_OwnStats)
        {
            delete g_Stats;
            g_Stats = nullptr;
        }
        if (m_OwnGlobalStats)
        {
            delete g_GlobalStats;
            g_GlobalStats = nullptr;
        }
        WorldTest::TearDown();
    }

    // A cave of open floor with the rows drawn from (x, y): '#' rock, 'o'
    // the other rock, 'E' the cave's door, '.' floor.
    c_Map* Cave(int x, int y, const std::vector<std::string>& rows, int fill = -1)
    {
        c_FixtureMap zone = c_FixtureMap::Zone(1, 20, 20, 98);
        if (fill != -1)
            for (int cx = 0; cx < 20; ++cx)
                for (int cy = 0; cy < 20; ++cy)
                    zone.Cell(cx, cy).wall = fill;
        zone.Rows(x, y, rows, {{'#', Wall(k_Rock)}, {'o', Wall(k_OtherRock)}, {'E', Wall(k_Door)}, {'.', Open()}});
        // One cave at a time: the game scene deletes the last one.
        delete g_Game->m_CurrentMap;
        g_Game->m_CurrentMap = nullptr;
        return StoreAndLoad(zone);
    }

    static int WallOf(c_Map* map, int x, int y) { return At(map, x, y)->m_Childs.m_WallID; }

    bool m_OwnStats = false;
    bool m_OwnGlobalStats = false;
};

// A shape of the clean-up: 'm' the mined rock, 'x' the rock the rule clears,
// '#' rock that must stay, '.' open floor, 'n' open floor that the near miss
// fills with the other rock, anything else the other rock. The mined rock
// lies two columns left of and four rows above the cell the rule is tried
// at, so that this cell is the first one visited in the window's last column.
struct s_Shape
{
    const char* rule;
    std::vector<std::string> rows;
};

const s_Shape k_Shapes[] = {
    {"R1", {"m??", "??n", "??x", "??x", "??."}},
    {"R2", {"m??", "???", "??.", "??x", "??n"}},
    {"R3", {"m??", "???", "???", "???", "?nx."}},
    {"R4", {"m??", "???", "???", "?n?", "??x.", "??n"}},
    {"R5", {"m??", "???", "???", "???.", "?nx", "??."}},
    {"R6", {"m??", "???", "?n?", "?##", "?#x.", "??.n"}},
    {"R7", {"m??", "???", "???n", "??##", "?.x#", "?n."}},
    {"R8", {"m??", "???", "???", "??n", "?.x#", "??#."}},
    {"R9", {"m??", "???", "???", "??.", "?#xn", "?.#"}},
    {"R10", {"m??", "???", "???", "?##n", "?#x.", "?.#."}},
    {"R11", {"m??", "???", "???", "?n##", "?.x#", "?.#."}},
    {"R12", {"m??", "???", "???", "??n", "?#x.", "?##.", "?.#"}},
    {"R13", {"m??", "???", "???", "??.", "?nx#", "?.##", "??#."}},
    {"R14", {"m??", "???", "??n", "??#.", "?#x", "?.#"}},
    {"R15", {"m??", "???", "??n", "?.#", "??x#", "??#."}},
};

std::vector<std::string> Variant(const std::vector<std::string>& rows, bool nearMiss,
                                 std::vector<std::pair<int, int>>& cleared, std::pair<int, int>& mined)
{
    std::vector<std::string> out;
    for (size_t r = 0; r < rows.size(); ++r)
    {
        std::string line;
        for (size_t c = 0; c < rows[r].size(); ++c)
        {
            char kind = rows[r][c];
            if (kind == 'x')
                cleared.emplace_back(static_cast<int>(c), static_cast<int>(r));
            if (kind == 'm')
                mined = {static_cast<int>(c), static_cast<int>(r)};
            if (kind == 'x' || kind == 'm' || kind == '#')
                line += '#';
            else if (kind == '.' || (kind == 'n' && !nearMiss))
                line += '.';
            else
                line += 'o';
        }
        out.push_back(line);
    }
    return out;
}
}

TEST_F(WallRemoval, EachShapeIsClearedAndItsNearMissIsNot)
{
    const int left = 6;
    const int top = 4;
    for (const s_Shape& shape : k_Shapes)
    {
        for (bool nearMiss : {false, true})
        {
            std::vector<std::pair<int, int>> cleared;
            std::pair<int, int> mined;
            std::vector<std::string> rows = Variant(shape.rows, nearMiss, cleared, mined);
            c_Map* map = Cave(left, top, rows, k_OtherRock);
            int before = g_Stats->m_NbWallDestroyed;
            map->RemoveWall(left + mined.first, top + mined.second);
            for (const auto& cell : cleared)
            {
                int wall = WallOf(map, left + cell.first, top + cell.second);
                if (nearMiss)
                    EXPECT_EQ(k_Rock, wall) << shape.rule << " near miss at row " << cell.second;
                else
                    EXPECT_EQ(-1, wall) << shape.rule << " at row " << cell.second;
            }
            // What the firing leaves may go in later passes.
            int fired = g_Stats->m_NbWallDestroyed - before - 1;
            if (nearMiss)
                EXPECT_EQ(0, fired) << shape.rule << " near miss";
            else
                EXPECT_LE(1, fired) << shape.rule;
        }
    }
    EXPECT_EQ(0, StatsSent("ProtectionRemoveWall"));
}

TEST_F(WallRemoval, ThinRunsGoInTheFirstPass)
{
    // A column three tall mined at its foot: the two left go in one firing.
    c_Map* map = Cave(5, 5, {"#", "#", "#"});
    g_GlobalStats->m_Changed = false;
    map->RemoveWall(5, 7);
    for (int y = 5; y <= 7; ++y)
        EXPECT_EQ(-1, WallOf(map, 5, y)) << y;
    EXPECT_EQ(2, g_Stats->m_NbWallDestroyed);
    EXPECT_EQ(1, g_GlobalStats->m_NbWallDestroyed);
    EXPECT_TRUE(g_GlobalStats->m_Changed);
    EXPECT_NE(0, map->m_BlockDirty[0]);
    // A lone cell left over goes from the cell below it.
    map->SetMapDirty(0, 0);
    At(map, 12, 5)->SetWallID(k_Rock);
    At(map, 12, 6)->SetWallID(k_Rock);
    map->RemoveWall(12, 6);
    EXPECT_EQ(-1, WallOf(map, 12, 5));
    EXPECT_EQ(4, g_Stats->m_NbWallDestroyed);
    EXPECT_EQ(0, StatsSent("ProtectionRemoveWall"));
}

TEST_F(WallRemoval, AWallFaceGetsItsTopsBackButNotOverTheDoor)
{
    // A face four rows tall: L1 over the face and over the mined notch, L2
    // and L3 on the notch's sides.
    c_Map* map = Cave(6, 10, {"#########", "#########", "#########", "#########"});
    map->RemoveWall(10, 10);
    EXPECT_EQ(1, g_Stats->m_NbWallDestroyed) << "nothing to clean: one pass";
    std::set<std::pair<int, int>> expected = {{8, 9}, {9, 9}, {11, 9}, {12, 9}, {10, 10}, {9, 10}, {11, 10}};
    for (int x = 8; x <= 12; ++x)
    {
        for (int y = 6; y <= 13; ++y)
        {
            c_Tile* top = map->GetTile2(x, y);
            bool wanted = expected.count({x, y}) != 0;
            EXPECT_EQ(wanted, top != nullptr) << x << ", " << y;
            if (top)
            {
                EXPECT_EQ(250, top->m_Childs.m_WallID) << "the template's TileWall";
            }
        }
    }
    // Three rows tall: no column for L2 and L3; the cave's door under the
    // notch: no top over it or beside it.
    map = Cave(6, 10, {"#########", "####E####", "#########"});
    map->RemoveWall(10, 10);
    EXPECT_EQ(nullptr, map->GetTile2(10, 10));
    EXPECT_EQ(nullptr, map->GetTile2(9, 10));
    EXPECT_EQ(nullptr, map->GetTile2(11, 10));
    EXPECT_NE(nullptr, map->GetTile2(8, 9));
}

TEST_F(WallRemoval, NoWallChangesNothing)
{
    c_Map* map = Cave(5, 5, {"#"});
    map->RemoveWall(8, 8);
    EXPECT_EQ(0, g_Stats->m_NbWallDestroyed);
    EXPECT_EQ(0, g_GlobalStats->m_NbWallDestroyed);
    EXPECT_EQ(k_Rock, WallOf(map, 5, 5));
    EXPECT_EQ(0, StatsSent("ProtectionRemoveWall"));
}

TEST_F(WallRemoval, ARockMayHoldAGem)
{
    c_Map* map = Cave(5, 5, {"##", "##"});
    g_Player->m_PosX = 3;
    g_Player->m_PosY = 3;
    c_Chest* backpack = g_GamePlayerData->GetBackpack();
    ASSERT_NE(nullptr, backpack);
    // rand() fixed at 25: not below the rock's 25 %.
    eng::Random::setSource([] { return 25; });
    map->RemoveWall(5, 5);
    EXPECT_EQ(0, backpack->GetItemAmountTotal(k_Gem));
    At(map, 12, 12)->SetWallID(k_Rock);
    eng::Random::setSource([] { return 24; });
    map->RemoveWall(12, 12);
    EXPECT_EQ(1, backpack->GetItemAmountTotal(k_Gem));
    EXPECT_EQ(nullptr, At(map, 3, 3)->m_Object) << "picked up at once";
}

TEST_F(WallRemoval, ReplaceTileRetargetsTheGroundPicture)
{
    c_Resources resources;
    g_Resources = &resources;
    c_Map* map = Cave(5, 5, {"#"});
    map->ReloadTiles(false, false);
    c_Tile* tile = At(map, 1, 1);
    ASSERT_NE(nullptr, tile->m_Sprite);
    map->ReplaceTile(1, 1, "4");
    EXPECT_EQ("tile_4", tile->m_Sprite->getName());
    EXPECT_EQ(0, StatsSent("ImageCorrupted"));
    map->ReplaceTile(1, 1, "no_such_picture");
    EXPECT_TRUE(test_support::StatSentWith("ImageCorrupted", "13"));
    g_Resources = nullptr;
}
