#pragma once
#include "engine/clock.h"
#include "generator/map_generator.h"

// What every terrain pass reads once: the map template's cliff (wall), mountain
// top (empty), cliff door (entrance) and ground, and the four water tiles
// (Water1 inland, Water2 sea, Water3 dark sea, Water4 edge sea).
struct s_TerrainTiles
{
    int wall = -1;
    int empty = -1;
    int entrance = -1;
    int ground = -1;
    int water[4] = {-1, -1, -1, -1};

    bool IsWater(int tile) const { return tile != -1 && (tile == water[0] || IsOcean(tile)); }
    bool IsOcean(int tile) const { return tile != -1 && (tile == water[1] || tile == water[2] || tile == water[3]); }
    // A cliff or a cliff door.
    bool IsMountain(int tile) const { return tile != -1 && (tile == wall || tile == entrance); }
};

// False when the map being generated has no template (nothing is drawn then).
bool ReadTerrainTiles(const c_MapGenerator& gen, s_TerrainTiles& tiles);

// One draw of the game's random source.
inline int Draw() { return eng::Random::next(); }

// Draws of rand() % range repeated until one is accepted end with probability
// one; a scripted source could repeat forever, so after this many the last
// draw stands and the bound hit is recorded.
const int k_RedrawCap = 100000;

template <class Accept>
int DrawUntil(c_MapGenerator& gen, const char* loop, int range, Accept accept)
{
    int value = 0;
    for (int i = 0; i < k_RedrawCap; i++)
    {
        value = Draw() % range;
        if (accept(value))
            return value;
    }
    gen.BoundHit(loop);
    return value;
}

// Runs whole passes (each returning its number of changes) until one
// changes nothing, at most maxPasses; notes the pass count or the bound hit.
// True when the last pass changed nothing.
template <class Pass>
bool RepeatUntilStable(c_MapGenerator& gen, const char* loop, int maxPasses, Pass pass)
{
    for (int passes = 1;; passes++)
    {
        if (pass() == 0)
        {
            gen.NotePasses(loop, passes);
            return true;
        }
        if (passes >= maxPasses)
            break;
    }
    gen.BoundHit(loop);
    return false;
}

// The world record's world size and type (0 each without one).
int WorldSize();
int WorldType();
