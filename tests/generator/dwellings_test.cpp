// The tipi, the house and the castle: their fixed rooms, their pieces, and
// the way up when the door plans the next floor.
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
const int k_Tipi = 10;    // wall 201, empty 202, door 203
const int k_House = 11;   // wall 325, empty 326
const int k_Castle = 23;  // wall 325, empty 326

class Dwellings : public TerrainTest
{
protected:
    c_Tile* Enter(int templateID, int w, int h, int ex, int ey, int mapLevel,
                  std::vector<std::pair<int, std::string>> planned = {})
    {
        test_support::MakeCurrentMap("worldmap", 0, 0);
        test_support::s_DoorFields fields;
        fields.templateID = templateID;
        fields.sizeX = w;
        fields.sizeY = h;
        fields.leadToX = ex;
        fields.leadToY = ey;
        fields.mapLevel = mapLevel;
        fields.subsequentEntranceGenerated = !planned.empty();
        fields.subsequent = planned;
        c_Tile* door = test_support::MakeDoor(5, 5, fields);
        EXPECT_TRUE(test_support::BeginInteriorCanvas(m_Gen, door));
        return door;
    }
    int Layer2(int x, int y) { return m_Gen.m_Layer2[m_Gen.Index(x, y)]; }
};
}

TEST_F(Dwellings, TipiPiecesSitRoundItsRoom)
{
    Enter(k_Tipi, 30, 30, 15, 20, 1);
    m_Gen.GenerateTipi();
    EXPECT_EQ(201012, Wall(8, 20));
    EXPECT_EQ(201013, Wall(21, 20));
    for (int x = 9; x <= 20; x++)
        EXPECT_EQ(x == 15 ? -1 : 201, Wall(x, 20)) << x;
    EXPECT_EQ(-1, Wall(15, 21));
    EXPECT_EQ(201015, Wall(14, 21));
    EXPECT_EQ(203000, Layer2(15, 19));
    EXPECT_EQ(203001, Layer2(15, 20));
    EXPECT_EQ(202003, Layer2(9, 19));
    EXPECT_EQ(202004, Layer2(20, 19));
    EXPECT_EQ(201000, Wall(9, 5));
    EXPECT_EQ(201003, Wall(8, 5));
    EXPECT_EQ(201008, Wall(8, 18));
    EXPECT_EQ(201010, Wall(8, 19));
    EXPECT_EQ(201006, Wall(12, 6));
    EXPECT_EQ(-1, Wall(12, 12));
    EXPECT_EQ(202, Wall(3, 12));
}

TEST_F(Dwellings, HouseLevelsAndTheWayUp)
{
    struct
    {
        const char* label;
        int mapLevel;
        bool planned;
        int stairs;  // wall at (W/2, H/2 - 3)
        int lastRow;  // the room's lowest open row
    } cases[] = {
        {"first level", 1, false, 110000000, 21},
        {"first level, next floor planned", 1, true, 110000002, 21},
        {"second level", 2, false, -1, 24},
    };
    for (const auto& c : cases)
    {
        std::vector<std::pair<int, std::string>> planned;
        if (c.planned)
            planned = {{70, "ZoneUp"}, {70, "ZoneTop"}};
        Enter(k_House, 30, 30, 15, 24, c.mapLevel, planned);
        m_Gen.GenerateHouse();
        EXPECT_EQ(c.stairs, Wall(15, 12)) << c.label;
        EXPECT_EQ(-1, Wall(9, c.lastRow)) << c.label;
        EXPECT_NE(-1, Wall(9, c.lastRow + 1)) << c.label;
        EXPECT_NE(-1, Wall(8, 15)) << c.label;
        if (!c.planned)
        {
            EXPECT_TRUE(m_Gen.m_Entrances.empty()) << c.label;
            continue;
        }
        ASSERT_EQ(1u, m_Gen.m_Entrances.size()) << c.label;
        const s_Entrances& up = m_Gen.m_Entrances[0];
        EXPECT_TRUE(up.x == 15 && up.y == 12 && up.leadToX == 15 && up.leadToY == 13) << c.label;
        EXPECT_TRUE(up.SizeX == 30 && up.SizeY == 30 && up.TemplateID == 70) << c.label;
        EXPECT_EQ(std::string("ZoneUp"), up.name) << c.label;
        EXPECT_EQ(2, up.MapLevel) << c.label;
        EXPECT_EQ(1, up.Lit) << c.label;
        EXPECT_EQ(-1, up.Artifact) << c.label;
    }
}

