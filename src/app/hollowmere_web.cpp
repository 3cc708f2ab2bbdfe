// Statistics to the game's web server: fire-and-forget GET requests.
#include <cstdio>
#include <cstring>
#include <string>

#include "app/hollowmere.h"
#include "app/settings.h"
#include "engine/log.h"

namespace
{
const size_t k_NumberUrlSize = 400;
const size_t k_TextUrlSize = 11990;
const size_t k_FieldLimit = 99;

bool IsAsciiAlphanumeric(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Every byte that is not an ASCII letter or digit becomes '_'.
std::string Sanitized(const char* text)
{
    std::string result = text ? text : "";
    for (char& c : result)
    {
        if (!IsAsciiAlphanumeric(static_cast<unsigned char>(c)))
            c = '_';
    }
    return result;
}

// Query values are percent-encoded, so no value can change the query's shape.
std::string PercentEncoded(const std::string& text)
{
    static const char k_Hex[] = "0123456789ABCDEF";
    std::string result;
    result.reserve(text.size());
    for (unsigned char c : text)
    {
        if (IsAsciiAlphanumeric(c) || c == '-' || c == '.' || c == '_' || c == '~')
        {
            result += static_cast<char>(c);
            continue;
        }
        result += '%';
        result += k_Hex[c >> 4];
        result += k_Hex[c & 15];
    }
    return result;
}

std::string Limited(const char* text) { return std::string(text ? text : "").substr(0, k_FieldLimit); }

// The values every statistic carries besides its name and value.
struct s_StatContext
{
    std::string os = "Android";
    std::string version;
    int app = 4;
    std::string user;
    int gameVersion = 0;
};

s_StatContext GatherContext(const Hollowmere& shell, const char* user)
{
    s_StatContext context;
    context.version = PercentEncoded(Limited(shell.m_Version));
    // Records of the account and the world fill these in once they exist.
    context.user = PercentEncoded(user ? Limited(user) : std::string(" "));
    return context;
}

void SendGet(const char* url) { eng::androidLog(eng::LOG_DEBUG, "stat", "%s", url); }

// Formats into a fixed buffer; a URL that does not fit is not sent.
template <size_t Size, typename Value>
void FormatAndSend(const char* format, const std::string& name, Value value, const s_StatContext& context)
{
    static char url[Size];
    int written = snprintf(url, Size, format, Settings::Get(Settings::Address::WebServer).c_str(), name.c_str(),
                           value, context.os.c_str(), context.version.c_str(), context.app, context.user.c_str(),
                           context.gameVersion);
    if (written < 0 || static_cast<size_t>(written) >= Size)
    {
        eng::androidLog(eng::LOG_WARN, "stat", "statistic %.40s not sent: its address is too long", name.c_str());
        return;
    }
    SendGet(url);
}
}

void Hollowmere::SendStat(const char* name, int value, const char* user)
{
    s_StatContext context = GatherContext(*this, user);
    FormatAndSend<k_NumberUrlSize>(
        "%ssendstats2.php?statname=%s&statvalue=%i&statos=%s&statversion=%s&app=%i&user=%s&gameversion=%i",
        PercentEncoded(name ? name : ""), value, context);
}

void Hollowmere::SendStat(const char* name, const char* value, const char* user)
{
    s_StatContext context = GatherContext(*this, user);
    FormatAndSend<k_TextUrlSize>(
        "%ssendstats2.php?statname=%s&statvalue=%s&statos=%s&statversion=%s&app=%i&user=%s&gameversion=%i",
        PercentEncoded(name ? name : ""), Sanitized(value).c_str(), context);
}
