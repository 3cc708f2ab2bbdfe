#pragma once
#include <vector>

#include "inventory/dynamic_inventory.h"

class c_MonsterList;

// A bestiary page of the book ("menumonster", beside the hub), value 0
// normal, 1 rare, 2 boss monsters: one cell per monster picture, by level
// (1 to 69) and id, met monsters in colour, the others as dark silhouettes;
// a monster met since the page was last shown carries its new mark once. A
// tap opens the monster's detail ("detailmonster") over the grid.
class c_MenuMonster : public c_DynamicInventory
{
public:
    explicit c_MenuMonster(const char* name);
    static c_MenuMonster* create(const char* name, long value, bool flag);

    bool init(long value, bool flag) override;
    void SetActive(bool active) override;
    void update(float dt) override;

    // The ids a page shows, in display order (value 0, 1 or 2; none for others).
    static std::vector<int> ListMonsters(long page);

    // The book tab of the page: 10 normal, 11 rare, 12 boss.
    int m_Kind = -1;

private:
    void DrawCell(int cell, const c_MonsterList& monster);
};
