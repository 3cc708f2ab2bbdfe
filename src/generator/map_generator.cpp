#include "generator/map_generator.h"

c_MapGenerator* g_GlobalMapGenerator = nullptr;
