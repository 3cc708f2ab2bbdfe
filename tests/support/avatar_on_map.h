#pragma once

class c_Map;

namespace test_support
{
// Hangs g_Player on the loaded map as the game scene does (the vehicle, the
// shadow, the lower holder and the catch on the world node, the upper holder
// after the map's second layer), activates the map, runs the avatar's set-up
// and stands it facing down on (x, y) with the tiles around it drawn.
void HangAvatarOnMap(c_Map& map, int x, int y);
}
