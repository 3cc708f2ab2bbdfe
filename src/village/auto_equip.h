#pragma once

// Equipping a crafted or bought item at once: by the item's Type, when that
// equipment slot is empty, one piece moves there from the backpack.
namespace auto_equip
{
// The Types in table order: 5, 6, 4, 22, 23, 24, 25, 27, 26; the report of
// an id of -1 at row k is firstStat + k. Only a piece the backpack holds
// moves, and it leaves the backpack only once it is in its slot.
void EquipIfFree(int objectID, int firstStat);
}
