#pragma once

// The world generator (g_GlobalMapGenerator), made at start-up with its
// containers empty. Its pipeline comes with the generator's own work.
class c_MapGenerator
{
public:
    c_MapGenerator() = default;
    c_MapGenerator(const c_MapGenerator&) = delete;
    c_MapGenerator& operator=(const c_MapGenerator&) = delete;
};

extern c_MapGenerator* g_GlobalMapGenerator;
