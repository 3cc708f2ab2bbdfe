/*
 * Turns record values into a rapidxml tree and back. A writer calls StartDocument, hangs elements
 * and attributes on the root and hands the document to Print, which gives a heap text. A reader
 * builds a c_Reader over a stored text, walks it with Child and Next, and takes attributes through
 * the Read functions. Nodes and copied strings live in the document's pool and parsed nodes point
 * into the reader's buffer, so neither may be used after its owner is gone.
 */
#include "records/record_xml.h"

#include "app/xml_reader.h"
#include "records/decimal_text.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <rapidxml/rapidxml_print.hpp>
#include <string>

namespace RecordXml
{
namespace
{
void AddFormatted(Document& doc, Node* node, const char* name, const char* value)
{
    node->append_attribute(doc.allocate_attribute(name, doc.allocate_string(value)));
}
}

size_t FormatInt(int value, char (&text)[16])
{
    size_t length = DecimalText(value, text);
    // The longest int, -2147483648, takes 11 characters, so 16 leave room for the terminator.
    text[length] = 0;
    return length;
}

Node* StartDocument(Document& doc)
{
    // Goes in before the root, because nodes print in the order they were appended.
    Node* declaration = doc.allocate_node(rapidxml::node_declaration);
    declaration->append_attribute(doc.allocate_attribute("version", "1.0"));
    doc.append_node(declaration);
    Node* root = doc.allocate_node(rapidxml::node_element, "root");
    doc.append_node(root);
    return root;
}

Node* AddElement(Document& doc, Node* parent, const char* name)
{
    Node* node = doc.allocate_node(rapidxml::node_element, name);
    parent->append_node(node);
    return node;
}

void AddInt(Document& doc, Node* node, const char* name, int value)
{
    char text[16];
    // Handing the length on spares the library measuring the value; the 0 given as the name's size
    // makes it measure the name.
    size_t length = FormatInt(value, text);
    // The copy keeps its terminator, so the value reads as a text too.
    node->append_attribute(doc.allocate_attribute(name, doc.allocate_string(text, length + 1), 0, length));
}

void AddDouble(Document& doc, Node* node, const char* name, double value)
{
    // The largest double has 309 digits before the point; with a sign, the point and six decimals
    // that is 317 characters, which fit here.
    char text[400];
    snprintf(text, sizeof(text), "%lf", value);
    AddFormatted(doc, node, name, text);
}

void AddU64(Document& doc, Node* node, const char* name, uint64_t value)
{
    char text[32];
    snprintf(text, sizeof(text), "%" PRIu64, value);
    AddFormatted(doc, node, name, text);
}

void AddFlag(Document& doc, Node* node, const char* name, bool value)
{
    node->append_attribute(doc.allocate_attribute(name, value ? "true" : "false"));
}

void AddText(Document& doc, Node* node, const char* name, const char* value)
{
    AddFormatted(doc, node, name, value ? value : "");
}

void WriteIndexList(Document& doc, Node* parent, const char* listName, const char* itemName, const bool* flags,
                    int count)
{
    // The list element is made even when no flag is set. Flags true, false, true give items with
    // Index 0 and 2.
    Node* list = AddElement(doc, parent, listName);
    for (int i = 0; i < count; i++)
        if (flags[i])
            AddInt(doc, AddElement(doc, list, itemName), "Index", i);
}

char* Print(Document& doc, int& length)
{
    std::string printed;
    rapidxml::print(std::back_inserter(printed), doc, 0);
    char* text = new char[printed.size() + 1];
    memcpy(text, printed.c_str(), printed.size() + 1);
    length = (int)printed.size();
    return text;
}

c_Reader::c_Reader(const char* text, int length) : m_Buffer(nullptr), m_Root(nullptr)
{
    // A null text or a negative length is treated as an empty text, so the buffer is allocated in
    // every case and holds at least the terminator.
    if (!text || length < 0)
        length = 0;
    m_Buffer = new char[length + 1];
    if (length > 0)
        memcpy(m_Buffer, text, length);
    m_Buffer[length] = 0;
    if (XmlReader::Parse(m_Doc, m_Buffer))
        m_Root = m_Doc.first_node("root");
}

c_Reader::~c_Reader() { delete[] m_Buffer; }

Node* Child(Node* parent, const char* name) { return parent ? parent->first_node(name) : nullptr; }

// The size goes along with the name, so the name needs no terminator; node must not be null.
Node* Next(Node* node) { return node->next_sibling(node->name(), node->name_size()); }

const char* Value(Node* node, const char* name) { return XmlReader::Value(node, name); }

bool Has(Node* node, const char* name) { return Value(node, name) != nullptr; }

int IntValue(const char* text)
{
    // The usual short decimal is read here; anything else as strtoll does.
    const char* digits = text[0] == '-' ? text + 1 : text;
    // At most nine digits are added up, and 999999999 still fits an int, so this cannot overflow.
    int value = 0;
    int count = 0;
    for (; count < 9 && digits[count] >= '0' && digits[count] <= '9'; ++count)
        value = value * 10 + (digits[count] - '0');
    // "-42" gives -42 and "12abc" gives 12 on the short path. An empty text, a leading space or
    // plus, or a tenth digit goes to strtoll, whose result keeps its low 32 bits: 4294967297
    // becomes 1.
    bool shortNumber = count > 0 && !(digits[count] >= '0' && digits[count] <= '9');
    if (!shortNumber)
        return (int)(int32_t)strtoll(text, nullptr, 10);
    return text[0] == '-' ? -value : value;
}

int ReadInt(Node* node, const char* name, int absent)
{
    const char* value = Value(node, name);
    return value ? IntValue(value) : absent;
}

int64_t ReadInt64(Node* node, const char* name, int64_t absent)
{
    const char* value = Value(node, name);
    return value ? (int64_t)strtoll(value, nullptr, 10) : absent;
}

double ReadDouble(Node* node, const char* name, double absent)
{
    const char* value = Value(node, name);
    return value ? atof(value) : absent;
}

bool ReadTrue(Node* node, const char* name, bool absent)
{
    const char* value = Value(node, name);
    return value ? strcmp(value, "true") == 0 : absent;
}

bool ReadNotFalse(Node* node, const char* name, bool absent)
{
    const char* value = Value(node, name);
    // Any other text counts as true: "1" reads true here but false in ReadTrue.
    return value ? strcmp(value, "false") != 0 : absent;
}

void ReadText(Node* node, const char* name, char* field, int size)
{
    const char* value = Value(node, name);
    // The value is an argument and not the format, so percent signs in it stay plain characters.
    if (value)
        snprintf(field, size, "%s", value);
}

void ReadIndexList(Node* list, const char* itemName, bool* flags, int count)
{
    for (Node* item = Child(list, itemName); item; item = Next(item))
    {
        int index = ReadInt(item, "Index", 0);
        // The index comes from stored text, so it is checked before it may address the array.
        if (index >= 0 && index < count)
            flags[index] = true;
    }
}
}
