#pragma once
#include <cstdint>
#include <list>
#include <rapidxml/rapidxml.hpp>
#include <string_view>
#include <vector>

#include "ui/scene.h"

class c_Levers;
class c_MapMonster;
class c_MapObject;
class c_MapPet;
class c_MonstersCondition;
class c_Sprite;
class c_ObjectList;
class c_SpawnList;
class c_Tile;

namespace eng
{
class Image;
class LayerColor;
class Texture2D;
}

// One playable map; its scene name is the map name ("worldmap", "Zone%i",
// "Tower") and the key of its rows in table Maps. It holds the two-layer grid
// of cells, the records of its MainInfo row, its levers and monster-area
// conditions, its creatures, the explored bitmap, the dirty marks of its
// stored blocks and the nodes that carry its sprites. A new map is empty until
// init has run its steps; the game scene shows it and the engine updates it.
class c_Map : public c_Scene
{
public:
    // One dirty mark per stored 40 x 40 block: 9 x 9 for 360 tiles a side.
    static const int k_MaxBlocks = 81;
    // 240 x 240 explored cells of 2 x 2 tiles.
    static const int k_DiscoveredSide = 240;
    static const int k_DiscoveredSize = k_DiscoveredSide * k_DiscoveredSide;
    static const int k_NbMonsterBuckets = 30;
    static const int k_TextSize = 100;

    explicit c_Map(const char* name);
    ~c_Map() override;
    c_Map(const c_Map&) = delete;
    c_Map& operator=(const c_Map&) = delete;

    // --- staged loading (map_loading.cpp) ---
    // One loading step (0 to 12; 13 and 14 only reset). True but for step 11,
    // whose result is the node's initialisation. A missing row ends the program.
    bool init(int step);
    void InitFishDrops(rapidxml::xml_node<>* mapInfo);
    // Step 1's records from a parsed MainInfo root (also what a fuzzer feeds).
    void ReadMapInfo(rapidxml::xml_node<>* root);
    // Sizes the empty grid (a grid with cells keeps them); false for a size
    // outside 0..360, which the marks and the explored bitmap cannot hold.
    bool SizeGrid(int sizeX, int sizeY);
    // The cells of one parsed block document, within the sized grid.
    void ReadBlock(rapidxml::xml_node<>* root);
    // Step 7's transitions, levers and conditions from a parsed MainInfo root.
    void ReadTransitions(rapidxml::xml_node<>* root);

    // --- levers and conditions (map_levers.cpp) ---
    void InitLevers(rapidxml::xml_node<>* root);
    void InitMonstersCondition(rapidxml::xml_node<>* root);
    void CreateNewLever(int x, int y, int tileOn, int tileOff, bool repeat, const char* sound, int objectRequired);
    void RemoveLever(int id);
    c_Levers* GetLever(int id);
    // The first condition whose area holds (x, y) and which is met, or null.
    c_MonstersCondition* IsMonsterConditionFilled(int x, int y);

    // --- saving and dirty marks (map_saving.cpp) ---
    // Writes the MainInfo row when marked and every marked block; true when
    // every write succeeded. The marks stay: ClearDirtyMarks drops them once
    // the save's transaction has been committed.
    bool SaveMap();
    bool SaveDiscovered();
    void SetMapDirty(int x, int y);
    void ClearDirtyMarks();
    // Whether the map's rows must be generated before loading; false (after a
    // report) when the stored row cannot be read, so that nothing overwrites it.
    bool GenerateMapRequired();
    // The save guard of the map (its next object id and transition tiles);
    // false after reporting the bad field.
    bool ValidMapData();
    // The stored documents of the map as SaveMap writes them (map_documents.cpp):
    // MainInfo as a document; block (bx, by) as printed text, valid until the
    // next block is printed.
    void WriteMainInfo(rapidxml::xml_document<>& doc);
    std::string_view PrintBlock(int bx, int by);