TEST_F(Dwellings, CastleFloors)
{
    Enter(k_Castle, 60, 30, 30, 26, 0, {{23, "ZoneKeep"}});
    m_Gen.GenerateCastle();
    for (int y = 7; y <= 13; y++)
        for (int x = 19; x <= 25; x++)
            EXPECT_EQ(-1, Wall(x, y));
    for (int y = 14; y <= 19; y++)
        EXPECT_EQ(-1, Wall(22, y)) << y;
    EXPECT_EQ(326, Wall(21, 16));
    EXPECT_EQ(-1, Wall(30, 26));
    EXPECT_EQ(110000003, Wall(51, 7));
    ASSERT_EQ(1u, m_Gen.m_Entrances.size());
    EXPECT_TRUE(m_Gen.m_Entrances[0].leadToX == 42 && m_Gen.m_Entrances[0].leadToY == 14);

    Enter(k_Castle, 60, 30, 42, 14, 1);
    m_Gen.GenerateCastle();
    int open = 0;
    for (int i = 0; i < 60 * 30; i++)
        open += m_Gen.m_Wall[i] == -1;
    EXPECT_EQ(15 * 10 - 1, open);
    EXPECT_EQ(110000001, Wall(42, 13));
    EXPECT_EQ(-1, Wall(28, 22));
    EXPECT_TRUE(m_Gen.m_Entrances.empty());

    // A castle door onto a map smaller than the layout writes what fits.
    Enter(k_Castle, 30, 20, 15, 15, 0, {{23, "ZoneKeep"}});
    m_Gen.GenerateCastle();
    EXPECT_EQ(-1, Wall(22, 14));
    EXPECT_TRUE(m_Gen.m_Entrances.empty());
}

