/*
 * Supplies wall-clock time, monotonic time and random draws from process-wide state that tests can
 * override.
 */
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

const size_t k_StateBytes = 128;
char g_StateBuffer[k_StateBytes];

void SeedState(unsigned int seed)
{
    // initstate_r attaches the buffer and may run only on a zeroed state, hence once; later seeds
    // reuse that buffer through srandom_r.
    if (!Random::detail::g_Seeded)
    {
        initstate_r(seed, g_StateBuffer, k_StateBytes, &Random::detail::g_State);
        Random::detail::g_Seeded = true;
        return;
    }
    srandom_r(seed, &Random::detail::g_State);
}
}

namespace Clock
{
time_t now()
{
    // Zero means not fixed, and the shift applies either way: fixed at 1000 and advanced by 60,
    // this returns 1060.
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
namespace detail
{
bool g_HasSource = false;
bool g_Seeded = false;
random_data g_State = {};

int fromSource() { return g_Source(); }

void seedOnce() { SeedState(1); }
}

void seed(unsigned int seed) { SeedState(seed); }

void setSource(std::function<int()> source)
{
    g_Source = std::move(source);
    detail::g_HasSource = static_cast<bool>(g_Source);
}
}
}
