#pragma once
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/name_lookup.h"

// While it lives, the names every lookup of the program asks for (the web
// client's, the server links'): one host blocks until released, as with a
// name server that never answers; one other host is found at 127.0.0.1, and
// any other name is not found.
// A watchdog releases it after a long wait, so that a shutdown that waits for
// the lookup fails its test instead of hanging the run.
namespace test_support
{
class c_BlockedLookup
{
public:
    explicit c_BlockedLookup(std::string blockedHost, std::string foundHost = std::string());
    ~c_BlockedLookup();
    c_BlockedLookup(const c_BlockedLookup&) = delete;
    c_BlockedLookup& operator=(const c_BlockedLookup&) = delete;

    // Until the blocked lookup has begun (false when it did not within the seconds).
    bool WaitUntilBlocked(int seconds);
    // The blocked lookup has begun and not returned, and the watchdog has not
    // had to release it.
    bool StillBlocked() const;
    // Lets it return "not found", and waits until it has.
    void Release();

private:
    struct s_Gate;
    std::shared_ptr<s_Gate> m_Gate;
    std::thread m_Watchdog;
};
}
