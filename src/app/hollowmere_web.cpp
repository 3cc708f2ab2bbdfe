// Requests to the game's web server: statistics (fire-and-forget GETs) and
// uploads of bytes with form fields (POSTs whose reply goes to a handler).
#include <cstdio>
#include <cstring>
#include <string>

#include "app/base64.h"
#include "app/hollowmere.h"
#include "app/settings.h"
#include "engine/log.h"
#include "records/game_data.h"
#include "records/user_data.h"

namespace
{
const size_t k_NumberUrlSize = 400;
const size_t k_TextUrlSize = 11990;
const size_t k_FieldLimit = 99;
const size_t k_FormLimit = 899;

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

// The values every statistic carries besides its name and value, encoded.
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
    // Before the account record exists the user is a single blank.
    std::string who = user ? Limited(user) : g_UserData ? Limited(g_UserData->m_UniqueID) : std::string(" ");
    context.user = PercentEncoded(who);
    context.gameVersion = g_GameData ? g_GameData->GetGameVersion() : 0;
    return context;
}

// Formats into a fixed buffer; a URL that does not fit is not sent.
template <size_t Size, typename Value>
bool FormatUrl(char (&url)[Size], const char* format, const std::string& name, Value value,
               const s_StatContext& context)
{
    int written = snprintf(url, Size, format, Settings::Get(Settings::Address::WebServer).c_str(), name.c_str(),
                           value, context.os.c_str(), context.version.c_str(), context.app, context.user.c_str(),
                           context.gameVersion);
    if (written >= 0 && static_cast<size_t>(written) < Size)
        return true;
    eng::androidLog(eng::LOG_WARN, "stat", "statistic %.40s not sent: its address is too long", name.c_str());
    return false;
}

eng::HttpRequest* NewRequest(eng::HttpRequest::Type type, const std::string& url)
{
    eng::HttpRequest* request = new eng::HttpRequest();
    request->setRequestType(type);
    request->setUrl(url);
    return request;
}

// The form part of an upload body: "&key=value" for every field after the bytes,
// or the one "key=value" of a request without bytes. Values are percent-encoded,
// so that names, addresses and versions reach the server as they are.
std::string FormFields(const s_NetworkBinaryData& data, bool afterBytes)
{
    std::string form;
    for (const auto& field : data.m_Fields)
    {
        if (!afterBytes)
            return field.first + "=" + PercentEncoded(field.second);
        form += "&" + field.first + "=" + PercentEncoded(field.second);
    }
    return form;
}

// A body cut at its limit loses an escape cut in two as well.
std::string CutBody(const std::string& body, size_t limit)
{
    std::string cut = body.substr(0, limit);
    size_t percent = cut.rfind('%');
    if (cut.size() < body.size() && percent != std::string::npos && percent + 3 > cut.size())
        cut.resize(percent);
    return cut;
}
}

void Hollowmere::SendStat(const char* name, int value, const char* user)
{
    static char url[k_NumberUrlSize];
    s_StatContext context = GatherContext(*this, user);
    if (FormatUrl(url,
                  "%ssendstats2.php?statname=%s&statvalue=%i&statos=%s&statversion=%s&app=%i&user=%s&gameversion=%i",
                  PercentEncoded(name ? name : ""), value, context))
        SendRequest(NewRequest(eng::HttpRequest::Type::Get, url));
}

void Hollowmere::SendStat(const char* name, const char* value, const char* user)
{
    static char url[k_TextUrlSize];
    s_StatContext context = GatherContext(*this, user);
    if (FormatUrl(url,
                  "%ssendstats2.php?statname=%s&statvalue=%s&statos=%s&statversion=%s&app=%i&user=%s&gameversion=%i",
                  PercentEncoded(name ? name : ""), Sanitized(value).c_str(), context))
        SendRequest(NewRequest(eng::HttpRequest::Type::Get, url));
}

eng::HttpRequest* Hollowmere::MakeBinaryRequest(const s_NetworkBinaryData& data)
{
    eng::HttpRequest* request =
        NewRequest(eng::HttpRequest::Type::Post, Settings::Get(Settings::Address::WebServer) + data.m_Path);
    std::string body;
    if (data.m_Size > 0 && data.m_Data)
    {
        std::string encoded = Base64::EncodeModified(data.m_Data, data.m_Size);
        body = CutBody("data=" + encoded + FormFields(data, true), encoded.size() + k_FormLimit);
    }
    else
    {
        body = CutBody(FormFields(data, false), k_FormLimit);
    }
    request->setRequestData(body.data(), body.size());
    return request;
}

void Hollowmere::SendRequest(eng::HttpRequest* request)
{
    eng::HttpClient::getInstance()->send(request);
    request->release();
}

void Hollowmere::HTTPRespondNotNeeded(eng::HttpClient* client, eng::HttpResponse* response)
{
    (void)client;
    (void)response;
}
