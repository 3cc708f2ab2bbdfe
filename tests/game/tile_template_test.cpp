/*
 * Writes small tiles.data files, has InitTilesTemplate read them and checks what GetTileTemplate
 * then returns. A definition ends up as a template under its own ID, as a share in one of two
 * templates for Empty tiles, or as nothing, in which case the lookup gives null. The same pass
 * records the water and beach tile IDs on the game. The data must be written before
 * InitTilesTemplate runs.
 */
#include "content_fixture.h"
#include "game/tile_template.h"

using TileTemplates = ContentTest;

TEST_F(TileTemplates, EmptyIdsShareTheTwoTemplatesOfIdMinusOne)
{
    // SecondLayer decides which shared template an Empty definition goes to, and its attributes
    // are written onto that template. ID 1 sets bbL to 3 and ID 9 then sets it to 5, so a lookup
    // of ID 1 also shows 5.
    WriteData("tiles.data", "<Tile id=\"1\" Type=\"Empty\" bbL=\"3\"/>"
                            "<Tile id=\"3\" Type=\"Empty\" SecondLayer=\"true\" fulltop=\"true\"/>"
                            "<Tile id=\"9\" Type=\"Empty\" bbL=\"5\"/>");
    m_Game->InitTilesTemplate();
    c_TileTemplate* plain = m_Game->GetTileTemplate(1);
    c_TileTemplate* upper = m_Game->GetTileTemplate(3);
    EXPECT_EQ(m_Game->m_EmptyTileTemplate, plain);
    EXPECT_EQ(m_Game->m_EmptySecondLayerTileTemplate, upper);
    EXPECT_EQ(plain, m_Game->GetTileTemplate(9));
    EXPECT_EQ(-1, plain->m_ID);
    EXPECT_EQ(-1, upper->m_ID);
    EXPECT_EQ(TileType_Empty, upper->m_Type);
    EXPECT_TRUE(upper->m_SecondLayer && upper->m_FullTop);
    EXPECT_EQ(5, plain->m_bbL) << "the last Empty definition stands on the shared template";
}

TEST_F(TileTemplates, WaterSlotsKeepTheFirstAndBeachTheLast)
{
    WriteData("tiles.data", "<Tile id=\"40\" Type=\"Water2\"/><Tile id=\"41\" Type=\"Water2\"/>"
                            "<Tile id=\"50\" Type=\"Beach\"/><Tile id=\"51\" Type=\"Beach\"/>"
                            "<Tile id=\"60\" Type=\"Water4\"/>");
    m_Game->InitTilesTemplate();
    // The digit of the type less one is the index, so Water2 fills entry 1 and Water4 entry 3.
    // Entries without a definition hold -1.
    EXPECT_EQ(-1, m_Game->m_WaterTileID[0]);
    EXPECT_EQ(40, m_Game->m_WaterTileID[1]);
    EXPECT_EQ(-1, m_Game->m_WaterTileID[2]);
    EXPECT_EQ(60, m_Game->m_WaterTileID[3]);
    EXPECT_EQ(51, m_Game->m_BeachTileID);
}

TEST_F(TileTemplates, AttributesAndTheExtraPart)
{
    WriteData("tiles.data",
              "<Tile id=\"10\" Type=\"Decoration\" ObjectWhenRemoved=\"12\"/>"
              "<Tile id=\"11\" Type=\"Normal\" Fire=\"false\" Block=\"TRUE\"/>"
              "<Tile id=\"12\" Type=\"Normal\" Fire=\"true\"/>"
              "<Tile id=\"13\" Type=\"Fence\" nocrosseast=\"true\"/>"
              "<Tile id=\"14\" Type=\"Wall\" bbR=\"300\" bbL=\"-4\" Block=\"true\" Opaque=\"true\"/>"
              "<Tile id=\"15\" Type=\"Normal\" NPCType=\"3\" Entrance=\"true\" LeadTo=\"7\" LeadToX=\"20\"/>"
              "<Tile id=\"14\" Type=\"Ground\"/><Tile id=\"16\" Type=\"Lava\"/><Tile id=\"17\"/>");
    m_Game->InitTilesTemplate();

    // The extra part exists only for templates that need it, so callers must test the pointer. One
    // attribute is enough to create it, and the amount to give then defaults to 1.
    const s_TileTemplateExtra* gathering = m_Game->GetTileTemplate(10)->m_Extra;
    ASSERT_NE(nullptr, gathering);
    EXPECT_EQ(12, gathering->m_ObjectWhenRemoved);
    EXPECT_EQ(1, gathering->m_GiveAmount);

    c_TileTemplate* noFire = m_Game->GetTileTemplate(11);
    EXPECT_EQ(nullptr, noFire->m_Extra);
    EXPECT_FALSE(noFire->m_Block) << "only the exact text \"true\" sets a flag";

    const c_TileTemplate* fire = m_Game->GetTileTemplate(12);
    ASSERT_NE(nullptr, fire->m_Extra);
    EXPECT_TRUE(fire->m_Extra->m_Fire);
    // Fields of the extra part that the definition does not name keep their "none" values: 255 for
    // the NPC type and -1 for the spawned object. HasNPC therefore has to look past the mere
    // presence of the extra part.
    EXPECT_EQ(255, fire->m_Extra->m_NPCType);
    EXPECT_EQ(-1, fire->m_Extra->m_SpawnObject);
    EXPECT_FALSE(fire->HasNPC());

    const bool* sides = m_Game->GetTileTemplate(13)->m_Extra->m_CantCross;
    // The order of the sides is fixed by index, with east at 1.
    EXPECT_FALSE(sides[0]);
    EXPECT_TRUE(sides[1]);
    EXPECT_FALSE(sides[2] || sides[3]);

    const c_TileTemplate* wall = m_Game->GetTileTemplate(14);
    // The boxes are kept in eight signed bits: 300 wraps to 300 - 256 = 44, while -4 fits and
    // stays.
    EXPECT_EQ(44, wall->m_bbR);
    EXPECT_EQ(-4, wall->m_bbL);
    EXPECT_EQ(TileType_Wall, wall->m_Type) << "the first definition of an id stands";
    EXPECT_TRUE(wall->m_Block && wall->m_Opaque);

    const c_TileTemplate* villager = m_Game->GetTileTemplate(15);
    EXPECT_TRUE(villager->HasNPC());
    EXPECT_TRUE(villager->m_Extra->m_Entrance);
    EXPECT_EQ(7, villager->m_Extra->m_LeadTo);
    EXPECT_EQ(20, villager->m_Extra->m_LeadToX);
    EXPECT_EQ(0, villager->m_Extra->m_LeadToY);

    EXPECT_EQ(nullptr, m_Game->GetTileTemplate(16)) << "a kind outside the table is not kept";
    // A definition without a Type is dropped as well.
    EXPECT_EQ(nullptr, m_Game->GetTileTemplate(17));
    EXPECT_EQ(nullptr, m_Game->GetTileTemplate(99));
}

TEST_F(TileTemplates, MissingFileLeavesOnlyTheSharedTemplates)
{
    m_Game->InitTilesTemplate();
    // The two shared templates live outside m_TileTemplates, so the container is empty while both
    // lookup targets for Empty tiles already exist.
    EXPECT_TRUE(m_Game->m_TileTemplates.empty());
    ASSERT_NE(nullptr, m_Game->m_EmptyTileTemplate);
    EXPECT_EQ(TileType_Empty, m_Game->m_EmptyTileTemplate->m_Type);
    EXPECT_EQ(-1, m_Game->m_BeachTileID);
}
