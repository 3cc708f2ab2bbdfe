#pragma once
#include <map>
#include <string>
#include <vector>

#include "population_checks.h"

class c_MapGenerator;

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

private:
    void Fault(const std::string& check);
    void CheckOcean(const c_MapGenerator& gen);
    void CheckCamp(const c_MapGenerator& gen);
    void CheckCanvas(const c_MapGenerator& gen);
    static bool NearDesertTemple(const c_MapGenerator& gen, int x, int y);
    void CheckSpawns(const c_MapGenerator& gen);
    void CheckRows(const c_MapGenerator& gen, const char* name);

    int m_Type = 0;
    bool m_Desert = false;
};
