#pragma once
#include <cstdint>

#include "ui/scene.h"

// One playable map; its scene name is the map name ("worldmap", "Zone%i",
// "Tower"). So far only what the content rules read of it: its spawn slot,
// its template and its size.
class c_Map : public c_Scene
{
public:
    explicit c_Map(const char* name) : c_Scene(name) {}

    int32_t m_SpawnID = 0;
    int32_t m_TemplateID = -1;
    int32_t m_SizeX = 0;
    int32_t m_SizeY = 0;
};
