#pragma once
#include <string>
#include <vector>

class c_Map;
struct s_MiniMapPin;

// The rules the full map and the pin dialog share about the player's pins,
// which come from the save: what a stored colour and label show, which pins
// are drawn, and the dialog's value that names a pin's cell.
namespace map_pins
{
const int k_NbColours = 5;
const int k_LabelBytes = 6;

// The colour a pin shows and the dialog selects: 0..4, anything else 0.
int ColourShown(int colour);
// The label above a pin: its first 6 bytes, cut back to a whole character.
std::string ShownText(const std::string& text);
// The pins drawn on the world map, in list order: those on the map, and of
// several on one cell the first (the one the record's add and delete find).
std::vector<const s_MiniMapPin*> ShownPins(const c_Map& world);
// The dialog's value of a cell on the map: x · 10000 + y.
long Value(int x, int y);
// The cell of a dialog value; false for a value below 0 or a cell off the map.
bool Decode(long value, const c_Map& world, int& x, int& y);
}
