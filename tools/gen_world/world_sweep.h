#pragma once
#include <string>
#include <vector>

// Many new worlds through the whole step table, each checked by
// c_WorldChecks and by the structures' checks of c_CheckedGenerator: every seed for every world size, type, level setting and
// with and without the forced biomes. Prints what was found; the exit status
// is 0 when no world failed a check.
struct s_SweepOptions
{
    std::string data = "data";
    std::string out = "gen_world_out";
    int seeds = 10;
    std::vector<int> sizes = {0, 1, 2};
    std::vector<int> types = {0, 1, 2};
    std::vector<int> levels = {0, 3, 6};
};

int RunSweep(const s_SweepOptions& options);
