/*
 * Builds an XML document as characters in one growing buffer, without a node tree. Begin has to
 * start each document; Open, the attributes and Close then follow in document order, and Finish
 * closes what is left. m_StartTagOpen ties these calls together: attributes go into the start tag
 * that is still open and are dropped when there is none, as after a child was closed. The finished
 * text has no terminator, so it must be used with its length.
 */
#include "records/record_xml_printer.h"

namespace RecordXml
{
namespace
{
const char k_Declaration[] = "<?xml version=\"1.0\"?>\n";
const size_t k_FirstCapacity = 4096;

// The library's references; the other quote than the one around the value
// stays as it is.
const char* Reference(char c, char unexpanded, size_t& length)
{
    if (c == unexpanded)
        return nullptr;
    switch (c)
    {
    case '<':
        length = 4;
        return "&lt;";
    case '>':
        length = 4;
        return "&gt;";
    case '\'':
        length = 6;
        return "&apos;";
    case '"':
        length = 6;
        return "&quot;";
    case '&':
        length = 5;
        return "&amp;";
    default:
        return nullptr;
    }
}
}

c_Printer::~c_Printer() { delete[] m_Buffer; }

void c_Printer::Grow(size_t needed)
{
    // Doubling needs a start above zero or the loop would never end. A need of 10000 bytes takes
    // 4096 to 8192 and then to 16384.
    size_t capacity = m_Capacity ? m_Capacity : k_FirstCapacity;
    while (capacity < needed)
        capacity *= 2;
    char* buffer = new char[capacity];
    if (m_Length)
        memcpy(buffer, m_Buffer, m_Length);
    delete[] m_Buffer;
    m_Buffer = buffer;
    m_Capacity = capacity;
}

void c_Printer::Put(const char* text, size_t count)
{
    // Room may move the buffer, so text must not point into it.
    memcpy(Room(count), text, count);
    m_Length += count;
}

void c_Printer::Begin()
{
    m_Length = 0;
    m_Depth = 0;
    m_Lost = 0;
    m_StartTagOpen = false;
    Put(k_Declaration, sizeof(k_Declaration) - 1);
}

void c_Printer::EndTag(const char* name, size_t length)
{
    // The 4 are the two characters before the name, the closing bracket and the line break.
    char* at = Room(m_Depth + length + 4);
    memset(at, '\t', m_Depth);
    at[m_Depth] = '<';
    at[m_Depth + 1] = '/';
    memcpy(at + m_Depth + 2, name, length);
    at[m_Depth + 2 + length] = '>';
    at[m_Depth + 3 + length] = '\n';
    m_Length += m_Depth + length + 4;
}

void c_Printer::Text(const char* name, const char* value, size_t size)
{
    if (m_Lost || !m_StartTagOpen)
        return;
    size_t length = strnlen(value, size);
    // A value holding both kinds of quote goes in single quotes: its double quotes stay as they
    // are and its single ones become references.
    bool doubleQuoted = memchr(value, '"', length) != nullptr;
    char quote = doubleQuoted ? '\'' : '"';
    char unexpanded = doubleQuoted ? '"' : '\'';
    Put(" ", 1);
    Put(name, strlen(name));
    Put("=", 1);
    Put(&quote, 1);
    for (size_t i = 0; i < length; i++)
    {
        size_t referenceLength = 0;
        const char* reference = Reference(value[i], unexpanded, referenceLength);
        if (reference)
            Put(reference, referenceLength);
        else
            Put(value + i, 1);
    }
    Put(&quote, 1);
}

bool c_Printer::Finish()
{
    bool whole = m_Lost == 0;
    m_Lost = 0;
    while (m_Depth)
        Close();
    // The document's own line break after its last element.
    Put("\n", 1);
    return whole;
}
}
