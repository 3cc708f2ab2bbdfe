#pragma once
#include <set>
#include <utility>

class c_MapGenerator;

// What the fixed interior layouts promise, read from a generator's canvas and
// records before the writers: shared by the generator tests and gen_world's sweep.
namespace test_support
{
// The open cells (wall -1) joined to (x, y), side by side.
std::set<std::pair<int, int>> OpenReach(const c_MapGenerator& gen, int x, int y);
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
