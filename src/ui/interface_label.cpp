/*
 * Gives a label its font by name and places it with y counting downward. SetFont chooses between a
 * bitmap font and the system font from the current language and the label's own name, so the name
 * has to be set first, as the constructor does. A position set before the label has a parent is
 * converted again when setParent supplies one.
 */
#include "ui/interface_label.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/device.h"
#include "engine/texture2d.h"
#include "records/user_data.h"
#include "ui/opacity.h"
#include "ui/y_down.h"

namespace
{
const char* const k_SystemFont = "Comic Sans MS";

struct s_FontSize
{
    const char* name;
    float size;
};

// These sizes stand in for the bitmap fonts of the same names; any other name leaves the system
// font size as it was.
const s_FontSize k_SystemSizes[] = {
    {"font_extra_extra_small", 17}, {"font_extra_small", 22}, {"font_smaller", 30},
    {"font_small", 33},             {"font_medium", 45},
};

// The language list's entries each show their language's own name.
bool IsLanguageEntry(const std::string& name)
{
    // The prefix has 13 characters and one digit follows: "language_item3" matches, while
    // "language_item7" and "language_item12" do not.
    return name.size() == 14 && name.compare(0, 13, "language_item") == 0 && name[13] >= '0' && name[13] <= '6';
}
}

c_InterfaceLabel::c_InterfaceLabel(const char* name, bool tooltip) : m_IsTooltip(tooltip)
{
    if (name)
        setName(name);
    setAnchorPoint(eng::Vec2(0.0f, 1.0f));
    setGlobalZOrder(3.0f);
    // CheckforTooltip reveals it later.
    if (tooltip)
        setVisible(false);
}

c_InterfaceLabel::~c_InterfaceLabel() = default;

int c_InterfaceLabel::CurrentLanguage() { return g_UserData ? g_UserData->m_Language : eng::Device::getCurrentLanguage(); }

bool c_InterfaceLabel::IsSystemFontLanguage(int language)
{
    return language == 1 || language == 8 || language == 9 || language == 12 || language == 20;
}

bool c_InterfaceLabel::LoadBitmapFont(eng::Label& label, const char* fontName)
{
    // Paths of up to 199 characters, as the game's own path buffer holds.
    const size_t k_MaxPath = 199;
    static const std::string k_Folder = "kvol_fonts/";
    static const std::string k_Suffix = ".fnt";
    // Folder and suffix take 15 characters, which leaves 184 for the font name.
    if (!fontName || k_Folder.size() + strlen(fontName) + k_Suffix.size() > k_MaxPath)
        return false;
    // The paths of the first few fonts asked for, put together once: a screen
    // asks for the same two or three fonts for each of thousands of labels.
    const size_t k_KeptPaths = 16;
    static std::vector<std::pair<std::string, std::string>> kept;
    const std::string* path = nullptr;
    for (const auto& entry : kept)
    {
        // Comparing C strings avoids building a std::string for each lookup.
        if (strcmp(entry.first.c_str(), fontName) == 0)
        {
            path = &entry.second;
            break;
        }
    }
    std::string built;
    if (!path)
    {
        built = k_Folder;
        built += fontName;
        built += k_Suffix;
        // Once 16 paths are kept, further fonts still load, but their path is put together on
        // every call.
        if (kept.size() < k_KeptPaths)
        {
            kept.emplace_back(fontName, built);
            // The pointer is used before anything else can be added, since growth of the vector
            // could move its entries.
            path = &kept.back().second;
        }
        else
            path = &built;
    }
    // Leaving here keeps the line spacing untouched when the font cannot be loaded.
    if (!label.setBMFontFilePath(*path))
        return false;
    label.setLineSpacing(-5.0f);
    if (label.getFontTexture())
        label.getFontTexture()->setAliasTexParameters();
    return true;
}

void c_InterfaceLabel::SetFont(const char* fontName)
{
    // Language entries take the system font whatever the current language is. If a bitmap font
    // fails to load, the label keeps the font it had.
    if (!IsSystemFontLanguage(CurrentLanguage()) && !IsLanguageEntry(getName()))
    {
        LoadBitmapFont(*this, fontName);
        return;
    }
    setSystemFontName(k_SystemFont);
    for (const s_FontSize& entry : k_SystemSizes)
    {
        if (fontName && strcmp(fontName, entry.name) == 0)
            setSystemFontSize(entry.size);
    }
}

void c_InterfaceLabel::SetOpacity(float opacity) { setOpacity(OpacityByte(opacity)); }

float c_InterfaceLabel::GetOpacity() const { return OpacityFraction(getOpacity()); }

void c_InterfaceLabel::setPosition(float x, float y)
{
    eng::Node::setPosition(y_down::EnginePosition(*this, x, y, m_PlacedInParent));
}

// The stored y is already an engine coordinate, so this goes straight to the node; the label's own
// setPosition would convert it a second time.
void c_InterfaceLabel::setPositionX(float x) { eng::Node::setPosition(eng::Vec2(x, getPosition().y)); }

float c_InterfaceLabel::getPositionY() const { return y_down::PositionY(*this, getPosition().y); }

void c_InterfaceLabel::setParent(eng::Node* parent)
{
    eng::Label::setParent(parent);
    // CreateTextLabel sets the position before addChild, when there is no parent to measure
    // against. The flag keeps a label that is already placed from being converted again under a
    // later parent.
    if (!m_PlacedInParent)
        setPosition(getPosition().x, getPosition().y);
}
