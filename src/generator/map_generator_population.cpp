// Decorations, object and monster spawns of a generated map. The passes come
// with the population's own work; until then the map stays empty.
#include "generator/map_generator.h"

void c_MapGenerator::GenerateObjects() {}

void c_MapGenerator::GenerateMonsters() {}

void c_MapGenerator::GenerateOneDecoration(int) {}
