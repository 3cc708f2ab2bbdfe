/*
 * Keeps the fuzz targets registered in this process and hands out copies of the list sorted by
 * name.
 */
#include <algorithm>

#include "fuzz_target.h"

namespace fuzz
{
namespace
{
std::vector<s_Target>& Registry()
{
    // Built on first use, so Register works even during static initialisation, whatever order the
    // files are initialised in.
    static std::vector<s_Target> targets;
    return targets;
}
}

bool Register(const char* name, t_Run run)
{
    Registry().push_back({name, run});
    return true;
}

std::vector<s_Target> Targets()
{
    std::vector<s_Target> targets = Registry();
    std::sort(targets.begin(), targets.end(),
              [](const s_Target& a, const s_Target& b) { return a.m_Name < b.m_Name; });
    return targets;
}
}
