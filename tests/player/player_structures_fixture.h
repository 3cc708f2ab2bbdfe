#pragma once
#include <string>
#include <vector>

#include "inventory/chest.h"
#include "player/player.h"
#include "player_fixture.h"
#include "records/game_player_data.h"
#include "world/map.h"
#include "world/tile.h"

// A 20 x 16 grass world map with the avatar on (10, 10), and the work calls
// of the structures: what is held, the facing, the work itself.
class PlayerStructureTest : public PlayerTest
{
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        Load(std::vector<std::string>(16, std::string(20, '.')), 10, 10);
    }
    // Holds one more of the item (in the backpack) facing that way.
    void Hold(int item, int direction)
    {
        Give(item, 1);
        g_GamePlayerData->m_CurrentItem = item;
        g_Player->m_Direction = direction;
    }
    void Work(int kind, int uses, int x, int y) { g_Player->DoWorking(kind, uses, x, y); }
    // Places the item facing that way and returns the structure's mark.
    int Place(int item, int kind, int direction)
    {
        Hold(item, direction);
        int mark = m_Map->m_NextObjectOnMapID;
        Work(kind, 0, 0, 0);
        return mark;
    }
    int SlotOf(int item)
    {
        for (int slot = 0; slot < Backpack().m_BagSize; ++slot)
            if (Backpack().SlotItem(slot) == item)
                return slot;
        return -1;
    }
    int Mark(int x, int y) { return Tile(x, y)->m_ObjectOnMapID; }
    // The cells of the current map that carry the mark, as "x,y" row by row.
    std::vector<std::string> Marked(int mark)
    {
        std::vector<std::string> cells;
        for (int y = 0; y < m_Map->m_SizeY; ++y)
            for (int x = 0; x < m_Map->m_SizeX; ++x)
                if (Tile(x, y)->m_ObjectOnMapID == mark)
                    cells.push_back(std::to_string(x) + "," + std::to_string(y));
        return cells;
    }
    static std::vector<std::string> Rectangle(int left, int top, int right, int bottom)
    {
        std::vector<std::string> cells;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                cells.push_back(std::to_string(x) + "," + std::to_string(y));
        return cells;
    }
    static std::string LastTip()
    {
        int shown = 0;
        return player_rules::LastTip(shown);
    }
};
