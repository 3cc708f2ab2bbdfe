/*
 * Loads the texts of one language from an XML definition file into a multimap and answers lookups
 * by key. A language code is turned into an element name, and the entries under that element are
 * copied into the table. The table owns both strings of an entry, so pointers handed out by
 * GetString end with the next Clear.
 */
#include "app/localization.h"

#include "app/hollowmere.h"
#include "app/xml_reader.h"
#include "engine/device.h"
#include "game/content_files.h"
#include "game/definition_file.h"
#include "records/user_data.h"
#include "ui/owned_text.h"

c_Localization* g_Localization = nullptr;

namespace
{
struct s_Language
{
    int code;
    const char* element;
};

const s_Language k_Languages[] = {
    {0, "english"},  {1, "chinese"},     {2, "french"},   {3, "italian"}, {4, "german"},
    {5, "spanish"},  {7, "russian"},     {8, "korean"},   {9, "japanese"}, {11, "portuguese"},
    {14, "polish"},  {15, "turkish"},    {20, "thai"},    {21, "indonesian"},
};
}

c_Localization::c_Localization() = default;

c_Localization::~c_Localization()
{
    Clear();
    // Destroying a table other than the current one leaves the global pointer alone.
    if (g_Localization == this)
        g_Localization = nullptr;
}

void c_Localization::Init() { Fill(eng::Device::getCurrentLanguage()); }

void c_Localization::LoadLanguage()
{
    Clear();
    // No row of k_Languages has the code -1, so without an account record the table is filled with
    // English.
    Fill(g_UserData ? g_UserData->m_Language : -1);
}

const char* c_Localization::LanguageElement(int languageCode)
{
    for (const s_Language& language : k_Languages)
    {
        if (language.code == languageCode)
            return language.element;
    }
    return "english";
}

void c_Localization::Fill(int languageCode)
{
    c_DefinitionFile file(content_files::k_Text);
    rapidxml::xml_node<>* root = file.Root();
    rapidxml::xml_node<>* language = root ? root->first_node(LanguageElement(languageCode)) : nullptr;
    // A language with a code but no element in the file also falls back to English. Without a
    // root, language stays null and the table stays empty.
    if (root && !language)
        language = root->first_node("english");
    for (rapidxml::xml_node<>* entry = language ? language->first_node() : nullptr; entry;
         entry = entry->next_sibling())
    {
        if (entry->type() != rapidxml::node_element)
            continue;
        // multimap places an equal key after those already present.
        m_Texts.insert({CopyText(XmlReader::Attribute(entry, "id")), CopyText(XmlReader::Attribute(entry, "text"))});
    }
}

const char* c_Localization::GetString(const char* key, bool quiet)
{
    if (key)
    {
        // lower_bound stops at the first entry not below the key, so the comparison is needed:
        // with "a" and "c" stored, looking up "b" lands on "c".
        auto found = m_Texts.lower_bound(key);
        if (found != m_Texts.end() && strcmp(found->first, key) == 0)
            return found->second;
    }
    if (quiet)
        return nullptr;
    if (g_Hollowmere)
        g_Hollowmere->SendStat("missingstring", key ? key : "", nullptr);
    return " ";
}

void c_Localization::Clear()
{
    for (auto& entry : m_Texts)
    {
        delete[] entry.first;
        delete[] entry.second;
    }
    m_Texts.clear();
}

const char* LocalizedText(const char* key)
{
    const char* text = g_Localization ? g_Localization->GetString(key, false) : nullptr;
    return text ? text : "";
}
