/*
 * Exercises map templates from XML text to lookup: each test writes its own mapstemplate.data, has
 * the scene parse it, then queries the result by id or by random choice. The loading step has to
 * come after the write and before any query. Bad input is checked by the value that replaces it
 * and, for directions and failed searches, by the statistic it leaves behind.
 */
#include "content_fixture.h"
#include "game/map_template.h"

using MapTemplates = ContentTest;

namespace
{
const char* k_Music = " MusicDay=\"day\" MusicNight=\"night\"";
}

TEST_F(MapTemplates, LookupFallsBackToTheIdBelow)
{
    WriteData("mapstemplate.data", std::string("<Template id=\"10\" Type=\"Cave\"") + k_Music +
                                       "/><Template id=\"11\" Type=\"Tipi\"" + k_Music + "/>");
    m_Game->InitMapsTemplate();
    EXPECT_EQ(10, m_Game->GetMapTemplate(10)->m_ID);
    // The fallback reaches one id down and no further: 12 is answered by 11, while 13 finds
    // neither 13 nor 12 and gives null.
    EXPECT_EQ(11, m_Game->GetMapTemplate(12)->m_ID);
    EXPECT_EQ(nullptr, m_Game->GetMapTemplate(13));
}

TEST_F(MapTemplates, RandomChoiceByLevelKindDepthAndWall)
{
    WriteData("mapstemplate.data", "<Template id=\"1\" Type=\"Cave\" Level=\"2\" TileWall=\"5\"/>"
                                   "<Template id=\"2\" Type=\"Cave\" Level=\"2\" TileWall=\"6\"/>"
                                   "<Template id=\"3\" Type=\"Cave\" Level=\"2\" TileWall=\"5\"/>"
                                   "<Template id=\"4\" Type=\"Cave\" Level=\"2\" Deep=\"true\" TileWall=\"5\"/>"
                                   "<Template id=\"5\" Type=\"Crypt\" Level=\"2\" TileWall=\"5\"/>");
    m_Game->InitMapsTemplate();
    // The fixed draw 1 picks the second candidate where there are several: 1 % 3 = 1 selects id 2,
    // and 1 % 2 = 1 selects id 3. With a single candidate the index can only be 0. A wall of -1
    // leaves the wall tile out of the comparison.
    FixDraws({1});
    EXPECT_EQ(2, m_Game->FindMapTemplateLevel(2, MapTemplateType_Cave, false, -1)) << "candidates 1, 2, 3";
    EXPECT_EQ(3, m_Game->FindMapTemplateLevel(2, MapTemplateType_Cave, false, 5)) << "candidates 1, 3";
    EXPECT_EQ(4, m_Game->FindMapTemplateLevel(2, MapTemplateType_Cave, true, 5));
    // No template has level 3, so the search returns id 1 and counts the failed request under a
    // key built from its arguments.
    EXPECT_EQ(1, m_Game->FindMapTemplateLevel(3, MapTemplateType_Cave, true, 7));
    EXPECT_EQ(1, StatCount("FindMapTemplate", "Level_3_Type_1_Deep_true_WallType_7"));
    EXPECT_EQ(1, m_Game->FindMapTemplateLevel(9, MapTemplateType_Tipi, false, -1));
    // The minus sign of -1 becomes an underscore in the key, hence the two underscores before the
    // final 1.
    EXPECT_EQ(1, StatCount("FindMapTemplate", "Level_9_Type_2_Deep_false_WallType__1"));
}

