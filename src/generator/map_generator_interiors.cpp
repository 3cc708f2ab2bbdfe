// The interior generators, one per map-template Type. They come with the
// interiors' own work; until then an interior stays TileEmpty walls over its
// ground, with its exit.
#include "generator/map_generator.h"

void c_MapGenerator::GenerateCave() {}

void c_MapGenerator::GenerateInsideRiver(int) {}

void c_MapGenerator::GenerateTemple() {}

void c_MapGenerator::GenerateCastleBasement() {}

void c_MapGenerator::GenerateDesertTempleLabyrinth() {}

void c_MapGenerator::GenerateDesertTemple() {}

void c_MapGenerator::GenerateTower() {}

void c_MapGenerator::GenerateFinalBossRoom() {}

void c_MapGenerator::GeneratePredefined() {}

void c_MapGenerator::GenerateInfernalTower() {}

void c_MapGenerator::GenerateTipi() {}

void c_MapGenerator::GenerateHouse() {}

void c_MapGenerator::GenerateCastle() {}

void c_MapGenerator::GenerateMerchantHouse() {}
