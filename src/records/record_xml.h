#pragma once
#include <cstddef>
#include <cstdint>
#include <rapidxml/rapidxml.hpp>

// The XML value forms shared by the save records: integers "%i", doubles "%lf",
// 64-bit ids "%lu", flags "true"/"false", texts as they stand. Documents are a
// declaration (version "1.0") and one "root", printed by rapidxml's default
// printer (tab-indented, one element a line, values escaped).
namespace RecordXml
{
using Document = rapidxml::xml_document<>;
using Node = rapidxml::xml_node<>;

// --- writing ---
// "%i" of the value, terminated; returns the text's length.
size_t FormatInt(int value, char (&text)[16]);
// Adds the declaration and the root element; returns the root.
Node* StartDocument(Document& doc);
Node* AddElement(Document& doc, Node* parent, const char* name);
void AddInt(Document& doc, Node* node, const char* name, int value);
void AddDouble(Document& doc, Node* node, const char* name, double value);
void AddU64(Document& doc, Node* node, const char* name, uint64_t value);
void AddFlag(Document& doc, Node* node, const char* name, bool value);
// The text is copied into the document (its caller may free it).
void AddText(Document& doc, Node* node, const char* name, const char* value);
// A list element with one child carrying an "Index" for every set flag.
void WriteIndexList(Document& doc, Node* parent, const char* listName, const char* itemName, const bool* flags,
                    int count);
// The printed document as a new[] NUL-terminated text; length without the NUL.
char* Print(Document& doc, int& length);
// A map's stored main information row ("<map>_MainInfo" of the game), or
// null when none is stored; the caller delete[]s it.
char* LoadMainInfo(const char* gameID, const char* map, int& length);

// --- reading ---
// A stored document: a private NUL-terminated copy parsed in place (entities
// translated). Stored texts are outside input: a text that does not parse
// yields no root and the record stays as it was.
class c_Reader
{
public:
    c_Reader(const char* text, int length);
    ~c_Reader();
    c_Reader(const c_Reader&) = delete;
    c_Reader& operator=(const c_Reader&) = delete;

    // The first top-level element named "root", or null.
    Node* Root() const { return m_Root; }

private:
    char* m_Buffer;
    Document m_Doc;
    Node* m_Root;
};

// The first child element of that exact name, or null (null parent: null).
Node* Child(Node* parent, const char* name);
// The next sibling element of the same name, or null.
Node* Next(Node* node);
// The value of the first attribute of that exact name, or null.
const char* Value(Node* node, const char* name);
bool Has(Node* node, const char* name);
// The integer at the start of a text, as ReadInt reads it (0 without one).
int IntValue(const char* text);
// Forgiving reads ("as atoi reads it"); absent attributes give the fallback.
int ReadInt(Node* node, const char* name, int absent);
int64_t ReadInt64(Node* node, const char* name, int64_t absent);
double ReadDouble(Node* node, const char* name, double absent);
// True exactly when the value is "true".
bool ReadTrue(Node* node, const char* name, bool absent);
// False exactly when the value is "false".
bool ReadNotFalse(Node* node, const char* name, bool absent);
// Copies at most size - 1 characters; absent leaves the field as it is.
void ReadText(Node* node, const char* name, char* field, int size);
// Sets the flag of every child's "Index" that lies inside the array (a null
// list sets none); the other flags stay as they are.
void ReadIndexList(Node* list, const char* itemName, bool* flags, int count);

// --- flat field lists ---
// One attribute of a record's element: the member it stands for and its name.
// An absent attribute reads m_Absent, or with m_KeepWhenAbsent leaves the
// member as it is. Integers (a small one cut to its 8 bits as it is read),
// doubles, 64-bit ids and flags take the value forms above (a flag reads true
// exactly when it is "true").
template <typename Record, typename Value>
struct s_Field
{
    Value Record::*m_Field;
    const char* m_Name;
    bool m_KeepWhenAbsent = false;
    Value m_Absent = Value();
};

inline void AddValue(Document& doc, Node* node, const char* name, int value) { AddInt(doc, node, name, value); }
inline void AddValue(Document& doc, Node* node, const char* name, int8_t value) { AddInt(doc, node, name, value); }
inline void AddValue(Document& doc, Node* node, const char* name, double value) { AddDouble(doc, node, name, value); }
inline void AddValue(Document& doc, Node* node, const char* name, uint64_t value) { AddU64(doc, node, name, value); }
inline void AddValue(Document& doc, Node* node, const char* name, bool value) { AddFlag(doc, node, name, value); }
inline int ReadValue(Node* node, const char* name, int absent) { return ReadInt(node, name, absent); }
inline int8_t ReadValue(Node* node, const char* name, int8_t absent) { return (int8_t)ReadInt(node, name, absent); }
inline double ReadValue(Node* node, const char* name, double absent) { return ReadDouble(node, name, absent); }
inline uint64_t ReadValue(Node* node, const char* name, uint64_t absent)
{
    return (uint64_t)ReadInt64(node, name, (int64_t)absent);
}
inline bool ReadValue(Node* node, const char* name, bool absent) { return ReadTrue(node, name, absent); }

// Writes the fields in the list's order.
template <typename Record, typename Value, size_t N>
void AddFields(Document& doc, Node* node, const Record& record, const s_Field<Record, Value> (&fields)[N])
{
    for (const s_Field<Record, Value>& field : fields)
        AddValue(doc, node, field.m_Name, record.*field.m_Field);
}

template <typename Record, typename Value, size_t N>
void ReadFields(Node* node, Record& record, const s_Field<Record, Value> (&fields)[N])
{
    for (const s_Field<Record, Value>& field : fields)
    {
        Value& member = record.*field.m_Field;
        member = ReadValue(node, field.m_Name, field.m_KeepWhenAbsent ? member : field.m_Absent);
    }
}
}
