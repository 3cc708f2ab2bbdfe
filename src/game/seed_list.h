#pragma once
#include <cstdint>
#include <rapidxml/rapidxml.hpp>

class c_Sprite;
class c_Tile;

// The seed of one crop cell: what was planted, how long it still grows and
// its two pictures. Owned by its cell; the game scene lists every seed so that
// all of them grow every frame and are saved.
class c_SeedList
{
public:
    c_SeedList() = default;
    // Releases both pictures (taken off their parents); the game scene's list
    // no longer holds the seed.
    ~c_SeedList();
    c_SeedList(const c_SeedList&) = delete;
    c_SeedList& operator=(const c_SeedList&) = delete;

    // Nothing planted at (x, y).
    void Init(int x, int y);
    // Starts growing: seconds left, or -1 for the plant's time less a tenth
    // per plant-speed lesson, at least a minute.
    void StartGrowth(int seconds, bool objectTaken);
    void update(float dt);
    // The growth stage shown: 0 when grown or just planted, up to m_NbSteps - 1.
    int GetTile() const;
    // The seed's picture on the cell (null: none). A picture already showing
    // that name is left as it is.
    void SetImage(const char* name, c_Tile* cell);
    // The plant's upper picture on the current map's second layer at (x, y).
    void SetSecondLayer(const char* name, int x, int y);
    // Appends the seed's Seed element.
    void Save(rapidxml::xml_document<>& doc, rapidxml::xml_node<>* parent) const;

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
