#pragma once
#include <string>

// Build settings: the cipher key and the outside addresses. The values are
// compiled in from the build configuration; the desktop host and tests may point
// the addresses elsewhere (loopback servers). The key is never printed.
namespace Settings
{
enum class Address
{
    WebServer,        // base of the game's web server, ends in '/'
    LoginHost,        // host name of the login server
    PageFacebook,
    PageFacebookApp,
    PageInstagram,
    PageInstagramApp,
    PagePrivacy,
    PageDiscord,
    PageDeveloper,
    PageRate,
    Count
};

// The 203-character cipher key of blobs and packed data files.
const char* CipherKey();
int CipherKeyLength();

const std::string& Get(Address which);
int LoginPort();

// Host and tests: replace one address ("web", "login", "page-rate", ...) or the
// login port ("login-port"). Returns false for an unknown name or a bad port.
bool Override(const std::string& name, const std::string& value);
// Back to the compiled-in values.
void Reset();
}
