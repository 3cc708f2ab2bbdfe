#include "engine/device.h"

#include "engine/log.h"

namespace eng
{
namespace
{
struct s_Device
{
    int language = LANGUAGE_ENGLISH;
    bool openFails = false;
    std::vector<std::string> opened;
    bool keyboard = false;
    bool keepScreenOn = false;
};

// Built on the first call, so it is ready even for callers that run during static initialisation.
s_Device& State()
{
    static s_Device device;
    return device;
}
}

namespace Device
{
int getCurrentLanguage() { return State().language; }

void setCurrentLanguage(int language) { State().language = language; }

bool openURL(const std::string& url)
{
    if (url.empty() || State().openFails)
    {
        log("device: cannot open URL \"%s\"", url.c_str());
        return false;
    }
    log("device: open URL %s", url.c_str());
    // Keeps call order and duplicates: opening one page twice gives two entries.
    State().opened.push_back(url);
    return true;
}

void setOpenURLFails(bool fails) { State().openFails = fails; }

std::vector<std::string> openedURLs() { return State().opened; }

void clearOpenedURLs() { State().opened.clear(); }

bool hasKeyboard() { return State().keyboard; }

void setKeyboard(bool present) { State().keyboard = present; }

void setKeepScreenOn(bool on) { State().keepScreenOn = on; }

bool isKeepScreenOn() { return State().keepScreenOn; }

// A fresh struct brings back the member initialisers, so a new field needs no line here.
void reset() { State() = s_Device(); }
}
}
