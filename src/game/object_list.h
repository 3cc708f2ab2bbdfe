#pragma once
#include <cstdint>
#include <rapidxml/rapidxml.hpp>
#include <vector>

#include "engine/geometry.h"

// A ground tile an object may stand on (or a monster may enter), with the
// placement variant that placement and the spawn search read beside it.
struct TileList
{
    int32_t m_ID = 0;
    int32_t m_WallLevel = -1;
};

// The attributes that c_ObjectList::Init stores before the defaults are overridden.
struct s_ObjectBasics
{
    const char* m_Resource = nullptr;
    const char* m_ResourceIcon = nullptr;
    const char* m_Label = nullptr;
    const char* m_Description = nullptr;
    const char* m_Tooltip = nullptr;
    int m_MinLevel = 0;
    int m_MaxLevel = 0;
    int m_Max = 0;
    int m_Type = 0;
    int m_SubType = 0;
    bool m_AutoPickup = false;
    int m_WorkbenchTool = -1;
    bool m_Block = false;
    bool m_Hidden = false;
    bool m_Special = false;
    int m_Diamond = 0;
    int m_Rank = -1;
};

// One object or item of objects.data. Values that depend on the player (wear,
// healing) or on the recipes (level, diamond price, coin value) are worked out
// on request.
class c_ObjectList
{
public:
    explicit c_ObjectList(int id);
    ~c_ObjectList();
    c_ObjectList(const c_ObjectList&) = delete;
    c_ObjectList& operator=(const c_ObjectList&) = delete;

    void Init(const s_ObjectBasics& basics);
    void InitTiles(rapidxml::xml_node<>* element);
    void InitTools(rapidxml::xml_node<>* element);
    // Copies the sound name (any length); null clears it.
    void SetSound(const char* sound);
    // The box from margins in 1/32 of a tile, at the current display scale.
    void SetBoundingBox(int bbL, int bbR, int bbT, int bbB);

    bool ContainTile(int id) const;
    bool HasTool() const;
    const char* GestDescription() const { return m_Description; }
    const char* GetResource() const;
    const char* GetIconResource() const;
    int GetMinLevel() const;
    int GetDiamondCost(bool ownOnly) const;
    int GetValue(bool steep) const;
    int GetHP() const;
    int GetHealValue() const;

    char m_Resource[50];
    char m_ResourceIcon[50];
    char m_Label[50];
    char m_Description[200];
    char m_Tooltip[100];
    char* m_Sound;
    int32_t m_ID;
    int32_t m_Max;
    std::vector<int32_t> m_ToolPossible;
    int32_t m_WorkbenchTool;
    int32_t m_Type;
    int32_t m_SubType;
    bool m_AutoPickup;
    bool m_Block;
    bool m_Hidden;
    int32_t m_OffsetX;
    int32_t m_OffsetY;
    int32_t m_MinLevel;
    int32_t m_MaxLevel;
    bool m_Special;
    bool m_CannotDelete;
    int32_t m_Damage;
    int32_t m_DamRed;
    int32_t m_Diamond;
    int32_t m_Heal;
    eng::Rect m_BoundingBox;
    int32_t m_Plant;
    int32_t m_NbSteps;
    int32_t m_PlantTimer;
    int32_t m_SpawnTimer;
    std::vector<TileList> m_TilePossible;
    int32_t m_Tiles;
    int32_t m_SizeX;
    int32_t m_SizeY;
    int32_t m_MapTemplateID;
    int32_t m_ZoneSizeX;
    int32_t m_ZoneSizeY;
    int32_t m_MaxStack;
    bool m_CanPlace;
    bool m_Rotate;
    int8_t m_NbOfRotate;
    bool m_Random;
    int32_t m_BagSize;
    int32_t m_GiveItem;
    int32_t m_Container;
    int32_t m_WaterItem;
    int32_t m_SpeedIncrease;
    int32_t m_HungerHelp;
    int32_t m_PoisonDamage;
    int32_t m_AttackSpeedIncrease;
    int32_t m_Rank;
    int32_t m_HP;
    int32_t m_PetId;

private:
    uint32_t DiamondCost(std::vector<int>& path) const;
    uint32_t Value(bool steep, std::vector<int>& path) const;
};

// The one-tile box centred on the position, at the current display scale.
eng::Rect DefaultBoundingBox();
// The box from margins in 1/32 of a tile (objects and monsters share the rule).
eng::Rect MarginBoundingBox(int bbL, int bbR, int bbT, int bbB);
