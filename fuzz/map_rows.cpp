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
#include "engine/log.h"
#include "records/record_xml.h"
#include "world/map.h"

namespace
{
bool Quiet()
{
    eng::LogSink::setEcho(false);
    return true;
}

// A NUL-terminated copy parsed in place; the root, or null.
rapidxml::xml_node<>* Parse(rapidxml::xml_document<>& doc, std::string& text)
{
    return XmlReader::Parse(doc, &text[0]) ? doc.first_node("root") : nullptr;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool quiet = Quiet();
    (void)quiet;
    if (size < 2)
        return 0;
    size_t mainLength = data[0] | data[1] << 8;
    if (mainLength > size - 2)
        return 0;
    std::string mainInfo(reinterpret_cast<const char*>(data + 2), mainLength);
    std::string block(reinterpret_cast<const char*>(data + 2 + mainLength), size - 2 - mainLength);

    c_Map map("Zone1");
    rapidxml::xml_document<> mainDoc;
    rapidxml::xml_node<>* root = Parse(mainDoc, mainInfo);
    map.ReadMapInfo(root);
    rapidxml::xml_node<>* tiles = RecordXml::Child(root, "tiles");
    if (!map.SizeGrid(RecordXml::ReadInt(tiles, "sizeX", 0), RecordXml::ReadInt(tiles, "sizeY", 0)))
        return 0;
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
    return 0;
}
