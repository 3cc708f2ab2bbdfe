#pragma once
#include <cstddef>
#include <functional>

// Work handed to the main thread from worker threads (web replies, Java-side
// answers). The director runs it inside mainLoop, after actions and before the
// autorelease pool drains.
namespace eng
{
namespace MainThread
{
// Any thread.
void post(std::function<void()> work);
// Main thread: runs everything posted so far, in order; returns how many ran.
size_t runPending();
// Number of posted jobs not yet run.
size_t pending();
// The thread that first called runPending (or this module's first user).
bool isMainThread();
}
}
