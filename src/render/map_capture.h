#pragma once

class c_Map;

namespace eng
{
class Image;
class Texture2D;
}

// Pictures of a window of map cells drawn with the map's own sprites: each
// sprite is moved into picture coordinates, drawn into a render texture and put
// back where the map shows it. Cells that had no sprite get one for the time of
// the drawing. The full map's near view, the treasure rows and detail, and the
// world map's minimap are all drawn this way.
enum class e_CapturedObjects
{
    None,
    // Every object whose definition is not hidden.
    All,
    // Only objects of several tiles (a "Tiles" value), not hidden.
    MultiTile,
};

struct s_MapCapture
{
    c_Map* m_Map = nullptr;
    // The window: its first cell, its size in cells, and the step between the
    // drawn columns and rows (every cell is 1).
    int m_Left = 0;
    int m_Top = 0;
    int m_Columns = 0;
    int m_Rows = 0;
    int m_Step = 1;
    // A drawn cell is m_CellPixels square; its point (where its sprites are
    // centred) lies m_CellCentre pixels right of and below the square's corner.
    int m_CellPixels = 32;
    int m_CellCentre = 16;
    int m_Width = 0;
    int m_Height = 0;
    e_CapturedObjects m_Objects = e_CapturedObjects::None;
    // How many pixels higher the object held by an offset upper cell is drawn.
    int m_UpperObjectLift = 0;
    bool m_Monsters = false;
    bool m_SecondLayer = true;
    // The clean-up keeps the sprites of transition cells (the overworld's).
    bool m_KeepTransitions = true;
};

// Draws the picture; image and texture are new (one reference each, for the
// caller, who releases both; the texture shows the image, holding a
// reference of its own, with smooth filtering). Afterwards the
// window's cells lose their sprites (transitions kept when asked), and its
// upper cells' sprites leave the second-layer node; the caller re-streams the
// map. False, with both null, when the map or the size is unusable.
bool CaptureMapPicture(const s_MapCapture& capture, eng::Image*& image, eng::Texture2D*& texture);
