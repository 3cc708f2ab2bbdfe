#pragma once

// The stored form of a map in table Maps: one MainInfo row ("%s_MainInfo":
// the map's records as XML in Data, the explored bitmap in Discovered) and one
// row per 40 x 40 block ("%s_%i", block b = bx + by * blocks across, its cells
// as XML in Data). Shared by the map's loader and saver and by the world
// generator, which writes freshly generated maps in the same form.
namespace MapStorage
{
const int k_BlockSide = 40;
const int k_MaxSide = 360;
const int k_MaxBlocks = 81;
// Row names fit 100 bytes; a longer one is refused, never cut.
const int k_RowNameSize = 100;

// The row names into a 100-byte buffer; false (buffer empty) when too long.
bool MainInfoRowName(char* buffer, const char* mapName);
bool BlockRowName(char* buffer, const char* mapName, int block);

// Blocks across a side: the quotient by 40 in single precision, rounded up;
// 0 for a size of 0 or less.
int BlocksAcross(int size);
int NbBlocks(int sizeX, int sizeY);
// The block that holds tile (x, y) of a map sizeX tiles wide.
int BlockIndex(int x, int y, int sizeX);
}
