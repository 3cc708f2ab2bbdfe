// The castle-like structures, the towers and the artifact sites.
#include <functional>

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
// The small world's side. The ring numbers and the box around the start used below hold for this
// size.
const int k_Side = 168;
const int k_Flower = 100000341;  // a decoration that does not block
const int k_Altar = 103000921;   // one that does

// Fixture for the structures: a blank world canvas for each test, on which one Feature call is run
// and its entrances, layers and reports are read back. Tests with several cases call Canvas again
// to drop the entrances and cells of the case before; the reports sent so far stay.
class Castles : public StructureTest
{
protected:
    void SetUp() override
    {
        StructureTest::SetUp();
        Canvas(k_Side);
    }

    c_ObjectList* Object(int id) { return FindObjectDefinition(id); }

    // The corners given to Paint are inclusive, so this covers the whole layer.
    void FillDeco(int tile) { Paint(m_Gen.m_Deco, 0, 0, k_Side - 1, k_Side - 1, tile); }
};

// Stamp cell, ring test cell and record of each castle-like structure, from
// its record.
TEST_F(Castles, EachCastleLikeStructureStandsOnItsRingWithItsRecord)
{
    // One row per structure: how far its door lies from the stamp cell, the rings it may stand on,
    // and the fields its entrance record must carry. The upper bound of 99 leaves the final
    // castle's range open outwards, since the unclamped ring of the map's corner is 9, not 8.
    struct
    {
        const char* what;
        std::function<void(c_MapGenerator&)> feature;
        int object, dx, dy;  // the door from the stamp cell
        int low, high;
        bool unclamped;
        int templateID, mapLevel, sizeX, sizeY, leadX, leadY, lit, artifact;
    } cases[] = {
        {"final castle", [](c_MapGenerator& g) { g.FeatureFinalCastle(); }, 7010, 4, -2, 8, 99, true, 150000, 10, 80,
         80, 20, 74, 0, -1},
        {"castle", [](c_MapGenerator& g) { g.FeatureCastle(); }, 7005, 3, 0, 3, 3, false, 200000, 3, 21, 24, 11, 19, 1,
         8009},
        {"inferno tower", [](c_MapGenerator& g) { g.FeatureInfernoTower(); }, 7013, 1, -1, 4, 6, false, 300000, 4, 30,
         30, 15, 21, 1, -1},
    };
    for (const auto& c : cases)
        for (unsigned seed : {1u, 2u, 3u})
        {
            Canvas(k_Side);
            // Sea over the top four rows, so that a site chosen there shows whether its ocean is
            // turned to ground.
            Paint(m_Gen.m_Ground, 0, 0, k_Side - 1, 3, Water(1));
            eng::Random::seed(seed);  // seeds 1 to 3
            c.feature(m_Gen);
            ASSERT_EQ(1u, m_Gen.m_Entrances.size()) << c.what;
            const s_Entrances& door = m_Gen.m_Entrances[0];
            c_ObjectList* def = Object(c.object);
            // The generator records the door and not the stamp, so the stamp cell is found by
            // going back. For the final castle a door at (50, 30) means a stamp at (46, 32).
            int x = door.x - c.dx;
            int y = door.y - c.dy;
            EXPECT_EQ(def->m_Tiles, Wall(x, y)) << c.what << ": stamped with its bottom-left cell there";
            EXPECT_TRUE(HoldsDoorTile(door.x, door.y)) << c.what;
            // The ring is taken at the middle column of the bottom row, not at the stamp cell or
            // the door. Measured elsewhere, a castle close to a ring's border could seem to be on
            // the wrong one.
            int level = c.unclamped ? RegionLevelUnclamped(k_Side, x + def->m_SizeX / 2, y)
                                    : RegionLevel(k_Side, x + def->m_SizeX / 2, y);
            EXPECT_TRUE(level >= c.low && level <= c.high) << c.what << " on ring " << level;
            EXPECT_EQ(c.templateID, door.TemplateID) << c.what;
            EXPECT_EQ(c.mapLevel, door.MapLevel) << c.what;
            EXPECT_EQ(c.sizeX, door.SizeX) << c.what;
            EXPECT_EQ(c.sizeY, door.SizeY) << c.what;
            EXPECT_EQ(c.leadX, door.leadToX) << c.what;
            EXPECT_EQ(c.leadY, door.leadToY) << c.what;
            EXPECT_EQ(c.lit, door.Lit) << c.what;
            EXPECT_EQ(c.artifact, door.Artifact) << c.what;
            EXPECT_EQ(0, door.MustSpawnHeartChest) << c.what;
            // The block with its margin is reserved; the ocean in it became ground.
            int x1 = x + def->m_SizeX + 1;
            EXPECT_TRUE(Reserved(x - 2, y + 2) && Reserved(x1, y - def->m_SizeY + 1) && NoObject(x1, y + 2));
            EXPECT_FALSE(Reserved(x - 3, y) || Reserved(x, y + 3));
        }
}

