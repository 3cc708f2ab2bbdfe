#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "generator/map_generator.h"
#include "population_checks.h"
#include "support/interior_layouts.h"

// What an interior held just before its writers: the canvas and the records,
// and the cells of the chests it placed.
struct s_KeptInterior
{
    bool kept = false;
    std::string name;
    int templateID = 0;
    int type = -1;
    int sizeX = 0;
    int sizeY = 0;
    int entryX = 0;
    int entryY = 0;
    std::vector<int32_t> ground;
    std::vector<int32_t> wall;
    std::vector<int32_t> deco;
    std::vector<int32_t> layer2;
    // The villager id of each cell, -1 none.
    std::vector<int32_t> villager;
    std::vector<s_Entrances> entrances;
    std::vector<s_GenerateLever> levers;
    std::vector<s_GenerateMonstersCondition> conditions;
    std::vector<s_GenerateMonster> monsters;
    std::vector<std::pair<int, int>> chests;
};

// The interior generator with the checks of every map it makes, on the
// canvas and records before the writers (its size; no room-grid mark left;
// each transition on the map, on a cell holding a tile, arriving inside its
// target, its template found, the zone names distinct and the new ones
// counted by the world record; the levers and conditions; the castle
// basement's spike rooms and the desert temple's rooms; the entry joined,
// as a player walks, to every stairs, door, chest front, fixed monster and
// the way back; the population's own checks) and on the rows after
// (the size, the way back first, leading to the door left behind, every
// transition stored, and the villagers in the game's NPCs row). A refused door or a save that does not go through is
// no fault here: the caller knows whether it expects one.
class c_CheckedInterior : public c_MapGenerator
{
public:
    using t_Fault = std::function<void(const std::string&)>;

    c_CheckedInterior(c_PopulationChecks& population, t_Fault fault);

    // GenerateMap behind the door, checked; true when the map was stored.
    bool Generate(const char* name, c_Tile* door);
    void GenerateMonsters() override;

    s_KeptInterior m_Kept;

protected:
    void Fault(const std::string& fault) { m_Fault(fault); }

    // Rooms a stand-in opened where a Type has no generator yet: no reach to check.
    bool m_StandInRooms = false;

private:
    void Keep();
    void CheckCanvas();
    void CheckTransitions();
    void CheckFixedLayouts();
    void CheckTiles();
    void CheckReach();
    void CheckRows();
    void CheckStoredVillagers();

    c_PopulationChecks& m_Population;
    t_Fault m_Fault;
    std::string m_OriginName;
    int m_ZoneBefore = 0;
    int m_DoorSizeX = 0;
    int m_DoorSizeY = 0;
    size_t m_ChestsBefore = 0;
    test_support::s_PlayerReach m_Reach;
};