TEST_F(MapTemplates, AttributesAndSpawnLists)
{
    WriteData("mapstemplate.data",
              "<Template id=\"7\" Type=\"Final boss room\" Level=\"8\" Deep=\"TRUE\" MinimapCropT=\"3\" "
              "MusicDay=\"music_with_a_name_of_thirty_two\" MusicNight=\"night\" ColorR=\"12\" Lit=\"true\" "
              "Dungeon=\"true\" VolumeDay=\"70\" TileEntrance=\"9\">"
              "<Monster id=\"5\" Time=\"night\" SpawnFactor=\"3\" PosX=\"4\"/>"
              "<Decoration id=\"8\" Time=\"night\"/><Other id=\"1\"/><Object id=\"6\" PosX=\"1\" PosY=\"2\"/>"
              "<fish id=\"8750\" chance=\"40\" WaterType=\"2\" LowestFishingRod=\"2813\"/><Monster id=\"6\"/>"
              "</Template>"
              "<Template id=\"8\" Type=\"Castle\" MinimapCropL=\"2\" MaxPet=\"260\" ExitDirection=\"1\"/>"
              "<Template id=\"7\" Type=\"Cave\"/><Template id=\"9\" Type=\"Cavern\"/>");
    m_Game->InitMapsTemplate();
    // Four templates are written but two survive: the second id 7 does not replace the first, and
    // the unknown type Cavern is not stored.
    ASSERT_EQ(2u, m_Game->m_MapTemplates.size());

    const c_MapTemplate* room = m_Game->GetMapTemplate(7);
    EXPECT_EQ(MapTemplateType_FinalBossRoom, room->m_Type);
    // The flag is compared case-sensitively, so "TRUE" reads as false.
    EXPECT_FALSE(room->m_Deep);
    EXPECT_EQ(2, room->m_ExitDirection);
    EXPECT_EQ(2, room->m_EntranceDirection);
    // A top crop on its own is ignored and leaves the value 0, whereas the left crop of template 8
    // switches cropping on.
    EXPECT_FALSE(room->m_HasMinimapCrop);
    EXPECT_EQ(0, room->m_MinimapCropT);
    // The name has 31 characters and the stored one is cut after 29, ending in "thirty_t".
    EXPECT_EQ(std::string("music_with_a_name_of_thirty_two").substr(0, 29), room->m_MusicDay);
    EXPECT_TRUE(room->m_Lit && room->m_Dungeon);
    EXPECT_FALSE(room->m_Weather);
    EXPECT_EQ(12, room->m_ColorR);
    EXPECT_EQ(70, room->m_VolumeDay);
    EXPECT_EQ(9, room->m_TileEntrance);
    EXPECT_EQ(0, room->m_MaxPet);
    ASSERT_EQ(2u, room->m_MonstersPossibility.size());
    EXPECT_TRUE(room->m_MonstersPossibility[0].m_Night);
    EXPECT_EQ(3, room->m_MonstersPossibility[0].m_SpawnFactor);
    EXPECT_EQ(4, room->m_MonstersPossibility[0].m_PosX);
    EXPECT_EQ(-1, room->m_MonstersPossibility[0].m_PosY);
    EXPECT_EQ(6, room->m_MonstersPossibility[1].m_ID);
    ASSERT_EQ(1u, room->m_DecorationsPossibility.size());
    // Time="night" takes effect on the monster above but not on a decoration.
    EXPECT_FALSE(room->m_DecorationsPossibility[0].m_Night);
    ASSERT_EQ(1u, room->m_ObjectsPossibility.size());
    EXPECT_EQ(2, room->m_ObjectsPossibility[0].m_PosY);
    ASSERT_EQ(1u, room->m_FishID.size());
    // The fish lists run in parallel, so one index describes one fish across all four.
    EXPECT_EQ(8750, room->m_FishID[0]);
    EXPECT_EQ(40, room->m_FishChance[0]);
    EXPECT_EQ(2, room->m_FishWaterType[0]);
    EXPECT_EQ(2813, room->m_FishLowestFishingRod[0]);

    const c_MapTemplate* castle = m_Game->GetMapTemplate(8);
    EXPECT_TRUE(castle->m_HasMinimapCrop);
    EXPECT_EQ(2, castle->m_MinimapCropL);
    EXPECT_EQ(0, castle->m_MinimapCropR);
    // 260 - 256 = 4.
    EXPECT_EQ(4, castle->m_MaxPet) << "kept in 8 bits";
    EXPECT_EQ(1, castle->m_ExitDirection);
    EXPECT_STREQ("", castle->m_MusicDay);
}

TEST_F(MapTemplates, DirectionOutsideTheFourIsReported)
{
    WriteData("mapstemplate.data", "<Template id=\"3\" Type=\"House\" EntranceDirection=\"7\"/>");
    m_Game->InitMapsTemplate();
    // 7 is replaced by 2, the same value a template gets with no direction given, and the report
    // is keyed by the template id.
    EXPECT_EQ(2, m_Game->GetMapTemplate(3)->m_EntranceDirection);
    EXPECT_EQ(1, StatCount("WrongMapTemplateDirection", "3"));
}
