#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Host names looked up on a thread of their own, which the caller may leave
// behind: a name server that does not answer holds a lookup for seconds, and
// quitting must not wait for it. That thread touches nothing but the lookup's
// own record and the C library's resolver, so it may still be running while
// the program ends.
namespace eng
{
// Looks host up into numeric addresses; false (or no address) for not found.
using NameLookupFunction = std::function<bool(const std::string& host, std::vector<std::string>& addresses)>;

class NameLookup
{
public:
    // Called on the lookup's thread with the addresses found (empty for none),
    // unless the lookup was abandoned first.
    using Done = std::function<void(const std::vector<std::string>& addresses)>;

    // Starts looking host up.
    explicit NameLookup(const std::string& host, Done done = Done());
    // Abandons it.
    ~NameLookup();
    NameLookup(const NameLookup&) = delete;
    NameLookup& operator=(const NameLookup&) = delete;

    // Until the lookup ends or is abandoned: the addresses found, empty for
    // none or when abandoned.
    std::vector<std::string> wait();
    // Any thread. Once it returns, done is not running and is never called,
    // and wait returns at once; true when the lookup had not ended.
    bool abandon();

    // Tests: names looked up here instead of by the system (an empty function
    // restores it); lookups begun before keep what they began with.
    static void setForTests(NameLookupFunction lookup);

private:
    struct s_Record;
    std::shared_ptr<s_Record> m_Record;
};
}
