#pragma once
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "engine/geometry.h"

class c_Levers;
class c_Map;
class c_MapMonster;
class c_MapObject;
class c_NPC;
class c_SeedList;
class c_Sprite;

namespace eng
{
class Image;
class Texture2D;
}

// A cell's draw record: the ids laid on the ground and the nine sprites the
// renderer fills under the base sprite. The cell owns the sprites.
struct ListOfChilds
{
    static const int k_NbTransitions = 5;
    static const int k_NbSlots = 9;
    static const int k_ShoreSlot = 5;
    static const int k_WallSlot = 6;
    static const int k_DecorationSlot = 7;
    static const int k_VisualObjectSlot = 8;

    // Slot 0..4 the transitions, 5 the shore, 6 the wall, 7 the decoration,
    // 8 the visual object; null for any other index.
    c_Sprite** Slot(int index)
    {
        if (index >= 0 && index < k_NbTransitions)
            return &m_Transition[index];
        switch (index)
        {
        case k_ShoreSlot:
            return &m_Shore;
        case k_WallSlot:
            return &m_Wall;
        case k_DecorationSlot:
            return &m_Decoration;
        case k_VisualObjectSlot:
            return &m_VisualObject;
        default:
            return nullptr;
        }
    }

    int32_t m_WallID = -1;
    int32_t m_DecorationID = -1;
    int32_t m_VisualObjectID = -1;
    c_Sprite* m_Transition[k_NbTransitions] = {};
    c_Sprite* m_Shore = nullptr;
    c_Sprite* m_Wall = nullptr;
    c_Sprite* m_Decoration = nullptr;
    c_Sprite* m_VisualObject = nullptr;
};

// What a cell carries over its picture (tile_dressing.cpp): the cave preview
// over an overworld entrance, the villager's bubble, the tutorial hand, the
// seed's watering and the damage-over-time effect. The cell owns every piece.
struct s_TileDressing
{
    s_TileDressing() = default;
    ~s_TileDressing();
    s_TileDressing(const s_TileDressing&) = delete;
    s_TileDressing& operator=(const s_TileDressing&) = delete;

    static const s_TileDressing k_None;

    c_Sprite* m_CaveElement = nullptr;
    std::list<c_Sprite*> m_CaveElementSprites;
    eng::Image* m_CaveElementImage = nullptr;
    eng::Texture2D* m_CaveElementTexture = nullptr;
    c_Sprite* m_DialogBubble = nullptr;
    c_Sprite* m_HandSprite = nullptr;
    c_Sprite* m_PourSprite = nullptr;
    float m_PourTimer = 0.0f;
    c_Sprite* m_DoTSprite = nullptr;
    char* m_DoTImage = nullptr;
};

// A further map behind a transition (a "Zone%i" name of at most 19 characters).
struct s_SubsequentEntrance
{
    int32_t m_TemplateID;
    char m_Name[20];
};

// One cell of a map's ground or upper layer: its ids, collision data, the data
// of a transition, the things standing on it and the sprites that show it.
// Cell (x, y) has its centre at (x * T, y * T) map pixels, T the tile size on
// screen; boxes are relative to that point. The cell owns its sprites, its
// object, its seed and its transition data; the villager, monster, lever and
// map are borrowed.
class c_Tile
{
public:
    explicit c_Tile(int templateId);
    ~c_Tile();
    c_Tile(const c_Tile&) = delete;
    c_Tile& operator=(const c_Tile&) = delete;

    void SetBlocking(bool blocking) { m_Blocking = blocking; }
    // edge 0 north, 1 east, 2 south, 3 west; other edges are ignored.
    void SetCantCross(int edge, bool cantCross);
    // Makes the cell a way to another map (a copy of the name is kept; the
    // 16-bit fields take the low 16 bits).
    void SetTransition(const char* name, int leadToX, int leadToY, bool towardCave, bool towardUpperLevel, int sizeX,
                       int sizeY, int templateId, int mapLevel, int artifact, bool mustSpawnHeartChest);
    // Appends a further entrance (the name is cut to 19 characters).
    void AddSubsequentEntrance(int templateId, const char* name);

    // The setters take an object standing on the cell off it when the id
    // changes; the caller draws the new picture and marks the block dirty.
    void SetWallID(int id);
    void SetDecorationID(int id);
    void SetVisualObjectID(int id);
    // Occupancy of a monster; a wide one (extrabig) also holds the cells to
    // its left and right (see tile_monster.cpp).
    void SetMonster(c_MapMonster* monster, bool onlyIfLeft, bool spread);
    // Takes the object's sprite off without deleting or listing the object.
    void RemoveObject();
    // The standing object leaves the cell as a changed id makes it leave:
    // fading out, its spawn point told, its upper cells removed.
    void GiveUpObject();

    // direction -1: the cell's own box; 0..3: the box a mover coming through
    // that edge must respect.
    eng::Rect GetBoundingBox(int direction);
    bool HasMountainWall();
    bool HasTreasureChest();

    // A night object's daybreak, the seed's stage (and its grown plant), the
    // watering timer and the per-frame update of the object and slot sprites.
    void update(float dt);

