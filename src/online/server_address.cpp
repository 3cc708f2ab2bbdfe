/*
 * Judges an address by its form alone, without a name lookup. The IP parser is tried first; text
 * it rejects is cut at its dots and each label is checked.
 */
#include "online/server_address.h"

#include <asio/ip/address.hpp>
#include <cctype>

namespace
{
constexpr size_t k_MaxHostLength = 255;
constexpr size_t k_MaxLabelLength = 63;

// Letters, digits and inner hyphens, 1 to 63 characters.
bool IsValidLabel(const std::string& host, size_t begin, size_t end)
{
    size_t length = end - begin;
    if (length == 0 || length > k_MaxLabelLength)
        return false;
    if (host[begin] == '-' || host[end - 1] == '-')
        return false;
    for (size_t i = begin; i < end; ++i)
    {
        // Passing a negative char to isalnum is undefined, hence the cast.
        unsigned char c = static_cast<unsigned char>(host[i]);
        if (!std::isalnum(c) && c != '-')
            return false;
    }
    return true;
}

bool IsHostName(const std::string& host)
{
    size_t begin = 0;
    for (;;)
    {
        size_t dot = host.find('.', begin);
        size_t end = dot == std::string::npos ? host.size() : dot;
        if (!IsValidLabel(host, begin, end))
            return false;
        if (dot == std::string::npos)
            return true;
        // For "ab.c" the labels are [0, 2) and [3, 4). For "ab." begin becomes 3, the string's
        // size, and the empty last label is refused.
        begin = dot + 1;
    }
}
}

bool IsValidServerHost(const std::string& host)
{
    if (host.empty() || host.size() > k_MaxHostLength)
        return false;
    asio::error_code error;
    // With an error_code the parser reports failure instead of throwing.
    asio::ip::make_address(host, error);
    if (!error)
        return true;
    return IsHostName(host);
}

bool IsValidServerPort(int port) { return port > 0 && port <= 65535; }
