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
    // Attributes are read with the record readers (records/record_xml.h).

private:
    char* m_Text;
    rapidxml::xml_document<> m_Document;
    rapidxml::xml_node<>* m_Root;
};
