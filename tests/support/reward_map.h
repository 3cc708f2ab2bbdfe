#pragma once
#include <vector>

#include "game/object_list.h"
#include "world/map.h"

// A map that records the pick-up pictures asked of it (rewards and gifts held
// up over the avatar) instead of making them.
class c_RewardMap : public c_Map
{
public:
    struct s_Picture
    {
        int x;
        int y;
        int object;
        int amount;
        bool heldUp;
        int offsetX;
        float life;
    };
    explicit c_RewardMap(const char* name) : c_Map(name) {}
    c_MapObject* CreateNewObject(c_SpawnList*, c_ObjectList* definition, int) override
    {
        m_Asked.push_back(definition ? definition->m_ID : -1);
        return nullptr;
    }
    void CreatePickUpAnimation(int x, int y, c_MapObject*, int amount, bool heldUp, int offsetX, int, float life) override
    {
        int object = m_Asked.empty() ? -1 : m_Asked.back();
        m_Pictures.push_back({x, y, object, amount, heldUp, offsetX, life});
    }
    std::vector<int> m_Asked;
    std::vector<s_Picture> m_Pictures;
};
