#pragma once
#include <vector>

// What the save validators share: a failed check is reported to the game's web
// server as a statistic naming the field, with the offending value.
void ReportStat(const char* name, int value);
void ReportStat(const char* name, const char* value);

// A number of a stored record as an int, for a formula's result or a report:
// NaN gives 0, a value past either limit gives that limit.
int ClampToInt(double value);

// One field's allowed range (both ends included).
struct s_RangeCheck
{
    const char* m_Stat;
    long long m_Value;
    long long m_Low;
    long long m_High;
};

// True when every check passes; the first failing one reports its statistic
// (with the value as a 32-bit number) and stops the run.
bool CheckRanges(const std::vector<s_RangeCheck>& checks);

// A bad value read from stored or outside data, reported only the first time
// its statistic is named in this run (a damaged save must not flood the server).
void ReportStatOnce(const char* name, int value);
// Tests: every statistic may be reported once more.
void ForgetReportedStats();
