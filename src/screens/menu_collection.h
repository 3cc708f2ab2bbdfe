#pragma once
#include "inventory/dynamic_inventory.h"

// A collection page of the book ("menucollection", beside the hub), value k
// = 0 to 7: rings, runes, containers, fish, scrolls, pendants, books,
// weapons. A grid of the collection's items in five columns, found ones in
// colour, the others as dark silhouettes; an item found since the page was
// last shown carries its new mark once (the game's mark is cleared, not saved).
class c_MenuCollection : public c_DynamicInventory
{
public:
    explicit c_MenuCollection(const char* name);
    static c_MenuCollection* create(const char* name, long value, bool flag);

    bool init(long value, bool flag) override;
    void SetActive(bool active) override;
    void update(float dt) override;

    int m_Collection = -1;

private:
    void DrawCell(int cell, int id);
};
