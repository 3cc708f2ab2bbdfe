#include "engine/clock.h"

#include <chrono>
#include <cstdlib>

namespace eng
{
namespace
{
time_t g_FixedTime = 0;
time_t g_TimeShift = 0;
std::function<int()> g_Source;
}

namespace Clock
{
time_t now()
{
    if (g_FixedTime != 0)
        return g_FixedTime + g_TimeShift;
    return time(nullptr) + g_TimeShift;
}

double monotonic()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void setFixedTime(time_t t)
{
    g_FixedTime = t;
    g_TimeShift = 0;
}

void advance(time_t seconds) { g_TimeShift += seconds; }
}

namespace Random
{
int next()
{
    if (g_Source)
        return g_Source();
    return std::rand();
}

void seed(unsigned int seed) { std::srand(seed); }

void setSource(std::function<int()> source) { g_Source = std::move(source); }
}
}
