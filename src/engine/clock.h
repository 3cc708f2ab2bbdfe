#pragma once
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <functional>

// Time and random numbers reach the game only through here, so tests can fix them.
namespace eng
{
namespace Clock
{
// Wall-clock seconds, as time(nullptr), unless a test fixed or shifted it.
time_t now();
// Monotonic seconds since an arbitrary start.
double monotonic();

// Tests: freeze wall-clock time at t (0 releases it), or move it by a delta.
void setFixedTime(time_t t);
void advance(time_t seconds);
}

namespace Random
{
namespace detail
{
extern bool g_HasSource;
extern bool g_Seeded;
// The C library's own generator (the additive one rand() uses, 128 bytes of
// state) on a state of our own: random_r takes no lock.
extern random_data g_State;
int fromSource();
void seedOnce();
}

// The game's one stream of draws (game thread only). Seeded with the same
// number it gives what the C library's srand()/rand() give, without the lock
// rand() takes on every draw. A test's source, while set, wins.
inline int seeded()
{
    if (__builtin_expect(!detail::g_Seeded, 0))
        detail::seedOnce();
    int32_t result = 0;
    random_r(&detail::g_State, &result);
    return result;
}
inline int next()
{
    if (__builtin_expect(detail::g_HasSource, 0))
        return detail::fromSource();
    return seeded();
}
// As srand(): seeds the stream (the game seeds once at start-up; an unseeded
// stream is seeded with 1).
void seed(unsigned int seed);
// Tests: draws come from the source until it is cleared (nullptr). A source
// may call seeded() to fall through to the seeded stream.
void setSource(std::function<int()> source);
}
}
