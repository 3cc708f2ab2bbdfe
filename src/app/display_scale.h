#pragma once

// The display scale the shell chooses at start-up: tile art is 32 pixels, a
// tile measures g_TileSize x g_GlobalScalingGame screen pixels, and interface
// positions are multiplied by g_GlobalScalingInterface.
extern int g_TileSize;
extern int g_GlobalScalingGame;
extern int g_GlobalScalingInterface;

// Sets the three values for a visible size in whole pixels: the interface scale
// by the screen's class, then the smallest tile that shows at most 23 x 15
// whole tiles.
void ChooseDisplayScale(int width, int height);
