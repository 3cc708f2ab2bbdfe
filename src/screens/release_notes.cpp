#include "screens/release_notes.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "app/hollowmere.h"
#include "app/input.h"
#include "app/localization.h"
#include "records/user_data.h"
#include "screens/screen_measures.h"
#include "ui/interface_label.h"
#include "ui/menu_factory.h"

namespace
{
const char* const k_Sections[3] = {"New features", "Modifications", "Bug Fixes"};
const char* const k_Bullet = "-";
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

// "Item_<n>", written directly: the screen names thousands as it opens.
void ItemName(char (&name)[32], int item)
{
    static const char k_Item[] = "Item_";
    memcpy(name, k_Item, sizeof(k_Item) - 1);
    std::to_chars_result end = std::to_chars(name + sizeof(k_Item) - 1, name + sizeof(name) - 1, item);
    *end.ptr = '\0';
}

// The text of a key, or null when the texts have none (quiet).
const char* Text(const char* key) { return g_Localization ? g_Localization->GetString(key, true) : nullptr; }

// The number a key's tail names as "%i" writes it ("0", "17", never "017"), or -1.
int KeyNumber(const char* tail, int limit)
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

// Calls found(number, text) for each key of the texts that is prefix and a
// number below limit, in the table's byte-wise order (a key stored twice
// twice, its first text first, as a look-up finds it): one walk over the keys
// in place of a look-up per possible number.
template <typename Found>
void ForNumberedKeys(const char* prefix, int limit, Found found)
{
    if (!g_Localization)
        return;
    size_t length = strlen(prefix);
    const auto& texts = g_Localization->m_Texts;
    for (auto entry = texts.lower_bound(prefix); entry != texts.end(); ++entry)
    {
        if (strncmp(entry->first, prefix, length) != 0)
            break;
        int number = KeyNumber(entry->first + length, limit);
        if (number >= 0)
            found(number, entry->second);
    }
}

struct s_Note
{
    int number;
    const char* text;
};

// The notes a release has, by number, into notes (room for limit); returns how many.
int FindNotes(int release, s_Note* notes, int limit)
{
    char prefix[40];
    int length = snprintf(prefix, sizeof(prefix), "ReleaseNotes_%i_", release);
    if (length <= 0 || length >= static_cast<int>(sizeof(prefix)))
        return 0;
    int count = 0;
    ForNumberedKeys(prefix, limit, [&](int number, const char* text) {
        int at = count;
        while (at > 0 && notes[at - 1].number > number)
            at--;
        if (at > 0 && notes[at - 1].number == number)
            return;
        std::move_backward(notes + at, notes + count, notes + count + 1);
        notes[at] = {number, text};
        count++;
    });
    return count;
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
    // Read once for all releases; a missing one is asked for label by label, as any other text.
    for (int section = 0; section < 3; section++)
        m_SectionTexts[section] = Text(k_Sections[section]);
    m_BulletText = Text(k_Bullet);
    m_Window = FindClipping(k_Window);
    int y = k_FirstY;
    int lastRead = g_UserData ? g_UserData->m_LastReadReleaseNoteVersion : 0;
    const char* titles[k_Releases] = {};
    ForNumberedKeys("ReleaseNotesTitle_", k_Releases, [&](int release, const char* text) {
        if (!titles[release])
            titles[release] = text;
    });
    for (int release = k_Releases - 1; release >= 0; release--)
    {
        const char* title = titles[release];
        if (!title || (value == 1 && lastRead >= TitleVersion(title)))
            continue;
        y = AddRelease(release, title, y);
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

int c_ReleaseNotes::AddItem(const char* key, const char* text, const char* font, int x, int y, int alignment)
{
    char name[32];
    ItemName(name, m_ItemCount);
    c_InterfaceLabel* label =
        text ? CreateTextLabel(m_Window, name, text, font, x, y, k_Width, k_Centre, k_Top, alignment, 51, 27, 0, 255,
                               false)
             : CreateLabel(k_Window, name, key, font, x, y, k_Width, k_Centre, k_Top, alignment, 51, 27, 0, 255, false);
    m_ItemCount++;
    return static_cast<int>(static_cast<float>(y) + label->getContentSize().height + k_Gap);
}

int c_ReleaseNotes::AddRelease(int release, const char* title, int y)
{
    AddItem(nullptr, title, "font_smaller", 0, y, k_AlignCentre);
    y += k_TitleStep;
    m_ContentHeight += k_TitleStep;
    s_Note notes[3 * k_NotesPerSection];
    int count = FindNotes(release, notes, 3 * k_NotesPerSection);
    int headed = -1;
    for (int k = 0; k < count; k++)
    {
        int section = notes[k].number / k_NotesPerSection;
        if (section != headed)
        {
            int next = AddItem(k_Sections[section], m_SectionTexts[section], "font_smaller", -20, y, k_AlignLeft);
            m_ContentHeight += next - y;
            y = next;
            headed = section;
        }
        AddItem(k_Bullet, m_BulletText, "font_extra_small", -20, y, k_AlignLeft);
        int next = AddItem(nullptr, notes[k].text, "font_extra_small", 0, y, k_AlignLeft);
        m_ContentHeight += next - y;
        y = next;
    }
    m_ContentHeight += k_ReleaseGap;
    return y + k_ReleaseGap;
}

void c_ReleaseNotes::ShiftItems(int units)
{
    char name[32];
    for (int i = 0; i < m_ItemCount; i++)
    {
        ItemName(name, i);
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
