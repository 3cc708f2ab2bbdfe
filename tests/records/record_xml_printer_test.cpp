// The printer's text against the XML library's default printer on the same
// document built node by node.
#include <gtest/gtest.h>

#include <climits>
#include <iterator>
#include <rapidxml/rapidxml_print.hpp>
#include <string>

#include "records/record_xml.h"
#include "records/record_xml_printer.h"

namespace
{
// Flags of 0 keep the library's default indentation and line breaks, so whitespace is part of the
// comparison.
std::string LibraryPrinted(RecordXml::Document& doc)
{
    std::string text;
    rapidxml::print(std::back_inserter(text), doc, 0);
    return text;
}

// Uses the reported length, so a wrong Length shows up as a mismatch.
std::string Printed(const RecordXml::c_Printer& printer) { return std::string(printer.Data(), printer.Length()); }

TEST(RecordPrinter, TextsAreQuotedAndEscapedAsTheLibraryDoes)
{
    // The library wraps a value containing a double quote in single quotes, so the mixed text
    // needs its apostrophe escaped. The ampersand in "&amp;" is escaped again, since input is
    // taken as raw text.
    const char* texts[] = {"", "plain", "a\"b", "a'b", "both ' and \"", "<&>", "&amp;", "tab\there"};
    for (const char* text : texts)
    {
        RecordXml::Document doc;
        RecordXml::AddText(doc, RecordXml::AddElement(doc, RecordXml::StartDocument(doc), "e"), "v", text);
        RecordXml::c_Printer printer;
        printer.Begin();
        printer.Open("root");
        printer.Open("e");
        printer.Text("v", text, 100);
        ASSERT_TRUE(printer.Finish());
        EXPECT_EQ(LibraryPrinted(doc), Printed(printer)) << text;
    }
}

TEST(RecordPrinter, NestingNumbersAndEmptyElementsMatchTheLibrary)
{
    RecordXml::Document doc;
    RecordXml::Node* root = RecordXml::StartDocument(doc);
    RecordXml::Node* list = RecordXml::AddElement(doc, root, "list");
    RecordXml::AddInt(doc, list, "n", 3);
    RecordXml::Node* item = RecordXml::AddElement(doc, list, "item");
    // INT_MIN has no positive counterpart in an int, so a printer that simply negates would fail
    // here.
    RecordXml::AddInt(doc, item, "min", INT_MIN);
    RecordXml::AddInt(doc, item, "max", INT_MAX);
    RecordXml::AddInt(doc, RecordXml::AddElement(doc, RecordXml::AddElement(doc, list, "deep"), "leaf"), "zero", 0);
    RecordXml::AddElement(doc, root, "empty");

    RecordXml::c_Printer printer;
    // A second document in the same printer starts from nothing.
    printer.Begin();
    printer.Open("stale");
    printer.Finish();
    printer.Begin();
    printer.Open("root");
    printer.Open("list");
    printer.Int("n", 3);
    // The 3 matches the length of each name.
    const RecordXml::s_Number numbers[] = {{"min", 3, INT_MIN}, {"max", 3, INT_MAX}};
    // Writes a complete element, so "deep" opens beside "item" and not inside it.
    printer.NumbersElement("item", numbers, 2);
    printer.Open("deep");
    printer.Open("leaf");
    printer.Int("zero", 0);
    // Closes leaf, deep and list, which puts "empty" directly under the root.
    printer.Close();
    printer.Close();
    printer.Close();
    printer.Open("empty");
    ASSERT_TRUE(printer.Finish()) << "open elements are closed by Finish";
    EXPECT_EQ(LibraryPrinted(doc), Printed(printer));
}

TEST(RecordPrinter, NestingPastItsDepthIsRefused)
{
    RecordXml::c_Printer printer;
    printer.Begin();
    // Nine opens exceed the depth. What follows is dropped, and the failure is reported only by
    // Finish.
    for (int depth = 0; depth < 9; depth++)
        printer.Open("e");
    printer.Int("lost", 1);
    EXPECT_FALSE(printer.Finish());
    EXPECT_EQ(std::string::npos, Printed(printer).find("lost"));
}
}
