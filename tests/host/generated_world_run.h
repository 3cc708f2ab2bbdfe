#pragma once
#include <string>

#include "program_run.h"

// A new world of that size and type made by the built program on a fresh
// folder: the title screen, "new-game SIZE TYPE", the game scene, two more
// seconds of the world streaming round the start, quit. Each world is made
// once per build of the program and content pack (the tests that read it run
// as processes of their own); every caller gets a copy of its save.
struct s_GeneratedWorld
{
    s_ProgramRun run;
    // A fresh folder of the caller's holding a copy of the save.db.
    std::string folder;
};

s_GeneratedWorld GeneratedWorld(int size, int type, const std::string& name);

// The worlds of sizes 0 to 2 by types 0 to 2, as a test parameter 0 … 8.
inline int WorldSize(int world) { return world / 3; }
inline int WorldType(int world) { return world % 3; }
inline int WorldSide(int world)
{
    static const int k_Sides[3] = {168, 248, 360};
    return k_Sides[WorldSize(world)];
}
inline std::string WorldName(int world)
{
    return "size" + std::to_string(WorldSize(world)) + "type" + std::to_string(WorldType(world));
}