TEST_F(Dwellings, MerchantHouseVariants)
{
    // Template 71: the counter and a shopkeeper of kind 4, whatever the draw.
    Enter(71, 40, 30, 20, 26, 1);
    size_t villagers = g_Game->m_NPCs.size();
    Script({3});
    m_Gen.GenerateMerchantHouse();
    EXPECT_EQ(71, m_Gen.m_TemplateID);
    EXPECT_EQ(102000170, Deco(13, 15));
    EXPECT_EQ(102000171, Deco(14, 15));
    EXPECT_EQ(102000173, Deco(14, 14));
    EXPECT_EQ(-1, Wall(13, 14));
    EXPECT_EQ(-1, Wall(26, 26));
    EXPECT_NE(-1, Wall(27, 26));
    EXPECT_EQ(villagers + 1, g_Game->m_NPCs.size());
    EXPECT_TRUE(m_Gen.m_Entrances.empty());

    // Draw 3, then a basement draw that is not 0: template 85 and the hidden cellar.
    Enter(12, 40, 30, 20, 26, 1);
    g_GameData->SetNextLeverID(12);
    villagers = g_Game->m_NPCs.size();
    eng::Random::seed(2);
    Script({3, 1});
    m_Gen.GenerateMerchantHouse();
    EXPECT_EQ(85, m_Gen.m_TemplateID);
    EXPECT_EQ(110000004, Deco(20, 14));
    EXPECT_EQ(-1, Deco(13, 15));
    EXPECT_EQ(villagers, g_Game->m_NPCs.size());
    ASSERT_EQ(1u, m_Gen.m_Entrances.size());
    const s_Entrances& cellar = m_Gen.m_Entrances[0];
    EXPECT_TRUE(cellar.x == 20 && cellar.y == 14);
    EXPECT_TRUE(cellar.SizeX >= 25 && cellar.SizeX <= 35 && cellar.SizeY >= 60 && cellar.SizeY <= 65);
    EXPECT_TRUE(cellar.leadToX >= 10 && cellar.leadToX < cellar.SizeX - 10);
    EXPECT_TRUE(cellar.leadToY >= cellar.SizeY / 2 + 6 && cellar.leadToY < cellar.SizeY - 14);
    EXPECT_EQ(2, cellar.MapLevel);
    ASSERT_EQ(1u, m_Gen.m_Levers.size());
    const s_GenerateLever& lever = m_Gen.m_Levers[0];
    EXPECT_EQ(12, lever.ID);
    EXPECT_EQ(2830, lever.ObjectRequired);
    EXPECT_TRUE(lever.TileOn == 110000000 && lever.TileOff == 110000004 && lever.VisualEffect == 2);

    // A house too low for the hole (row 14): no cellar door or lever off the
    // map, and no lever id or zone taken for them.
    Enter(12, 40, 12, 20, 9, 1);
    g_GameData->SetNextLeverID(12);
    int zone = g_GameData->GetNextZoneIDName();
    eng::Random::seed(2);
    Script({3, 1});
    m_Gen.GenerateMerchantHouse();
    EXPECT_EQ(85, m_Gen.m_TemplateID);
    EXPECT_TRUE(m_Gen.m_Entrances.empty());
    EXPECT_TRUE(m_Gen.m_Levers.empty());
    EXPECT_EQ(12, g_GameData->GetNextLeverID());
    EXPECT_EQ(zone, g_GameData->GetNextZoneIDName());

    // Draw 3 and a basement draw of 0: template 85 without the cellar (its
    // decoration rules set aside, so that the basement draw is the second).
    c_MapTemplate* cellarHouse = g_Game->GetMapTemplate(85);
    std::vector<MapTemplateSpawn> rules;
    rules.swap(cellarHouse->m_DecorationsPossibility);
    Enter(12, 40, 30, 20, 26, 1);
    Script({3, 0});
    m_Gen.GenerateMerchantHouse();
    rules.swap(cellarHouse->m_DecorationsPossibility);
    EXPECT_EQ(85, m_Gen.m_TemplateID);
    EXPECT_TRUE(m_Gen.m_Entrances.empty());
    EXPECT_EQ(-1, Deco(20, 14));
}

// The pack's merchant houses carry floor, wall and chest rules: every variant
// of each draws its three floor and three or four wall decorations with no
// report, the wall ones hung on the rock over the room, and chests stand on
// the floor.
TEST_F(Dwellings, MerchantHousesOfThePackPlaceTheirDecorations)
{
    auto pieceOf = [](int tile, std::initializer_list<int> objects) {
        for (int object : objects)
            if (tile / 1000 == object)
                return true;
        return false;
    };
    int chests = 0;
    for (int templateID : {12, 71, 85, 200300})
        for (unsigned int seed = 1; seed <= 8; seed++)
        {
            std::string label = "template " + std::to_string(templateID) + " seed " + std::to_string(seed);
            Enter(templateID, 40, 30, 20, 26, 1);
            eng::Random::seed(seed);
            m_Gen.m_StatsSent.clear();
            m_Gen.GenerateMerchantHouse();
            EXPECT_EQ(0, m_Gen.m_StatsSent.count("ProtectionCounter")) << label;
            int floor = 0, wall = 0;
            for (int y = 0; y < 30; y++)
                for (int x = 0; x < 40; x++)
                {
                    int tile = Deco(x, y);
                    floor += pieceOf(tile, {3010, 3040, 3041, 3042}) || tile == 3011000;
                    if (pieceOf(tile, {3016, 3017}))
                    {
                        wall++;
                        EXPECT_TRUE(y >= 11 && y <= 13 && Wall(x, y) == 326) << label << " at " << x << "," << y;
                    }
                    if (pieceOf(tile, {4015, 4017}))
                    {
                        chests++;
                        EXPECT_TRUE(y > 14 && Wall(x, y) == -1) << label << " at " << x << "," << y;
                    }
                }
            EXPECT_GE(floor, 3) << label;
            EXPECT_GE(wall, 3) << label;
        }
    EXPECT_GT(chests, 0) << "the chest rules place chests in some houses";
}
