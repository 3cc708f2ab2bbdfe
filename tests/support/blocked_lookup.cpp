/*
 * Replaces the program's name lookup with one that stops on a chosen host until the test lets it
 * go. The looking-up thread, the test and a watchdog thread meet at one s_Gate, whose flags change
 * under its mutex and are announced through its condition variable. Both lambdas hold the gate by
 * shared_ptr and do not touch the c_BlockedLookup object itself.
 */
#include "support/blocked_lookup.h"

#include <condition_variable>
#include <mutex>

namespace test_support
{
namespace
{
const std::chrono::seconds k_Watchdog(60);
}

struct c_BlockedLookup::s_Gate
{
    std::string host;
    std::string found;
    std::mutex mutex;
    std::condition_variable changed;
    bool entered = false;
    bool open = false;
    bool left = false;
    bool forced = false;
    bool done = false;
};

c_BlockedLookup::c_BlockedLookup(std::string blockedHost, std::string foundHost) : m_Gate(std::make_shared<s_Gate>())
{
    // Both names are set before the lookup is installed and do not change afterwards, so the
    // lookup reads them without the mutex.
    m_Gate->host = std::move(blockedHost);
    m_Gate->found = std::move(foundHost);
    std::shared_ptr<s_Gate> gate = m_Gate;
    eng::NameLookup::setForTests([gate](const std::string& host, std::vector<std::string>& addresses) {
        if (host != gate->host)
        {
            if (host != gate->found)
                return false;
            addresses.push_back("127.0.0.1");
            return true;
        }
        std::unique_lock<std::mutex> lock(gate->mutex);
        gate->entered = true;
        gate->changed.notify_all();
        // The wait gives the mutex up while it sleeps, so that Release can take it. If Release
        // came first, open is already true and the wait ends at once.
        gate->changed.wait(lock, [&gate] { return gate->open; });
        gate->left = true;
        gate->changed.notify_all();
        return false;
    });
    m_Watchdog = std::thread([gate] {
        std::unique_lock<std::mutex> lock(gate->mutex);
        if (!gate->changed.wait_for(lock, k_Watchdog, [&gate] { return gate->done; }))
        {
            gate->forced = !gate->open;
            gate->open = true;
            gate->changed.notify_all();
        }
    });
}

c_BlockedLookup::~c_BlockedLookup()
{
    // The lookup is taken out first, so that no new one enters the gate while it is being shut
    // down.
    eng::NameLookup::setForTests(nullptr);
    Release();
    {
        std::lock_guard<std::mutex> lock(m_Gate->mutex);
        m_Gate->done = true;
        m_Gate->changed.notify_all();
    }
    m_Watchdog.join();
}

bool c_BlockedLookup::WaitUntilBlocked(int seconds)
{
    std::unique_lock<std::mutex> lock(m_Gate->mutex);
    return m_Gate->changed.wait_for(lock, std::chrono::seconds(seconds), [this] { return m_Gate->entered; });
}

bool c_BlockedLookup::StillBlocked() const
{
    std::lock_guard<std::mutex> lock(m_Gate->mutex);
    return m_Gate->entered && !m_Gate->left && !m_Gate->forced;
}

void c_BlockedLookup::Release()
{
    std::unique_lock<std::mutex> lock(m_Gate->mutex);
    m_Gate->open = true;
    m_Gate->changed.notify_all();
    // Waiting for left without a lookup inside would not end.
    if (m_Gate->entered)
        m_Gate->changed.wait(lock, [this] { return m_Gate->left; });
}
}
