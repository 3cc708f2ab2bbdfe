#pragma once
#include <vector>

#include "ui/menu.h"

// The language choice ("languageselection"): the fourteen offered languages,
// the device's first, then English, then the rest, in seven recycled rows of
// 50 interface units under a blank first row; a tap or the keyboard moves the
// highlight, accepting stores the language, reloads the texts and rebuilds
// the title menu.
class c_MenuLanguage : public c_Menu
{
public:
    static constexpr int k_Rows = 7;
    static constexpr int k_RowHeight = 50;
    static constexpr int k_Places = 50;
    static constexpr int k_Codes = 22;

    explicit c_MenuLanguage(const char* name);
    ~c_MenuLanguage() override;
    static c_MenuLanguage* create(const char* name, long value, bool flag);

    bool init(long value, bool flag) override;
    void update(float dt) override;
    void SetActive(bool active) override;
    void MenuItemClick(int row) override;
    void LoadPage(int page) override;
    void ScrollUp() override;
    void ScrollDown() override;
    void MoveDown() override;
    void MoveUp() override;
    virtual void InsertElements(int first);
    virtual void InitiateScroll(int drag);
    virtual void Accept();

    // Whether the code is one of the fourteen the game offers.
    static bool IsOffered(int code);

    // The code shown in each filled row, row 0 first; -1 for the blank row.
    std::vector<int> m_Rows;
    char m_LanguageNames[k_Codes][100] = {};
    // The codes in display order; -1 for an empty place.
    int m_Languages[k_Places] = {};
    // The place shown in row 0; -1 while the blank row is on top.
    int m_TopIndex = -1;
    // -50 to 50 interface units.
    int m_ScrollOffset = 0;
    int m_SelectedLanguage = 0;

private:
    void FillDisplayOrder();
    int OfferedFrom(int place) const;
    void ShiftRows(int units);
    void Highlight(int row, bool on);
    // The code of a filled row, or -2 for a row that holds none.
    int RowCode(int row) const;
};
