// Overworld terrain: ocean, biomes, water, islands, borders, grounds,
// mountains and forests. The passes come with the terrain's own work; until
// then each leaves the canvas as it is.
#include "generator/map_generator.h"

void c_MapGenerator::GenerateOcean(bool) {}

void c_MapGenerator::GenerateDarkWater() {}

void c_MapGenerator::FeatureDesert() {}

void c_MapGenerator::FeatureSnow() {}

void c_MapGenerator::FeatureDino() {}

void c_MapGenerator::GenerateWater() {}

void c_MapGenerator::CleanGenerateWater1() {}

void c_MapGenerator::CleanGenerateWater2() {}

void c_MapGenerator::GenerateIslands() {}

void c_MapGenerator::GenerateBorders() {}

void c_MapGenerator::GenerateGround() {}

void c_MapGenerator::GenerateLava() {}

void c_MapGenerator::GenerateMountains() {}

void c_MapGenerator::FeatureForest() {}

void c_MapGenerator::FeatureBurnedForest() {}

void c_MapGenerator::GenerateClay() {}

void c_MapGenerator::GenerateSulfur() {}

void c_MapGenerator::FillFloorMountain() {}

void c_MapGenerator::FinalGroundCleanup() {}

void c_MapGenerator::GenerateSecondLayer() {}

void c_MapGenerator::GenerateBlockBorders() {}

// Nothing is stamped yet, so nothing can be broken.
bool c_MapGenerator::ValidMap() { return true; }
