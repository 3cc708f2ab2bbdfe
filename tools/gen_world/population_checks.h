#pragma once
#include <cstddef>
#include <functional>
#include <string>

class c_MapGenerator;

// The invariants of a populated map, read from the generator's records before
// the writers empty them: spawn ids running from the map's first one, each
// once; the id limits (but for the rings, runes, centre branches and bosses
// that come whatever the counters say); rectangles and cells on the map; every
// kind defined; at most one interior boss. And the chests and villagers a map
// made: each chest on its cell with its picture, eight slots, defined items
// once each, amounts of at least 1 and coins within the table; each villager
// registered under its own id, the counter raised by their number.
class c_PopulationChecks
{
public:
    using t_Fault = std::function<void(const std::string&)>;

    explicit c_PopulationChecks(t_Fault fault) : m_Fault(std::move(fault)) {}

    // Before the population: what the world record holds so far.
    void Begin();
    // After it, on the canvas with its records.
    void Check(const c_MapGenerator& gen);
    void Fault(const std::string& fault) { m_Fault(fault); }

    size_t m_Objects = 0;
    size_t m_Monsters = 0;
    size_t m_Chests = 0;
    size_t m_Villagers = 0;

private:
    void CheckObjects(const c_MapGenerator& gen);
    void CheckMonsters(const c_MapGenerator& gen);
    void CheckChests(const c_MapGenerator& gen);
    void CheckVillagers(const c_MapGenerator& gen);

    t_Fault m_Fault;
    size_t m_ChestsBefore = 0;
    size_t m_VillagersBefore = 0;
    int m_NextVillagerBefore = 0;
};
