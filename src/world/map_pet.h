#pragma once
#include <cstdint>

#include "ui/sprite.h"

class c_MonsterList;
class c_Tile;

// The player's pet on a map, owned by the map: the pictures of the monster
// kind the player record names, with a soft glow under it. It follows the
// player cell by cell, wanders a little when close and jumps to the player
// when it falls behind or cannot go where the player is. It holds no cell.
class c_MapPet : public c_Sprite
{
public:
    c_MapPet();
    ~c_MapPet() override;
    c_MapPet(const c_MapPet&) = delete;
    c_MapPet& operator=(const c_MapPet&) = delete;

    // The definition of the player record's pet, or null.
    static c_MonsterList* Definition();

    void SetMonsterImage(const char* name, float period);
    void SetPosX(int x);
    void SetPosY(int y);
    void SetPixelPosX(float x) { m_PixelX = x; }
    void SetPixelPosY(float y) { m_PixelY = y; }
    // May the pet step from its cell onto that neighbour?
    bool CanMoveTo(c_Tile* cell);
    void update(float dt) override;

    float m_PixelX = 0.0f;
    float m_PixelY = 0.0f;
    int16_t m_TargetX = 0;
    int16_t m_TargetY = 0;
    int16_t m_PosX = 0;
    int16_t m_PosY = 0;
    bool m_Moving = false;
    c_Sprite* m_GlowSprite = nullptr;

private:
    // Onto the player's cell at once (the moving flag is kept).
    void Snap();
    void Follow(c_MonsterList* definition);
    void WanderNearPlayer(c_MonsterList* definition);
    void StartMoving(c_MonsterList* definition, int tx, int ty);
    void Step(c_MonsterList* definition, float dt, float g);
    bool TryTarget(int tx, int ty);
};
