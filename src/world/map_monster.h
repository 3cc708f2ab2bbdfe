#pragma once
#include <cstdint>

#include "ui/sprite.h"

class c_SpawnMonster;

// A monster standing on a map, owned by the map's bucket of its spawn index.
// So far only what the cells and the conditions read of it: its spawn point,
// its cell and the cell it moves to; pictures, hit points and behaviour come
// with the monsters' own work.
class c_MapMonster : public c_Sprite
{
public:
    explicit c_MapMonster(c_SpawnMonster* spawn) : m_Spawn(spawn) {}
    ~c_MapMonster() override { delete m_TopSprite; }
    c_MapMonster(const c_MapMonster&) = delete;
    c_MapMonster& operator=(const c_MapMonster&) = delete;

    c_SpawnMonster* m_Spawn;
    // The upper half of a monster drawn in two halves (a child of it), owned.
    c_Sprite* m_TopSprite = nullptr;
    // Fade time left once killed; 0 while alive.
    float m_DyingTimer = 0.0f;
    int16_t m_TargetX = 0;
    int16_t m_TargetY = 0;
    int16_t m_PosX = 0;
    int16_t m_PosY = 0;
};
