#pragma once
#include <map>
#include <string>
#include <vector>

#include "population_checks.h"

// Every interior template of the content generated behind a door of the map
// the player stands on, on a real save.db, its population checked before it
// is written. Where a Type's generator leaves no floor yet, the sweep opens
// rows of rooms under rock (with niches) and runs what such a generator
// would call: the temple family's chests, a chest of the desert temple, the
// tower and the merchant house, the villagers of predefined maps, infernal
// floors and merchant houses.
class c_InteriorChecks
{
public:
    c_InteriorChecks() = default;

    // The seed varies the floor left behind (0 … 9) and the heart-chest flag.
    void Run(unsigned int seed);

    // Each failed check, once per check.
    std::vector<std::string> m_Faults;
    c_PopulationChecks m_Population{[this](const std::string& fault) { Fault(fault); }};
    int m_Interiors = 0;
    int m_Refused = 0;
    std::map<std::string, int> m_StatsSent;
    std::map<std::string, int> m_BoundHits;

private:
    void Fault(const std::string& fault);
};
