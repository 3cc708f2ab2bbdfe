/*
 * Switches a lever on small cave maps through the player and checks the cells, the backpack and
 * the map's effect afterwards. Each test builds its cave from a lever description in XML, stores
 * and loads it, then fetches lever 31 and activates it directly. Activation flips the lever's
 * state, so the outcome of a call depends on how many came before it on the same map. The last
 * test also reads the stored block, to tell what changed in memory from what was saved.
 */
#include <string>

#include "game/game.h"
#include "inventory/chest.h"
#include "player/player.h"
#include "records/game_player_data.h"
#include "support/world_test.h"
#include "ui/sprite.h"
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
    // The attributes go inside the lever's opening tag and the children before its closing tag.
    // Besides the entries named above, one TilesOn entry points at column 40 of a map 10 wide, so
    // switching on in these tests also has to get past a cell that does not exist.
    c_Map* Cave(const std::string& leverAttributes, const std::string& leverChildren = "")
    {
        c_FixtureMap fixture = c_FixtureMap::Zone(4, 10, 10, 0);
        fixture.m_Levers = "<lever ID=\"31\" PosX=\"2\" PosY=\"2\" TileOn=\"" + std::to_string(k_On) +
                           "\" TileOff=\"-1\" " + leverAttributes + ">"
                           "<TilesOn TemplateID=\"" + std::to_string(k_On) + "\" PosX=\"4\" PosY=\"4\"/>"
                           "<TilesOn TemplateID=\"424242\" PosX=\"5\" PosY=\"4\"/>"
                           "<TilesOn TemplateID=\"" + std::to_string(k_On) + "\" PosX=\"40\" PosY=\"4\"/>"
                           "<TilesOff TemplateID=\"1001\" PosX=\"4\" PosY=\"4\"/>" +
                           leverChildren + "</lever>";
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
    // Two keys for two switches: the total goes from 2 to 1 when switching on and to 0 when
    // switching off.
    backpack->AddItem(k_Key, 2, -1, -1, false);

    g_Player->ActivateLever(nullptr, lever);
    EXPECT_TRUE(lever->m_Activated);
    EXPECT_EQ(k_On, At(map, 2, 2)->m_Childs.m_DecorationID);
    EXPECT_EQ(k_On, At(map, 4, 4)->m_Childs.m_DecorationID);
    EXPECT_EQ(-1, At(map, 5, 4)->m_Childs.m_DecorationID) << "an id without template is left alone";
    EXPECT_EQ(1, backpack->GetItemAmountTotal(k_Key));

    g_Player->ActivateLever(nullptr, lever);
    EXPECT_FALSE(lever->m_Activated);
    // The lever's own cell follows TileOff, which is -1 and leaves it without decoration, while
    // (4, 4) takes 1001 from the TilesOff list.
    EXPECT_EQ(-1, At(map, 2, 2)->m_Childs.m_DecorationID);
    EXPECT_EQ(1001, At(map, 4, 4)->m_Childs.m_DecorationID);
    EXPECT_EQ(0, backpack->GetItemAmountTotal(k_Key));
}

TEST_F(LeverSwitch, ALeverWithoutACellStillSwitchesItsList)
{
    c_Map* map = Cave("");
    c_Levers* lever = map->GetLever(31);
    ASSERT_NE(nullptr, lever);
    // Both links are cut, the cell's pointer to the lever and the lever's own column. Cell (2, 2)
    // therefore keeps -1 instead of showing k_On, while the list of other cells is still worked
    // through.
    At(map, 2, 2)->m_Lever = nullptr;
    lever->m_PosX = -1;
    g_Player->ActivateLever(nullptr, lever);
    EXPECT_TRUE(lever->m_Activated);
    EXPECT_EQ(-1, At(map, 2, 2)->m_Childs.m_DecorationID);
    EXPECT_EQ(k_On, At(map, 4, 4)->m_Childs.m_DecorationID);
}

