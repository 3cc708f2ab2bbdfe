#pragma once
#include <cstdint>

class c_Map;
class c_NPC;
class c_Sprite;

// What a cell carries besides its ground id. So far only the ids that the
// ambience reads; the slot sprites come with the map drawing.
struct ListOfChilds
{
    int32_t m_WallID = -1;
    int32_t m_DecorationID = -1;
    int32_t m_VisualObjectID = -1;
};

// One cell of a map's ground or upper layer. So far only its ground id and
// the ids laid on it.
class c_Tile
{
public:
    explicit c_Tile(int templateId) : m_TileID(templateId) {}
    ~c_Tile();
    c_Tile(const c_Tile&) = delete;
    c_Tile& operator=(const c_Tile&) = delete;

    // Makes the cell a way to another map (a copy of the name is kept; the
    // 16-bit fields take the low 16 bits).
    void SetTransition(const char* name, int leadToX, int leadToY, bool towardCave, bool towardUpperLevel, int sizeX,
                       int sizeY, int templateId, int mapLevel, int artifact, bool mustSpawnHeartChest);

    int32_t m_TileID;
    ListOfChilds m_Childs;
    bool m_IsTransition = false;
    char* m_TransitionName = nullptr;
    int16_t m_LeadToX = 0;
    int16_t m_LeadToY = 0;
    bool m_TowardCave = false;
    bool m_TowardUpperLevel = false;
    int16_t m_TransitionSizeX = 0;
    int16_t m_TransitionSizeY = 0;
    int32_t m_TransitionTemplateID = 0;
    int32_t m_TransitionMapLevel = 0;
    int32_t m_TransitionArtifact = -1;
    bool m_MustSpawnHeartChest = false;

    // What the villagers use of a cell until the map model comes: its base
    // sprite (owned), its place, its owner map and the villager standing there.
    c_Sprite* m_Sprite = nullptr;
    int16_t m_PosX = 0;
    int16_t m_PosY = 0;
    c_Map* m_Map = nullptr;
    c_NPC* m_NPC = nullptr;
};
