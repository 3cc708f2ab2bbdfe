#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <rapidxml/rapidxml.hpp>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "records/record_xml_printer.h"

class c_CellSum;
class c_SiteGrid;
struct s_GroundKinds;
class c_MapTemplate;
class c_NPC;
class c_ObjectList;
class c_Tile;
class c_TileTemplate;
struct TileList;

// A cell of a site search.
struct s_Site
{
    int x = 0;
    int y = 0;
};

// One way from the map being generated to another map (a "transition").
struct s_Entrances
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t leadToX = 0;
    int32_t leadToY = 0;
    int32_t SizeX = 0;
    int32_t SizeY = 0;
    // 0: the target is dark, the writer adds TowardCave.
    int32_t Lit = 0;
    char name[100] = {};
    int32_t TemplateID = 0;
    int32_t MapLevel = 0;
    uint8_t MustSpawnHeartChest = 0;
    int32_t Artifact = -1;
    // The deeper levels planned behind this one; only TemplateID and name are written.
    std::vector<s_Entrances> SubsequentEntrances;
    uint8_t SubsequentEntranceGenerated = 0;
};

// The ground layer as a floor clean-up of one ground left it, with nothing
// left to close: the next clean-up of that ground looks again only where the
// layer has changed since.
struct s_FloorSnapshot
{
    int32_t ground = -1;
    std::vector<int32_t> cells;
    // Tiles of 8 x 8 cells that may hold the ground.
    std::vector<uint8_t> holds;
};

// What monster and object spawn points of the map being generated share: a
// fixed cell, or a rectangle to place them in anywhere (posRandom), and
// whether they live only at night.
struct s_GenerateSpawn
{
    int32_t posX = 0;
    int32_t posY = 0;
    int32_t timer = 0;
    int32_t topleftX = 0;
    int32_t topleftY = 0;
    int32_t bottomrightX = 0;
    int32_t bottomrightY = 0;
    uint8_t posRandom = 0;
    uint8_t night = 0;
};

// One monster spawn point; its id comes from m_NextMonsterSpawnID.
struct s_GenerateMonster : s_GenerateSpawn
{
    int32_t MonsterId = 0;
    int32_t id = 0;
    uint8_t HeartChestDrop = 0;
};

// One object spawn point; its id comes from m_NextObjectSpawnID.
struct s_GenerateObject : s_GenerateSpawn
{
    int32_t ObjectId = 0;
    int32_t id = 0;
};

// One tile change of a lever, applied when it switches.
struct s_GenerateLeverTile
{
    int32_t TemplateID = 0;
    int32_t PosX = 0;
    int32_t PosY = 0;
};

// One lever; it starts off. Its entrance (HasEntrance) is the door it opens.
struct s_GenerateLever
{
    int32_t ID = 0;
    int32_t PosX = 0;
    int32_t PosY = 0;
    int32_t ObjectRequired = 0;
    uint8_t Repeat = 0;
    int32_t VisualEffect = 0;
    int32_t VisualEffectPosX = 0;
    int32_t VisualEffectPosY = 0;
    char Sound[40] = {};
    int32_t TileOn = 0;
    int32_t TileOff = 0;
    std::vector<s_GenerateLeverTile> TilesOn;
    std::vector<s_GenerateLeverTile> TilesOff;
    uint8_t HasEntrance = 0;
    int32_t EntrancePosX = 0;
    int32_t EntrancePosY = 0;
    int32_t LeadX = 0;
    int32_t LeadY = 0;
    int32_t DungeonTemplateID = 0;
    int32_t EntranceSizeX = 0;
    int32_t EntranceSizeY = 0;
    int32_t Artifact = 0;
};

// Monsters of a kind (ActionType 0 ordinary, 1 bosses, 2 both) must be gone
// from the rectangle before lever ActionID fires.
struct s_GenerateMonstersCondition
{
    int32_t ID = 0;
    int32_t TopLeftX = 0;
    int32_t TopLeftY = 0;
    int32_t BottomRightX = 0;
    int32_t BottomRightY = 0;
    int32_t ActionType = 0;
    int32_t ActionID = 0;
};

// The maze of the desert temple's 3 x 6 rooms: which rooms the walk has
// reached, the open doorways of each row (left: columns 0-1, right: 1-2) and
// the lever doors of each column between rows r and r + 1.
struct s_DesertMaze
{
    bool visited[3][6] = {};
    bool doorway[6][2] = {};
    bool leverDoor[3][5] = {};
    // The links of a room: its open doorways and set lever doors.
    int Links(int u, int r) const;
    // The rooms linked, room by room, to the entry room (1, 5).
    void Reached(bool reached[3][6]) const;
    // Links every room that is not reached to a reached neighbour.
    void Connect();
    bool JoinOne(const bool reached[3][6]);
};

// What an interior needs of the map the player leaves (the game scene's
// current map, which holds the door tile).
struct s_OriginMap
{
    char m_Name[100] = {};
    int32_t m_TemplateID = 0;
    int32_t m_FloorLevel = 0;
    char m_RespawnMap[100] = {};
    int32_t m_RespawnX = 0;
    int32_t m_RespawnY = 0;
    char m_LightRespawnMap[100] = {};
    int32_t m_LightRespawnX = 0;
    int32_t m_LightRespawnY = 0;
    // The door tile's own cell on that map.
    int32_t m_DoorX = 0;
    int32_t m_DoorY = 0;
};

