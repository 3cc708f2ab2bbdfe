/*
 * Serves the cipher key, the outside addresses and the login port from values compiled in as
 * macros. Addresses and port are copied into one shared state object, which Override changes and
 * Reset fills again from the shipped values; the key has no such copy and stays constant. One
 * index, the Address value, selects the name, the shipped value and the current value alike.
 */
#include "app/settings.h"

#include <cstdlib>
#include <cstring>

#include "settings_values.h"

namespace Settings
{
namespace
{
struct s_Entry
{
    const char* name;
    const char* shipped;
};

// Order follows the Address enum.
const s_Entry k_Entries[] = {
    {"web", HM_SETTING_WEB_SERVER},
    {"login", HM_SETTING_LOGIN_HOST},
    {"page-facebook", HM_SETTING_PAGE_FACEBOOK},
    {"page-facebook-app", HM_SETTING_PAGE_FACEBOOK_APP},
    {"page-instagram", HM_SETTING_PAGE_INSTAGRAM},
    {"page-instagram-app", HM_SETTING_PAGE_INSTAGRAM_APP},
    {"page-privacy", HM_SETTING_PAGE_PRIVACY},
    {"page-discord", HM_SETTING_PAGE_DISCORD},
    {"page-developer", HM_SETTING_PAGE_DEVELOPER},
    {"page-rate", HM_SETTING_PAGE_RATE},
};
// This catches a missing or extra entry but not two swapped ones, which would compile and answer
// with each other's address.
static_assert(sizeof(k_Entries) / sizeof(k_Entries[0]) == static_cast<size_t>(Address::Count),
              "one entry per address");

const char k_CipherKey[] = HM_SETTING_CIPHER_KEY;
static_assert(sizeof(k_CipherKey) - 1 == 203, "the cipher key has 203 characters");

struct s_State
{
    std::string values[static_cast<size_t>(Address::Count)];
    int loginPort = HM_SETTING_LOGIN_PORT;
    s_State() { ResetValues(); }
    void ResetValues()
    {
        for (size_t i = 0; i < static_cast<size_t>(Address::Count); ++i)
            values[i] = k_Entries[i].shipped;
        loginPort = HM_SETTING_LOGIN_PORT;
    }
};

// Built on first use, so the values are ready even for a caller that runs during static
// initialization.
s_State& State()
{
    static s_State state;
    return state;
}
}

const char* CipherKey() { return k_CipherKey; }
int CipherKeyLength() { return static_cast<int>(sizeof(k_CipherKey) - 1); }

const std::string& Get(Address which)
{
    size_t index = static_cast<size_t>(which);
    // A value outside the enum's addresses, Count included, gets the web server's address.
    if (index >= static_cast<size_t>(Address::Count))
        index = 0;
    return State().values[index];
}

int LoginPort() { return State().loginPort; }

bool Override(const std::string& name, const std::string& value)
{
    if (name == "login-port")
    {
        char* end = nullptr;
        long port = std::strtol(value.c_str(), &end, 10);
        // The whole text must be a number from 1 to 65535: "8080" passes, while "80a" stops at the
        // letter and is refused. A refused value leaves the port as it was.
        if (value.empty() || *end != '\0' || port <= 0 || port > 65535)
            return false;
        State().loginPort = static_cast<int>(port);
        return true;
    }
    for (size_t i = 0; i < static_cast<size_t>(Address::Count); ++i)
    {
        if (name == k_Entries[i].name)
        {
            State().values[i] = value;
            return true;
        }
    }
    return false;
}

void Reset() { State().ResetValues(); }
}
