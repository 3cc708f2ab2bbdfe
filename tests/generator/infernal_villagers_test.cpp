// An inferno-tower level is made anew under the one name "Tower" on every
// entry: the villagers of the level it replaces leave the game, at once when
// the old level is not shown, after the transit when the player leaves it.
#include <string>

#include "engine/clock.h"
#include "game/game.h"
#include "generator_fixture.h"
#include "records/game_data.h"
#include "village/npc.h"

namespace
{
class InfernalVillagers : public GeneratorTest
{
protected:
    // A villager id of the stored "Tower" level, from its block.
    std::string StoredVillager() { return AttributeValue(Cells("Tower", 30, 30)[{14, 15}], "NPC"); }

    std::string VillagersRow()
    {
        int length = 0;
        char* text = m_Shell.LoadData("NPCs", k_Game, "Data", nullptr, length);
        std::string row = text ? std::string(text, length) : std::string();
        delete[] text;
        return row;
    }

    bool Made(const char* from, int floor)
    {
        c_Tile* door = EnterFrom(from, floor == 0 ? 300000 : 300100, 10, 10, 300100, 30, 30, 15, 26, 1);
        c_MapGenerator gen;
        return gen.GenerateMap("Tower", door, 0);
    }
};
}

TEST_F(InfernalVillagers, TheLevelMadeAnewTakesTheOldLevelsVillagersAway)
{
    eng::Random::seed(3);
    ASSERT_TRUE(m_Shell.StartDBTransaction());
    m_Shell.CreateRowData("NPCs", k_Game, nullptr);
    ASSERT_TRUE(m_Shell.EndDBTransaction());
    g_GameData->SetMapSpawnIDUsed(0, true);

    // From the lobby: the old level is not shown, its villager goes at once.
    ASSERT_TRUE(Made("Zone7", 0));
    std::string first = StoredVillager();
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(1u, g_Game->m_NPCs.count(std::stoi(first)));
    ASSERT_TRUE(Made("Zone7", 0));
    std::string second = StoredVillager();
    ASSERT_NE(first, second);
    EXPECT_EQ(0u, g_Game->m_NPCs.count(std::stoi(first)));
    EXPECT_EQ(1u, g_Game->m_NPCs.count(std::stoi(second)));
    EXPECT_TRUE(g_Game->m_RetiredNPCs.empty());
    std::string row = VillagersRow();
    EXPECT_EQ(std::string::npos, row.find("NPC id=\"" + first + "\""));
    EXPECT_NE(std::string::npos, row.find("NPC id=\"" + second + "\""));

    // From a level of the tower itself: its cells still show the villager
    // until the transit has replaced the map.
    ASSERT_TRUE(Made("Tower", 1));
    std::string third = StoredVillager();
    EXPECT_EQ(0u, g_Game->m_NPCs.count(std::stoi(second)));
    ASSERT_EQ(1u, g_Game->m_RetiredNPCs.size());
    EXPECT_EQ(std::stoi(second), g_Game->m_RetiredNPCs[0]->m_ID);
    EXPECT_EQ(1u, g_Game->m_NPCs.count(std::stoi(third)));
    g_Game->DeleteRetiredNPCs();
    EXPECT_TRUE(g_Game->m_RetiredNPCs.empty());
}
