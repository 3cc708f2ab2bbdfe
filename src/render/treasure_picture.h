#pragma once

struct s_TreasureMap;

namespace eng
{
class Image;
class Texture2D;
}

// The picture of a treasure map: the world map's 11 x 7 cells around the
// treasure at 32 pixels a cell (352 x 224), tiles, multi-tile objects with
// their upper parts and the second layer; no monsters, fog or markers. Cells
// off the map stay empty, whatever the stored position. The caller re-streams
// the world map. False, with both null, without a world map. Image and
// texture as CaptureMapPicture gives them: the caller releases both.
bool DrawTreasurePicture(const s_TreasureMap& treasure, eng::Image*& image, eng::Texture2D*& texture);

// The "%s %i / %i" line of the parts found, in the text of "Part".
void FormatParts(const s_TreasureMap& treasure, char* text, int size);
