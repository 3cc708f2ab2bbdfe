#pragma once
#include <cstddef>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

class c_MapGenerator;

// What the fixed interior layouts promise, read from a generator's canvas and
// records before the writers: shared by the generator tests and gen_world's sweep.
namespace test_support
{
// The open cells (wall -1) joined to (x, y), side by side.
std::set<std::pair<int, int>> OpenReach(const c_MapGenerator& gen, int x, int y);
// The cells a player can stand on from the arrival (x, y), side by side: no
// blocking piece, no blocking ground, no villager, no water unless boats are
// at hand (a canoe and a ship: every water but the deepest). Every lever the
// player comes next to, and every lever without a cell (its monsters are
// fought), is switched on, its cells walked over their on tiles as well as
// the tiles they had (a floor piece laid over a wall opens it). A placed
// piece that gives an object when taken down,
// a locked door (a key) and a cracked wall (an explosive) are passed; with
// mining, so is rock that gives an object when removed. The levers' own ways out are listed as they open.
struct s_PlayerReach
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> seen;
    std::vector<std::pair<int, int>> leverEntrances;

    bool At(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < width && y < height && seen[(size_t)x + (size_t)y * (size_t)width];
    }
    // The cell or one of its four neighbours: a door, a boss or a lever is
    // reached from beside it.
    bool Touches(int x, int y) const
    {
        return At(x, y) || At(x + 1, y) || At(x - 1, y) || At(x, y + 1) || At(x, y - 1);
    }
};
s_PlayerReach PlayerReach(const c_MapGenerator& gen, int x, int y, bool mining, bool boats = false);
// Of the sixteen on/off combinations of the castle basement's spike room whose
// field begins on row R, how many let the player cross it from west to east
// over lowered spikes, applying the levers' own tile lists; -1 when the room
// has not four levers or a lever switches a cell off its field.
int SpikeCrossings(const c_MapGenerator& gen, int R);
// How many of the desert temple's 18 rooms the entry reaches over open cells.
int DesertRoomsReached(const c_MapGenerator& gen);
// Lever ids once each, and each monster condition working a lever of the map.
bool LeversAndConditionsFit(const c_MapGenerator& gen);
}
