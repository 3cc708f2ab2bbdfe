#pragma once

// The region level of a cell of a square map `width` cells a side: rings from
// 1 around the centre to 8 in the corners, grading what a place may hold. The
// map model and the generator share it.
int RegionLevel(int width, int x, int y);
// The same before the 1 … 8 limit (9 in the far corners).
int RegionLevelUnclamped(int width, int x, int y);
