#pragma once
#include "ui/sprite.h"

// The player's pet on a map, owned by the map. Made and driven by the pets'
// own work; the map only deletes it.
class c_MapPet : public c_Sprite
{
public:
    c_MapPet() = default;
    c_MapPet(const c_MapPet&) = delete;
    c_MapPet& operator=(const c_MapPet&) = delete;
};
