#pragma once
#include <cstdint>
#include <rapidxml/rapidxml.hpp>
#include <vector>

#include "engine/geometry.h"
#include "game/object_list.h"

// The attributes that c_MonsterList::Init stores.
struct s_MonsterBasics
{
    const char* m_Resource = nullptr;
    const char* m_MovementResource = nullptr;
    const char* m_Label = nullptr;
    int m_MinLevel = 0;
    int m_MaxLevel = 0;
    double m_AnimationSpeed = 0.0;
    double m_AnimationSpeedMove = 0.0;
    int m_HP = 0;
    int m_Damage = 0;
    int m_Coin = 0;  // coin class 0 to 3
    int m_Speed = 0;
    bool m_Water = false;
    bool m_Flying = false;
    bool m_Boss = false;
    bool m_Rare = false;
    bool m_Swap = false;
    bool m_Big = false;
    bool m_Bigger = false;
    bool m_ExtraBig = false;
    bool m_Chicken = false;
    bool m_UseTop = false;
    int m_Size = -1;
};

// One kind of monster of monsters.data. Its strength in play is worked out on
// request from the current map, the world's difficulty and the player's level.
class c_MonsterList
{
public:
    explicit c_MonsterList(int id);
    ~c_MonsterList();
    c_MonsterList(const c_MonsterList&) = delete;
    c_MonsterList& operator=(const c_MonsterList&) = delete;

    // Stores the values and draws the coins once (one rand() for a coin class).
    void Init(const s_MonsterBasics& basics);
    void SetDescription(const char* key);
    void SetSounds(const char* attackSound, const char* moveSound);
    void InitTiles(rapidxml::xml_node<>* element);
    // Object drops of Type 2 are coins; the others are loot.
    void InitDrops(rapidxml::xml_node<>* element);

    const char* GetResource() const;
    const char* GetResourceMoving() const;
    bool CanMoveTo(int tileID) const;
    int GetLevel() const;
    int GetExp() const;
    int GetHP() const;
    int GetDamage() const;
    int Dropcurrency() const;
    int FindLoot(bool kind38) const;

    char m_Resource[50];
    char m_MovementResource[50];
    char* m_AttackSound;
    char* m_MoveSound;
    char* m_Description;
    char m_Label[50];
    int32_t m_ID;
    int32_t m_HP;
    int32_t m_Damage;
    float m_Speed;
    double m_AnimationSpeed;
    double m_AnimationSpeedMove;
    bool m_Water;
    bool m_Flying;
    int32_t m_MinLevel;
    int32_t m_MaxLevel;
    std::vector<int32_t> m_DropID;
    std::vector<int32_t> m_DropChance;
    std::vector<int32_t> m_DropNb;
    std::vector<TileList> m_TilePossible;
    int32_t m_CoinAmount;
    int32_t m_CoinChance;
    int32_t m_OffsetX;
    int32_t m_OffsetY;
    bool m_Boss;
    bool m_Rare;
    bool m_Swap;
    bool m_Big;
    bool m_Bigger;
    bool m_ExtraBig;
    bool m_UseTop;
    bool m_Chicken;
    bool m_AutoLoot;
    eng::Rect m_BoundingBox;
    int32_t m_SpawnTimer;
    int32_t m_Size;

private:
    void DrawCoins(int coinClass);
    // The level the strength formulas start from: MinLevel, or half the tower floor.
    float StrengthLevel(bool tower) const;
};