// The world generator (g_GlobalMapGenerator): builds every map that is not
// stored yet, the overworld in 21 steps (one per loading frame) and an
// interior in one call, and writes it into the save database. The canvas of
// one map is ten per-cell layers, made when a map is begun and freed when it is
// stored; the record vectors carry what the map holds until the writers empty
// them.
//
// The passes are virtual so that a test generator can stand in for one.
class c_MapGenerator
{
public:
    static const int k_MaxMapSide = 360;
    static const int k_BlockSide = 40;
    // Row keys of the save database are formatted into this many bytes.
    static const int k_RowKeySize = 100;

    c_MapGenerator() = default;
    virtual ~c_MapGenerator();
    c_MapGenerator(const c_MapGenerator&) = delete;
    c_MapGenerator& operator=(const c_MapGenerator&) = delete;

    // --- pipeline (map_generator.cpp, _overworld.cpp, _interior.cpp) ---
    // Without a door: overworld step 0 … 20 of the named map. With a door tile of
    // the current map: the whole interior behind it (step ignored). True when
    // the step ran, or the map is generated and stored; false when refused or
    // when a write failed (then nothing of it is committed and, for an
    // interior, the world's records are as they were).
    virtual bool GenerateMap(const char* name, c_Tile* door, int step);

    // The ten layers for m_SizeX × m_SizeY cells (any old ones are freed first).
    void AllocateLayers();
    void FreeLayers();
    bool HasLayers() const { return m_Ground != nullptr; }
    // Empties the five record vectors.
    void ClearRecords();

