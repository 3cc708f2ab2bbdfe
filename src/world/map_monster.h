#pragma once
#include <cstdint>
#include <functional>

#include "ui/sprite.h"

class c_Map;
class c_MonsterList;
class c_SpawnMonster;
class c_Tile;

// A monster standing on a map, owned by the map's bucket of its spawn index
// (spawn id mod 30). Made from its spawn point and the definition the point
// names (with the variant offset); its cell, and while it moves the target
// cell too, point to it. Only monsters near the player hang on the map's
// object node and get their frame update.
class c_MapMonster : public c_Sprite
{
public:
    explicit c_MapMonster(c_SpawnMonster* spawn);
    ~c_MapMonster() override;
    c_MapMonster(const c_MapMonster&) = delete;
    c_MapMonster& operator=(const c_MapMonster&) = delete;

    // The definition of the monster on the map, or null (no such id).
    c_MonsterList* Definition() const;

    // Both halves of a monster drawn in two parts ("_top" above the second
    // layer); the frame period of both.
    void SetMonsterImage(const char* name, float period);
    // Cell column (row) and the sprite over it; the cells are not touched.
    void SetPosX(int x);
    void SetPosY(int y);
    void SetPixelPosX(float x) { m_PixelX = x; }
    void SetPixelPosY(float y) { m_PixelY = y; }
    // After its hit points were lowered: the health bar and the shake.
    void IsAttacked();
    void resetShaders(float);
    void doDamageFlash() {}

    // --- behaviour (map_monster_behaviour.cpp) ---
    void update(float dt) override;
    // May the monster step from its cell onto that neighbour?
    bool CanMoveTo(c_Tile* cell);
    bool UpdateIsPlayerNextToMe();
    void AttackPlayer();
    void UpdateGlow(float dt);
    void UpdatePoisonTimer(float dt);
    // Its cells let go of it: its own (with the sides of a wide one) and the
    // cell it was moving to; on the current map unless told.
    void ClearCells(c_Map* map = nullptr);
    // Off its cells and onto the map's dying list, without reward.
    void LeavePlay();

    c_SpawnMonster* m_Spawn;
    float m_DyingTimer = 0.0f;
    int64_t m_HP = 0;
    int64_t m_MaxHP = 0;
    int32_t m_GlowStep = -1;
    float m_HitTimer = 0.0f;
    float m_PixelX = 0.0f;
    float m_PixelY = 0.0f;
    float m_AttackCooldown = 0.0f;
    float m_PoisonTime = 0.0f;
    float m_PoisonTick = 0.0f;
    int32_t m_PoisonDamage = 0;
    c_Sprite* m_HealthBar = nullptr;
    c_Sprite* m_TopSprite = nullptr;
    c_Sprite* m_GlowSprite = nullptr;
    int16_t m_TargetX = 0;
    int16_t m_TargetY = 0;
    int16_t m_PosX = 0;
    int16_t m_PosY = 0;
    int8_t m_ShakeOffset = 0;
    uint8_t m_ShakeCount = 0;
    int8_t m_LungeX = 0;
    int8_t m_LungeY = 0;
    uint8_t m_LungeCount = 0;
    bool m_Moving = false;

private:
    void MakeGlow(c_MonsterList* definition);
    // The decision of a standing monster: true when it started a step.
    bool Flee(c_MonsterList* definition, int d);
    bool Chase(c_MonsterList* definition, int d);
    bool Wander();
    // A step to one of the neighbours (north, east, south, west) that are
    // wanted and passable, drawn among them; false when there is none.
    bool StepToOneOf(c_MonsterList* definition, const std::function<bool(int, int)>& wanted);
    void StartStep(c_MonsterList* definition, int tx, int ty);
    void MoveStep(c_MonsterList* definition, float dt);
    void Arrive(c_MonsterList* definition, int fromX, int fromY);
    void PostFrame(float dt);
    void PoisonKill(c_MonsterList* definition);
    bool SideOpen(int cx, int cy, int d, int sx, int sy);
};

// The chase range of a monster of that MinLevel against a player level (the
// tower and hardcore rules included).
int MonsterChaseRange(int minLevel, int playerLevel, bool tower, bool hardcore);
