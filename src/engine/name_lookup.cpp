/*
 * Resolves a host name on a detached thread that shares a reference-counted record with the
 * NameLookup object. The constructor starts the thread, which stores its addresses, calls done and
 * wakes wait. abandon marks the record instead, and a thread that ends later finds the mark and
 * drops its result. Whichever of finished and abandoned is set first under the record's mutex
 * wins.
 */
#include "engine/name_lookup.h"

#include <netdb.h>
#include <sys/socket.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace eng
{
namespace
{
bool SystemLookup(const std::string& host, std::vector<std::string>& addresses)
{
    addrinfo hints = {};
    hints.ai_family = AF_UNSPEC;
    // One socket type, or the resolver may list an address once for each type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0)
        return false;
    for (addrinfo* at = found; at; at = at->ai_next)
    {
        char text[NI_MAXHOST];
        if (getnameinfo(at->ai_addr, at->ai_addrlen, text, sizeof(text), nullptr, 0, NI_NUMERICHOST) == 0)
            addresses.push_back(text);
    }
    freeaddrinfo(found);
    return !addresses.empty();
}

std::mutex g_HookGuard;
NameLookupFunction g_Hook;
}

struct NameLookup::s_Record
{
    std::mutex mutex;
    std::condition_variable changed;
    bool finished = false;
    bool abandoned = false;
    std::vector<std::string> addresses;
    Done done;
};

NameLookup::NameLookup(const std::string& host, Done done) : m_Record(std::make_shared<s_Record>())
{
    m_Record->done = std::move(done);
    NameLookupFunction how;
    {
        std::lock_guard<std::mutex> lock(g_HookGuard);
        how = g_Hook;
    }
    // The thread's own share keeps the record alive after the NameLookup is gone, which is why the
    // lambda does not capture this.
    std::shared_ptr<s_Record> record = m_Record;
    std::thread([record, host, how] {
        std::vector<std::string> addresses;
        if (!(how ? how(host, addresses) : SystemLookup(host, addresses)))
            addresses.clear();
        std::lock_guard<std::mutex> lock(record->mutex);
        if (record->abandoned)
            return;
        record->finished = true;
        record->addresses = addresses;
        // done runs with the record's mutex held, which makes abandon wait for it to end. It must
        // therefore not call wait or abandon on this lookup, nor destroy it.
        if (record->done)
            record->done(addresses);
        record->changed.notify_all();
    }).detach();
}

NameLookup::~NameLookup() { abandon(); }

std::vector<std::string> NameLookup::wait()
{
    std::unique_lock<std::mutex> lock(m_Record->mutex);
    // The flags are tested before sleeping, so a lookup that has already ended returns at once.
    m_Record->changed.wait(lock, [this] { return m_Record->finished || m_Record->abandoned; });
    return m_Record->abandoned ? std::vector<std::string>() : m_Record->addresses;
}

bool NameLookup::abandon()
{
    std::lock_guard<std::mutex> lock(m_Record->mutex);
    if (m_Record->finished || m_Record->abandoned)
        return false;
    m_Record->abandoned = true;
    // What done holds (its owner's pointers) goes now, not with the thread.
    m_Record->done = Done();
    m_Record->changed.notify_all();
    return true;
}

void NameLookup::setForTests(NameLookupFunction lookup)
{
    std::lock_guard<std::mutex> lock(g_HookGuard);
    g_Hook = std::move(lookup);
}
}
