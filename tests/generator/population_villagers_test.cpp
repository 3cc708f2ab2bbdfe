#include <gtest/gtest.h>

#include "game/game.h"
#include "game/map_template.h"
#include "population_fixture.h"
#include "records/game_data.h"
#include "support/harness.h"
#include "village/npc.h"

namespace
{
class PopulationVillagers : public PopulationTest
{
protected:
    void SetUp() override
    {
        PopulationTest::SetUp();
        Template(900040, MapTemplateType_Predefined);
        Interior(900040, 20, 20);
    }
};

// Villagers take the world's next ids in turn, stand on their cells and are
// the game's at once; their look is drawn sex, body, hair, hair colour,
// shirt colour, pants colour.
TEST_F(PopulationVillagers, VillagersTakeConsecutiveIdsAndADrawnLook)
{
    g_GameData->SetNextNPCID(12);
    Script({1, 4, 7, 9, 4, 5}, [] { return 0; });
    m_Gen.GenerateOneNPC(3, 4, 6, 2);
    m_Gen.GenerateOneNPC(5, 4, 0, 3);
    EXPECT_EQ(14, g_GameData->GetNextNPCID());
    c_NPC* first = m_Gen.m_NPCs[m_Gen.Index(3, 4)];
    c_NPC* second = m_Gen.m_NPCs[m_Gen.Index(5, 4)];
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(12, first->m_ID);
    EXPECT_EQ(13, second->m_ID);
    EXPECT_EQ(first, g_Game->m_NPCs[12]);
    EXPECT_EQ(second, g_Game->m_NPCs[13]);
    EXPECT_EQ(6, first->m_NPCType);
    EXPECT_EQ(2, first->m_Direction);
    EXPECT_EQ(2, first->m_Sexe);
    EXPECT_EQ(4, first->m_Body);
    EXPECT_EQ(7, first->m_Hair);
    EXPECT_EQ(9, first->m_HairColor);
    EXPECT_EQ(4, first->m_ShirtColor);
    EXPECT_EQ(5, first->m_PantsColor);
    EXPECT_EQ(1, second->m_Sexe);
    EXPECT_EQ(12u, m_Draws);

    // Every drawn look passes the villagers' own check.
    for (unsigned int seed = 1; seed <= 50; seed++)
    {
        CountDraws(seed);
        m_Gen.GenerateOneNPC(seed % 20, 10, seed % 8, seed % 4);
        c_NPC* npc = m_Gen.m_NPCs[m_Gen.Index(seed % 20, 10)];
        ASSERT_NE(nullptr, npc);
        EXPECT_TRUE(npc->ValidData()) << seed;
    }
}

// A counter that fell behind the villagers of the game: the new villager takes
// the next id nobody has, registered, and the counter passes it.
TEST_F(PopulationVillagers, ATakenIdIsPassedOverAndTheVillagerRegistered)
{
    for (int id : {20, 21, 23})
        g_Game->m_NPCs[id] = new c_NPC(id);
    g_GameData->SetNextNPCID(20);
    CountDraws(3);
    m_Gen.GenerateOneNPC(3, 4, 1, 0);
    m_Gen.GenerateOneNPC(4, 4, 1, 0);
    c_NPC* npc = m_Gen.m_NPCs[m_Gen.Index(3, 4)];
    ASSERT_NE(nullptr, npc);
    EXPECT_EQ(22, npc->m_ID);
    EXPECT_EQ(npc, g_Game->m_NPCs[22]);
    EXPECT_EQ(24, m_Gen.m_NPCs[m_Gen.Index(4, 4)]->m_ID);
    EXPECT_EQ(25, g_GameData->GetNextNPCID());
    EXPECT_EQ(1, test_support::StatsSent("GeneratorVillagerIDTaken"));
}

// A cell off the map, a kind outside 0 … 7 or a facing outside 0 … 3 would
// fail the whole-game save: refused, no id taken.
TEST_F(PopulationVillagers, VillagersTheSaveWouldRefuseAreNotMade)
{
    g_GameData->SetNextNPCID(5);
    size_t villagers = g_Game->m_NPCs.size();
    CountDraws(1);
    m_Gen.GenerateOneNPC(20, 4, 1, 0);
    m_Gen.GenerateOneNPC(-1, 4, 1, 0);
    m_Gen.GenerateOneNPC(3, 4, 8, 0);
    m_Gen.GenerateOneNPC(3, 4, -1, 0);
    m_Gen.GenerateOneNPC(3, 4, 1, 4);
    EXPECT_EQ(5, g_GameData->GetNextNPCID());
    EXPECT_EQ(villagers, g_Game->m_NPCs.size());
    EXPECT_EQ(0u, m_Draws);
    EXPECT_EQ(1, test_support::StatsSent("GeneratorVillagerRefused"));
}
}
