// Documents nested far deeper than any the game ships or writes, handed to
// every kind of XML reader: each refuses them with its report, none runs out
// of stack.
#include <gtest/gtest.h>

#include <string>

#include "app/xml_reader.h"
#include "engine/log.h"
#include "engine/plist_reader.h"
#include "engine/xml_parse.h"
#include "fuzz_target.h"
#include "records/record_xml.h"

namespace
{
// At this depth a reader that recursed once per element would need 100000 nested calls, so the
// tests pass only where depth is checked before the descent. Nested builds the text, which goes
// straight to the parsers or, through TargetNamed, to the fuzz targets.
const int k_Deep = 100000;

// A "root" holding depth nested elements, as a stored document stands.
std::string Nested(int depth)
{
    std::string text = "<?xml version=\"1.0\"?>\n<root>";
    // Each level costs 7 characters, 3 to open and 4 to close, and the last 8 are the root's
    // closing tag with its newline.
    text.reserve(text.size() + 7 * static_cast<size_t>(depth) + 8);
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    return text + "</root>\n";
}

// An unknown name gives null, which the caller asserts on, so a renamed target fails the test
// instead of being skipped.
fuzz::t_Run TargetNamed(const std::string& name)
{
    for (const fuzz::s_Target& target : fuzz::Targets())
        if (target.m_Name == name)
            return target.m_Run;
    return nullptr;
}

// Two texts behind a 16-bit length of the first, as the row targets take them.
std::string Pair(const std::string& first, const std::string& second)
{
    std::string input;
    // Low byte first. The first text must stay under 65536 bytes or its length wraps: Nested(1) is
    // 43 bytes and fits, while Nested(k_Deep) is 700036 and can only go second.
    input += static_cast<char>(first.size() & 0xff);
    input += static_cast<char>(first.size() >> 8);
    return input + first + second;
}
}

TEST(DeepNesting, TheBoundCountsOpenElementsAsTheParserDescends)
{
    // With a bound of 2, a third open element fails but a self-closing one at that level does not.
    // Tags inside comments, CDATA and quoted values do not count. In the last case stray closing
    // tags must not bring the count below zero, or three of them would hide the three opens that
    // follow.
    const struct
    {
        const char* text;
        bool within;
    } k_Cases[] = {
        {"<a><b></b></a>", true},
        {"<a><b><c></c></b></a>", false},
        {"<a><b><c/><c/></b></a>", true},
        {"<a><b></b><b></b></a><a><b></b></a>", true},
        {"<?xml version=\"1.0\"?><!DOCTYPE a><a><b></b></a>", true},
        {"<a><!-- <b><c><d> --></a>", true},
        {"<a><![CDATA[<b><c><d>]]></a>", true},
        {"<a x='<b><c>' y=\"<d>\"><b/></a>", true},
        {"</a></a></a><a><b><c>", false},
    };
    for (const auto& entry : k_Cases)
        EXPECT_EQ(entry.within, eng::xmlDepthWithin(entry.text, 2)) << entry.text;
}

TEST(DeepNesting, EveryParserRefusesADocumentDeeperThanTheBound)
{
    // The root is itself one level, hence the minus one.
    std::string fits = Nested(eng::k_MaxXmlDepth - 1);
    rapidxml::xml_document<> document;
    EXPECT_TRUE(XmlReader::Parse(document, &fits[0])) << "as deep as the bound allows";

    eng::LogSink::clear();
    std::string deep = Nested(k_Deep);
    EXPECT_FALSE(XmlReader::Parse(document, &deep[0]));
    // The document still held the tree of the earlier parse, so a refusal must also empty it.
    EXPECT_EQ(nullptr, document.first_node());
    EXPECT_TRUE(eng::LogSink::contains("malformed XML: nested too deep"));

    // Built afresh because Parse takes a writable buffer and rapidxml may change the text in
    // place.
    deep = Nested(k_Deep);
    RecordXml::c_Reader record(deep.data(), static_cast<int>(deep.size()));
    EXPECT_EQ(nullptr, record.Root());

    eng::LogSink::clear();
    std::string sheet = "<plist version=\"1.0\"><dict><key>frames</key>" + Nested(k_Deep) + "</dict></plist>";
    eng::PlistValue root;
    EXPECT_FALSE(eng::PlistValue::parse(sheet, root));
    EXPECT_TRUE(eng::LogSink::contains("plist: malformed XML: nested too deep"));
}

// Each reader as the game runs it on that input (its fuzz target): records,
// rows, content files and sheets.
TEST(DeepNesting, EveryKindOfReaderSurvivesADeepDocument)
{
    const std::string deep = Nested(k_Deep);
    const std::string shallow = Nested(1);
    const struct
    {
        const char* target;
        std::string input;
    } k_Readers[] = {
        {"record_user_data", deep},
        {"record_global_stats", deep},
        {"record_game_data", deep},
        {"record_game_player_data", deep},
        {"record_stats", deep},
        {"record_chest", deep},
        {"record_npcs", deep},
        {"player_map_info", deep},
        {"map_rows", Pair(shallow, deep)},
        {"spawn_rows", std::string(1, '\0') + Pair(shallow, deep)},
        {"seeds_row", deep},
        {"tower_villagers", deep},
        {"new_game_defaults", deep},
        {"data_scene", deep},
        {"data_plist", deep},
        {"data_tiles", deep},
        {"data_objects", deep},
        {"data_monsters", deep},
        {"data_maps_template", deep},
        {"data_text", deep},
        {"data_tutorials", deep},
    };
    for (const auto& reader : k_Readers)
    {
        SCOPED_TRACE(reader.target);
        fuzz::t_Run run = TargetNamed(reader.target);
        ASSERT_NE(nullptr, run);
        // Nothing is checked after the call: returning at all is the pass, since a stack overflow
        // would end the whole process.
        run(reinterpret_cast<const uint8_t*>(reader.input.data()), reader.input.size());
    }
}
