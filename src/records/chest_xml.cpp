/*
 * Converts a chest to an XML element and back. Write emits the attributes and then an Item per
 * slot in slot order, so Read can take an Item's position in the list as its slot number. Read
 * bounds the slot count before it allocates, then fills the new chest.
 */
#include "records/chest_xml.h"

#include <algorithm>
#include <cstdio>

#include "inventory/chest.h"

namespace ChestXml
{
using namespace RecordXml;

void Write(Document& doc, Node* parent, const char* elementName, c_Chest* chest)
{
    Node* element = AddElement(doc, parent, elementName);
    AddInt(doc, element, "BagItemID", chest->m_BagItemID);
    AddInt(doc, element, "BagSize", chest->m_BagSize);
    AddInt(doc, element, "Coin", chest->m_Coin);
    AddInt(doc, element, "PosX", chest->m_PosX);
    AddInt(doc, element, "PosY", chest->m_PosY);
    AddText(doc, element, "Map", chest->m_Map);
    AddInt(doc, element, "Type", chest->m_Type);
    for (int slot = 0; slot < chest->m_BagSize; slot++)
    {
        Node* item = AddElement(doc, element, "Item");
        AddInt(doc, item, "ItemID", chest->m_ItemID[slot]);
        AddInt(doc, item, "Nb", chest->m_Nb[slot]);
        AddInt(doc, item, "HP", chest->GetItemHP(slot));
    }
}

c_Chest* Read(Node* element)
{
    // A BagSize of -5 gives 0 slots and 5000 gives 1000; the loop below then ignores the surplus
    // Item elements.
    int slots = std::min(std::max(ReadInt(element, "BagSize", 0), 0), k_MaxSlots);
    c_Chest* chest = new c_Chest(ReadInt(element, "BagItemID", 0), slots);
    const char* map = Value(element, "Map");
    // The position counts only with a map: without one, PosX and PosY stay as the constructor left
    // them.
    if (map)
    {
        snprintf(chest->m_Map, sizeof(chest->m_Map), "%s", map);
        chest->m_PosX = ReadInt(element, "PosX", 0);
        chest->m_PosY = ReadInt(element, "PosY", 0);
    }
    chest->m_Type = ReadInt(element, "Type", 0);
    chest->m_Coin = std::max(ReadInt(element, "Coin", 0), 0);
    int slot = 0;
    for (Node* item = Child(element, "Item"); item && slot < slots; item = Next(item), slot++)
    {
        int id = ReadInt(item, "ItemID", 0);
        int hp = ReadInt(item, "HP", 0);
        // A negative id is an empty slot, whatever amount a damaged text gives it.
        if (id >= 0)
            chest->AddItem(id, ReadInt(item, "Nb", 0), hp, slot, true);
        // Empty slots get their stored HP back too.
        chest->SetItemHP(slot, hp);
    }
    return chest;
}
}
