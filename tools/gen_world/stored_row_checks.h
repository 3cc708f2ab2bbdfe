#pragma once
#include <functional>
#include <set>
#include <string>

// The checks a generated map's stored rows can show, read through the
// shell's current game (g_Hollowmere): the generator's own checks after its
// writers ran, and the tests that read a save the program left. Each failed
// check is told with the number of cells or records that show it.
class c_StoredRowChecks
{
public:
    using Fault = std::function<void(const std::string& check, int count)>;
    explicit c_StoredRowChecks(Fault fault) : m_Fault(std::move(fault)) {}

    // The w x h map's MainInfo and blocks: its size, the respawn at the
    // centre, every cell stored exactly once and inside its block, column by
    // column, no block beyond the map. As the generator wrote them, the
    // second layer is stored row by row and the object spawn ids run from
    // 100000, each once; the game rewrites a block's second layer column by
    // column, and the spawns by bucket, without the points of a new game
    // that found no cell.
    void CheckBlocks(const char* name, int w, int h, bool asGenerated);
    // The transitions stored in the map's MainInfo: on the w x h map, names
    // distinct, each arriving inside the size of the map it leads to. The
    // number stored; m_Artifacts gathers the artifacts they carry.
    int CheckTransitions(const char* name, int w, int h);

    std::set<int> m_Artifacts;

private:
    Fault m_Fault;
};
