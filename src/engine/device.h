#pragma once
#include <string>
#include <vector>

// What the phone tells about itself and the few things it does for the game.
// The desktop host sets the answers from its options; tests set them directly.
namespace eng
{
// Device language numbers as the platform reports them; others are possible.
enum LanguageType
{
    LANGUAGE_ENGLISH = 0,
    LANGUAGE_CHINESE = 1,
    LANGUAGE_FRENCH = 2,
    LANGUAGE_ITALIAN = 3,
    LANGUAGE_GERMAN = 4,
    LANGUAGE_SPANISH = 5,
    LANGUAGE_RUSSIAN = 7,
    LANGUAGE_KOREAN = 8,
    LANGUAGE_JAPANESE = 9,
    LANGUAGE_PORTUGUESE = 11,
    LANGUAGE_POLISH = 14,
    LANGUAGE_TURKISH = 15,
    LANGUAGE_THAI = 20,
    LANGUAGE_INDONESIAN = 21,
};

namespace Device
{
int getCurrentLanguage();
void setCurrentLanguage(int language);

// Opens a page in the system browser: here it is only recorded. Returns false,
// and records nothing, when the host made opening fail or the text is empty.
bool openURL(const std::string& url);
void setOpenURLFails(bool fails);
std::vector<std::string> openedURLs();
void clearOpenedURLs();

bool hasKeyboard();
void setKeyboard(bool present);

void setKeepScreenOn(bool on);
bool isKeepScreenOn();

// Tests: english, no keyboard, URLs open, screen may sleep, nothing recorded.
void reset();
}
}