    // --- cells ---
    // Whether (x, y) lies on the map; a position off it is reported
    // ("WouldnormallySendNULLTile").
    bool CheckPosition(int x, int y);
    // The ground cell at (x, y), or null. A position off the map is reported
    // ("WouldnormallySendNULLTile") and yields null.
    c_Tile* GetTile(int x, int y);
    // The upper cell at (x, y), or null (off the map: reported as GetTile).
    c_Tile* GetTile2(int x, int y);
    // Second layer (map_layer2.cpp): the upper cell at (x, y), made when missing.
    c_Tile* CreateTileLayer2(int x, int y, int templateId);
    // Removes the upper cell (or, with keepWall and a wall on it, its object).
    void RemoveTile2(int x, int y, bool keepWall);
    // The eight tile ids of a hoed crop field.
    bool IsCropField(int id);

    // --- frame update and streaming (map_streaming.cpp) ---
    void update(float dt) override;
    void ReloadTiles(bool resetImages, bool wholeMap);
    void UpdateBorder(float dt);
    void AddSecondLayer();
    // Ends the explosion when its time is up.
    void UpdateExplosion(float dt);

    // --- minimap (map_minimap.cpp) ---
    // The overworld's picture for the map screens, drawn with its own tile art
    // at 4 pixels a drawn tile (every second column and row on the larger
    // worlds); nothing on other maps.
    void GenerateMiniMap();
    // The minimap's step d: 2 on the worlds of size 1 and 2, else 1; the
    // picture has 4 / d pixels a tile.
    static int MinimapStep();

    // --- the pet and the animals of a dwelling (map.cpp) ---
    // Makes the pet of the player record on this map; false when it has one.
    // The pet's sprite comes with the pet's own work: false until then.
    virtual bool CreateNewPet();
    // The map template's "MaxPet".
    virtual int GetMaximumAmountOfPet();
    // On a tipi, house or castle map the cells holding a monster; else 0.
    virtual int GetHowManyChickenInHouse();

    // --- the parts that come with later work; the loader and the frame
    // update already call them ---
    void GenerateInfernoTower() {}
    void ReloadMonsters(bool) {}
    void UpdatePickUpAnimation(float) {}
    void UpdateDisapearMonster(float) {}
    void UpdateDepositObject(float) {}
    // The pick-up animations come with the map objects' own work: a hidden
    // object for an animation (none yet) and its animation over a cell
    // (nothing yet). Virtual so a stand-in map can record them.
    virtual c_MapObject* CreateNewObject(c_SpawnList* spawn, c_ObjectList* definition, int unused);
    virtual void CreatePickUpAnimation(int x, int y, c_MapObject* object, int amount, bool heldUp, int offsetX,
                                       int offsetY, float life);
    // A random tile for a treasure zone of that size, at least 5 tiles inside
    // the border, in x and y; 0, 0 when there is none.
    virtual void GetTreasureMapLocation(int zoneSize, int& x, int& y, int flag);
    // Refreshes the cave-detail element of every ground tile (after the
    // setting changed); the tiles' dressing comes with the map's own work.
    void ShowCaveElement();
    // Whether the balloon may take off or land here: only on the world map
    // and not during an automatic walk; the free-cell tests come with the map
    // rules.
    bool CanUseBalloon();
    // Draws the placement preview of the held item at the faced tile with the
    // HUD's rotation; comes with the world editing.
    virtual void GenerateVisualDepositObject();

