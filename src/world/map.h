#pragma once
#include <cstdint>

#include "ui/scene.h"

// One playable map; its scene name is the map name ("worldmap", "Zone%i",
// "Tower"). So far only what the content rules and the save records use of
// it: its spawn slot, its template, its size, the save guard and the treasure
// location.
class c_Map : public c_Scene
{
public:
    explicit c_Map(const char* name) : c_Scene(name) {}

    // The save guard of the map (its next object id and transition tiles);
    // false after reporting the bad field.
    bool ValidMapData();
    // A random tile for a treasure zone of that size, at least 5 tiles inside
    // the border, in x and y; 0, 0 when there is none.
    virtual void GetTreasureMapLocation(int zoneSize, int& x, int& y, int flag);

    int32_t m_SpawnID = 0;
    int32_t m_TemplateID = -1;
    int32_t m_SizeX = 0;
    int32_t m_SizeY = 0;
};
