// A stored map's rows as the staged loader reads them: the MainInfo document
// (records, size, transitions, levers, conditions) and one block document
// (ground and upper cells), then both printed again by the map's writers.
//
// Input: a 16-bit little-endian MainInfo length, the MainInfo text, then the
// block text (what is left).
#include <cstdint>
#include <cstring>
#include <rapidxml/rapidxml.hpp>
#include <string>

#include "app/xml_reader.h"
#include "fuzz_target.h"
#include "records/record_xml.h"
#include "support/fuzz_shell.h"
#include "world/map.h"

namespace
{
// A NUL-terminated copy parsed in place; the root, or null.
rapidxml::xml_node<>* Parse(rapidxml::xml_document<>& doc, std::string& text)
{
    return XmlReader::Parse(doc, &text[0]) ? doc.first_node("root") : nullptr;
}

// The map read from both documents and written again.
void ReadAndWrite(std::string& mainInfo, std::string& block)
{
    c_Map map("Zone1");
    rapidxml::xml_document<> mainDoc;
    rapidxml::xml_node<>* root = Parse(mainDoc, mainInfo);
    map.ReadMapInfo(root);
    rapidxml::xml_node<>* tiles = RecordXml::Child(root, "tiles");
    if (!map.SizeGrid(RecordXml::ReadInt(tiles, "sizeX", 0), RecordXml::ReadInt(tiles, "sizeY", 0)))
        return;
    rapidxml::xml_document<> blockDoc;
    map.ReadBlock(Parse(blockDoc, block));
    map.ReadTransitions(root);
    map.IsMonsterConditionFilled(0, 0);

    RecordXml::Document written;
    map.WriteMainInfo(written);
    int length = 0;
    delete[] RecordXml::Print(written, length);
    for (int bx = 0; bx < 9; ++bx)
        for (int by = 0; by < 9; ++by)
            map.PrintBlock(bx, by);
}
}

HM_FUZZ_TARGET(map_rows)
{
    if (size < 2)
        return;
    size_t mainLength = data[0] | data[1] << 8;
    if (mainLength > size - 2)
        return;
    fuzz::BeginRun();
    std::string mainInfo(reinterpret_cast<const char*>(data + 2), mainLength);
    std::string block(reinterpret_cast<const char*>(data + 2 + mainLength), size - 2 - mainLength);
    ReadAndWrite(mainInfo, block);
    fuzz::EndRun();
}
