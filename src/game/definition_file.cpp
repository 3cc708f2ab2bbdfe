#include "game/definition_file.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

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

const char* c_DefinitionFile::Value(rapidxml::xml_node<>* node, const char* name)
{
    rapidxml::xml_attribute<>* attribute = node ? node->first_attribute(name) : nullptr;
    return attribute ? attribute->value() : nullptr;
}

int c_DefinitionFile::ReadInt(rapidxml::xml_node<>* node, const char* name, int absent)
{
    const char* value = Value(node, name);
    return value ? (int)(int32_t)strtoll(value, nullptr, 10) : absent;
}

double c_DefinitionFile::ReadDouble(rapidxml::xml_node<>* node, const char* name, double absent)
{
    const char* value = Value(node, name);
    return value ? atof(value) : absent;
}

bool c_DefinitionFile::ReadTrue(rapidxml::xml_node<>* node, const char* name, bool absent)
{
    const char* value = Value(node, name);
    return value ? strcmp(value, "true") == 0 : absent;
}

void c_DefinitionFile::ReadText(rapidxml::xml_node<>* node, const char* name, char* field, int size)
{
    const char* value = Value(node, name);
    if (value && size > 0)
        snprintf(field, (size_t)size, "%s", value);
}
