#pragma once
#include <optional>
#include <string>

#include <rapidxml/rapidxml.hpp>

#include "game/definition_file.h"

// Reading scene files "kvol_scenes/<name>.data": the text (plain or packed),
// its "root" element, and the attribute forms of buttons, texts and clippers.
namespace scene_file
{
// The position codes of the file's "posxrelative", "posyrelative" and "align".
enum e_Position
{
    k_Left = 0,
    k_Right = 1,
    k_Centre = 2,
    k_Top = 3,
    k_Bottom = 4,
};

// The package path of the scene name's file.
std::string PathOf(const std::string& sceneName);

// One parsed scene file, read as every data file is.
class c_SceneFile
{
public:
    // Reads and parses the file of the scene name; an unreadable name, a
    // missing or malformed file gives no root.
    explicit c_SceneFile(const char* sceneName);

    // The first top-level "root", or null.
    rapidxml::xml_node<>* Root() const { return m_File ? m_File->Root() : nullptr; }

private:
    std::optional<c_DefinitionFile> m_File;
};

// The attribute's text, or null when absent.
const char* Text(const rapidxml::xml_node<>* node, const char* name);
// Decimal integer as atoi reads it (blanks, sign, digits), clamped to int; 0 when absent.
int Number(const rapidxml::xml_node<>* node, const char* name);
// A position, size or percentage: a Number held within ±100,000 interface
// units, past every screen, so that scaling and placing it stays within int.
int Measure(const rapidxml::xml_node<>* node, const char* name);
bool Present(const rapidxml::xml_node<>* node, const char* name);
int XCode(const rapidxml::xml_node<>* node);
int YCode(const rapidxml::xml_node<>* node);
int AlignCode(const rapidxml::xml_node<>* node);

// Registers the sounds (type 2), images and atlases (type 1) of the root's
// first "resources" element.
void RegisterResources(rapidxml::xml_node<>* root);

// The stencil picture of a clipper on a screen of W × H interface units.
const char* StencilPicture(const char* name, const char* resource, int width, int height);
}
