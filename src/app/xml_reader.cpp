#include "app/xml_reader.h"

#include "engine/log.h"

namespace XmlReader
{
bool Parse(rapidxml::xml_document<>& document, char* text)
{
    document.clear();
    if (!text)
        return false;
    // rapidxml reports malformed text only by throwing; it stops here.
    try
    {
        document.parse<0>(text);
    }
    catch (const rapidxml::parse_error& error)
    {
        eng::androidLog(eng::LOG_WARN, "xml", "malformed XML: %s", error.what());
        document.clear();
        return false;
    }
    return true;
}

const char* Value(const rapidxml::xml_node<>* node, const char* name)
{
    const rapidxml::xml_attribute<>* attribute = node ? node->first_attribute(name) : nullptr;
    return attribute ? attribute->value() : nullptr;
}

const char* Attribute(const rapidxml::xml_node<>* node, const char* name)
{
    const char* value = Value(node, name);
    return value ? value : "";
}
}
