// The interior generators, one per map-template Type. They come with the
// interiors' own work; until then an interior stays TileEmpty walls over its
// ground, with its exit.
#include "generator/map_generator.h"

void c_MapGenerator::GenerateDesertTempleLabyrinth() {}

