#include "app/display_scale.h"

int g_TileSize = 64;
int g_GlobalScalingGame = 1;
int g_GlobalScalingInterface = 1;
