#include "game/game.h"

void c_Game::CheckIfDesertOrSnow() {}

void c_Game::StartDisplayFloorLevel() {}
