#pragma once
#include <cstring>
#include <map>

// The text table of the current language, filled from "kvol_scenes/text.data":
// <root><english><any id="key" text="..."/>...</english><french>...</french></root>.
// Keys are looked up byte-wise; a key given twice keeps both, the first wins.
class c_Localization
{
public:
    c_Localization();
    ~c_Localization();

    // Fills the (fresh) table for the device's language.
    void Init();
    // Empties the table and fills it for the account's language.
    void LoadLanguage();
    // Fills the table for one language code (unknown codes read "english").
    void Fill(int languageCode);
    // The text of the key, owned by the table until the next LoadLanguage. A
    // missing key gives null when quiet, else " " and the statistic "missingstring".
    const char* GetString(const char* key, bool quiet = false);

    // The language element of a code: "english" for every code without one.
    static const char* LanguageElement(int languageCode);

    struct s_KeyLess
    {
        bool operator()(const char* a, const char* b) const { return strcmp(a, b) < 0; }
    };
    std::multimap<const char*, char*, s_KeyLess> m_Texts;

private:
    void Clear();
};

extern c_Localization* g_Localization;

// The key's text in the current language (GetString, not quiet), never null:
// "" while there is no text table.
const char* LocalizedText(const char* key);
