#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "population_checks.h"

class c_MapGenerator;

// A world's cells as the checks read them: the generator's canvas, or a map
// loaded from the stored rows (-1 where a cell has no wall or decoration).
struct s_WorldCells
{
    int w = 0;
    int h = 0;
    std::function<int(int, int)> ground;
    std::function<int(int, int)> wall;
    std::function<int(int, int)> deco;

    static s_WorldCells Of(const c_MapGenerator& gen);
};

// A new overworld generated step by step with its invariants checked
// between the steps: the canvas after steps 0, 12 and 18, the stored rows
// after step 19, the player after step 20. Needs the game, the world and
// player records and the shell of a session (c_WorldSession, or a test's).
class c_WorldChecks
{
public:
    // The 21 steps of the world; false when a step refused.
    bool Generate(c_MapGenerator& gen, const char* name);

    // Each failed check, once per check and world.
    std::vector<std::string> m_Faults;
    // Outer-row and outer-column cells after step 18 that are neither water
    // nor wall nor the edge blocker.
    int m_OpenEdgeCells = 0;
    // "BugMap" events of step 19.
    int m_BugMaps = 0;
    // Each step's time in ms.
    std::vector<double> m_StepTimes;
    // The spawns, chests and villagers of the population steps.
    c_PopulationChecks m_Population{[this](const std::string& fault) { Fault(fault); }};

    // The checks of a world's finished cells and stored rows, for a world
    // of that type whose desert is known to be placed or not (a stored
    // world does not tell: its sand is not checked).
    void CheckCells(const s_WorldCells& cells, int type, bool desertKnown, bool desert);
    // The entry's 3 x 3 of ground 20 and the twelve fences round it.
    void CheckCamp(const s_WorldCells& cells);
    // The camp's eight object spawns in table order among the map's.
    void CheckCampSpawns(const std::vector<int>& objectIds);
    // The stored size, blocks and cells of the map (c_StoredRowChecks), as
    // the generator wrote them or as the game may have rewritten them.
    void CheckRows(const char* name, int w, int h, bool asGenerated);

private:
    void Fault(const std::string& check);
    void CheckOcean(const c_MapGenerator& gen);
    static bool NearDesertTemple(const s_WorldCells& cells, int x, int y);

    int m_Type = 0;
    bool m_Desert = false;
};
