// Overworld structures and their entrances. The passes come with the
// structures' own work; until then each leaves the canvas as it is.
#include "generator/map_generator.h"

void c_MapGenerator::GenerateFirstMountain() {}

void c_MapGenerator::FeatureFinalCastle() {}

void c_MapGenerator::FeatureCastle() {}

void c_MapGenerator::FeatureArtifactDesertTemple() {}

void c_MapGenerator::FeatureArtifactTower() {}

void c_MapGenerator::FeatureArtifactFishing() {}

void c_MapGenerator::FeatureArtifactTemples() {}

void c_MapGenerator::FeatureCemetary() {}

void c_MapGenerator::FeatureFirstDungeon() {}

void c_MapGenerator::FeatureShip() {}

void c_MapGenerator::FeatureInfernoTower() {}

void c_MapGenerator::FeatureDesertTemple() {}

void c_MapGenerator::FeatureVillages(bool) {}

void c_MapGenerator::FeatureTower() {}

void c_MapGenerator::FeatureTemples() {}

void c_MapGenerator::FeatureDecorationSellerHouse() {}

void c_MapGenerator::FeatureTavern() {}

void c_MapGenerator::FeatureCrypt() {}

void c_MapGenerator::GenerateDungeonEntrance() {}
