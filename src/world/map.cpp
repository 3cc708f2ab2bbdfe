#include "world/map.h"

// Neither transition tiles nor placed objects are held yet: nothing can be bad.
bool c_Map::ValidMapData() { return true; }

// Without its tile grid no tile qualifies: a treasure zone needs at least 11
// tiles across, and the tiles themselves come with the map model.
void c_Map::GetTreasureMapLocation(int, int& x, int& y, int)
{
    x = 0;
    y = 0;
}
