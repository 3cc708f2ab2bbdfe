#pragma once
#include "game/spawn_data.h"

// Counts count records' timers down by dt: a record in use whose timer is not
// at or below 0 loses dt and stops at 0; every other record, and every other
// field, keeps its bits.
void CountDownSpawnTimers(s_SpawnState* records, int count, float dt);
