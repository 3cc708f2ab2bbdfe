#pragma once
#include <cstdint>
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
// The game's draw: the C library's rand() unless a test installed a source.
int next();
// srand() of the C library (the game seeds once at start-up).
void seed(unsigned int seed);
// Tests: draws come from the source until it is cleared (nullptr).
void setSource(std::function<int()> source);
}
}
