/*
 * Checks the server address validators by their return values alone: one test runs a table of host
 * texts, the other tries port numbers on both sides of zero.
 */
#include <gtest/gtest.h>

#include <string>

#include "online/server_address.h"

TEST(ServerAddress, OnlyHostNamesAndAddressLiteralsAreAccepted)
{
    struct s_Case
    {
        // A std::string keeps a nul byte inside the text, which the row built with an explicit
        // length of 8 needs; from a plain literal it would end at "nul".
        std::string host;
        bool valid;
    };
    // A label of 63 bytes passes and one of 64 fails. Four labels of 63 with three dots give 4 *
    // 63 + 3 = 255 bytes.
    const s_Case cases[] = {
        {"leaderboard.hollowmere.example", true},
        {"localhost", true},
        {"a-b.c1", true},
        {"127.0.0.1", true},
        {"::1", true},
        {"2001:db8::8", true},
        {std::string(63, 'a') + ".example", true},
        {std::string(63, 'a') + "." + std::string(63, 'b') + "." + std::string(63, 'c') + "." + std::string(63, 'd'),
         true},  // 255 bytes
        {"", false},
        {std::string(64, 'a') + ".example", false},
        {std::string(63, 'a') + "." + std::string(63, 'b') + "." + std::string(63, 'c') + "." + std::string(64, 'd'),
         false},  // 256 bytes
        {"host name", false},
        {"-lead.example", false},
        {"lead-.example", false},
        {"a..b", false},
        {"trailing.", false},
        {"host:7000", false},
        {"evil.example/path", false},
        {std::string("nul\0host", 8), false},
        {"h\xc3\xb4te.example", false},
    };
    for (const s_Case& c : cases)
    {
        SCOPED_TRACE(c.host);
        EXPECT_EQ(c.valid, IsValidServerHost(c.host));
    }
}

TEST(ServerAddress, PortMustBePositive)
{
    EXPECT_FALSE(IsValidServerPort(0));
    EXPECT_FALSE(IsValidServerPort(-7000));
    EXPECT_TRUE(IsValidServerPort(1));
    EXPECT_TRUE(IsValidServerPort(32767));
}
