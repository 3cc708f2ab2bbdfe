#include "game/game_records.h"

// Until the records are built a game reads as a fresh one.
namespace GameRecords
{
int WorldType() { return 1; }
bool Hardcore() { return false; }
int Difficulty() { return 0; }
int PlayerLevel() { return 1; }
int TowerFloor() { return 0; }
int LessonToolHP() { return 0; }
int LessonFoodHeal() { return 0; }
int CurrentItem() { return -1; }
bool KnowsObject(int) { return false; }
bool KnowsRecipe(int) { return false; }
void SetRecipeKnown(int) {}
int BackpackAmount(int) { return 0; }
int ChestAmountOnMap(const char*, int) { return 0; }
int WeaponInHand() { return -1; }
int ObjectsCreated(int) { return 0; }
int ObjectsReceived(int) { return 0; }
}