    // --- canvas (map_generator_canvas.cpp) ---
    int CalculateRegionLevel(int x, int y) const;
    // The region level before the 1 … 8 limit.
    int CalculateRegionLevelUnclamped(int x, int y) const;
    bool IsWater(int tile) const;
    bool IsOcean(int tile) const;
    // Stamps the object with its bottom-left cell at (x, y): first grid into the
    // deco layer, second into the second layer. Empty tiles leave the cell as it
    // was; cells off the map and tiles without a template are passed over.
    void DrawOneDeco(int x, int y, int object, bool noId);
    // DrawOneDeco's stamp with the ids chosen by the caller: writeIds puts
    // m_NextObjectOnMapID on the stamped cells, takeId uses it up.
    void StampDeco(int x, int y, const c_ObjectList& def, bool writeIds, bool takeId);
    // The same into the wall layer; a door tile keeps monsters off its front.
    void DrawOneWall(int x, int y, int object);
    // One offset of a circle: its eight symmetric points.
    void DrawCircle(int32_t* layer, int cx, int cy, int dx, int dy, int tile, bool skipWater, bool randomSkip,
                    bool ignoreReserved);
    // Land with exactly that coast shape (0 … 7) or inside corner (1, 3, 5, 7);
    // false at the edge of the map.
    bool IsLinearIslandBorder(int x, int y, int shape) const;
    bool IsLinearIsInsideCorner(int x, int y, int shape) const;
    // The same tests of a cell's SeaNeighbours value.
    static bool IsCoastShape(int sea, int shape);
    static bool IsInsideCornerShape(int sea, int shape);
    // Closes runs of one to three other cells between two cells of the ground,
    // across and down, until nothing changes.
    void CleanupFloor(int ground, bool markReserved);

    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < m_SizeX && y < m_SizeY; }
    size_t Index(int x, int y) const { return (size_t)x + (size_t)y * (size_t)m_SizeX; }

    // --- writers (map_generator_writer.cpp, map_generator_spawn_writer.cpp) ---
    // Inside the open transaction; true when every row was written.
    bool SaveMap(const char* name);
    bool SaveMonster(const char* name);
    bool SaveObject(const char* name);

    // --- terrain (map_generator_ocean.cpp, _biomes.cpp, _water.cpp, _islands.cpp,
    //     _borders.cpp, _finishing.cpp, _validation.cpp, _grounds.cpp,
    //     _mountains.cpp, _forests.cpp) ---
    virtual void GenerateOcean(bool allSides);
    virtual void GenerateDarkWater();
    virtual void FeatureDesert();
    virtual void FeatureSnow();
    virtual void FeatureDino();
    virtual void GenerateWater();
    virtual void CleanGenerateWater1();
    virtual void CleanGenerateWater2();
    virtual void GenerateIslands();
    virtual void GenerateBorders();
    virtual void GenerateGround();
    virtual void GenerateLava();
    virtual void GenerateMountains();
    virtual void FeatureForest();
    virtual void FeatureBurnedForest();
    virtual void GenerateClay();
    virtual void GenerateSulfur();
    virtual void FillFloorMountain();
    virtual void FinalGroundCleanup();
    virtual void GenerateSecondLayer();
    virtual void GenerateBlockBorders();
    // True when every stamped structure is intact.
    virtual bool ValidMap();
    // Parts of the biome areas: a ragged disc of the ground around (x, y), a
    // band of cliffs on its rim, and (snow, dinosaur land) mountain patches and
    // blocks inside.
    void DrawBiomeDisc(int x, int y, int radius, int ground, bool skipWater);
    void DrawMountainBand(int x, int y, int radius);
    void RaiseMountainBlocks(int x, int y, int radius, int ground, int divisor, bool dinosaurs);
    // One forest of side cells from (x0, y0): its ground by the region level at
    // its middle, its trees and the spawns of what grows under them.
    void PlantForest(int x0, int y0, int side);
    // The mountain shaping's cycles both raise and remove cliffs, so nothing
    // proves they settle: they stop at this bound (tests lower it), reported.
    static inline int s_MaxShapingCycles = 200;
    // Upper surface and cliff faces `depth` rows tall for the mountains of the
    // rectangle.
    void GenerateTopMountain(int x0, int y0, int width, int height, int depth);
    // The midpoint circle of radius r: its first call (offset 0, r) skips points
    // at random with skipFirst, the others when their y offset is at least
    // skipFromY.
    void DrawRing(int32_t* layer, int cx, int cy, int r, int tile, bool skipWater, bool ignoreReserved,
                  bool skipFirst, int skipFromY);
    // One object spawn with a rectangle (posX, posY -1), the next spawn id and
    // the object's timer; false, and reported once, when the object has no
    // definition.
    bool AddObjectSpawn(int object, int left, int top, int right, int bottom, bool posRandom);
    // The object's definition; null, and reported once, when it has none.
    const c_ObjectList* KnownObject(int object);

    // --- structures (map_generator_structures.cpp) ---
    virtual void GenerateFirstMountain();
    virtual void FeatureFinalCastle();
    virtual void FeatureCastle();
    virtual void FeatureArtifactDesertTemple();
    virtual void FeatureArtifactTower();
    virtual void FeatureArtifactFishing();
    virtual void FeatureArtifactTemples();
    virtual void FeatureCemetary();
    virtual void FeatureFirstDungeon();
    virtual void FeatureShip();
    virtual void FeatureInfernoTower();
    virtual void FeatureDesertTemple();
    virtual void FeatureVillages(bool walled);
    virtual void FeatureTower();
    virtual void FeatureTemples();
    virtual void FeatureDecorationSellerHouse();
    virtual void FeatureTavern();
    virtual void FeatureCrypt();
    virtual void GenerateDungeonEntrance();
    // The door test of a cliff cell: the terrain alone (quick), or also the
    // doors of its row and the first count candidates of the lists.
    bool CanHaveEntrance(int x, int y, std::vector<int>& xs, std::vector<int>& ys, int count, bool quick);
    // One cave door and its record (and the deeper level planned behind it).
    void GenerateOneDungeonEntrance(int x, int y, bool heartChest, bool deep);
    // Ocean on at least three sides within 19 cells.
    bool IsOnIsland(int x, int y) const;
    // --- the camp's land (map_generator_reach.cpp) ---
    // The cells a player reaches from the camp (m_EntryX, m_EntryY), side by
    // side: no wall or ground that blocks, and by canoe or ship every water
    // but the deepest. One byte a cell, 1 where reached.
    std::vector<uint8_t> CampReach() const;
    // The door at (x, y) is reached from beside it or, in the middle row of a
    // cliff or a building, from the open ground below the cell under it.
    bool DoorReached(const std::vector<uint8_t>& reach, int x, int y) const;
    bool Walkable(size_t cell) const;
    // The first door of the records the camp does not reach and `tried` does
    // not mark (it is marked then), or -1.
    int UnreachedDoor(const std::vector<uint8_t>& reach, std::vector<uint8_t>& tried) const;
    // The cells of the way from the door at (x, y) to the camp's land whose
    // cells to clear are fewest, `price` giving each cell 0 (open), 1 (to
    // clear) or -1 (closed); from the land back to the door, empty when none.
    std::vector<size_t> WayToDoor(const std::vector<uint8_t>& reach, int x, int y,
                                  const std::function<int(size_t)>& price) const;
    // Stamps a house into the wall and second layers; one record per door tile.
    void FeatureOneHouse(int x, int y, int tiles, int sizeX, int sizeY);

