// Cemeteries, the desert temple with its outcrops, and the ships.
#include <set>

#include "engine/clock.h"
#include "game/game.h"
#include "game/map_template.h"
#include "game/object_list.h"
#include "generator/region_level.h"
#include "records/game_data.h"
#include "structure_fixture.h"
#include "support/harness.h"

namespace
{
const int k_Side = 168;
const int k_Fence = 900;

class Cemeteries : public StructureTest
{
protected:
    void SetUp() override
    {
        StructureTest::SetUp();
        Canvas(k_Side);
    }

    // The draws that put a 12 × 12 cemetery (the smallest) centred on (x, y)
    // of the small world at the first attempt.
    std::vector<int> At(int x, int y) { return {0, 0, 0, x - 3, y - 9}; }
};

TEST_F(Cemeteries, HowManyByWorldSize)
{
    struct
    {
        int size, first;
        size_t cemeteries;
    } cases[] = {{0, 69, 1}, {0, 70, 0}, {1, 4, 2}, {1, 5, 1}, {2, 0, 2}, {2, 2, 4}};
    for (const auto& c : cases)
    {
        g_GameData->SetWorldSize(c.size);
        Canvas(c.size == 0 ? 168 : c.size == 1 ? 248 : 360);
        ScriptDraws({c.first}, 9);  // then seed 9
        m_Gen.FeatureCemetary();
        EXPECT_EQ(c.cemeteries, m_Gen.m_Entrances.size()) << c.size << " " << c.first;
        EXPECT_EQ(c.cemeteries, m_Gen.m_Levers.size());
    }
}

TEST_F(Cemeteries, TheFencedGroundWithItsGatesMausoleumLeverAndGraves)
{
    // Sea in its west side, inland water away from it.
    Paint(m_Gen.m_Ground, 40, 50, 47, 70, Water(1));
    Paint(m_Gen.m_Ground, 60, 40, 62, 44, Water(0));
    int budget = m_Gen.m_HeartChestBudget;
    int lever = g_GameData->GetNextLeverID();
    ScriptDraws(At(50, 60), 2);  // then seed 2
    m_Gen.FeatureCemetary();
    const int L = 44, R = 56, T = 54, B = 66, x = 50, y = 60;
    for (int cy = T; cy <= B; cy++)
        for (int cx = L; cx <= R; cx++)
        {
            bool gate = (cx == x && (cy == T || cy == B)) || (cy == y && (cx == L || cx == R));
            bool fence = !gate && (cx == L || cx == R || cy == T || cy == B);
            if (fence)
            {
                EXPECT_EQ(k_Fence, Deco(cx, cy)) << cx << "," << cy;
            }
            else if (gate)
            {
                EXPECT_TRUE(Deco(cx, cy) == -1 && NoMonster(cx, cy) && NoObject(cx, cy)) << cx << "," << cy;
            }
            else
            {
                EXPECT_EQ(40, Ground(cx, cy)) << "cemetery ground " << cx << "," << cy;
            }
        }
    EXPECT_EQ(40, Ground(L - 1, 60)) << "the sea just outside the fence";
    EXPECT_EQ(Water(1), Ground(L - 2, 60));
    EXPECT_FALSE(NoObject(L + 3, 64) && NoObject(L + 4, 64) && NoObject(L + 5, 64)) << "objects between the graves";
    EXPECT_TRUE(NoObject(L - 2, T - 2) && !NoObject(L - 3, T));
    EXPECT_TRUE(Reserved(L - 3, T - 3) && !Reserved(L - 4, T));
    ASSERT_EQ(1u, m_Gen.m_Entrances.size());
    const s_Entrances& door = m_Gen.m_Entrances[0];
    EXPECT_TRUE(door.x > L && door.x < R && door.y > T && door.y < B);
    EXPECT_EQ(6028004, Deco(door.x, door.y)) << "the door in the mausoleum's second row";
    EXPECT_TRUE(HoldsDoorTile(door.x, door.y));
    EXPECT_EQ(6028000, Deco(door.x, door.y + 1));
    EXPECT_EQ(MapTemplateType_Crypt, TypeOf(door));
    EXPECT_EQ(RegionLevel(k_Side, door.x, door.y), door.MapLevel);
    EXPECT_TRUE(door.SizeX >= 40 && door.SizeX <= 60 && door.SizeY >= 60 && door.SizeY <= 70);
    EXPECT_EQ(door.SizeX / 2, door.leadToX);
    EXPECT_EQ(1, door.MustSpawnHeartChest);
    EXPECT_EQ(budget, m_Gen.m_HeartChestBudget) << "the cemetery's crypt does not spend the budget";
    ASSERT_EQ(1u, m_Gen.m_Levers.size());
    const s_GenerateLever& l = m_Gen.m_Levers[0];
    EXPECT_EQ(lever, l.ID);
    EXPECT_EQ(lever + 1, g_GameData->GetNextLeverID());
    EXPECT_EQ(6033000, Deco(l.PosX, l.PosY));
    EXPECT_TRUE(l.PosX > L && l.PosX < R && l.PosY > T && l.PosY < B);
    EXPECT_EQ(6033002, l.TileOn);
    EXPECT_EQ(6033000, l.TileOff);
    ASSERT_EQ(1u, l.TilesOn.size());
    ASSERT_EQ(1u, l.TilesOff.size());
    EXPECT_TRUE(l.TilesOn[0].TemplateID == 6028004 && l.TilesOn[0].PosX == door.x && l.TilesOn[0].PosY == door.y);
    EXPECT_TRUE(l.TilesOff[0].TemplateID == 110000000 && l.TilesOff[0].PosX == door.x && l.TilesOff[0].PosY == door.y);
    int graves = 0;
    for (int cy = T; cy <= B; cy++)
        for (int cx = L; cx <= R; cx++)
            if (Deco(cx, cy) >= 6030000 && Deco(cx, cy) <= 6032000)
            {
                graves++;
                EXPECT_TRUE((cx - L - 2) % 3 == 0 && (cy - T - 2) % 3 == 0) << "graves in rows of three";
            }
    EXPECT_GT(graves, 0);
}

TEST_F(Cemeteries, ACemeteryCentreLiesOnRingsThreeToFiveAndItsGroundHoldsNoLakeWater)
{
    g_GameData->SetWorldSize(2);
    for (unsigned seed = 1; seed <= 4; seed++)
    {
        Canvas(360);
        for (int x = 20; x < 340; x += 30)
            Paint(m_Gen.m_Ground, x, 20, x + 3, 339, Water(0));
        eng::Random::seed(seed);  // seeds 1 to 4
        m_Gen.FeatureCemetary();
        ASSERT_GE(m_Gen.m_Entrances.size(), 2u);
        // Each fence from its top-left corner; the gates are single gaps.
        size_t fences = 0;
        for (int T = 1; T < 359; T++)
            for (int L = 1; L < 359; L++)
            {
                if (Deco(L, T) != k_Fence || Deco(L + 1, T) != k_Fence || Deco(L, T + 1) != k_Fence ||
                    Deco(L - 1, T) == k_Fence || Deco(L, T - 1) == k_Fence)
                    continue;
                fences++;
                int R = L + 1;
                while (Deco(R + 1, T) == k_Fence || Deco(R + 2, T) == k_Fence)
                    R++;
                int B = T + 1;
                while (Deco(L, B + 1) == k_Fence || Deco(L, B + 2) == k_Fence)
                    B++;
                int ring = RegionLevel(360, (L + R) / 2, (T + B) / 2);
                EXPECT_TRUE(ring >= 3 && ring <= 5) << ring;
                for (int cy = T; cy <= B; cy++)
                    for (int cx = L; cx <= R; cx++)
                        EXPECT_NE(Water(0), Ground(cx, cy));
            }
        EXPECT_EQ(m_Gen.m_Entrances.size(), fences);
    }
}

// Walls pass the site test: inside a mountain no cell suits the mausoleum,
// and its draw stops at its bound. No door, no lever, no grave.
TEST_F(Cemeteries, InsideAMountainTheMausoleumDrawStopsAtItsBound)
{
    Paint(m_Gen.m_Wall, 0, 0, k_Side - 1, k_Side - 1, 201);
    ScriptDraws(At(50, 60), 2);
    m_Gen.FeatureCemetary();
    EXPECT_TRUE(m_Gen.m_Entrances.empty());
    EXPECT_TRUE(m_Gen.m_Levers.empty());
    EXPECT_EQ(std::vector<std::string>{Report("GenerateCemetary")}, StatValues("ProtectionCounter"));
    EXPECT_EQ(k_Fence, Deco(44, 54)) << "the fence still stands";
    EXPECT_EQ(-1, Deco(46, 56)) << "no grave on the rock";
}

// A cemetery where only the mausoleum's place is free of rock: the lever's
// draw stops at its bound; the door stays.
TEST_F(Cemeteries, WithNoCellForTheLeverItsDrawStopsAtItsBound)
{
    Paint(m_Gen.m_Wall, 0, 0, k_Side - 1, k_Side - 1, 201);
    // The mausoleum (4 × 3) at (46, 58): draws 0 and 2 inside the 12 × 12 cemetery.
    Paint(m_Gen.m_Wall, 46, 56, 49, 58, -1);
    std::vector<int> draws = At(50, 60);
    draws.push_back(0);
    draws.push_back(2);
    ScriptDraws(draws, 2);
    m_Gen.FeatureCemetary();
    ASSERT_EQ(1u, m_Gen.m_Entrances.size());
    EXPECT_EQ(46, m_Gen.m_Entrances[0].x);
    EXPECT_EQ(57, m_Gen.m_Entrances[0].y);
    EXPECT_TRUE(m_Gen.m_Levers.empty());
    EXPECT_EQ(std::vector<std::string>{Report("GenerateCemetary")}, StatValues("ProtectionCounter"));
}

class DesertTemple : public Cemeteries
{
protected:
    void Desert(int x, int y, int radius)
    {
        for (int cy = y - radius; cy <= y + radius; cy++)
            for (int cx = x - radius; cx <= x + radius; cx++)
                if ((cx - x) * (cx - x) + (cy - y) * (cy - y) <= radius * radius && m_Gen.Inside(cx, cy))
                    m_Gen.m_Ground[m_Gen.Index(cx, cy)] = 10;
        m_Gen.m_DesertX = x;
        m_Gen.m_DesertY = y;
        m_Gen.m_DesertRadius = radius;
    }
};

TEST_F(DesertTemple, ATempleInTheDesertThenRockOutcrops)
{
    Desert(40, 40, 30);
    Paint(m_Gen.m_Ground, 30, 45, 34, 49, Water(0));
    Paint(m_Gen.m_NoObject, 50, 30, 54, 34);
    int budget = m_Gen.m_HeartChestBudget;
    eng::Random::seed(6);  // seed 6
    m_Gen.FeatureDesertTemple();
    ASSERT_EQ(1u, m_Gen.m_Entrances.size());
    const s_Entrances& door = m_Gen.m_Entrances[0];
    c_ObjectList* temple = FindObjectDefinition(7002);
    int px = door.x - temple->m_SizeX / 2;
    int py = door.y;
    EXPECT_EQ(7002000, Wall(px, py));
    EXPECT_TRUE(HoldsDoorTile(door.x, door.y));
    EXPECT_GE(RegionLevel(k_Side, px + 2, py), 5);
    EXPECT_EQ(RegionLevel(k_Side, door.x, door.y), door.MapLevel);
    EXPECT_EQ(MapTemplateType_DesertTower, TypeOf(door));
    EXPECT_EQ(290, WallOf(door));
    EXPECT_EQ(37, door.SizeX);
    EXPECT_EQ(95, door.SizeY);
    EXPECT_EQ(18, door.leadToX);
    EXPECT_EQ(89, door.leadToY);
    EXPECT_EQ(1, door.MustSpawnHeartChest);
    EXPECT_EQ(budget - 1, m_Gen.m_HeartChestBudget) << "the desert temple spends the budget";
    EXPECT_TRUE(NoObject(px - 1, py + 2) && NoMonster(px + 2, py + 2));
    int rock = 0;
    for (int y = 0; y < k_Side; y++)
        for (int x = 0; x < k_Side; x++)
        {
            if (Wall(x, y) != 201)
                continue;
            rock++;
            EXPECT_TRUE(x >= 14 && x <= 66 && y >= 13 && y <= 69) << "about the desert's box " << x << "," << y;
            EXPECT_TRUE(x < k_Side - 3 && y >= 3 && y < k_Side - 3);
            EXPECT_NE(Water(0), Ground(x, y));
            EXPECT_FALSE(NoObject(x, y));
        }
    EXPECT_GT(rock, 50);
    // The filling leaves no place where the largest outcrop would fit.
    for (int y = 16; y <= 64; y++)
        for (int x = 16; x <= 64; x++)
        {
            bool free = true;
            for (int cy = y - 2; cy <= y + 7 && free; cy++)
                for (int cx = x - 2; cx <= x + 6 && free; cx++)
                    free = Wall(cx, cy) == -1 && !NoObject(cx, cy) && Ground(cx, cy) != Water(0);
            EXPECT_FALSE(free) << x << "," << y;
        }
}

TEST_F(DesertTemple, NoDesertNoTempleAndNoOutcrops)
{
    m_Gen.FeatureDesertTemple();
    EXPECT_TRUE(m_Gen.m_Entrances.empty());
    for (size_t i = 0; i < (size_t)k_Side * k_Side; i++)
        ASSERT_EQ(-1, m_Gen.m_Wall[i]);
    EXPECT_TRUE(StatValues("ProtectionCounter").empty());
}

class Ships : public Cemeteries
{
};

TEST_F(Ships, AMountainWorldMoorsItsOneShipInACarvedBay)
{
    g_GameData->SetWorldType(0);
    Paint(m_Gen.m_Wall, 150, 60, 167, 110, 201);
    CountDraws();
    m_Gen.FeatureShip();
    EXPECT_EQ(1, m_Draws) << "no site is drawn, only the hold's template";
    const int W = k_Side;
    const int mid = k_Side / 2;
    struct
    {
        int x, water, cleared;
    } bands[] = {{W - 1, 8, 9}, {W - 4, 7, 8}, {W - 6, 6, 7}, {W - 8, 5, 6}, {W - 9, 4, 5}, {W - 10, 3, 4}, {W - 11, 2, 3}};
    for (const auto& band : bands)
    {
        EXPECT_EQ(Water(2), Ground(band.x, mid - band.water)) << band.x;
        EXPECT_EQ(Water(2), Ground(band.x, mid + band.water)) << band.x;
        EXPECT_NE(Water(2), Ground(band.x, mid + band.water + 1)) << band.x;
        EXPECT_EQ(-1, Wall(band.x, mid - band.cleared)) << band.x;
        EXPECT_EQ(201, Wall(band.x, mid - band.cleared - 1)) << band.x;
        EXPECT_TRUE(Reserved(band.x, mid + band.cleared)) << band.x;
    }
    EXPECT_EQ(-1, Wall(W - 12, mid + 4));
    EXPECT_EQ(0, Ground(W - 12, mid));
    EXPECT_TRUE(Reserved(W - 1, mid + 10) && Reserved(W - 11, mid + 3) && !Reserved(W - 11, mid + 4));
    ASSERT_EQ(1u, m_Gen.m_Entrances.size());
    const s_Entrances& ship = m_Gen.m_Entrances[0];
    EXPECT_EQ(7007001, Wall(W - 7, mid + 5)) << "the ship's bottom row";
    EXPECT_EQ(W - 8, ship.x);
    EXPECT_EQ(mid, ship.y);
    EXPECT_TRUE(HoldsDoorTile(ship.x, ship.y));
    EXPECT_EQ(8003, ship.Artifact);
    EXPECT_EQ(7, ship.MapLevel);
    EXPECT_EQ(MapTemplateType_Predefined, TypeOf(ship));
    EXPECT_EQ(104000403, WallOf(ship));
    EXPECT_EQ(7, ship.leadToX);
    EXPECT_EQ(19, ship.leadToY);
    EXPECT_EQ(FindObjectDefinition(7007)->m_ZoneSizeX, ship.SizeX);
    EXPECT_EQ(1, ship.Lit);
    EXPECT_EQ(0, ship.MustSpawnHeartChest);
    EXPECT_TRUE(StatValues("ProtectionCounter").empty());
}

TEST_F(Ships, ShipsAnchorInTheDarkSeaOfTheOuterRings)
{
    struct
    {
        int size, side;
        size_t ships;
        int sea;
    } cases[] = {{0, 168, 1, 2}, {2, 360, 2, 2}, {2, 360, 2, 3}, {0, 168, 0, 1}};
    for (const auto& c : cases)
    {
        test_support::KeepRequestsLocal();
        g_GameData->SetWorldSize(c.size);
        g_GameData->SetWorldType(2);
        Canvas(c.side);
        OceanBand(c.side / 4, Water(c.sea));
        int budget = m_Gen.m_HeartChestBudget;
        eng::Random::seed(8);  // seed 8
        m_Gen.FeatureShip();
        const std::vector<s_Entrances>& ships = m_Gen.m_Entrances;
        ASSERT_EQ(c.ships, ships.size()) << c.side << " sea " << c.sea;
        if (c.ships == 0)
        {
            EXPECT_EQ(std::vector<std::string>{Report("Ship")}, StatValues("ProtectionCounter"));
            continue;
        }
        c_ObjectList* ship = FindObjectDefinition(7007);
        for (size_t i = 0; i < ships.size(); i++)
        {
            int X = ships[i].x;
            int Y = ships[i].y + 5;
            EXPECT_EQ(i == 0 ? 7 : 6, RegionLevel(c.side, X + ship->m_SizeX / 2, Y - ship->m_SizeY / 2));
            EXPECT_EQ(i == 0 ? 8003 : 0, ships[i].Artifact);
            EXPECT_EQ(i == 0 ? 7 : 6, ships[i].MapLevel);
            EXPECT_EQ(i == 0 ? 0 : 1, ships[i].MustSpawnHeartChest);
            EXPECT_TRUE(HoldsDoorTile(ships[i].x, ships[i].y));
        }
        if (ships.size() == 2)
        {
            EXPECT_EQ(budget - 1, m_Gen.m_HeartChestBudget);
            int X1 = ships[0].x;
            int Y1 = ships[0].y + 5;
            int near = std::abs(ships[1].x + 2 * (ship->m_SizeX / 2) - X1) < 20 &&
                       std::abs(ships[1].y + 5 - 2 * (ship->m_SizeY / 2) - Y1) < 40;
            EXPECT_FALSE(near);
        }
    }
}
}
