#pragma once
#include <rapidxml/rapidxml.hpp>

// A content data file of the app package ("kvol_scenes/....data", plain or
// packed), read and parsed in place once. A missing, empty or malformed file
// has no root.
class c_DefinitionFile
{
public:
    explicit c_DefinitionFile(const char* path);
    ~c_DefinitionFile();
    c_DefinitionFile(const c_DefinitionFile&) = delete;
    c_DefinitionFile& operator=(const c_DefinitionFile&) = delete;

    // The first top-level "root" element, or null.
    rapidxml::xml_node<>* Root() const { return m_Root; }

    // The element after this one, whatever its name (text between elements is
    // passed over): the data files list a kind's definitions from the first
    // element of that name on.
    static rapidxml::xml_node<>* NextElement(rapidxml::xml_node<>* node);

    // The first child element of that exact name, and the next sibling of the
    // same name (children of other names are passed over); null when none.
    static rapidxml::xml_node<>* FirstChild(rapidxml::xml_node<>* node, const char* name)
    {
        return node ? node->first_node(name) : nullptr;
    }
    static rapidxml::xml_node<>* NextNamed(rapidxml::xml_node<>* node)
    {
        return node->next_sibling(node->name(), node->name_size());
    }

    // Attribute reads of the data files: numbers are decimal integers, a flag is
    // set only by the exact text "true"; absent attributes give the fallback.
    static const char* Value(rapidxml::xml_node<>* node, const char* name);
    static bool Has(rapidxml::xml_node<>* node, const char* name) { return Value(node, name) != nullptr; }
    static int ReadInt(rapidxml::xml_node<>* node, const char* name, int absent);
    static double ReadDouble(rapidxml::xml_node<>* node, const char* name, double absent);
    static bool ReadTrue(rapidxml::xml_node<>* node, const char* name, bool absent);
    // A bounded copy (at most size - 1 characters); absent leaves the field.
    static void ReadText(rapidxml::xml_node<>* node, const char* name, char* field, int size);

private:
    char* m_Text;
    rapidxml::xml_document<> m_Document;
    rapidxml::xml_node<>* m_Root;
};
