#include "ui/scene_file.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/hollowmere.h"
#include "app/xml_reader.h"
#include "ui/resources.h"

namespace scene_file
{
namespace
{
const size_t k_PathSize = 200;
const unsigned int k_ImageType = 1;
const unsigned int k_SoundType = 2;

bool Is(const char* text, const char* value) { return text && strcmp(text, value) == 0; }

void RegisterEach(rapidxml::xml_node<>* list, unsigned int type)
{
    if (!list || !g_Resources)
        return;
    for (rapidxml::xml_node<>* entry = list->first_node(); entry; entry = entry->next_sibling())
        g_Resources->LoadResource(Text(entry, "name"), Text(entry, "path"), type);
}
}

std::string PathOf(const std::string& sceneName) { return "kvol_scenes/" + sceneName + ".data"; }

c_SceneFile::c_SceneFile(const char* sceneName)
{
    if (!sceneName || !g_Hollowmere)
        return;
    std::string path = PathOf(sceneName);
    if (path.size() >= k_PathSize)
        return;
    m_File.emplace(path.c_str());
}

const char* Text(const rapidxml::xml_node<>* node, const char* name) { return XmlReader::Value(node, name); }

int Number(const rapidxml::xml_node<>* node, const char* name)
{
    const char* text = Text(node, name);
    if (!text)
        return 0;
    errno = 0;
    long value = strtol(text, nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    return value < INT_MIN ? INT_MIN : static_cast<int>(value);
}

int Measure(const rapidxml::xml_node<>* node, const char* name)
{
    const int k_MaxMeasure = 100000;
    int value = Number(node, name);
    return value > k_MaxMeasure ? k_MaxMeasure : (value < -k_MaxMeasure ? -k_MaxMeasure : value);
}

bool Present(const rapidxml::xml_node<>* node, const char* name) { return Text(node, name) != nullptr; }

int XCode(const rapidxml::xml_node<>* node)
{
    const char* value = Text(node, "posxrelative");
    if (Is(value, "left"))
        return k_Left;
    return Is(value, "right") ? k_Right : k_Centre;
}

int YCode(const rapidxml::xml_node<>* node)
{
    const char* value = Text(node, "posyrelative");
    if (Is(value, "top"))
        return k_Top;
    return Is(value, "bottom") ? k_Bottom : k_Centre;
}

int AlignCode(const rapidxml::xml_node<>* node)
{
    const char* value = Text(node, "align");
    if (Is(value, "right"))
        return k_Right;
    return Is(value, "center") ? k_Centre : k_Left;
}

void RegisterResources(rapidxml::xml_node<>* root)
{
    rapidxml::xml_node<>* resources = root ? root->first_node("resources") : nullptr;
    if (!resources)
        return;
    RegisterEach(resources->first_node("sounds"), k_SoundType);
    RegisterEach(resources->first_node("images"), k_ImageType);
    RegisterEach(resources->first_node("atlases"), k_ImageType);
}

const char* StencilPicture(const char* name, const char* resource, int width, int height)
{
    bool small = height < 530 || width < 960;
    bool medium = height >= 530 && height < 640 && width >= 960;
    bool narrow = width < 960;
    if (medium && Is(resource, "achievement_clipper"))
        return "achievement_clipper_medium";
    if (Is(name, "achievement_clipper"))
        return resource;
    if (small && Is(resource, "backpack_clipper"))
        return "backpack_clipper_small";
    if (Is(name, "backpack_clipper"))
        return resource;
    if (small && Is(resource, "menucreation_clipper"))
        return "menucreation_clipper_small";
    if (Is(name, "menucreation_clipper"))
        return resource;
    if (narrow && Is(resource, "craft_bottom_clipper"))
        return "craft_bottom_clipper_small";
    return resource;
}
}