// Decorations that do not block leave a castle its site; a tower takes none.
TEST_F(Castles, ABlockingDecorationKeepsACastleOffAnyDecorationATower)
{
    // With the decoration on every cell there is no site free of it, so the result depends on the
    // decoration's kind alone.
    FillDeco(k_Flower);
    m_Gen.FeatureCastle();
    EXPECT_EQ(1u, m_Gen.m_Entrances.size()) << "flowers do not block";
    Canvas(k_Side);
    FillDeco(k_Altar);
    m_Gen.FeatureCastle();
    EXPECT_TRUE(m_Gen.m_Entrances.empty());
    EXPECT_EQ(std::vector<std::string>{Report("Castle")}, StatValues("ProtectionCounter"));
    Canvas(k_Side);
    FillDeco(k_Flower);
    m_Gen.FeatureArtifactTower();
    EXPECT_TRUE(m_Gen.m_Entrances.empty());
    // The one report counted here is the castle's from above, as Canvas does not clear the
    // reports. A second one would mean that the tower had sent something.
    EXPECT_EQ(1u, StatValues("ProtectionCounter").size()) << "no site for the tower is not reported";
}

TEST_F(Castles, AStructureWhoseObjectIsMissingIsSkippedWithAReport)
{
    // The texts are compared whole with what the generator reports, so they have to be spelled
    // exactly as it sends them.
    struct
    {
        int object;
        std::function<void(c_MapGenerator&)> feature;
        const char* text;
    } cases[] = {
        {7010, [](c_MapGenerator& g) { g.FeatureFinalCastle(); }, "FinalCastle"},
        {7005, [](c_MapGenerator& g) { g.FeatureCastle(); }, "Castle"},
        {7013, [](c_MapGenerator& g) { g.FeatureInfernoTower(); }, "INFERNO_TOWER"},
        {7002, [](c_MapGenerator& g) { g.FeatureArtifactDesertTemple(); }, "GenerateArtifaactDesert"},
        {7006, [](c_MapGenerator& g) { g.FeatureArtifactFishing(); }, "GenerateArtifactFishing"},
        {7004, [](c_MapGenerator& g) { g.FeatureArtifactTemples(); }, "ArtifactTemple"},
    };
    for (const auto& c : cases)
    {
        // Each case deletes a different object and nothing puts them back, so the definitions run
        // out as the loop goes on.
        DeleteObject(c.object);
        Canvas(k_Side);
        c.feature(m_Gen);
        EXPECT_TRUE(m_Gen.m_Entrances.empty()) << c.text;
        // Reports pile up over the cases, hence only the last one is compared.
        EXPECT_EQ(Report(c.text), StatValues("ProtectionCounter").back());
        // A missing object has to be noticed before anything is reserved or drawn, so all 28224
        // cells must be untouched. ASSERT stops at the first bad cell instead of reporting
        // thousands.
        for (size_t i = 0; i < (size_t)k_Side * k_Side; i++)
            ASSERT_TRUE(m_Gen.m_Wall[i] == -1 && m_Gen.m_Reserved[i] == 0 && m_Gen.m_Deco[i] == -1) << c.text;
    }
}

