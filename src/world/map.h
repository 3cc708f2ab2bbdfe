#pragma once
#include <cstdint>
#include <list>
#include <rapidxml/rapidxml.hpp>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/scene.h"
#include "world/drawn_tiles.h"

class c_Levers;
class c_MapMonster;
class c_MapObject;
class c_MapPet;
class c_MonstersCondition;
class c_ObjectList;
class c_SpawnList;
class c_SpawnMonster;
class c_Sprite;
class c_Tile;
class c_TileSearches;
class c_TileTemplate;
struct TileList;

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
    // The node's own init stays reachable beside the staged one.
    using c_Scene::init;
    // One loading step (0 to 12; 13 and 14 only reset). True but for step 11,
    // whose result is the node's initialisation. A missing row ends the program.
    bool init(int step);
    // A frame's share of the step: true once it is done. Only the minimap's
    // step of a large world takes several frames; nothing may change the
    // cells until it is done.
    bool initPart(int step);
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
    // What the current game stores of the map's header row (its MainInfo):
    // Absent when the map has no rows at all; Damaged (after a report) when its
    // rows exist but the header is missing, or its records or explored bitmap
    // do not read.
    enum class e_StoredHeader
    {
        Absent,
        Whole,
        Damaged,
    };
    static e_StoredHeader StoredHeader(const char* mapName);
    // The save guard of the map (its next object id and transition tiles);
    // false after reporting the bad field, the first in cell order.
    bool ValidMapData();
    // A cell of the ground layer became a door (c_Tile::SetTransition): it is
    // listed in m_TransitionCells unless it is there already.
    void NoteTransitionCell(int x, int y);
    // The stored documents of the map as SaveMap writes them (map_documents.cpp):
    // MainInfo as a document; block (bx, by) as printed text, valid until the
    // next block is printed on the same thread (SaveMap prints on a few).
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
    // The cell of the grid (m_Tiles or m_Tiles2) at (x, y), or null off the
    // map, without a report: for walks over neighbours near the edges.
    c_Tile* CellAt(const std::vector<c_Tile*>& grid, int x, int y) const
    {
        if (x < 0 || y < 0 || x >= m_SizeX || y >= m_SizeY)
            return nullptr;
        size_t index = static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(m_SizeX);
        return index < grid.size() ? grid[index] : nullptr;
    }
    // Second layer (map_layer2.cpp): the upper cell at (x, y), made when missing.
    c_Tile* CreateTileLayer2(int x, int y, int templateId);
    // Removes the upper cell (or, with keepWall and a wall on it, its object).
    void RemoveTile2(int x, int y, bool keepWall);
    // The eight tile ids of a hoed crop field.
    bool IsCropField(int id);

    // --- frame update and streaming (map_streaming.cpp) ---
    void update(float dt) override;
    void ReloadTiles(bool resetImages, bool wholeMap);
    // Whether a cell keeps a base sprite where the player stands now: on the
    // overworld only the cells of the drawn window and the transitions do,
    // elsewhere every cell (one mark per cell of m_Tiles).
    std::vector<bool> KeptSpriteCells() const;
    void UpdateBorder(float dt);
    void AddSecondLayer();
    // Ends the explosion when its time is up.
    void UpdateExplosion(float dt);

    // --- objects and effects (map_objects.cpp) ---
    // Places an object on cell (x, y): its footprint first (a multi-cell
    // object), the object fading in, its upper part; an object already there
    // is replaced. Nothing without a definition. skipReload false streams the
    // tiles again. The object placed, or null.
    c_MapObject* CreateNewObject(c_SpawnList* spawn, c_ObjectList* definition, int x, int y, int amount, int value,
                                 bool skipReload);
    // A free-standing object for a pick-up animation (hidden: opacity 0).
    // Virtual, as the pick-up animation, so that a stand-in map can record them.
    virtual c_MapObject* CreateNewObject(c_SpawnList* spawn, c_ObjectList* definition, int);
    // The map owns the object from now on: it rises and fades over its cell
    // or, special or held up, over the player's head.
    virtual void CreatePickUpAnimation(int x, int y, c_MapObject* object, int amount, bool heldUp, int offsetX,
                                       int offsetY, float life);
    void UpdatePickUpAnimation(float dt);
    // An object taken off cell (x, y) fades away there.
    void CreateDisapearAnimation(int x, int y, c_MapObject* object);
    // The explosion on cell (x, y) for 1.1 s; one that still shows goes first.
    void CreateExplosion(int x, int y, bool entrance);

    // --- queries (map_queries.cpp, map_random_tile.cpp) ---
    // A random cell an object (or a monster) may appear on, on the whole map or
    // inside the rectangle: every acceptable cell is collected, one is drawn.
    bool FindRandomTile(const std::vector<TileList>& tiles, int& x, int& y, bool inRectangle, int x1, int y1, int x2,
                        int y2, bool forMonster, int id);
    // A spawn pass's searches keep what they learnt of the cells between them,
    // so that many searches of one kind do not read the whole map each; the
    // answers are those of a search without them. Between the two calls every
    // change of a cell must be told (CreateNewObject tells its own).
    void KeepTileSearches();
    void ForgetTileSearches();
    void TileSearchCellsChanged(int left, int top, int right, int bottom);
    // A plain object (no footprint, no upper part) put on a cell that held none.
    void TileSearchObjectAdded(int x, int y, bool wide);
    // Land at the shore of deep water (off the map: false).
    bool MustHaveBeachTile(int x, int y);
    // What a cast from the player's tile catches: an item id, or -1.
    int FindFish();
    // Whether the balloon may take off here or land two rows below the player.
    bool CanUseBalloon();
    // A random place for a buried treasure of that level (easy: from level
    // 2), at least 5 cells inside the border; 0, 0 when there is none.
    virtual void GetTreasureMapLocation(int level, int& x, int& y, int easy);
    // 1 at the map's centre to 8 in its corners.
    int CalculateRegionLevel(int x, int y);
    // The first free spawn id of the map in the object (or monster) table;
    // -1, after a report, when none is free or the map has no spawn slot.
    int GetNextObjectSpawnID();
    int GetNextMonsterSpawnID();
    // Makes cell (x, y) the way into a new map ("Zone%i", or "Tower" inside
    // a tower floor).
    void GenerateEntrance(int x, int y, int leadToX, int leadToY, int templateID, int sizeX, int sizeY, int artifact);
    // The cave previews of every ground cell (made on the overworld only).
    void GenerateCaveElements();
    void RemoveCaveElements();
    void ShowCaveElement();

    // --- monsters (map_monsters.cpp) ---
    // A new monster of the point on cell (x, y); false when the place is
    // taken or the point names no monster definition.
    bool CreateNewMonster(c_SpawnMonster* spawn, int x, int y);
    // Attaches the monsters near the player to the object node and detaches
    // the others: all of them (with their pictures), or one bucket a call.
    void ReloadMonsters(bool all);
    void PauseMonsters();
    void ResumeMonsters();
    void ResetMonsterHP();
    // Takes the night-only monsters off the map in daytime (a quiet kill).
    void CleanNightMonsters();
    // A killed monster fades for 0.8 s, then leaves its bucket and goes.
    void CreateDeadAnimation(int x, int y, c_MapMonster* monster);
    void UpdateDisapearMonster(float dt);
    // A monster died at (x, y): the area condition there, when filled, fires
    // its lever (types 0 to 2; a spent lever without Repeat stays).
    void FireMonsterCondition(int x, int y);
    // Takes the monster out of the first bucket holding it; false when none does.
    bool RemoveFromBucket(c_MapMonster* monster);
    // Every monster of that point leaves the map at once (its point goes).
    void RemoveMonstersOf(c_SpawnMonster* spawn);
    // Whether (x, y) is inside the window of cells drawn around the player.
    bool InVisibleWindow(int x, int y) const;

    // --- the pet and the animals of a dwelling (map_pet.cpp) ---
    // Makes the pet of the player record on this map (and on the overworld
    // when inside); false when it has one or the pet id has no definition.
    virtual bool CreateNewPet();
    // Removes the pet from this map and from the overworld.
    void DeletePet();
    // The map template's "MaxPet".
    virtual int GetMaximumAmountOfPet();
    // On a tipi, house or castle map the cells holding a monster; else 0.
    virtual int GetHowManyChickenInHouse();

    // --- wall removal (map_wall_removal.cpp) ---
    // Removes the wall of ground cell (x, y), with its chance of a gem, and
    // the walls the removal leaves in shapes no wall picture shows; then the
    // wall tops of the window are rebuilt, redrawn and streamed again.
    void RemoveWall(int x, int y);
    // Re-targets the base sprite of ground cell (x, y) to the picture.
    void ReplaceTile(int x, int y, const char* image);

    // --- placement (map_placement.cpp) ---
    // Whether the object fits in front of the player with that allowed-ground
    // list and size.
    bool CanPlaceItem(c_ObjectList* object, const std::vector<TileList>& tiles, int sizeX, int sizeY);
    // The green or red preview of the held item, once a frame.
    void UpdateDepositObject(float dt);
    // Draws the placement preview of the held item for the facing and the
    // HUD's rotation. Virtual so that a stand-in map can record the calls.
    virtual void GenerateVisualDepositObject();
    // Whether an item may go from tile (x, y) of the current map to its
    // neighbour (x + dx, y + dy).
    bool CanDropItemTo(int x, int y, int dx, int dy);
    // Whether the ids of an object's tile grid (sides 1 .. 360, the given
    // number of rotations and the bridge's crosswise offset) stay within the
    // ids a data file can hold: a damaged file reads no piece then.
    static bool GridFits(int tiles, int sizeX, int sizeY, int rotations);
    // The footprint's bottom-left cell (v, w) for the player's tile and facing.
    bool PlacementFootprint(c_ObjectList* object, const std::vector<TileList>& tiles, int sizeX, int sizeY, int& v,
                            int& w);

    // --- the inferno tower (map_inferno_tower.cpp) ---
    // Once per game: the building on a free place of the overworld's middle ring.
    void GenerateInfernoTower();

    // --- minimap (map_minimap.cpp) ---
    // The overworld's minimap texture from its tile art; streams the world
    // map's tiles again when it is shown.
    void GenerateMiniMap();
    // A frame's share of it: true once it is done.
    bool GenerateMiniMapPart();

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
    // What the searches of a spawn pass know (null outside a pass).
    c_TileSearches* m_TileSearches = nullptr;
    c_DrawnTiles m_DrawnTiles;
    // The cells made doors: the stored transitions in the order the map's row
    // lists them, then those made since, once each. A door taken away stays
    // listed; its cell is no transition any more.
    std::vector<std::pair<int, int>> m_TransitionCells;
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
    // Blocks whose stored row did not parse whole: never written over.
    uint8_t m_BlockDamaged[k_MaxBlocks] = {};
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
    // What a frame of the minimap's drawing leaves to the next (map_minimap.cpp).
    struct s_MinimapDrawing;
    s_MinimapDrawing* m_MinimapDrawing = nullptr;
    // What every loading step resets first.
    void StartStep();
    // A placed object's cells told to the searches of a spawn pass.
    void TellSearchesOfObject(c_ObjectList* definition, int x, int y);
    // The acceptable cells of the area (on the map) in the search's order;
    // false for a missing cell.
    bool CollectCandidates(const std::vector<TileList>& tiles, bool forMonster, int id, c_ObjectList* definition,
                           int left, int top, int right, int bottom);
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
    void KeepDamagedBlock(int block, const char* rowName);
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
    // The window's columns and rows on the screen (odd), or the whole map.
    void WindowSize(bool wholeMap, int& cols, int& rows) const;
    void ReleasePass(int px, int py, int cols, int rows, bool wholeMap);
    void DrawPass(int px, int py, int cols, int rows, bool resetImages);
    void DrawCell(c_Tile* tile, bool resetImages);
    void ShowUpperCell(c_Tile* tile, bool resetImages);
    void FollowPlayerWithHud();
    // --- object helpers (map_objects.cpp) ---
    // The cells of a multi-cell object's picture; ids shared by all its cells.
    void PlaceFootprint(c_ObjectList* definition, int x, int y);
    void PlaceUpperPart(c_SpawnList* spawn, c_ObjectList* definition, int x, int y, int amount, int value);
    // A spawn id of one table: -1 when none is free or the map has no slot.
    int NextSpawnID(bool monsters);
    // --- condition helper (map_levers.cpp) ---
    bool AreaAllows(const c_MonstersCondition& condition, bool& reported);
    // --- wall removal helpers (map_wall_removal.cpp) ---
    bool WallIs(int x, int y, int wall) const;
    void ClearWallCell(int x, int y);
    bool TryWallRule(int rule, int cx, int cy, int wall);
    bool WallCleanUpPass(int x, int y, int wall);
    bool NeedsWallTop(int cx, int cy, int wall, int entrance) const;
    void RebuildWallTops(int x, int y, int wall);
    void RedrawWallWindow(int x, int y);
    bool HoldsSideWall(int x, int y) const;
    void DropObjectsOnWalls(int x, int y);
    void GiveWallBonus(int wall);
    // --- placement helpers (map_placement.cpp) ---
    static const int k_CellRefused = 0;
    static const int k_CellPasses = 1;
    static const int k_PlaceAtOnce = 2;
    // The wall id of a cell, or a value no wall has off the map (no report).
    int WallAt(int x, int y) const;
    int MapType() const;
    int TileWallOf() const;
    bool FacesLavaEdge();
    bool AcceptsBottomWall(const TileList& entry, int x, int w, bool& decided);
    bool AllowedGround(c_ObjectList* object, const std::vector<TileList>& tiles, c_Tile* cell, int x, int y, int w,
                       c_TileTemplate* groundPiece);
    bool BridgeFits(int v, int w);
    bool NearWorldMapExit(int item, int x, int y);
    int PlacementCellRules(c_ObjectList* object, const std::vector<TileList>& tiles, int x, int y, int v, int w, int n,
                           int sizeX, int sizeY);
    void FreeDepositPicture();
    c_Sprite* NewPreviewPiece(int id, int layerSize);
    // --- inferno tower helpers (map_inferno_tower.cpp) ---
    bool TowerCellFree(int x, int y, int tileWall);
    bool FindTowerPlace(int sizeX, int sizeY, int& x, int& y);
    void ClearTowerGround(int x, int y, int sizeX);
    void MakeTowerDoor(c_Tile* cell);
    void StampTowerPiece(const c_ObjectList& tower, int cx, int cy, int n);
    // Draws the cells of the rectangle again; upper: only the ground cells
    // with a sprite, and the second layer too.
    void RedrawArea(int x0, int y0, int x1, int y1, bool upper);
    // --- minimap helpers (map_minimap.cpp) ---
    void FreeMinimap();
    // A frame's share of the picture: true once it is done.
    bool DrawMinimapPart();
    // Gives the cells of a picture left unfinished back to the map.
    void DropMinimapDrawing();
    void DrawMinimapRows(s_MinimapDrawing& drawing);
    // made: the node that holds the sprites made for the picture; lent: the
    // sprite that cells without one of their own borrow; left, top: the
    // cell's place in the picture. True for a way to another map, which keeps
    // its sprite.
    bool DrawMinimapGround(int x, int y, float left, float top, c_Sprite* made, c_Sprite* lent);
    void DrawMinimapUpper(int x, int y, float left, float top, std::vector<c_Tile*>& shown);
    void KeepTransitionSprite(c_Tile* tile, c_Sprite* made);
    void FinishMinimapSprites(const std::vector<c_Tile*>& kept, const std::vector<c_Tile*>& shown, c_Sprite* made);
    // --- saving helpers (map_saving.cpp) ---
    bool SaveMainInfo();
    void WriteMapInfo(rapidxml::xml_document<>& doc, rapidxml::xml_node<>* root);
};
