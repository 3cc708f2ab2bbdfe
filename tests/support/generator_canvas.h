#pragma once
#include <climits>
#include <map>
#include <string>
#include <utility>
#include <vector>

class c_Map;
class c_MapGenerator;
class c_Tile;

// Canvases for the generator's passes without the pipeline: a canvas of one
// template and size, cells drawn from ASCII rows, and the map the player
// leaves with its door tile. Needs g_Game with the tile and map templates.
namespace test_support
{
// What a character of the rows puts on its cell; k_Keep leaves a layer as it is.
struct s_CanvasCell
{
    static const int k_Keep = INT_MIN;
    int ground = k_Keep;
    int wall = k_Keep;
    int deco = k_Keep;
    int layer2 = k_Keep;
    int noMonster = k_Keep;
    int noObject = k_Keep;
};
using t_Legend = std::map<char, s_CanvasCell>;

// A fresh canvas: the layers of width x height, every ground `ground` and
// every wall `wall`, the entry at the middle (or where given), the spawn and
// object-on-map counters at the interior's 0 (the overworld's 100000 for
// template 0).
void BeginCanvas(c_MapGenerator& gen, int templateID, int width, int height, int ground, int wall = -1,
                 int entryX = -1, int entryY = -1);
// Row r of `rows` is map row y0 + r, character c column x0 + c; a character
// missing from the legend leaves its cell alone.
void DrawRows(c_MapGenerator& gen, int x0, int y0, const std::vector<std::string>& rows, const t_Legend& legend);

// Every field of a door (a transition tile) of the map the player leaves.
struct s_DoorFields
{
    std::string name = "Zone1";
    int leadToX = 0;
    int leadToY = 0;
    bool towardCave = false;
    bool towardUpperLevel = false;
    int sizeX = 40;
    int sizeY = 40;
    int templateID = 1;
    int mapLevel = 1;
    int artifact = -1;
    bool mustSpawnHeartChest = false;
    bool subsequentEntranceGenerated = false;
    // Further levels planned behind the door: template id and zone name.
    std::vector<std::pair<int, std::string>> subsequent;
};

// The game scene's current map (the one the player leaves), owned by the game
// scene: its name, template, floor number and side; every cell a tile of ground 0.
c_Map* MakeCurrentMap(const std::string& name, int templateID, int floorLevel, int side = 40);
// Makes the cell of the current map a door with those fields.
c_Tile* MakeDoor(int x, int y, const s_DoorFields& fields);
// The canvas of the interior behind the door as the generator begins one: its
// size, entry and template from the door, the template's ground under its
// TileEmpty walls, the heart-chest flag, and the map left behind read as its origin.
bool BeginInteriorCanvas(c_MapGenerator& gen, c_Tile* door, const char* name = "Zone1");
}
