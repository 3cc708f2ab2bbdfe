#pragma once
#include <cstdint>
#include <vector>

#include "ui/scene.h"

class c_Tile;

// One playable map; its scene name is the map name ("worldmap", "Zone%i",
// "Tower"). So far only what the content rules, the save records and the
// ambience use of it: its spawn slot, its template, its size, its ground
// cells, its music, the save guard and the treasure location.
class c_Map : public c_Scene
{
public:
    explicit c_Map(const char* name) : c_Scene(name) {}
    // The map owns its cells.
    ~c_Map() override;
    c_Map(const c_Map&) = delete;
    c_Map& operator=(const c_Map&) = delete;

    // The save guard of the map (its next object id and transition tiles);
    // false after reporting the bad field.
    bool ValidMapData();
    // A random tile for a treasure zone of that size, at least 5 tiles inside
    // the border, in x and y; 0, 0 when there is none.
    virtual void GetTreasureMapLocation(int zoneSize, int& x, int& y, int flag);
    // The ground cell at (x, y), or null. A position off the map is reported
    // ("WouldnormallySendNULLTile") and yields null.
    c_Tile* GetTile(int x, int y);
    // Refreshes the cave-detail element of every ground tile (after the
    // setting changed); the tiles' dressing comes with the map's own work.
    void ShowCaveElement();
    // Whether the balloon may take off or land here: only on the world map
    // and not during an automatic walk; the free-cell tests come with the map
    // rules.
    bool CanUseBalloon();

    int32_t m_SpawnID = 0;
    int32_t m_TemplateID = -1;
    // The map needs no light source.
    bool m_Lit = false;
    int32_t m_SizeX = 0;
    int32_t m_SizeY = 0;
    // Ground layer, cell (x, y) at x + y * m_SizeX; null where no cell is.
    std::vector<c_Tile*> m_Tiles;
    char m_MusicNight[100] = {};
    int32_t m_VolumeNight = 0;
    char m_MusicDay[100] = {};
    int32_t m_VolumeDay = 0;

    // What the villagers use of the map until the map model comes: the second
    // layer (same indexing as m_Tiles, owned), its cell at (x, y) made when
    // missing, and the re-streaming of the tiles around the player.
    std::vector<c_Tile*> m_Tiles2;
    c_Tile* CreateTileLayer2(int x, int y, int templateId);
    void ReloadTiles(bool force, bool monsters);
};
