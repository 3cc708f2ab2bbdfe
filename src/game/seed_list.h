#pragma once
#include <cstdint>

class c_Sprite;

// One seed slot of a crop cell, owned by the cell. So far only what the map
// loader makes of it: an empty slot at its position; growing, pictures and
// the Seeds row come with the seeds' own work.
class c_SeedList
{
public:
    c_SeedList() = default;
    // Releases both pictures (taken off their parents).
    ~c_SeedList();
    c_SeedList(const c_SeedList&) = delete;
    c_SeedList& operator=(const c_SeedList&) = delete;

    // Nothing planted at (x, y).
    void Init(int x, int y);

    int32_t m_PosX = 0;
    int32_t m_PosY = 0;
    int32_t m_SeedID = -1;
    int32_t m_Plant = 0;
    int32_t m_NbSteps = 0;
    float m_CurrentTime = 0.0f;
    int32_t m_PlantTimer = 0;
    uint8_t m_ObjectTaken = 0;
    c_Sprite* m_Sprite = nullptr;
    c_Sprite* m_SecondLayer = nullptr;
};