TEST_F(LeverSwitch, ALeverRaisesSecondLayerWallsOpensItsEntranceAndShowsItsEffect)
{
    const int upperWall = 100000201; // a second-layer template
    c_Map* map = Cave("VisualEffect=\"2\" VisualEffectPosX=\"3\" VisualEffectPosY=\"6\"",
                      "<TilesOn TemplateID=\"" + std::to_string(upperWall) + "\" PosX=\"7\" PosY=\"7\"/>"
                      "<Entrance PosX=\"6\" PosY=\"6\" LeadX=\"5\" LeadY=\"8\" DungeonTemplateID=\"1\" "
                      "EntranceSizeX=\"40\" EntranceSizeY=\"30\" Artifact=\"0\"/>");
    c_Levers* lever = map->GetLever(31);
    ASSERT_NE(nullptr, lever);
    ASSERT_TRUE(lever->m_HasEntrance);
    g_Player->ActivateLever(nullptr, lever);
    // Looked up in the second layer's own list, as the ground cell at the same place is a
    // different tile. The template belongs to that layer, so it arrives as a wall there.
    c_Tile* upper = map->CellAt(map->m_Tiles2, 7, 7);
    ASSERT_NE(nullptr, upper) << "the second layer's cell is made";
    EXPECT_EQ(upperWall, upper->m_Childs.m_WallID);
    EXPECT_NE(upperWall, At(map, 7, 7)->m_Childs.m_DecorationID) << "not the ground cell's decoration";
    c_Tile* entrance = At(map, 6, 6);
    EXPECT_TRUE(entrance->m_IsTransition);
    // DungeonTemplateID becomes the transition's template, and LeadX and LeadY the arrival cell.
    EXPECT_EQ(1, entrance->m_TransitionTemplateID);
    EXPECT_EQ(5, entrance->m_LeadToX);
    EXPECT_EQ(8, entrance->m_LeadToY);
    ASSERT_NE(nullptr, map->m_Explosion);
    EXPECT_STREQ("show_entrance", map->m_Explosion->m_ResourceName) << "an effect other than 1 shows the entrance";

    // The same lever is used again, so this call switches it off. An effect is started in that
    // direction too, now with the other resource.
    lever->m_VisualEffect = 1;
    g_Player->ActivateLever(nullptr, lever);
    EXPECT_STREQ("boom", map->m_Explosion->m_ResourceName);
}

TEST_F(LeverSwitch, OnATowerFloorAnAreaConditionEndsTheFloorAndNoBlockIsStored)
{
    c_Map* map = Cave("");
    c_Levers* lever = map->GetLever(31);
    ASSERT_NE(nullptr, lever);
    c_MonstersCondition condition;
    // The condition's action id is the lever's ID.
    condition.m_ActionType = 1;
    condition.m_ActionID = 31;
    // The stored decoration of (4, 4) (the cave is one block of 10 x 10 cells).
    auto stored = [this] { return ValueOf(Elements(Stored("Zone4_0"), "tile").at(4 * 10 + 4), "deco"); };
    // The cases share one lever and must run in this order. The first switches it on, giving k_On
    // in memory and in the store. The second switches it off on a tower floor, giving 1001 in
    // memory while the store still has k_On from the first.
    struct s_Case
    {
        int templateID;
        bool floorEnds;
        int decoration;
    } cases[] = {{1, false, k_On}, {300001, true, 1001}};
    for (const s_Case& c : cases)
    {
        SCOPED_TRACE(c.templateID);
        map->m_TemplateID = c.templateID;
        // Cleared for each case, so that a popup asked for earlier cannot be counted again.
        m_SceneManager.m_CreatePending = false;
        g_GamePlayerData->m_CurrentTowerFloor = 1;
        g_Game->StartInfernoTimer();
        // The timer is left with time remaining, so if it has stopped after the call, the switch
        // ended the floor and not the clock.
        g_Game->m_TowerTimer = 50.0f;
        g_Player->ActivateLever(&condition, lever);
        EXPECT_EQ(!c.floorEnds, g_Game->m_TowerTimerRunning);
        // The pending flag is tested together with the name, because a menu name by itself does
        // not show that a popup was asked for in this case.
        EXPECT_EQ(c.floorEnds, m_SceneManager.m_CreatePending && std::string(m_SceneManager.m_MenuName) ==
                                                                    "popupcompletedfloor");
        EXPECT_EQ(c.decoration, At(map, 4, 4)->m_Childs.m_DecorationID);
        EXPECT_EQ(std::to_string(k_On), stored()) << "a tower floor is made anew on every entry: its cells are not kept";
    }
}
