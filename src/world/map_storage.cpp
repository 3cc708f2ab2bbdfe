/*
 * Formats row names through one length check and derives block counts and indices from one
 * rounding, so the numbering matches the count.
 */
#include "world/map_storage.h"

#include <cmath>
#include <cstdio>

namespace MapStorage
{
namespace
{
bool Fits(char* buffer, int written)
{
    // snprintf returns the length it wanted, without the terminator: 99 still fits, 100 was cut.
    if (written >= 0 && written < k_RowNameSize)
        return true;
    buffer[0] = '\0';
    return false;
}
}

bool MainInfoRowName(char* buffer, const char* mapName)
{
    return Fits(buffer, snprintf(buffer, k_RowNameSize, "%s_MainInfo", mapName ? mapName : ""));
}

bool BlockRowName(char* buffer, const char* mapName, int block)
{
    return Fits(buffer, snprintf(buffer, k_RowNameSize, "%s_%i", mapName ? mapName : "", block));
}

int BlocksAcross(int size)
{
    if (size <= 0)
        return 0;
    return static_cast<int>(std::ceil(static_cast<float>(size) / static_cast<float>(k_BlockSide)));
}

int NbBlocks(int sizeX, int sizeY) { return BlocksAcross(sizeX) * BlocksAcross(sizeY); }

// With sizeX 100, three blocks across, tile (45, 85) gives 1 + 2 * 3 = 7.
int BlockIndex(int x, int y, int sizeX) { return x / k_BlockSide + (y / k_BlockSide) * BlocksAcross(sizeX); }
}
