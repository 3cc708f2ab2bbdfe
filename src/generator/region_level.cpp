#include "generator/region_level.h"

#include <cmath>

int RegionLevelUnclamped(int width, int x, int y)
{
    // No map, no rings.
    if (width < 1)
        return 1;
    int centre = width / 2;
    // The ring radius is 0.46 of the side, kept in single precision as the
    // stored worlds were graded with it (77.28 for 168).
    float radius = (float)width * 0.5f + (float)width / -25.0f;
    int dx = x - centre;
    int dy = y - centre;
    double distance = std::sqrt((double)(dx * dx + dy * dy));
    float diagonal = std::sqrt(radius * radius + radius * radius);
    return (int)std::ceil((float)(distance / diagonal) * 8.0f + 0.3f);
}

int RegionLevel(int width, int x, int y)
{
    int level = RegionLevelUnclamped(width, x, y);
    if (level > 8)
        return 8;
    return level < 2 ? 1 : level;
}