class Towers : public Castles
{
protected:
    // A sea with islands of plain ground, 20 × 20, all over the map.
    void IslandWorld()
    {
        Canvas(k_Side);
        // The sea is laid first and the islands are painted over it. They repeat every 27 cells
        // and are 20 wide, which leaves 7 cells of sea between neighbours; the last one ends at 23
        // + 27 * 5 = 158, inside the map.
        OceanBand(k_Side / 2, Water(1));
        for (int i = 0; i < 6; i++)
            for (int j = 0; j < 6; j++)
                Paint(m_Gen.m_Ground, 4 + 27 * i, 4 + 27 * j, 23 + 27 * i, 23 + 27 * j, 0);
    }
};

TEST_F(Towers, TowersStandOnIslandsOfTheMiddleRingsAndAvoidEachOther)
{
    c_ObjectList* tower = Object(7003);
    int sx = tower->m_SizeX;
    int sy = tower->m_SizeY;
    int made = 0;
    for (unsigned seed = 1; seed <= 6; seed++)
    {
        IslandWorld();
        eng::Random::seed(seed);  // seeds 1 to 6
        m_Gen.FeatureTower();
        const std::vector<s_Entrances>& towers = m_Gen.m_Entrances;
        EXPECT_LE(towers.size(), 2u) << "one or two on the small world";
        made += (int)towers.size();
        for (const s_Entrances& door : towers)
        {
            // The door is in the middle of the bottom row, so the stamp cell is half a width to
            // the west in the same row.
            int x = door.x - sx / 2;
            int y = door.y;
            EXPECT_EQ(tower->m_Tiles, Wall(x, y));
            EXPECT_TRUE(m_Gen.IsOnIsland(door.x, door.y));
            int level = RegionLevel(k_Side, door.x, door.y);
            EXPECT_TRUE(level >= 3 && level <= 7);
            // The ring decides both the level in the record and the template chosen, so all three
            // have to agree.
            EXPECT_EQ(level, door.MapLevel);
            EXPECT_EQ(MapTemplateType_Tower, TypeOf(door));
            EXPECT_EQ(level, g_Game->GetMapTemplate(door.TemplateID)->m_Level);
            EXPECT_EQ(19, door.SizeX);
            EXPECT_EQ(24, door.SizeY);
            EXPECT_EQ(9, door.leadToX);
            EXPECT_EQ(18, door.leadToY);
            EXPECT_EQ(-1, door.Artifact);
            // The reserved block is not symmetric: one column west and one row above the tower,
            // but two columns east and two rows below.
            EXPECT_TRUE(Reserved(x - 1, y - sy) && Reserved(x + sx + 1, y + 2) && NoMonster(x + 1, y + 2));
        }
        if (towers.size() == 2)
        {
            // The second search saw the first tower's reserved block.
            int dx = std::abs(towers[0].x - towers[1].x);
            int dy = std::abs(towers[0].y - towers[1].y);
            EXPECT_TRUE(dx > sx + 2 || dy > sy) << dx << "," << dy;
        }
    }
    // Six worlds with at most two towers each: more than six in total is possible only if some
    // world got its second one.
    EXPECT_GT(made, 6) << "two towers in some worlds";
    Canvas(k_Side);
    m_Gen.FeatureTower();
    EXPECT_TRUE(m_Gen.m_Entrances.empty()) << "no ocean, no island, no tower";
}

