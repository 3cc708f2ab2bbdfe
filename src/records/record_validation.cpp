/*
 * Sends statistics through g_Hollowmere, dropping them while it is null, and builds on that the
 * range checks and the once-a-name reports, whose shared set of names fills until it is cleared.
 */
#include "records/record_validation.h"

#include <climits>
#include <set>
#include <string>

#include "app/hollowmere.h"

void ReportStat(const char* name, int value)
{
    if (g_Hollowmere)
        g_Hollowmere->SendStat(name, value, nullptr);
}

void ReportStat(const char* name, const char* value)
{
    if (g_Hollowmere)
        g_Hollowmere->SendStat(name, value, nullptr);
}

int ClampToInt(double value)
{
    // Only NaN differs from itself. It must go first: it fails both limit comparisons, and casting
    // it to int is undefined.
    if (value != value)
        return 0;
    if (value >= (double)INT_MAX)
        return INT_MAX;
    return value <= (double)INT_MIN ? INT_MIN : (int)value;
}

bool CheckRanges(const std::vector<s_RangeCheck>& checks)
{
    for (const s_RangeCheck& check : checks)
    {
        if (check.m_Value >= check.m_Low && check.m_Value <= check.m_High)
            continue;
        ReportStat(check.m_Stat, (int)check.m_Value);
        return false;
    }
    return true;
}

namespace
{
std::set<std::string>& ReportedNames()
{
    static std::set<std::string> s_Names;
    return s_Names;
}
}

void ReportStatOnce(const char* name, int value)
{
    // insert gives false in second for a name already present, so a repeat ends here whatever its
    // value.
    if (!name || !ReportedNames().insert(name).second)
        return;
    ReportStat(name, value);
}

void ForgetReportedStats() { ReportedNames().clear(); }
