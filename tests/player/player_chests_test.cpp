// The action button on placed objects: a house wall starts its removal, the
// heart and artifact chests open in place, loot and personal chests open
// their windows, decorations are taken down.
#include <string>

#include "game/game.h"
#include "game/object_list.h"
#include "inventory/chest.h"
#include "player_structures_fixture.h"
#include "records/game_data.h"
#include "records/stats.h"
#include "records/user_data.h"
#include "ui/interface.h"
#include "ui/scene_manager.h"

namespace
{
class PlayerChestsTest : public PlayerStructureTest
{
protected:
    // A chest of the generated maps standing on (10, 9), with its record
    // when asked (kind 2, a loot chest).
    void PutChest(int object, bool record)
    {
        m_Map->CreateNewObject(nullptr, g_Game->m_Objects.at(object), 10, 9, 1, 0, true);
        if (record)
            g_GameData->CreateNewChest(object, 10, 9, "worldmap", 2, 8);
        g_Player->m_Direction = 0;
    }
    // One call of the action button, held that long before.
    void Press(bool single, float held)
    {
        c_Interface::m_TimePressed = held;
        g_Player->m_ActionTimer = 0.0f;
        g_Player->Action(single, k_Frame);
    }
    void Tap() { Press(true, 0.0f); }
    // The menu asked for last (opened at the next frame).
    bool Opened(const char* menu)
    {
        return m_SceneManager.m_CreatePending && std::string(m_SceneManager.m_MenuName) == menu;
    }
    void ForgetMenus() { m_SceneManager.m_CreatePending = false; }
};

TEST_F(PlayerChestsTest, AHouseWallHeldStartsItsRemovalAndAToolessOneWaits)
{
    Place(2000, 1, 0);
    Press(false, 0.0f);
    EXPECT_NEAR(2.0f, g_Player->m_WorkingTimer, 0.02f);
    EXPECT_EQ(2, g_Player->m_WorkKind);
    EXPECT_EQ(0, g_Player->m_WorkUses) << "the house kit lists no tool";
    EXPECT_EQ(10, g_Player->m_WorkX);
    EXPECT_EQ(9, g_Player->m_WorkY);
    float left = g_Player->m_WorkingTimer;
    Press(false, 0.5f);
    EXPECT_FLOAT_EQ(left - k_Frame, g_Player->m_WorkingTimer) << "running: it counts down";
}

TEST_F(PlayerChestsTest, HeartChestsHealElevenTimesThenPayDiamonds)
{
    struct s_Case
    {
        int taken;
        int maxHP;
        int diamonds;
    };
    const s_Case cases[] = {{0, 30, 0}, {10, 30, 0}, {11, 0, 20}};
    for (const s_Case& c : cases)
    {
        SCOPED_TRACE("hearts taken before " + std::to_string(c.taken));
        PutChest(4012, true);
        g_GamePlayerData->m_HeartTaken = c.taken;
        int maxHP = g_GamePlayerData->m_MaxHP;
        int diamonds = g_UserData->m_Diamonds;
        int looted = g_Stats->m_NbChestLooted;
        Tap();
        EXPECT_EQ(maxHP + c.maxHP, g_GamePlayerData->m_MaxHP);
        EXPECT_EQ(g_GamePlayerData->m_MaxHP, g_GamePlayerData->m_Hp);
        EXPECT_EQ(diamonds + c.diamonds, g_UserData->m_Diamonds);
        EXPECT_EQ(c.taken + (c.maxHP ? 1 : 0), g_GamePlayerData->m_HeartTaken);
        EXPECT_EQ(looted + 1, g_Stats->m_NbChestLooted);
        EXPECT_EQ(nullptr, g_GameData->GetChest("worldmap", 10, 9));
        EXPECT_EQ(-1, Tile(10, 9)->m_Childs.m_VisualObjectID) << "taken off in place";
        EXPECT_EQ(-1, Mark(10, 9));
    }
}

TEST_F(PlayerChestsTest, AHeartChestWithoutItsRecordStillOpens)
{
    PutChest(4012, false);
    size_t chests = g_GameData->GetChestList().size();
    int maxHP = g_GamePlayerData->m_MaxHP;
    Tap();
    EXPECT_EQ(maxHP + 30, g_GamePlayerData->m_MaxHP);
    EXPECT_EQ(chests, g_GameData->GetChestList().size());
    EXPECT_EQ(-1, Tile(10, 9)->m_Childs.m_VisualObjectID);
}

TEST_F(PlayerChestsTest, AnArtifactChestGivesItsArtifactOrOpensAsLoot)
{
    PutChest(4011, true);
    g_GameData->GetChest("worldmap", 10, 9)->AddItem(8004, 1, -1, 0, true);
    Tap();
    EXPECT_EQ(0, Backpack().GetItemAmountTotal(8004)) << "the final artifact is used at once";
    EXPECT_EQ(0, Backpack().GetItemAmountTotal(4011)) << "a chest opened in place gives nothing back";
    EXPECT_TRUE(Opened("detailartifact"));
    EXPECT_EQ(nullptr, g_GameData->GetChest("worldmap", 10, 9));
    EXPECT_EQ(-1, Mark(10, 9));
    ForgetMenus();

    // Without an artifact in its first slot the chest is a loot chest.
    PutChest(4010, true);
    g_GameData->GetChest("worldmap", 10, 9)->AddItem(3002, 3, -1, 0, true);
    Tap();
    EXPECT_TRUE(Opened("lootchest"));
    EXPECT_NE(-1, Mark(10, 9)) << "still standing";
}

TEST_F(PlayerChestsTest, ALootChestRestoresTheToolItAsksFor)
{
    // Loot chest 4013 as a decoration of the generated maps, asking for the axe.
    g_Game->m_Objects.at(4013)->m_ToolPossible = {2801};
    Tile(10, 9)->SetDecorationID(4013000);
    Tile(10, 9)->m_ObjectOnMapID = 77;
    g_GameData->CreateNewChest(4013, 10, 9, "worldmap", 2, 8);
    Hold(2801, 0);
    int slot = SlotOf(2801);
    Backpack().SetItemHP(slot, 3);
    Tap();
    EXPECT_LT(3, Backpack().GetItemHP(slot));
    EXPECT_EQ(g_Game->m_Objects.at(4014)->m_Tiles, Tile(10, 9)->m_Childs.m_DecorationID) << "open look";
    EXPECT_TRUE(Opened("lootchest"));
}

TEST_F(PlayerChestsTest, DecorationsComeDownByHoldingOrAtOnce)
{
    // A storage chest opens on a tap and comes down when held.
    int mark = Place(4101, 5, 0);
    Tap();
    EXPECT_TRUE(Opened("personalchest"));
    ForgetMenus();
    Press(false, 0.3f);
    EXPECT_EQ(6, g_Player->m_WorkKind);
    EXPECT_NEAR(1.0f, g_Player->m_WorkingTimer, 0.02f);
    g_Player->m_WorkingTimer = 0.0f;
    EXPECT_EQ(Rectangle(10, 9, 10, 9), Marked(mark));

    // The deepest cave's mark goes on a tap.
    Tile(11, 9)->SetDecorationID(6148000);
    Tile(11, 9)->m_ObjectOnMapID = 90;
    g_Player->SetPlayerPosX(11);
    Tap();
    EXPECT_EQ(6, g_Player->m_WorkKind);
    EXPECT_GT(0.001f, g_Player->m_WorkingTimer);
    EXPECT_LT(0.0f, g_Player->m_WorkingTimer);
    Press(false, 0.0f);
    EXPECT_EQ(-1, Mark(11, 9)) << "gone on the next held frame";
    EXPECT_EQ(201050, Tile(11, 9)->m_Childs.m_DecorationID) << "a door of the map's wall stays";
}

TEST_F(PlayerChestsTest, TheDeepestMarkLeavesItsMapsDoorAndNoneOnAShip)
{
    // A ship's wall (104000403) has nine digits: its door would not fit an id.
    const struct
    {
        int templateID;
        int door;
    } cases[] = {{0, 201050}, {8006, -1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.templateID);
        m_Map->m_TemplateID = c.templateID;
        Tile(11, 9)->SetDecorationID(6148000);
        Tile(11, 9)->m_ObjectOnMapID = 90;
        g_Player->SetPlayerPosX(11);
        g_Player->m_Direction = 0;
        g_Player->m_WorkingTimer = 0.0f;
        Tap();
        Press(false, 0.0f);
        EXPECT_EQ(c.door, Tile(11, 9)->m_Childs.m_DecorationID);
    }
}
}