// The tower test starts two rows below the top of the tower; its flags reach
// one row above it. A tower too tall for the rows left above it is not built.
TEST_F(Towers, ATowerWhoseFlagsWouldLeaveTheMapIsNotBuilt)
{
    c_ObjectList* tower = Object(7003);
    // A height of 13 puts the critical rows at round numbers: a tower stamped on row 12 has its
    // top on row 0 and its flag row at 12 - 13 = -1, while on row 13 the flag row is 0.
    tower->m_SizeY = 13;
    struct
    {
        int firstFreeRowBelow;
        size_t towers;
    } cases[] = {{15, 0u}, {16, 1u}};
    for (const auto& c : cases)
    {
        // Rows left free: only stamp row 12 fits (its flag row is -1), or row 13 too.
        Canvas(40);
        // Everything from this row down is reserved, and the site needs two free rows below the
        // stamp. With 15 the lowest stamp row is 12, as 12 + 2 = 14 is still free; with 16 it is
        // 13.
        Paint(m_Gen.m_Reserved, 0, c.firstFreeRowBelow, 39, 39);
        m_Gen.FeatureArtifactTower();
        ASSERT_EQ(c.towers, m_Gen.m_Entrances.size());
        if (c.towers)
        {
            EXPECT_EQ(13, m_Gen.m_Entrances[0].y);
        }
    }
}

class Artifacts : public Castles
{
};

// Runs all four features on one canvas, so the sites also have to leave room for each other. Doors
// are added in the order of the calls, which fixes the indices below: 0 the desert temple, 1 the
// tower, 2 the fishing site, 3 to 7 the temple square.
TEST_F(Artifacts, EachSiteOnItsRingOnceWithItsRecords)
{
    m_Gen.FeatureArtifactDesertTemple();
    m_Gen.FeatureArtifactTower();
    m_Gen.FeatureArtifactFishing();
    m_Gen.FeatureArtifactTemples();
    ASSERT_EQ(8u, m_Gen.m_Entrances.size());
    const s_Entrances* doors = m_Gen.m_Entrances.data();
    // The desert temple: desert under its footprint, which needed none.
    c_ObjectList* temple = Object(7002);
    int px = doors[0].x - temple->m_SizeX / 2;
    int py = doors[0].y;
    // This site's ring is measured two rows below its bottom-left cell, unlike that of the
    // castles.
    EXPECT_EQ(5, RegionLevel(k_Side, px, py + 2));
    for (int x = px; x < px + temple->m_SizeX; x++)
        EXPECT_EQ(10, Ground(x, py - temple->m_SizeY + 1));
    EXPECT_EQ(0, Ground(px - 1, py));
    EXPECT_EQ(8001, doors[0].Artifact);
    EXPECT_EQ(MapTemplateType_DesertTower, TypeOf(doors[0]));
    EXPECT_EQ(490, WallOf(doors[0]));
    // The tower on ring 3 or 4.
    int ring = RegionLevel(k_Side, doors[1].x, doors[1].y);
    EXPECT_TRUE(ring == 3 || ring == 4);
    EXPECT_EQ(ring, doors[1].MapLevel);
    EXPECT_EQ(8002, doors[1].Artifact);
    // The fishing site on ring 2, never in the box south of the start.
    int X = doors[2].x - 1;
    int Y = doors[2].y + 1;
    EXPECT_EQ(7006000, Wall(X, Y));
    EXPECT_EQ(2, RegionLevel(k_Side, X + 1, Y - 1));
    EXPECT_FALSE(X >= 77 && X <= 88 && Y >= 84 && Y <= 99);
    EXPECT_EQ(8008, doors[2].Artifact);
    EXPECT_EQ(493, WallOf(doors[2]));
    EXPECT_EQ(2, doors[2].MapLevel);
    // The temple square: four small temples, then the shrine at its centre.
    int cx = doors[7].x;
    int cy = doors[7].y;
    EXPECT_EQ(4, RegionLevel(k_Side, cx, cy));
    const int artifacts[5] = {8100, 8101, 8102, 8103, 8000};
    // The order matters: the doors are made in the order north-west, south-west, north-east,
    // south-east and then the centre, and each one has its own artifact.
    const s_Site cells[5] = {{cx - 4, cy - 2}, {cx - 4, cy + 4}, {cx + 4, cy - 2}, {cx + 4, cy + 4}, {cx, cy}};
    for (int i = 0; i < 5; i++)
    {
        const s_Entrances& door = doors[3 + i];
        EXPECT_EQ(artifacts[i], door.Artifact);
        EXPECT_EQ(cells[i].x, door.x);
        EXPECT_EQ(cells[i].y, door.y);
        EXPECT_TRUE(HoldsDoorTile(door.x, door.y)) << i;
        EXPECT_EQ(455, WallOf(door));
        EXPECT_EQ(4, door.MapLevel);
        // The sizes are drawn at random, so only their ranges are fixed. The arrival row follows
        // from the height: 60 gives 54 and 70 gives 64.
        EXPECT_TRUE(door.SizeX >= 35 && door.SizeX <= 45 && door.SizeY >= 60 && door.SizeY <= 70);
        EXPECT_EQ(door.SizeY - 6, door.leadToY);
    }
    // The square reaches 7 cells from its centre on each side, 15 x 15 in all; column cx + 8 is
    // the first without pavement. The flags go one cell further, to 8, and end before 9.
    EXPECT_EQ(25, Ground(cx + 7, cy + 7));
    EXPECT_EQ(0, Ground(cx + 8, cy));
    EXPECT_EQ(6074000, Deco(cx - 7 + 3, cy - 7)) << "the top wall";
    EXPECT_EQ(6069000, Deco(cx - 7, cy - 5)) << "the left wall";
    EXPECT_EQ(-1, Deco(cx - 7, cy)) << "the left gate";
    EXPECT_TRUE(NoMonster(cx - 8, cy - 8) && NoObject(cx + 8, cy + 8) && !NoMonster(cx + 9, cy));
    for (const s_Entrances& door : m_Gen.m_Entrances)
    {
        EXPECT_EQ(0, door.Lit);
        EXPECT_EQ(0, door.MustSpawnHeartChest);
    }
}

