#include <string>

#include "game/game.h"
#include "inventory/chest.h"
#include "player/player.h"
#include "records/game_player_data.h"
#include "support/world_test.h"
#include "world/levers.h"
#include "world/map.h"
#include "world/tile.h"

using test_support::c_FixtureMap;

namespace
{
const int k_On = 100000341;
const int k_Key = 5016;

// A cave with lever 31 at (2, 2): on shows decoration k_On at (4, 4) and an
// unknown id at (5, 4), off lays decoration 1001 there instead.
class LeverSwitch : public WorldTest
{
protected:
    c_Map* Cave(const std::string& leverAttributes)
    {
        c_FixtureMap fixture = c_FixtureMap::Zone(4, 10, 10, 0);
        fixture.m_Levers = "<lever ID=\"31\" PosX=\"2\" PosY=\"2\" TileOn=\"" + std::to_string(k_On) +
                           "\" TileOff=\"-1\" " + leverAttributes + ">"
                           "<TilesOn TemplateID=\"" + std::to_string(k_On) + "\" PosX=\"4\" PosY=\"4\"/>"
                           "<TilesOn TemplateID=\"424242\" PosX=\"5\" PosY=\"4\"/>"
                           "<TilesOn TemplateID=\"" + std::to_string(k_On) + "\" PosX=\"40\" PosY=\"4\"/>"
                           "<TilesOff TemplateID=\"1001\" PosX=\"4\" PosY=\"4\"/>"
                           "</lever>";
        return StoreAndLoad(fixture);
    }
};
}

TEST_F(LeverSwitch, SwitchingTwiceRestoresTheCellsAndUsesAKeyEachTime)
{
    c_Map* map = Cave("ObjectRequired=\"" + std::to_string(k_Key) + "\"");
    c_Levers* lever = map->GetLever(31);
    ASSERT_NE(nullptr, lever);
    c_Chest* backpack = g_GamePlayerData->GetBackpack();
    backpack->AddItem(k_Key, 2, -1, -1, false);

    g_Player->ActivateLever(nullptr, lever);
    EXPECT_TRUE(lever->m_Activated);
    EXPECT_EQ(k_On, At(map, 2, 2)->m_Childs.m_DecorationID);
    EXPECT_EQ(k_On, At(map, 4, 4)->m_Childs.m_DecorationID);
    EXPECT_EQ(-1, At(map, 5, 4)->m_Childs.m_DecorationID) << "an id without template is left alone";
    EXPECT_EQ(1, backpack->GetItemAmountTotal(k_Key));

    g_Player->ActivateLever(nullptr, lever);
    EXPECT_FALSE(lever->m_Activated);
    EXPECT_EQ(-1, At(map, 2, 2)->m_Childs.m_DecorationID);
    EXPECT_EQ(1001, At(map, 4, 4)->m_Childs.m_DecorationID);
    EXPECT_EQ(0, backpack->GetItemAmountTotal(k_Key));
}

TEST_F(LeverSwitch, ALeverWithoutACellStillSwitchesItsList)
{
    c_Map* map = Cave("");
    c_Levers* lever = map->GetLever(31);
    ASSERT_NE(nullptr, lever);
    At(map, 2, 2)->m_Lever = nullptr;
    lever->m_PosX = -1;
    g_Player->ActivateLever(nullptr, lever);
    EXPECT_TRUE(lever->m_Activated);
    EXPECT_EQ(-1, At(map, 2, 2)->m_Childs.m_DecorationID);
    EXPECT_EQ(k_On, At(map, 4, 4)->m_Childs.m_DecorationID);
}