    // --- dressing (tile_dressing.cpp) ---
    // Attaches a seed with its hidden watering sprite, or (null) deletes the
    // cell's seed.
    void SetSeed(c_SeedList* seed);
    // Plays the watering animation (mirrored: facing the other way).
    void SetPourTimer(bool mirrored);
    // The preview of what a cave behind an overworld entrance holds: rebuilt,
    // shown by the zone's exploration and the account setting, destroyed.
    void GenerateCaveElements();
    void ShowCaveElement();
    void RemoveCaveElements();
    // Makes, keeps or removes the bubble over the cell's villager.
    void SetDialogBubble();
    // The tutorial hand over the cell; HideHand says whether one went.
    void ShowHand();
    bool HideHand();
    // A damage-over-time cell, with its effect picture when image is given.
    void SetDoT(bool on, int damage, const char* image);
    void ShowDotAnimation();

    // --- base sprite (tile_sprite.cpp) ---
    // The map whose cell this is: m_Map, or the game's current map.
    c_Map* OwnerMap() const;
    // A new base sprite under the node at the cell's centre (y-down), scaled to
    // the tile, with the cell's own children put back on it. Nothing when the
    // cell has one already.
    void CreateBaseSprite(c_Sprite* parent);
    // Detaches every child of the base sprite (the cell keeps them), takes the
    // base sprite out of its parent and deletes it.
    void ReleaseBaseSprite();
    // For a picture drawn once and thrown away: the cell shows a sprite it is
    // lent, set up as a new base sprite would be, in place of a new one, and
    // gives it back with what was hung on it taken off (the cell keeps that).
    // Only a cell with nothing of its own to put on its sprite (object, cave
    // preview, seed, villager) and none yet borrows; false otherwise.
    bool BorrowBaseSprite(c_Sprite* sprite);
    void ReturnBaseSprite();

    // The dressing, read without making it: an empty one when the cell has
    // none (most cells never carry any).
    const s_TileDressing& Dressing() const { return m_Dressing ? *m_Dressing : s_TileDressing::k_None; }
    // The cell's own dressing, made with its first piece.
    s_TileDressing& OwnDressing();

    // The fields are laid out by use: what the whole-map scans read (free
    // cells, spawn places) lies in the first 64 bytes, so that a scan reads
    // one or two cache lines of a cell. A map holds one cell per ground
    // square, so the rest is packed with no padding and what only a few
    // cells carry lies in m_Dressing.
    c_MapObject* m_Object = nullptr;
    c_NPC* m_NPC = nullptr;
    c_MapMonster* m_Monster = nullptr;
    int32_t m_TileID;
    uint8_t m_Kind;
    bool m_Blocking = false;
    bool m_IsTransition = false;
    bool m_NoMonster = false;
    bool m_NoObject = false;
    int8_t m_bbL = 0;
    int8_t m_bbR = 0;
    int8_t m_bbT = 0;
    int8_t m_bbB = 0;
    bool m_Sleep = false;
    // Read with the depth of every piece drawn into the cell.
    bool m_IsLayer2 = false;
    bool m_FullTop = false;
    ListOfChilds m_Childs;
    // What drawing a cell and making its base sprite read, together.
    c_Sprite* m_Sprite = nullptr;
    c_SeedList* m_Seed = nullptr;
    s_TileDressing* m_Dressing = nullptr;
    int16_t m_PosX = 0;
    int16_t m_PosY = 0;
    int32_t m_ObjectOnMapID = -1;
    std::vector<s_SubsequentEntrance>* m_SubsequentEntrances = nullptr;
    int32_t m_TransitionTemplateID = 0;
    int32_t m_TransitionArtifact = 0;
    c_Map* m_Map = nullptr;
    c_Levers* m_Lever = nullptr;
    char* m_TransitionName = nullptr;
    eng::Rect m_BoundingBox;
    int16_t m_LeadToX = 0;
    int16_t m_LeadToY = 0;
    int16_t m_TransitionSizeX = 0;
    int16_t m_TransitionSizeY = 0;
    int16_t m_TransitionMapLevel = 0;
    int16_t m_DoTDamage = 0;
    bool m_CantCross[4] = {false, false, false, false};
    bool m_SubsequentEntranceGenerated = false;
    bool m_TowardCave = false;
    bool m_MustSpawnHeartChest = false;
    // Rarely set flags, a bit each.
    // The margins above came from a piece the renderer drew (one that blocks
    // or closes a side).
    bool m_MarginsFromTemplate : 1;
    bool m_DoT : 1;
    bool m_TowardUpperLevel : 1;

    // Cells are made and deleted by the hundred thousand with a map: they come
    // from the engine's pool of fixed-size blocks, without a heap header each.
    static void* operator new(size_t size);
    static void operator delete(void* block, size_t size);

private:
    // Takes the standing object off the cell and lets it fade out over the
    // cell; full also tells its spawn point and removes the upper cells of
    // its picture.
    void DetachObject(bool full);
    // The per-frame steps of a night-only object and of the seed.
    void UpdateNightObject();
    void UpdateSeed();
    // The id's template has Block (a missing template has not).
    eng::Rect OwnBox();
    eng::Rect DecorationBox(int id);
    bool IsWide(c_MapMonster* monster) const;
    // A wall laid on the monster here kills it: all its cells let go, a quiet
    // kill, the fade, and the lever of an emptied area.
    void CrushMonster();
    // Dressing helpers (tile_dressing.cpp).
    void DrawCavePreview(const std::vector<int>& items, bool boss, const std::string& bossName);
    void RemoveDialogBubble();
    void MakeBubble(const char* picture, bool shop);
    c_Sprite* NewPourSprite(float y);
    // The neighbour cell (dx, dy) on the owning map, or null (reported).
    c_Tile* Neighbour(int dx, int dy) const;
};