// Switched on, the lever rebuilds the fishing site; its tile changes apply
// in order, so a later one for a cell wins.
TEST_F(Artifacts, TheFishingLeverRebuildsTheSite)
{
    // Read before the site is made, because making it uses up this id and moves the counter on by
    // one.
    int lever = g_GameData->GetNextLeverID();
    m_Gen.FeatureArtifactFishing();
    ASSERT_EQ(1u, m_Gen.m_Levers.size());
    const s_GenerateLever& l = m_Gen.m_Levers[0];
    int X = m_Gen.m_Entrances[0].x - 1;
    int Y = m_Gen.m_Entrances[0].y + 1;
    const int T = 7006000;
    EXPECT_EQ(lever, l.ID);
    EXPECT_EQ(lever + 1, g_GameData->GetNextLeverID());
    EXPECT_EQ(X + 2, l.PosX);
    EXPECT_EQ(Y - 1, l.PosY);
    EXPECT_EQ(6033000, Deco(X + 2, Y - 1));
    EXPECT_EQ(6033002, l.TileOn);
    EXPECT_EQ(6033000, l.TileOff);
    EXPECT_EQ(-1, l.ObjectRequired);
    EXPECT_STREQ("sound_push_button", l.Sound);
    EXPECT_EQ(0, l.HasEntrance);
    // Turns the tiles into plain rows of template and position, so that one comparison covers
    // content, order and length.
    auto list = [](const std::vector<s_GenerateLeverTile>& tiles) {
        std::vector<std::vector<int>> out;
        for (const s_GenerateLeverTile& tile : tiles)
            out.push_back({tile.TemplateID, tile.PosX, tile.PosY});
        return out;
    };
    std::vector<std::vector<int>> off = {{T + 4, X + 1, Y - 1},  {T + 7, X + 1, Y - 2},  {T + 20, X + 2, Y - 2},
                                         {T + 21, X, Y - 3},     {T + 22, X + 1, Y - 3}, {T + 23, X + 2, Y - 3}};
    // Four pieces, T + 20 to T + 23, move one column west compared with the off state, and tile
    // 110000066 takes two of the cells they leave. The cell (X + 1, Y - 2) is listed twice, as T +
    // 20 in third place and T + 26 in eighth, so sorting or reordering this list would change the
    // result.
    std::vector<std::vector<int>> on = {
        {T + 24, X, Y - 1},          {T + 25, X, Y - 2},         {T + 20, X + 1, Y - 2},    {T + 21, X - 1, Y - 3},
        {T + 22, X, Y - 3},          {T + 23, X + 1, Y - 3},     {110000000, X + 1, Y - 1}, {T + 26, X + 1, Y - 2},
        {110000066, X + 2, Y - 2},   {110000066, X + 2, Y - 3}};
    EXPECT_EQ(off, list(l.TilesOff));
    EXPECT_EQ(on, list(l.TilesOn));
    // Goes through the list as the lever does and keeps the last tile for the doubled cell.
    int last = -1;
    for (const s_GenerateLeverTile& tile : l.TilesOn)
        if (tile.PosX == X + 1 && tile.PosY == Y - 2)
            last = tile.TemplateID;
    EXPECT_EQ(T + 26, last);
    EXPECT_EQ(T + 4, Wall(X + 1, Y - 1)) << "the site starts as the lever's off state has it";
    EXPECT_TRUE(HoldsDoorTile(X + 1, Y - 1));
}

