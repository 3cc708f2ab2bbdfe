#pragma once
#include <map>
#include <string>
#include <vector>

#include "generator/map_generator.h"

// What a sweep over many worlds found: each kind of fault with the number of
// worlds or records that show it, the statistics events sent while
// generating (ProtectionCounter by feature, BugMap, FindMapTemplate), and a
// few totals that say what the worlds held.
struct s_SweepCounts
{
    int worlds = 0;
    std::map<std::string, int> faults;
    std::map<std::string, int> events;
    std::map<std::string, int> held;

    void Add(const s_SweepCounts& other);
    // One line a fault, an event and a total; "faults: none" when clean.
    std::string Report() const;
};

// The overworld generator with its checks: it notes which step made each
// record and, at step 19 while the records and the canvas still stand,
// checks them; after step 19 it checks the stored transitions.
class c_CheckedGenerator : public c_MapGenerator
{
public:
    bool GenerateMap(const char* name, c_Tile* door, int step) override;

    s_SweepCounts m_Counts;

private:
    void CheckRecords();
    void CheckPlaces();
    void CheckNames();
    void CheckLevers();
    void CheckFeatures();
    void CheckDungeonDoors(size_t first, size_t last);
    void CheckHeartChests();
    void CheckDoorsReached();
    void CheckStoredTransitions();
    void CountEvents();
    bool HoldsDoor(const s_Entrances& entrance) const;
    int StepOf(size_t record) const;
    int TypeOf(const s_Entrances& entrance) const;
    void Fault(const std::string& what, int count = 1);

    // The number of records after each step, 0 … 20.
    std::vector<size_t> m_RecordsAfter;
    int m_ZoneBefore = 0;
    int m_LeverBefore = 0;
    int m_WorldSize = 0;
    int m_WorldType = 0;
};
