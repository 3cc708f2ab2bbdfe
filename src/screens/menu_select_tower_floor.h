#pragma once
#include <vector>

#include "ui/menu.h"

// The tower's floor list ("menuselecttowerfloor"), opened on the lobby's
// entrance cell once a floor was completed: the next floor on top, then every
// floor completed so far, highest first, with its best score and time, in
// seven recycled rows 50 units apart under a blank first position. A row's
// tap (its value: the row) sends the player into that floor; the value 8
// walks the player off the entrance instead.
class c_MenuSelectTowerFloor : public c_Menu
{
public:
    static const int k_Rows = 7;
    static const int k_RowHeight = 50;

    explicit c_MenuSelectTowerFloor(const char* name);
    ~c_MenuSelectTowerFloor() override;
    static c_MenuSelectTowerFloor* create(const char* name, long value, bool flag);

    void update(float dt) override;
    void SetActive(bool active) override;
    void MenuItemClick(int index) override;
    bool init(long value, bool flag) override;
    void LoadPage(int page) override;

    // Fills the seven rows from list position first (-1: the blank one).
    void InsertElements(int first);
    // Moves the rows by a drag of that many pixels (positive: down the screen).
    void InitiateScroll(int delta);

    // The floor template a floor is played on: the ten floor maps in turn.
    static int FloorTemplate(int floor);

    // The floor shown on each filled row; -1 for the blank row.
    std::vector<int> m_RowFloors;
    // The list position on row 0; -1 for the blank one above the next floor.
    int m_FirstRow = -1;
    // The rows' partial scroll, -50 to 50 interface units.
    int m_ScrollOffset = 0;
    int m_FloorCount = 0;

private:
    void ShowRow(int row, bool shown);
    void FillRow(int row, int floor);
    void MoveRows(int units);
    void EnterFloor(int floor);
};