// The temple square's test lets walls and decorations stand in its square:
// the pavement and the wall pieces go over them.
TEST_F(Artifacts, TheTempleSquareIsLaidOverWallsAndDecorations)
{
    // Walls and a blocking decoration on every cell mean that any square the search picks is
    // covered with both.
    Paint(m_Gen.m_Wall, 0, 0, k_Side - 1, k_Side - 1, 201);
    FillDeco(k_Altar);
    m_Gen.FeatureArtifactTemples();
    ASSERT_EQ(5u, m_Gen.m_Entrances.size());
    // Only the temple square has been made on this canvas, so the shrine's door is at index 4, not
    // 7 as in the test with all the sites.
    int cx = m_Gen.m_Entrances[4].x;
    int cy = m_Gen.m_Entrances[4].y;
    EXPECT_EQ(25, Ground(cx - 7, cy + 7));
    EXPECT_EQ(6072000, Deco(cx - 7, cy - 7));
    EXPECT_EQ(7004001, Wall(cx - 4, cy - 2)) << "a small temple's door";
}

TEST_F(Artifacts, ASiteSearchThatFindsNothingSaysSoItsOwnWay)
{
    // Event and text expected when no site is found; null stands for a search that ends without a
    // report.
    struct
    {
        std::function<void(c_MapGenerator&)> feature;
        const char* event;
        const char* text;
    } cases[] = {
        {[](c_MapGenerator& g) { g.FeatureArtifactDesertTemple(); }, "bigbug", "GenerateArtifaactDesert"},
        {[](c_MapGenerator& g) { g.FeatureArtifactFishing(); }, "bigbug", "GenerateArtifactFishing"},
        {[](c_MapGenerator& g) { g.FeatureArtifactTemples(); }, "ProtectionCounter", "ArtifactTemple"},
        {[](c_MapGenerator& g) { g.FeatureArtifactTower(); }, nullptr, nullptr},
    };
    for (const auto& c : cases)
    {
        // Needed for every case: two of them report under the same event, and Canvas alone keeps
        // old reports, so without this the counts would add up.
        test_support::KeepRequestsLocal();
        Canvas(k_Side);
        Paint(m_Gen.m_Reserved, 0, 0, k_Side - 1, k_Side - 1);
        c.feature(m_Gen);
        EXPECT_TRUE(m_Gen.m_Entrances.empty());
        EXPECT_TRUE(m_Gen.m_Levers.empty());
        // Both events are counted together, so a report sent under the wrong one, or under both,
        // fails too.
        size_t reports = StatValues("bigbug").size() + StatValues("ProtectionCounter").size();
        EXPECT_EQ(c.event ? 1u : 0u, reports);
        if (c.event)
        {
            EXPECT_EQ(std::vector<std::string>{Report(c.text)}, StatValues(c.event));
        }
    }
}
}
