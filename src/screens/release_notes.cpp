#include "screens/release_notes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/hollowmere.h"
#include "app/input.h"
#include "app/localization.h"
#include "records/user_data.h"
#include "screens/screen_measures.h"
#include "ui/interface_label.h"
#include "ui/menu_factory.h"
#include "ui/sprite.h"

namespace
{
const char* const k_Sections[3] = {"New features", "Modifications", "Bug Fixes"};
const char* const k_Window = "backgroundclipper";
const int k_FirstY = -120;
const int k_TitleStep = 45;
const int k_Gap = 10;
const int k_ReleaseGap = 15;
const int k_Width = 500;
const int k_Centre = 2;
const int k_Top = 3;
const int k_AlignLeft = 0;
const int k_AlignCentre = 2;

// The text of a key, or null when the texts have none (quiet).
const char* Text(const char* key) { return g_Localization ? g_Localization->GetString(key, true) : nullptr; }

// The note number a key's tail names as "%i" writes it ("0", "17", never "017"), or -1.
int NoteNumber(const char* tail, int limit)
{
    if (tail[0] < '0' || tail[0] > '9' || (tail[0] == '0' && tail[1] != '\0'))
        return -1;
    int note = 0;
    for (const char* digit = tail; *digit; digit++)
    {
        if (*digit < '0' || *digit > '9')
            return -1;
        note = note * 10 + (*digit - '0');
        if (note >= limit)
            return -1;
    }
    return note;
}

// Marks the notes a release has texts for: one walk over the keys that start
// "ReleaseNotes_<release>_" (the table is sorted byte-wise) in place of a
// look-up per possible note.
void FindNotes(int release, bool* present, int count)
{
    std::fill(present, present + count, false);
    if (!g_Localization)
        return;
    char prefix[40];
    int length = snprintf(prefix, sizeof(prefix), "ReleaseNotes_%i_", release);
    if (length <= 0 || length >= static_cast<int>(sizeof(prefix)))
        return;
    const auto& texts = g_Localization->m_Texts;
    for (auto entry = texts.lower_bound(prefix); entry != texts.end(); ++entry)
    {
        if (strncmp(entry->first, prefix, static_cast<size_t>(length)) != 0)
            break;
        int note = NoteNumber(entry->first + length, count);
        if (note >= 0)
            present[note] = true;
    }
}
}

c_ReleaseNotes::c_ReleaseNotes(const char* name) : c_Menu(name) {}

c_ReleaseNotes::~c_ReleaseNotes() = default;

c_ReleaseNotes* c_ReleaseNotes::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_ReleaseNotes>(name, value, flag);
}

int c_ReleaseNotes::TitleVersion(const char* title)
{
    const char* blank = title ? strchr(title, ' ') : nullptr;
    return blank ? Hollowmere::GetVersionInt(blank + 1) : 0;
}

bool c_ReleaseNotes::init(long value, bool flag)
{
    c_Menu::init(value, flag);
    m_ScrollOffset = 0;
    m_ItemCount = 0;
    m_ContentHeight = 0;
    int y = k_FirstY;
    int lastRead = g_UserData ? g_UserData->m_LastReadReleaseNoteVersion : 0;
    char key[40];
    for (int release = k_Releases - 1; release >= 0; release--)
    {
        FormatFrameName(key, sizeof(key), "ReleaseNotesTitle_%i", release);
        const char* title = Text(key);
        if (!title || (value == 1 && lastRead >= TitleVersion(title)))
            continue;
        y = AddRelease(release, y);
    }
    RecordAsRead();
    return true;
}

// A version already recorded is not saved again: the account save waits for
// the disk, longer than building the whole list.
void c_ReleaseNotes::RecordAsRead()
{
    if (!g_UserData || !g_Hollowmere)
        return;
    int version = Hollowmere::GetVersionInt(g_Hollowmere->m_LastReleaseNoteVersion);
    if (g_UserData->m_LastReadReleaseNoteVersion == version)
        return;
    g_UserData->m_LastReadReleaseNoteVersion = version;
    g_UserData->SaveUserData();
}

int c_ReleaseNotes::AddItem(const char* key, const char* font, int x, int y, int alignment)
{
    char name[32];
    FormatFrameName(name, sizeof(name), "Item_%i", m_ItemCount);
    size_t before = m_LabelList.size();
    CreateLabel(k_Window, name, key, font, x, y, k_Width, k_Centre, k_Top, alignment, 51, 27, 0, 255, false);
    m_ItemCount++;
    // The label just made, without a search by name over thousands.
    c_InterfaceLabel* label = m_LabelList.size() > before ? m_LabelList.back() : nullptr;
    return label ? static_cast<int>(static_cast<float>(y) + label->getContentSize().height + k_Gap) : y + k_Gap;
}

int c_ReleaseNotes::AddRelease(int release, int y)
{
    char key[40];
    FormatFrameName(key, sizeof(key), "ReleaseNotesTitle_%i", release);
    AddItem(key, "font_smaller", 0, y, k_AlignCentre);
    // The notes' keys: the release written once, each note's number into it.
    char noteKey[40];
    snprintf(noteKey, sizeof(noteKey), "ReleaseNotes_%i_%%i", release);
    y += k_TitleStep;
    m_ContentHeight += k_TitleStep;
    bool present[3 * k_NotesPerSection];
    FindNotes(release, present, 3 * k_NotesPerSection);
    for (int section = 0; section < 3; section++)
    {
        bool headed = false;
        for (int note = section * k_NotesPerSection; note < (section + 1) * k_NotesPerSection; note++)
        {
            if (!present[note])
                continue;
            FormatFrameName(key, sizeof(key), noteKey, note);
            if (!headed)
            {
                int next = AddItem(k_Sections[section], "font_smaller", -20, y, k_AlignLeft);
                m_ContentHeight += next - y;
                y = next;
                headed = true;
            }
            AddItem("-", "font_extra_small", -20, y, k_AlignLeft);
            int next = AddItem(key, "font_extra_small", 0, y, k_AlignLeft);
            m_ContentHeight += next - y;
            y = next;
        }
    }
    m_ContentHeight += k_ReleaseGap;
    return y + k_ReleaseGap;
}

void c_ReleaseNotes::ShiftItems(int units)
{
    char name[32];
    for (int i = 0; i < m_ItemCount; i++)
    {
        FormatFrameName(name, sizeof(name), "Item_%i", i);
        screen_measures::ShiftDown(FindLabel(name), static_cast<float>(units));
    }
}

void c_ReleaseNotes::InitiateScroll(int drag)
{
    int at = m_ScrollOffset;
    int low = k_WindowHeight - m_ContentHeight;
    int step = drag / std::max(1, static_cast<int>(screen_measures::Scale()));
    int up = at + step > 0 ? -at : step;
    int move = at < low ? low - at : up;
    if (at < 0 && move >= 1)
    {
        ShiftItems(move);
        m_ScrollOffset += move;
    }
    else if (move < 0 && at > low)
    {
        // Made in full even past the end; the next drag brings it back to the end.
        ShiftItems(move);
        m_ScrollOffset += move;
    }
}

void c_ReleaseNotes::update(float dt) { screen_measures::ListFrame(*this, dt); }

void c_ReleaseNotes::SetActive(bool active) { c_Menu::SetActive(active); }
