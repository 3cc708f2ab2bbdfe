// Placed structures through the save database: a house, a storage chest and
// a lever placed, saved and read anew; then removed, saved and read again,
// the house's interior slot freed.
#include <string>
#include <vector>

#include "app/hollowmere.h"
#include "game/game.h"
#include "inventory/chest.h"
#include "player_structures_fixture.h"
#include "records/game_data.h"
#include "support/fixture_map.h"
#include "world/levers.h"

namespace
{
// Compares the map before and after a round trip through the database. Cells takes a snapshot by
// value, Save writes, and Reload replaces the map and both records, so what is checked afterwards
// has been read back.
class PlayerStructureSaveTest : public PlayerStructureTest
{
protected:
    struct s_Cell
    {
        int wall, decoration, mark;
        bool blocking, transition;
        // A copy of the name, not the tile's pointer, because the snapshot outlives the map it was
        // taken from.
        std::string target;
        bool operator==(const s_Cell& o) const
        {
            return wall == o.wall && decoration == o.decoration && mark == o.mark && blocking == o.blocking &&
                   transition == o.transition && target == o.target;
        }
    };
    std::vector<s_Cell> Cells()
    {
        // Goes row by row, so two snapshots of maps of equal size compare cell for cell. A missing
        // transition name is stored as an empty string, since a std::string can't be built from
        // null.
        std::vector<s_Cell> cells;
        for (int y = 0; y < m_Map->m_SizeY; ++y)
            for (int x = 0; x < m_Map->m_SizeX; ++x)
            {
                c_Tile* t = Tile(x, y);
                cells.push_back({t->m_Childs.m_WallID, t->m_Childs.m_DecorationID, t->m_ObjectOnMapID, t->m_Blocking,
                                 t->m_IsTransition, t->m_TransitionName ? t->m_TransitionName : ""});
            }
        return cells;
    }
    void Save() { ASSERT_TRUE(g_GameData->SaveGameData(k_Game, false)); }
    // The world map, the world record and the player record read anew.
    void Reload()
    {
        // The old map lets the avatar's holders go; the new one takes them.
        delete g_Game->m_CurrentMap;
        // The fixture's pointer and both of the game's are renewed together; one left out would
        // still point at the deleted map.
        m_Map = new c_Map("worldmap");
        g_Game->m_CurrentMap = m_Map;
        g_Game->m_WorldMap = m_Map;
        // The map is set up in numbered steps, run in order from 0 to 12, before the avatar is
        // attached to it.
        for (int step = 0; step <= 12; ++step)
            m_Map->init(step);
        AttachPlayer(m_Map);
        delete g_GameData;
        g_GameData = new c_GameData();
        g_GameData->Init();
        g_GameData->LoadGameData(k_Game);
        delete g_GamePlayerData;
        g_GamePlayerData = new c_GamePlayerData();
        g_GamePlayerData->Init();
        g_GamePlayerData->LoadGameData(k_Game);
    }
};

TEST_F(PlayerStructureSaveTest, PlacedStructuresLastAndTheirRemovalToo)
{
    // The house's interior exists already, in spawn slot 5.
    g_GameData->SetNextZoneIDName(3);
    // The name matches the counter set above, so the house's door leads to this stored interior.
    test_support::c_FixtureMap zone("Zone3", 10, 10);
    zone.m_SpawnID = 5;
    zone.Store(m_Folder, k_Game);
    g_GameData->SetMapSpawnIDUsed(5, true);

    // Facing up, down and right puts the house above the avatar, the chest on (10, 11) and the
    // lever on (11, 10), so none overlaps another.
    int house = Place(2000, 1, 0);
    int chest = Place(4101, 5, 2);
    int lever = Place(1005, 5, 1);
    // Puts the respawn point inside the house, so that the removal has to move it out.
    snprintf(g_GamePlayerData->m_RespawnMap, sizeof(g_GamePlayerData->m_RespawnMap), "%s", "Zone3");
    Save();
    // Taken after the save and before the reload, together with the next id, as the state the new
    // map must match.
    std::vector<s_Cell> placed = Cells();
    int next = m_Map->m_NextObjectOnMapID;

    Reload();
    EXPECT_TRUE(placed == Cells());
    EXPECT_EQ(next, m_Map->m_NextObjectOnMapID);
    EXPECT_EQ(4, g_GameData->GetNextZoneIDName());
    EXPECT_STREQ("Zone3", Tile(10, 9)->m_TransitionName);
    ASSERT_NE(nullptr, g_GameData->GetChest("worldmap", 10, 11));
    EXPECT_EQ(4101, g_GameData->GetChest("worldmap", 10, 11)->m_BagItemID);
    ASSERT_NE(nullptr, Tile(11, 10)->m_Lever);
    EXPECT_EQ(100100502, Tile(11, 10)->m_Lever->m_TileOn);
    EXPECT_STREQ("Zone3", g_GamePlayerData->m_RespawnMap);
    EXPECT_TRUE(g_GameData->IsMapSpawnIDUsed(5));

    // Placing the lever left the avatar facing right. Facing up with nothing held, it now removes
    // structures that exist only as read from the database.
    g_Player->m_Direction = 0;
    g_GamePlayerData->m_CurrentItem = -1;
    // A corner of the house is enough to find the whole of it; the other two structures cover one
    // cell each.
    Work(2, 0, 9, 8);
    Work(6, 0, 10, 11);
    Work(6, 0, 11, 10);
    Save();
    // The second reload shows that the removal was saved as well, not just made in memory.
    Reload();
    for (int mark : {house, chest, lever})
        EXPECT_TRUE(Marked(mark).empty()) << "mark " << mark;
    EXPECT_FALSE(Tile(10, 9)->m_IsTransition);
    EXPECT_EQ(nullptr, g_GameData->GetChest("worldmap", 10, 11));
    EXPECT_EQ(nullptr, Tile(11, 10)->m_Lever);
    EXPECT_FALSE(g_GameData->IsMapSpawnIDUsed(5)) << "the interior's slot is free";
    EXPECT_STREQ("worldmap", g_GamePlayerData->m_RespawnMap);
    EXPECT_EQ(next, m_Map->m_NextObjectOnMapID) << "ids are never reused";
}
}
