#pragma once
#include <cstdint>

#include "ui/sprite.h"

class c_ObjectList;
class c_SpawnList;

// A thing lying on a map cell (a stone, a tree, a chest), owned by its cell
// while it stands there and by the map's pick-up list while it fades out. So
// far only its fields and its picture by name; the pile pictures, the fade-in,
// the label and the hand come with the map objects' own work.
class c_MapObject : public c_Sprite
{
public:
    c_MapObject(c_SpawnList* spawn, c_ObjectList* definition, int amount, int value, const char* picture);
    c_MapObject(const c_MapObject&) = delete;
    c_MapObject& operator=(const c_MapObject&) = delete;

    c_SpawnList* m_Spawn;
    c_ObjectList* m_Definition;
    // Life left on the pick-up list; 0 while it stands on a cell.
    float m_Life = 0.0f;
    // Pixels it moves up a frame on the pick-up list.
    int32_t m_Rise = 0;
    bool m_HeldUp = false;
    int32_t m_Amount;
    int32_t m_Value;
};