private:
    // What the structures share (map_generator_sites.cpp).
    // A new record's "Zone%i" name from the world record's zone counter, which moves on.
    void NameZone(s_Entrances& entrance);
    int TakeLeverID();
    // The structure's object, or null (reported as ProtectionCounter) when the
    // content lacks it or its grid.
    const c_ObjectList* StructureObject(int id, const char* feature);
    bool IsBuildingGround(int ground) const;
    bool HasBlockingDeco(size_t cell) const { return m_Deco[cell] != -1 && DecoBlocks(m_Deco[cell]); }
    bool DecoBlocks(int deco) const;
    bool RectInside(int x0, int y0, int x1, int y1) const;
    // Flags, marks (reserved, nomonster and noobject) and ground over the
    // cells of a rectangle (inclusive) that lie on the map.
    void SetRect(uint8_t* layer, int x0, int y0, int x1, int y1, uint8_t value = 1);
    void MarkRect(int x0, int y0, int x1, int y1);
    void OceanToGround(int x0, int y0, int x1, int y1, int ground);
    // The door cell, the two cells below it and the two beside the first of those.
    void FlagDoorFront(uint8_t* layer, int x, int y);
    // The flag on each listed cell that lies on the map, in one layer or two.
    void FlagCells(std::initializer_list<s_Site> cells, uint8_t* layer, uint8_t* second = nullptr);
    // The size of the map behind a door, the arrival cell and whether it is lit.
    static void SetTarget(s_Entrances& entrance, int sizeX, int sizeY, int leadX, int leadY, int lit);
    // A heart chest while the budget lasts, which it then costs.
    void TakeHeartChest(s_Entrances& entrance);
    // base + rand() % spread by world size (a spread of 0 draws nothing);
    // otherwise for another world size.
    static int CountForWorldSize(const int (&counts)[3][2], int otherwise);
    // The positions of a window that pass, listed x outer and y inner; one
    // is drawn. The window is read row by row, as the layers lie in memory.
    template <typename Passes>
    void ScanSites(std::vector<s_Site>& sites, int x0, int x1, int y0, int y1, const Passes& passes) const
    {
        m_ScanRows.clear();
        for (int y = y0; y <= y1; y++)
            for (int x = x0; x <= x1; x++)
                if (passes(x, y))
                    m_ScanRows.push_back({x, y});
        ByColumn(x0, x1, sites);
    }
    // The positions found row by row, in column order (rows ascending in each).
    void ByColumn(int x0, int x1, std::vector<s_Site>& sites) const;
    // The window most structures search: columns 4 … W − 11, rows 12 … H − 7.
    template <typename Passes>
    void ScanStampSites(std::vector<s_Site>& sites, const Passes& passes) const
    {
        ScanSites(sites, k_StampLeft, m_SizeX - k_StampRightMargin, k_StampTop, m_SizeY - k_StampBottomMargin, passes);
    }
    // The same window in a site grid, for a search repeated after each stamp.
    void ResetStampSites(c_SiteGrid& grid) const;
    static const int k_StampLeft = 4;
    static const int k_StampRightMargin = 11;
    static const int k_StampTop = 12;
    static const int k_StampBottomMargin = 7;
    bool PickSite(const std::vector<s_Site>& sites, s_Site& site) const;
    // Counts one more draw of a repeated draw; false past its bound.
    bool RedrawAllowed(int& draws, const char* loop);
    // The region level of a cell of the map from a table made once per map
    // size (the site searches ask it of every position); before its limit
    // when unclamped.
    int Ring(int x, int y, bool unclamped = false) const
    {
        if (m_RingsWidth != m_SizeX || m_RingsHeight != m_SizeY || !Inside(x, y))
            return RingOutsideTable(x, y, unclamped);
        int level = m_Rings[Index(x, y)];
        return unclamped ? level : level > 8 ? 8 : level < 2 ? 1 : level;
    }
    int RingOutsideTable(int x, int y, bool unclamped) const;
    // Cells a building or a tower may not cover.
    void BuildBuildingBlocks(c_CellSum& blocked) const;
    // The same marks asked again of a rectangle a building changed.
    void UpdateBuildingBlocks(c_CellSum& blocked, int x0, int y0, int x1, int y1) const;
    bool BuildingBlocked(const s_GroundKinds& grounds, int x, int y) const;
    void BuildTowerBlocks(c_CellSum& blocked) const;
    void UpdateTowerBlocks(c_CellSum& blocked, int x0, int y0, int x1, int y1) const;
    bool TowerBlocked(const s_GroundKinds& grounds, int x, int y) const;

    // Caves and their rivers (map_generator_caves.cpp, map_generator_inside_rivers.cpp).
    void OpenCaveCell(int x, int y);
    void ClearCaveEntry();
    bool CaveSpotFree(int x, int y) const;
    void CarveCaveChambers();
    void CarveCaveChamber(int x, int y, int width, int h, bool aboveRow);
    void CloseCaveBorder(int rock);
    // Passes of the first `rules` smoothing rules until one opens nothing.
    void SmoothCaveWalls(int rules, const char* loop);
    bool CaveStairsTarget(s_Entrances& target);
    bool CaveStairsCell(int& sx, int& sy);
    bool CaveStairsCandidate(int x, int y) const;
    void PlaceCaveStairs(const c_MapTemplate* map);
    int CaveStairsLevel() const;
    void AddPlannedLevels(s_Entrances& stairs);
    void AddFirstCaveSpawns();
    bool IsLava(int x, int y) const;
    void FixRiverCorners();

    // Towers, the final boss room and the infernal tower (map_generator_towers.cpp).
    int TakeConditionID();
    void AddLeverCondition(const s_GenerateLever& lever, int x0, int y0, int x1, int y1, int type);
    void SetWall(int x, int y, int tile);
    void SetDeco(int x, int y, int tile);
    void AddTowerLever(int artifact);
    bool TopFloorChestCell(int x, int y, int ground) const;
    void PlaceTopFloorChest(int chest);
    // Predefined maps and infernal tower levels (map_generator_predefined.cpp).
    void StampLayout(int object, bool predefined);
    void StampLayoutCell(int x, int y, int64_t ground, int64_t wall, int64_t second, bool predefined);
    void AddLayoutEntrance(int x, int y, const c_TileTemplate* wall);
    void AddPredefinedLevers();
    void AddKnownLevers();
    void DrawLeverOff(const s_GenerateLever& lever);
    s_GenerateLever KeyLever(int x, int y, int object, int on, int off);
    void AddTowerEntrance();

    // Temple interiors (map_generator_temples_interior.cpp, _temples_stairs.cpp).
    struct s_TempleSections;
    void SetRoomGridParameters(int type);
    bool BigTempleLayout() const;
    void LayOutTemple(s_TempleSections& sections);
    void OpenTempleEntry(int s);
    void OpenUpperSection(s_TempleSections& sections);
    bool OpenSectionBelow(int left, int lastRow, int openTo, s_Site& picked);
    int CountFreeCells() const;
    void PlaceTempleDoors(const c_MapTemplate* map, const s_TempleSections& sections);
    void OpenStairsArrival();
    void RaiseTempleCorridors();
    void SealLeftOvers(int tile);
    bool TempleStairsWanted(const c_MapTemplate* map);
    // Where stairs down may stand, in columns x0 to x1 and rows y0 to y1.
    struct s_StairsArea
    {
        int x0;
        int x1;
        int y0;
        int y1;
    };
    bool StairsCell(const c_MapTemplate* map, const s_StairsArea& first, bool lava, int& sx, int& sy) const;
    void CollectStairsCells(const c_MapTemplate* map, const s_StairsArea& area, bool lava,
                            std::vector<s_Site>& qualifying, std::vector<s_Site>& good) const;
    bool StairsCandidate(const c_MapTemplate* map, int x, int y, bool lava) const;
    void MarkStairsCells(int sx, int sy);
    void PlaceTempleStairs(const c_MapTemplate* map);
    // The desert labyrinth (map_generator_desert_labyrinth.cpp).
    void LayOutDesertLabyrinth();
    void PlaceLabyrinthStairs(const c_MapTemplate* map);
    // The room grid (map_generator_room_grid.cpp): one pending call of the corridor growth.
    struct s_RoomGridCall
    {
        int x;
        int y;
        int direction;
        int depth;
    };
    void GrowLabyrinthCorridor(const s_RoomGridCall& call, std::vector<s_RoomGridCall>& pending);
    void OpenLabyrinthRoom(int x, int y);
    void SealLabyrinthRoom(int x, int y);
    int LabyrinthSealTile();
    int32_t m_SealTemplateID = -1;
    int32_t m_SealTile = 0;

    // Tipi, house and castle (map_generator_dwellings.cpp).
    void FillWalls(int x0, int y0, int x1, int y1, int64_t tile);
    void FillAllWalls(int tile);
    void AddWayUp(int x, int y, int leadX, int leadY, int tile);

    // The merchant house (map_generator_merchant_house.cpp).
    void PlaceHouseDecorations(const c_MapTemplate* map, bool floor, int wanted);
    void PlaceHouseChests(const c_MapTemplate* map);
    bool HouseFootprintFree(const c_ObjectList& def, int x, int y, int limit) const;
    bool HouseWallMatch(int t, int level, int x, int y) const;
    bool HouseSolidAt(int x, int y) const;
    bool HouseGroundFits(const c_ObjectList& def, int t, int x, int y, bool chest) const;
    bool HouseWallFits(const c_ObjectList& def, int t, int x, int y) const;
    bool HouseCandidate(const c_ObjectList& def, const TileList& entry, int x, int y, bool chest) const;
    bool PlaceHouseDecoration(const c_ObjectList& def, bool chest, int level);
    void StampHouseObject(const c_ObjectList& def, int x, int y, bool chest, int level);
    void PlaceShopkeeper(int v);
    void AddHiddenCellar();

    // Dungeon doors (map_generator_entrances.cpp).
    void PlaceCaveTemplate(s_Entrances& entrance, int x, int y, int d, bool deep, int& type, int& wall);
    int PlainCaveTemplate(int d);
    void PlanDeeperLevel(s_Entrances& entrance, bool heartChest, int type, int wall);
    bool IslandDirection(int x, int y, int dx, int dy) const;
    // Crypts (map_generator_crypts.cpp).
    bool DecoNear(int x, int y, int reach) const;
    void BuildCrypt(int x, int y);
    // Castles and towers (map_generator_castles.cpp).
    void FeatureCastleLike(int kind);
    void BuildCastle(int kind, const c_ObjectList* def, int x, int y);
    bool TowerSiteFree(const c_ObjectList* tower, int x, int y, const c_CellSum& blocked) const;
    void BuildTower(const c_ObjectList* tower, int x, int y, int artifact);
    // Artifact sites (map_generator_artifacts.cpp).
    void AddFishingLever(int siteTiles, int leverTiles, int X, int Y);
    void BuildArtifactTemples(int cx, int cy);
    // Cemeteries (map_generator_cemeteries.cpp).
    bool CemeterySite(int hw, int hh, int& x, int& y);
    void BuildCemetery(int A, int Bh, int x, int y, const c_ObjectList* mausoleum, const c_ObjectList* lever);
    bool FreeForCemetery(int x, int y) const;
    bool PlaceMausoleum(int L, int T, int A, int Bh, const c_ObjectList* mausoleum, int& px, int& py);
    void BuildMausoleum(int px, int py);
    void PlaceCemeteryLever(int L, int T, int A, int Bh, int px, int py, const c_ObjectList* mausoleum,
                            const c_ObjectList* lever);
    void DrawGraves(int L, int T, int A, int Bh);
    // The desert temple and the outcrops (map_generator_desert_temple.cpp).
    void BuildDesertTemple(const c_ObjectList* temple);
    void DrawOutcrops();
    void FillOutcrops(int xL, int xR, int yT, int yB, int wall);
    void DrawOutcrop(int x0, int x1, int y0, int y1, int wall);
    // Ships (map_generator_ships.cpp).
    void CarveBay();
    bool ShipSite(const c_ObjectList* ship, int index, const s_Site& first, const c_CellSum& blocked, s_Site& site);
    bool ShipBlocked(int x, int y) const;
    void BuildShip(const c_ObjectList* ship, int index, int X, int Y);
    // Settlements (map_generator_villages.cpp).
    void AddHouseDoor(int x, int y);
    bool VillageSite(int& x, int& y);
    bool VillageSiteFree(int x, int y) const;
    void BuildVillage(int x, int y);
    bool LoneHouseSite(const c_ObjectList* house, int& x, int& y);
    bool LoneHouseSiteFree(int sx, int sy, int x, int y) const;
    void BuildLoneHouse(const c_ObjectList* house, int x, int y);
    void DecorateLoneHouse(const c_ObjectList* house, int x, int y);
    bool FrontColumn(const c_ObjectList* house, int& column);
    bool SettlementSite(const c_ObjectList* building, int low, int high, const c_CellSum& blocked,
                        s_Site& site) const;
    // Temple grounds (map_generator_temples.cpp).
    bool TempleGroundSite(int a0, int& s, int& X, int& Y, bool& island);
    bool TempleGroundFree(int X, int Y, int s) const;
    void BuildTempleGround(int X, int Y, int s, bool island);
    void DrawTempleWalls(int XL, int XR, int YT, int YB, int XM, int YM);
    void PlaceGroundTemple(int object, int left, int right, int top, int bottom);
    void AddGroundSpawns(int object, int count, int X, int Y, int s);

    mutable std::vector<s_Site> m_ScanRows;
    mutable std::vector<int> m_ScanColumns;
    mutable std::vector<uint8_t> m_Rings;
    mutable int m_RingsWidth = 0;
    mutable int m_RingsHeight = 0;

