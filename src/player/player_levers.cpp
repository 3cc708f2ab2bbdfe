// Switching a lever (with the monsters' own work).
#include "player/player.h"

void c_Player::ActivateLever(c_MonstersCondition*, c_Levers*) {}
