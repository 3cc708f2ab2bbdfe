/*
 * Loads a data file, parses it in place and keeps its first "root" element, so nodes handed out
 * are usable only while the object lives.
 */
#include "game/definition_file.h"

#include "app/hollowmere.h"
#include "app/xml_reader.h"

c_DefinitionFile::c_DefinitionFile(const char* path) : m_Text(nullptr), m_Root(nullptr)
{
    m_Text = g_Hollowmere ? g_Hollowmere->LoadDataFile(path) : nullptr;
    if (XmlReader::Parse(m_Document, m_Text))
        m_Root = m_Document.first_node("root");
}

c_DefinitionFile::~c_DefinitionFile()
{
    // The nodes point into m_Text, so they go first.
    m_Document.clear();
    delete[] m_Text;
}

rapidxml::xml_node<>* c_DefinitionFile::NextElement(rapidxml::xml_node<>* node)
{
    for (node = node->next_sibling(); node; node = node->next_sibling())
        if (node->type() == rapidxml::node_element)
            return node;
    return nullptr;
}
