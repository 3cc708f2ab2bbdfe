#pragma once
#include <vector>

#include "ui/menu.h"

// The help list ("menufaq"): twenty questions in seven recycled rows of 50
// pixels under a header row; tapping a question opens its answer page.
class c_MenuFAQ : public c_Menu
{
public:
    static constexpr int k_Rows = 7;
    static constexpr int k_Questions = 20;
    static constexpr int k_RowHeight = 50;

    explicit c_MenuFAQ(const char* name);
    ~c_MenuFAQ() override;
    static c_MenuFAQ* create(const char* name, long value, bool flag);

    bool init(long value, bool flag) override;
    void update(float dt) override;
    void SetActive(bool active) override;
    void MenuItemClick(int row) override;
    void LoadPage(int page) override;
    virtual void InsertElements(int first);
    virtual void InitiateScroll(int drag);

    // The FAQ id of each filled row, row 0 first; -1 for the header row.
    std::vector<int> m_RowIDs;
    int m_FAQOrder[k_Questions] = {};
    // The entry in row 0; -1 while the header row is on top.
    int m_FirstEntry = -1;
    // -50 to 50 screen pixels.
    int m_RowOffset = 0;
    int m_EntryCount = k_Questions;

private:
    void ShowRow(int row, bool shown);
    void ShiftRows(int pixels);
};