public:

    // --- population (map_generator_population.cpp, _monsters.cpp,
    //     _decorations.cpp, _chests.cpp, _villagers.cpp) ---
    // The object and monster spawn points of the map template's rules.
    virtual void GenerateObjects();
    virtual void GenerateMonsters();
    // The Decoration rules in quarters as overworld steps 13 to 16 apply them
    // (in an interior each applies every rule); nothing calls them.
    void GenerateDecorations();
    void GenerateDecorations2();
    void GenerateDecorations3();
    void GenerateDecorations4();
    // One Decoration rule of the map template, by its place in the rule list.
    virtual void GenerateOneDecoration(int rule);
    // Object 6027 into one-cell passages between walls; nothing calls it.
    void SpawnBigRocks();
    // A loot chest (4013, 4015 or 4017) on the cell, filled by the level; halve
    // halves its coins and items.
    void SpawnOneChest(int x, int y, int chest, int level, bool halve);
    // The loot chests of a temple-family interior, in wall niches.
    void SpawnChests();
    // A villager with the next free id and a random look, registered with the game.
    void GenerateOneNPC(int x, int y, int npcType, int direction);
    // Draws for one item of a chest while the chest already holds the drawn one.
    static const int k_MaxChestItemDraws = 500;
    // A statistic sent only the first time its name comes up in this run
    // (outside data that is wrong once is wrong everywhere).
    void ReportOnce(const char* name, int value);
    std::set<std::string> m_Reported;

    // --- interiors (map_generator_interiors.cpp) ---
    virtual void GenerateCave();
    virtual void GenerateInsideRiver(int ground);
    virtual void GenerateTemple();
    virtual void GenerateCastleBasement();
    virtual void GenerateDesertTempleLabyrinth();
    virtual void GenerateDesertTemple();
    virtual void GenerateTower();
    virtual void GenerateFinalBossRoom();
    virtual void GeneratePredefined();
    virtual void GenerateInfernalTower();
    virtual void GenerateTipi();
    virtual void GenerateHouse();
    virtual void GenerateCastle();
    virtual void GenerateMerchantHouse();

    // The villagers named (NPC="id") anywhere in one stored block document
    // leave the game's list for `retired`; ids the game does not hold are passed over.
    static void RetireNamedVillagers(rapidxml::xml_node<>* root, std::vector<c_NPC*>& retired);

    // Reads the map the player leaves (the game scene's current map holding
    // the door); false when there is none or the door is not one of its cells.
    bool ReadOriginMap(c_Tile* door, s_OriginMap& origin);

    // The room grid of the labyrinth interiors, on the wall layer: -2 free,
    // -1 open, -3 outside every section, TileEmpty sealed beside a corridor.
    // Directions 0 up, 1 right, 2 down, 3 left; -1 tests the cell alone.
    bool LabyrinthIsValidPos(int x, int y, int direction) const;
    bool SetLabyrinthRoom(int x, int y, int value, int direction);
    void FillLabyrinthAdjacentRoom(int x, int y);
    void FillLabyrinthCornerRoom(int x, int y);
    // Grows one corridor and its branches; the calls wait on a stack of their
    // own (a large map's chains would overflow the call stack), in the order
    // the recursion takes them.
    void LabyrinthCheckToAddRoom(int x, int y, int direction, int depth);
    // The second pick of a two-way branch draws until it differs from the first.
    static const int k_MaxSecondPickDraws = 10000;
    // The acceptance threshold of a temple layout: cells left free or reserved.
    static int TempleThreshold(int width, int height);
    static const int k_TempleAttempts = 1000;
    // The door object across the corridor to an upper section.
    static const int k_TempleDoor = 6027;

    // The caves' draws divide by W - 6 and H - 13: a door to a smaller cave is refused.
    static const int k_MinCaveWidth = 7;
    static const int k_MinCaveHeight = 14;
    // The smallest door each Type's generator fits its fixed layout into (1 x 1
    // where the layout follows the map's size); a smaller door is refused.
    static void SmallestDoor(int type, int& sizeX, int& sizeY);
    // A cave cell is open when its wall is -1; off the map counts as solid.
    bool CaveOpen(int x, int y) const;
    // The smoothing rules of the cave walls, by their place in the table; true
    // when the rule matched at (x, y) and opened a cell.
    bool ApplySmoothingRule(int rule, int x, int y);
    // The open cells around (x, y) as bits, the window the rules read; a
    // matched rule opens its cells and sets their bits.
    uint64_t CaveWindow(int x, int y) const;
    uint64_t CaveWindowRow(int x, int y) const;
    bool OpenSmoothedCells(int rule, int x, int y, uint64_t& window);
    static int SmoothingRuleCount();
    // The round room of radius R around (9, 11) of the tower floors.
    void CircularRoom(int R);
    // The one checked cell setter of the fixed layouts: cells off the map and
    // ids beyond 32 bits are passed over.
    void SetPiece(int32_t* layer, int x, int y, int64_t tile);
    // The infernal tower level above that one (after the last, the first again).
    static int NextInfernalLevel(int templateID);
    // One river of GenerateInsideRiver: a walker from the top or the left edge.
    void WalkInsideRiver(int ground);

    // The spike puzzle of a castle basement (map_generator_spikes.cpp): four
    // groups of 4 x 5 cells, -1 where the group's lever does not switch the
    // cell, else its stored state (1 open when the lever is on).
    void GenerateLabyrinthSpike(int groups[4][4][5]);
    // Follows the single-file path from (r, c), entered from its neighbour
    // (pr, pc) ((-1, -1) for a start): +1 at the far row, 20 at a fork.
    static void CalculateLabyrinthPath(const bool open[4][5], int pr, int pc, int r, int c, int& counter);
    // The same walk on the field as bits (bit 5r + c set: open), from cell
    // `from` (-1 for a start) into cell `to`.
    static void WalkLabyrinthPath(uint32_t open, int from, int to, int& counter);
    // A drawn layout as bits: per group, the cells stored 1 and stored 0.
    struct s_SpikeLayout
    {
        uint32_t ones[4];
        uint32_t zeros[4];
    };
    // The open cells of the field in a lever combination (bit g: lever g on).
    static void SpikeOpenGrid(const int groups[4][4][5], int combination, bool open[4][5]);
    // Exactly one path over all sixteen combinations, opened by one or two levers on.
    static bool SpikeLayoutPasses(const int groups[4][4][5]);
    static bool SpikeLayoutPasses(const s_SpikeLayout& layout);
    // The layout used when the draws give none that passes.
    static void FallbackSpikeLayout(int groups[4][4][5]);
    // One random layout; false when a free cell was not found in bounded draws.
    bool DrawSpikeLayout(s_SpikeLayout& layout);
    // Largest number of layouts drawn for one puzzle.
    static const int k_MaxSpikeLayouts = 50000;

    // The castle basement (map_generator_basement.cpp).
    void AddSpikeRoom(int k);
    s_GenerateLever BasementLever(int x, int y, const char* sound, int on, int off, bool repeat);
    void AddDoorTiles(s_GenerateLever& lever, int x, int y, int doorTiles);
    // The desert temple (map_generator_desert.cpp).
    void WalkDesertMaze(s_DesertMaze& maze);
    void CompleteDesertMaze(s_DesertMaze& maze);
    void OpenDesertDoorways(const s_DesertMaze& maze);
    void AddDesertLeverDoors(const s_DesertMaze& maze, int s, int doorTiles);
    void OpenBelowLever(int x, int y);
    void AddDesertStairs();
    void AddDesertChests(const s_DesertMaze& maze);

    // A loop stopped by its counted bound: logged once a run, counted always.
    void BoundHit(const char* loop);
    // An until-stable loop ended after that many passes; the largest is kept.
    void NotePasses(const char* loop, int passes);
    // A statistics event of the generator: sent through the shell and counted.
    void SendStat(const char* name, const char* text);
    void SendStat(const char* name, int value);
    // "ProtectionCounter": a search for the feature gave up.
    void SendProtectionCounter(const char* feature);
    // The event with "TemplateID_%i_Size_%i_Type%i_<feature>".
    void SendFeatureStat(const char* name, const char* feature);

    int32_t m_SizeX = 0;
    int32_t m_SizeY = 0;
    int32_t m_EntryX = 0;
    int32_t m_EntryY = 0;
    int32_t m_TemplateID = 0;
    c_Tile* m_EntranceTile = nullptr;
    int32_t* m_Ground = nullptr;
    int32_t* m_Wall = nullptr;
    int32_t* m_Deco = nullptr;
    int32_t* m_ObjectOnMapID = nullptr;
    int32_t* m_ObjectOnMapIDLayer2 = nullptr;
    uint8_t* m_Reserved = nullptr;
    uint8_t* m_NoMonster = nullptr;
    uint8_t* m_NoObject = nullptr;
    int32_t* m_Layer2 = nullptr;
    char m_MapName[100] = {};
    int32_t m_NextObjectOnMapID = 0;
    int32_t m_NextObjectSpawnID = 0;
    int32_t m_NextMonsterSpawnID = 0;
    int32_t m_OceanSideCount = 0;
    int32_t m_OceanSides[4] = {-1, -1, -1, -1};
    int32_t m_DesertX = -1;
    int32_t m_DesertY = -1;
    int32_t m_DesertRadius = -1;
    uint8_t m_MustSpawnHeartChest = 0;
    int32_t m_LabyrinthStraightLength = 0;
    int32_t m_LabyrinthTwoWayChance = 0;
    int32_t m_LabyrinthThreeWayChance = 0;
    c_NPC** m_NPCs = nullptr;
    std::vector<s_Entrances> m_Entrances;
    std::vector<s_GenerateMonster> m_Monsters;
    std::vector<s_GenerateObject> m_Objects;
    std::vector<s_GenerateLever> m_Levers;
    std::vector<s_GenerateMonstersCondition> m_MonstersConditions;
    int32_t m_RuleCounter = 0;
    int32_t m_HeartChestBudget = 0;

    // The map spawn slot of the map being generated: asked once per map (at
    // the start of an interior, before the overworld's writing step) and
    // handed to the writers, the slot wipe and the slot mark; -1 none.
    int32_t m_MapSpawnID = -1;
    // The map the player leaves, while an interior is made.
    s_OriginMap m_Origin;
    // Bound hits of the run, by loop name.
    std::map<std::string, int> m_BoundHits;
    // The largest pass count of each until-stable loop, by loop name.
    std::map<std::string, int> m_LargestPasses;
    // Statistics events sent, by event name.
    std::map<std::string, int> m_StatsSent;
    // Objects asked for without a definition (each reported once).
    std::set<int> m_MissingObjects;
    // The last floor clean-ups of the canvas, by ground (freed with the layers).
    std::vector<s_FloorSnapshot> m_FloorSnapshots;

