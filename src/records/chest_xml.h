#pragma once
#include "records/record_xml.h"

class c_Chest;

// The XML form of one c_Chest, shared by the world record (its "Chest"
// elements) and the player record ("Backpack", "Equipment"): the attributes
// BagItemID, BagSize, Coin, PosX, PosY, Map, Type, then one "Item" (ItemID, Nb,
// HP) per slot, empty slots included.
namespace ChestXml
{
// A stored slot count above this is cut to it: a damaged save must not make a
// container of millions of slots.
const int k_MaxSlots = 1000;

void Write(RecordXml::Document& doc, RecordXml::Node* parent, const char* elementName, c_Chest* chest);
// A new chest built from the element (the caller owns it).
c_Chest* Read(RecordXml::Node* element);
}