    // No spawn slot: the map has none yet, or its stored one is unusable.
    int32_t m_SpawnID = -1;
    int32_t m_TemplateID = -1;
    bool m_BorderX = false;
    bool m_BorderY = false;
    int32_t m_SizeX = 0;
    int32_t m_SizeY = 0;
    c_Sprite* m_TileNode = nullptr;
    // Ground layer, cell (x, y) at x + y * m_SizeX.
    std::vector<c_Tile*> m_Tiles;
    // Upper layer, same index; null where a position has none.
    std::vector<c_Tile*> m_Tiles2;
    std::list<c_Tile*> m_DrawnTiles;
    std::list<c_Tile*> m_ShownTiles2;
    std::list<c_MapObject*> m_PickUpAnimations;
    std::list<c_MapMonster*> m_DyingMonsters;
    std::vector<c_MapMonster*> m_Monsters[k_NbMonsterBuckets];
    c_MapPet* m_Pet = nullptr;
    c_Sprite* m_ObjectNode = nullptr;
    c_Sprite* m_UpperNode = nullptr;
    c_Sprite* m_Layer2Node = nullptr;
    c_Sprite* m_WorldNode = nullptr;
    c_Sprite* m_Explosion = nullptr;
    c_Sprite* m_DepositPreview = nullptr;
    eng::Texture2D* m_DepositTexture = nullptr;
    eng::Image* m_DepositImage = nullptr;
    float m_ExplosionTimer = 0.0f;
    char m_MusicNight[k_TextSize] = {};
    int32_t m_VolumeNight = 0;
    char m_MusicDay[k_TextSize] = {};
    int32_t m_VolumeDay = 0;
    char m_RespawnMap[k_TextSize] = {};
    int32_t m_RespawnX = 0;
    int32_t m_RespawnY = 0;
    char m_LightRespawnMap[k_TextSize] = {};
    int32_t m_LightRespawnX = 0;
    int32_t m_LightRespawnY = 0;
    std::vector<int32_t> m_FishID;
    std::vector<int32_t> m_FishChance;
    std::vector<int32_t> m_FishWaterType;
    std::vector<int32_t> m_FishLowestFishingRod;
    std::vector<c_Levers*> m_Levers;
    std::vector<c_MonstersCondition*> m_MonstersConditions;
    int32_t m_MinimapCropL = 0;
    int32_t m_MinimapCropR = 0;
    int32_t m_MinimapCropB = 0;
    int32_t m_MinimapCropT = 0;
    bool m_HasMinimap = false;
    eng::LayerColor* m_Background = nullptr;
    uint8_t m_Discovered[k_DiscoveredSize] = {};
    bool m_MainInfoDirty = false;
    uint8_t m_BlockDirty[k_MaxBlocks] = {};
    // The map needs no light source.
    bool m_Lit = false;
    bool m_Weather = false;
    bool m_Dungeon = false;
    int32_t m_NextObjectOnMapID = 0;
    int32_t m_FloorLevel = 0;
    int32_t m_MapLevel = 0;
    int32_t m_LoadedBlocks = 0;
    bool m_MustReloadTiles = false;
    int32_t m_Artifact = 0;
    eng::Texture2D* m_MinimapTexture = nullptr;
    eng::Image* m_MinimapImage = nullptr;

private:
    // --- loading helpers (map_loading.cpp) ---
    // The row's Data (or Discovered) column as a new[] text, or null.
    char* LoadRow(const char* rowName, const char* column, int& length);
    // A row the loader needs is missing: report, wait a second, end the program.
    void MissingRow(const char* stat, const char* rowName);
    void LoadDiscovered();
    void LoadRecords();
    void CreateNodes();
    bool LoadGrid();
    void ReadBlocks(int step);
    // The grid index of a position on the map that holds no cell yet, or -1.
    int FreeCellIndex(const std::vector<c_Tile*>& grid, int x, int y) const;
    void ReadGroundCell(rapidxml::xml_node<>* element);
    void TakePieceFlags(c_Tile* tile, int id);
    void PlaceVillager(c_Tile* tile, int id);
    void ReadUpperCell(rapidxml::xml_node<>* element);
    void FillMissingCells();
    void LoadTransitions();
    void ReadTransition(rapidxml::xml_node<>* element);
    void DrawUpperCells();
    bool Finish();
    void CheckPlayerCell();
    void CreateBackground();
    void KeepTowerRespawn();
    // --- streaming helpers (map_streaming.cpp) ---
    // The cell of the grid at (x, y), or null off the map (no report).
    c_Tile* CellAt(std::vector<c_Tile*>& grid, int x, int y) const;
    void ReleasePass(int px, int py, int cols, int rows, bool wholeMap);
    void DrawPass(int px, int py, int cols, int rows, bool resetImages);
    void DrawCell(c_Tile* tile, bool resetImages);
    void ShowUpperCell(c_Tile* tile, bool resetImages);
    void FollowPlayerWithHud();
    // --- condition helper (map_levers.cpp) ---
    bool AreaAllows(const c_MonstersCondition& condition, bool& reported);
    // --- saving helpers (map_saving.cpp) ---
    bool SaveMainInfo();
    void WriteMapInfo(rapidxml::xml_document<>& doc, rapidxml::xml_node<>* root);
    bool SaveBlock(int bx, int by);
};