private:
public:
    int SeaNeighbours(int x, int y) const;

private:

    bool GenerateOverworldStep(const char* name, int step);
    bool BeginOverworld(const char* name);
    void ApplyDecorationQuarter(int step);
    bool StoreOverworld();
    bool HandOverOverworld();

    bool GenerateInterior(const char* name, c_Tile* door);
    bool CheckDoor(const char* name, c_Tile* door, c_MapTemplate*& map);
    // The size that the Type's generator can draw in.
    static bool FitsGenerator(const c_MapTemplate* map, int sizeX, int sizeY);
    void BeginInterior(const char* name, c_Tile* door, const c_MapTemplate* map);
    void RunInteriorGenerator(const c_MapTemplate* map);
    void PlaceCaveExit(const c_MapTemplate* map);
    // The exit tile at dy rows from the entry (-1: none) and its flag pattern.
    void PlaceExit(int tile, int dy, int flags);
    void SetFlag(uint8_t* layer, int x, int y);
    void MarkRoomGrid();
    bool StoreInterior(const c_MapTemplate* map);
    // A map made anew under a stored name: the villagers its stored blocks
    // name leave the game (kept for a failed save), then go once no shown
    // cell holds them.
    void RetireStoredVillagers(const char* name, std::vector<c_NPC*>& retired);
    void ReleaseRetired(const char* name, std::vector<c_NPC*>& retired);
    static void TellUnableToSave();

    static bool KeyFits(int written);
    // Ends the printed document and stores it in the row's Data; true when the row took it.
    bool WriteRow(const char* table, const char* key);
    void WriteMapInfo(const c_MapTemplate* map, const char* name);
    void WriteLightRespawn(const c_MapTemplate* map);
    void WriteWayBack(const c_MapTemplate* map);
    void WriteEntrance(const s_Entrances& entrance);
    void WriteLever(const s_GenerateLever& lever);
    void WriteLeverTile(const char* element, const s_GenerateLeverTile& tile);
    // Threads that print and compress a map's blocks at once, this one included.
    static const unsigned k_MaxPackers = 4;
    struct s_PackedBlock;
    bool SaveBlocks(const char* name);
    bool PackBlocks(std::vector<s_PackedBlock>& packed, int blocksX, int first, const char* name);
    // The last overworld step packs the blocks, so that the store's frame only
    // seals and writes them; freed with the layers.
    void PackBlocksAhead();
    void DropPackedAhead();
    // The overworld's blocks, packed by the step before the one that stores
    // them: compressed text and length, in block order.
    std::vector<std::pair<char*, int>> m_PackedAhead;
    // The block's printed text compressed (BlobPacking::Compress), or null.
    char* PackBlock(RecordXml::c_Printer& out, int block, int blocksX, int& length) const;
    bool StoreBlock(const char* name, int block, s_PackedBlock& packed);
    void WriteTile(RecordXml::c_Printer& out, int x, int y) const;
    void WriteUpperTile(RecordXml::c_Printer& out, int x, int y) const;
    bool WriteSpawnRow(const char* table, const char* name, bool gameRowFirst);

    // The text of the row being written, its buffer reused from row to row.
    RecordXml::c_Printer m_Printer;
};

extern c_MapGenerator* g_GlobalMapGenerator;
