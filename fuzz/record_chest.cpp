// The Chest element (world chests, backpack, equipment): each child element of
// the document's root read as a chest, with the game's counts over its slots,
// then written back as a save does.
#include "fuzz_target.h"
#include "inventory/chest.h"
#include "records/chest_xml.h"
#include "records/record_xml.h"
#include "support/content_game.h"
#include "support/fuzz_shell.h"

HM_FUZZ_TARGET(record_chest)
{
    fuzz::BeginRun();
    fuzz::c_ContentGameScope game;
    RecordXml::c_Reader reader(reinterpret_cast<const char*>(data), static_cast<int>(size));
    RecordXml::Document out;
    RecordXml::Node* outRoot = RecordXml::StartDocument(out);
    RecordXml::Node* element = reader.Root() ? reader.Root()->first_node() : nullptr;
    for (; element; element = element->next_sibling())
    {
        c_Chest* chest = ChestXml::Read(element);
        chest->GetNbEmptySpaces();
        chest->GetNumberOfItem();
        for (int slot = 0; slot < chest->m_BagSize; ++slot)
            chest->GetItemAmountTotal(chest->m_ItemID[slot]);
        chest->CombineStacks();
        ChestXml::Write(out, outRoot, "Chest", chest);
        delete chest;
    }
    int length = -1;
    char* printed = RecordXml::Print(out, length);
    delete[] printed;
    fuzz::EndRun();
}
