#pragma once

// What the content rules read and write of the per-game records (world record,
// player record, backpack and equipment, statistics), in one place. Every
// call is safe without a running game: no record reads as a fresh game.
namespace GameRecords
{
// World record.
int WorldType();
bool Hardcore();
int Difficulty();

// Player record.
int PlayerLevel();
int TowerFloor();
int LessonToolHP();
int LessonFoodHeal();
int CurrentItem();
bool KnowsObject(int objectID);
bool KnowsRecipe(int recipeID);
void SetRecipeKnown(int recipeID);

// Slot containers: the backpack, the placed chests of one map, equipment slot 0.
int BackpackAmount(int objectID);
int ChestAmountOnMap(const char* mapName, int objectID);
int WeaponInHand();

// Per-game statistics; a missing id counts 0.
int ObjectsCreated(int objectID);
int ObjectsReceived(int objectID);
}
