#pragma once
#include <cstddef>
#include <cstring>

#include "records/decimal_text.h"

// A record document written straight as text, element by element, in exactly
// the form the XML library's default printer gives the same document built
// node by node: the declaration (version "1.0"), one element a line indented
// by tabs, "/>" closing an element without children, attribute values in
// double quotes (single quotes when the value holds a double one) with the
// library's five character references, and the document's closing line break.
// For the rows too large to build as nodes first (a map's blocks, its spawns).
// The buffer is kept from one document to the next. The calls a tile makes
// are inline: a large world prints half a million attributes in one frame.
namespace RecordXml
{
// A number attribute: its name (a constant text) and its length.
struct s_Number
{
    const char* name;
    size_t length;
    int value;
};

class c_Printer
{
public:
    c_Printer() = default;
    ~c_Printer();
    c_Printer(const c_Printer&) = delete;
    c_Printer& operator=(const c_Printer&) = delete;

    // Forgets the last document and writes the declaration of a new one.
    void Begin();
    // A child of the innermost open element (or the top element); names are
    // constant texts, not copied.
    void Open(const char* name) { OpenNamed(name, strlen(name)); }
    void Int(const char* name, int value) { IntAttribute(name, strlen(name), value); }
    // A whole element without children whose attributes are all numbers, in
    // one go: the map's cells.
    void NumbersElement(const char* name, const s_Number* numbers, int count);
    // A text value as far as its terminator or size goes, escaped.
    void Text(const char* name, const char* value, size_t size);
    // Closes the innermost open element.
    void Close();
    // Closes what is still open and ends the document. False when elements
    // were nested deeper than the printer keeps (nothing to store then).
    bool Finish();

    const char* Data() const { return m_Buffer; }
    size_t Length() const { return m_Length; }

private:
    static const int k_MaxDepth = 8;

    void OpenNamed(const char* name, size_t length);
    void IntAttribute(const char* name, size_t nameLength, int value);
    // Room for count more bytes; returns where they go.
    char* Room(size_t count)
    {
        if (m_Length + count > m_Capacity)
            Grow(m_Length + count);
        return m_Buffer + m_Length;
    }
    void Grow(size_t needed);
    void Put(const char* text, size_t count);
    // The open start tag of the innermost element gets its ">" and line break.
    void EndStartTag();
    void EndTag(const char* name, size_t length);

    char* m_Buffer = nullptr;
    size_t m_Capacity = 0;
    size_t m_Length = 0;
    const char* m_Open[k_MaxDepth] = {};
    size_t m_OpenLength[k_MaxDepth] = {};
    int m_Depth = 0;
    // Elements opened past k_MaxDepth: they are not written.
    int m_Lost = 0;
    bool m_StartTagOpen = false;
};

inline void c_Printer::OpenNamed(const char* name, size_t length)
{
    if (m_Lost || m_Depth == k_MaxDepth)
    {
        m_Lost++;
        return;
    }
    EndStartTag();
    char* at = Room(m_Depth + 1 + length);
    memset(at, '\t', m_Depth);
    at[m_Depth] = '<';
    memcpy(at + m_Depth + 1, name, length);
    m_Length += m_Depth + 1 + length;
    m_Open[m_Depth] = name;
    m_OpenLength[m_Depth++] = length;
    m_StartTagOpen = true;
}

inline void c_Printer::IntAttribute(const char* name, size_t nameLength, int value)
{
    if (m_Lost || !m_StartTagOpen)
        return;
    // ' name="value"'
    char* at = Room(nameLength + k_MaxDecimalLength + 4);
    at[0] = ' ';
    memcpy(at + 1, name, nameLength);
    at[nameLength + 1] = '=';
    at[nameLength + 2] = '"';
    size_t length = DecimalText(value, at + nameLength + 3);
    at[nameLength + 3 + length] = '"';
    m_Length += nameLength + length + 4;
}

inline void c_Printer::NumbersElement(const char* name, const s_Number* numbers, int count)
{
    if (m_Lost || m_Depth == k_MaxDepth)
        return;
    EndStartTag();
    size_t nameLength = strlen(name);
    size_t most = m_Depth + nameLength + 4;
    for (int i = 0; i < count; i++)
        most += numbers[i].length + k_MaxDecimalLength + 4;
    char* start = Room(most);
    char* at = start;
    for (int tab = 0; tab < m_Depth; tab++)
        *at++ = '\t';
    *at++ = '<';
    memcpy(at, name, nameLength);
    at += nameLength;
    for (int i = 0; i < count; i++)
    {
        const s_Number number = numbers[i];
        *at++ = ' ';
        for (size_t c = 0; c < number.length; c++)
            *at++ = number.name[c];
        *at++ = '=';
        *at++ = '"';
        at += DecimalText(number.value, at);
        *at++ = '"';
    }
    *at++ = '/';
    *at++ = '>';
    *at++ = '\n';
    m_Length += (size_t)(at - start);
}

inline void c_Printer::EndStartTag()
{
    if (!m_StartTagOpen)
        return;
    char* at = Room(2);
    at[0] = '>';
    at[1] = '\n';
    m_Length += 2;
    m_StartTagOpen = false;
}

inline void c_Printer::Close()
{
    if (m_Lost)
    {
        m_Lost--;
        return;
    }
    if (m_Depth == 0)
        return;
    --m_Depth;
    if (!m_StartTagOpen)
    {
        EndTag(m_Open[m_Depth], m_OpenLength[m_Depth]);
        return;
    }
    char* at = Room(3);
    at[0] = '/';
    at[1] = '>';
    at[2] = '\n';
    m_Length += 3;
    m_StartTagOpen = false;
}
}
