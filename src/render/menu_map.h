#pragma once
#include <vector>

#include "ui/menu.h"

namespace eng
{
class Image;
class Texture2D;
}

// The map tab (scene "menumap"): a scrolling list of the treasure maps the
// player holds, one row a map with a picture of the treasure's surroundings
// and the parts found; a row opens the treasure detail. Seven rows are
// recycled: scrolling past 100 pixels refills them one map further. The tab
// bar shows the news of the other tabs.
class c_MenuMap : public c_Menu
{
public:
    static const int k_NbRows = 7;

    explicit c_MenuMap(const char* name);
    ~c_MenuMap() override;
    static c_MenuMap* create(const char* name, long value, bool flag);

    bool init(long value, bool flag) override;
    void LoadPage(int page) override;
    void SetActive(bool active) override;
    void update(float dt) override;
    void MenuItemClick(int row) override;
    void MenuItemInfo(int row) override;
    void ScrollUp() override;
    void ScrollDown() override;
    void MoveDown() override;
    void MoveUp() override;

    // Moves the rows by the step (pixels, positive down: earlier maps).
    void InitiateScroll(int step);
    // Fills the rows from that treasure-map index (-1: a blank top row first).
    void InsertElements(int first);
    // Draws the row's picture of the treasure's surroundings.
    void ReloadMap(int row);
    void ShowExclamations();

    int m_SelectedRow = 1;
    int m_Page = 0;
    std::vector<int> m_RowMaps;
    int m_FirstIndex = -1;
    int m_ScrollOffset = 0;
    int m_MapCount = 0;
    eng::Texture2D* m_Thumbnails[k_NbRows] = {};
    eng::Image* m_ThumbnailImages[k_NbRows] = {};

private:
    void OpenRow(int row);
    void ShowRow(int row, bool shown);
    void ForgetThumbnail(int row);
};
