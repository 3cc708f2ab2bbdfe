#pragma once
#include <cstdint>

// Tile kinds of tiles.data ("Type"). 10 is no kind: a cell without a ground.
enum TileType
{
    TileType_Ground = 0,
    TileType_Decoration = 1,
    TileType_Water1 = 2,
    TileType_Water2 = 3,
    TileType_Water3 = 4,
    TileType_Water4 = 5,
    TileType_Beach = 6,
    TileType_Normal = 7,
    TileType_Empty = 8,
    TileType_Wall = 9,
    TileType_None = 10,
    TileType_Fence = 11,
};

// The four kinds of water.
inline bool IsWaterTileType(int kind) { return kind >= TileType_Water1 && kind <= TileType_Water4; }

// The rarely used part of a tile template, made by the first setter that needs it.
struct s_TileTemplateExtra
{
    int32_t m_ObjectWhenRemoved = -1;
    int32_t m_WorkbenchTool = -1;
    int32_t m_SpawnObject = -1;
    int32_t m_LeadTo = 0;  // the target and its cell mean something only with m_Entrance
    int16_t m_DoT = 0;
    int16_t m_LeadToX = 0;
    int16_t m_LeadToY = 0;
    int8_t m_GiveAmount = 1;
    uint8_t m_NPCType = 255;
    uint8_t m_NPCDirection = 0;
    bool m_Fire = false;
    bool m_Sleep = false;
    bool m_CantCross[4] = {false, false, false, false};  // north, east, south, west
    bool m_Entrance = false;
};

// One tile id's definition: kind, bounding box (1/32 of a tile) and flags.
class c_TileTemplate
{
public:
    explicit c_TileTemplate(int id);
    ~c_TileTemplate();
    c_TileTemplate(const c_TileTemplate&) = delete;
    c_TileTemplate& operator=(const c_TileTemplate&) = delete;

    bool HasNPC() const;
    void SetFire(bool fire);
    void SetSleep(bool sleep);
    // side: 0 north, 1 east, 2 south, 3 west; other sides are ignored.
    void SetCantCross(int side, bool cantCross);
    void SetDoT(int damage);
    void SetObjectGathering(int object, int8_t amount);
    void SetWorkbenchTool(int tool);
    void SetSpawnObject(int object);
    void SetEntrance(int leadTo, int x, int y);
    void SetNPC(int type, int direction);

    int32_t m_ID;
    s_TileTemplateExtra* m_Extra;
    uint8_t m_Type;
    int8_t m_bbL;
    int8_t m_bbR;
    int8_t m_bbT;
    int8_t m_bbB;
    bool m_Block;
    bool m_Opaque;
    bool m_FullTop;
    bool m_SecondLayer;
    bool m_NoMonster;

private:
    s_TileTemplateExtra* Extra();
};
