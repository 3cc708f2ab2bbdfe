#pragma once
#include <cstdint>
#include <vector>

// One cell a lever sets: a template with SecondLayer becomes the wall of the
// upper cell there, any other the decoration of the ground cell.
struct s_LeverTile
{
    int32_t TemplateID;
    int32_t PosX;
    int32_t PosY;
};

// A lever of a map: its cell (PosX -1: none), its two decorations, what
// pulling it switches, uses up, opens and shows. Ids are unique in a world.
class c_Levers
{
public:
    static const int k_SoundSize = 40;

    c_Levers() = default;
    c_Levers(const c_Levers&) = delete;
    c_Levers& operator=(const c_Levers&) = delete;

    void AddTilesOn(int templateID, int posX, int posY);
    void AddTilesOff(int templateID, int posX, int posY);
    // Stores the eight values in this order and sets m_HasEntrance.
    void SetEntranceInfo(int posX, int posY, int leadX, int leadY, int templateID, int sizeX, int sizeY,
                         int artifact);
    // The sound name, cut to 39 characters (null: empty).
    void SetSound(const char* sound);

    int32_t m_ID = 0;
    int32_t m_PosX = -1;
    int32_t m_PosY = 0;
    int32_t m_TileOn = 0;
    int32_t m_TileOff = 0;
    int32_t m_ObjectRequired = -1;
    std::vector<s_LeverTile> m_TilesOn;
    std::vector<s_LeverTile> m_TilesOff;
    char m_Sound[k_SoundSize] = {};
    bool m_Repeat = false;
    bool m_Activated = false;
    bool m_HasEntrance = false;
    int32_t m_EntrancePosX = 0;
    int32_t m_EntrancePosY = 0;
    int32_t m_EntranceLeadX = 0;
    int32_t m_EntranceLeadY = 0;
    int32_t m_EntranceTemplateID = 0;
    int32_t m_EntranceSizeX = 0;
    int32_t m_EntranceSizeY = 0;
    int32_t m_EntranceArtifact = 0;
    // 0 none, 1 the "boom" explosion, any other the entrance explosion.
    int32_t m_VisualEffect = 0;
    int32_t m_VisualEffectPosX = 0;
    int32_t m_VisualEffectPosY = 0;
};

// A rectangle of a map (corners inclusive) tied to a lever: when the monsters
// left in it are of the kind its type allows, the lever fires by itself.
// Type 0: only bosses left; 1: no boss left; 2: none left; others never fire.
class c_MonstersCondition
{
public:
    int32_t m_ID = 0;
    int32_t m_TopLeftX = 0;
    int32_t m_TopLeftY = 0;
    int32_t m_BottomRightX = 0;
    int32_t m_BottomRightY = 0;
    int32_t m_ActionType = 0;
    int32_t m_ActionID = 0;
};
