#pragma once
#include "ui/menu.h"

class c_ClippingNode;

// The release notes ("releasenotes"): one scrolling column of every
// release's title (the newest first) and its notes under the headers "New
// features" (notes 0..99), "Modifications" (100..199) and "Bug Fixes"
// (200..299), built from the texts. Opened with the value 1 it lists only the
// releases newer than the account last read; every opening records the app's
// release-note version as read (saving the account when it changes).
class c_ReleaseNotes : public c_Menu
{
public:
    static constexpr int k_Releases = 1001;
    static constexpr int k_NotesPerSection = 100;
    // The window's height: content up to this does not scroll.
    static constexpr int k_WindowHeight = 150;

    explicit c_ReleaseNotes(const char* name);
    ~c_ReleaseNotes() override;
    static c_ReleaseNotes* create(const char* name, long value, bool flag);

    bool init(long value, bool flag) override;
    void update(float dt) override;
    void SetActive(bool active) override;
    virtual void InitiateScroll(int drag);

    // The version of a release title: the text after its first blank (0 without one).
    static int TitleVersion(const char* title);

    // 0 at the top, lowest 150 - m_ContentHeight.
    int m_ScrollOffset = 0;
    // The labels made, "Item_0" …
    int m_ItemCount = 0;
    int m_ContentHeight = 0;

private:
    // Adds one release's title and notes at y (y-down in the window); returns the new y.
    int AddRelease(int release, const char* title, int y);
    // A label showing text, else the text of key; returns the y below it.
    int AddItem(const char* key, const char* text, const char* font, int x, int y, int alignment);
    void ShiftItems(int units);
    void RecordAsRead();

    // The section headers' and the bullet's texts, read at the opening.
    const char* m_SectionTexts[3] = {};
    const char* m_BulletText = nullptr;
    c_ClippingNode* m_Window = nullptr;
};
