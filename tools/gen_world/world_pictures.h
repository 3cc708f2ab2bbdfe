#pragma once
#include <string>

#include "engine/image.h"

// One colour a cell of a generated or stored map: the wall (-2 a free
// room-grid mark, 202 the mountain top, any other a cliff or rock), then
// decorations and the second layer, then the ground by its kind and a few
// grounds by id. Needs g_Game's tile templates.
eng::Color4B CellColour(int ground, int wall, int deco, int upper);

// A picture of a map with `scale` pixels a cell side.
class c_Picture
{
public:
    c_Picture(int width, int height, int scale);

    bool Ready() const { return m_Ready; }
    bool Holds(int x, int y) const;
    void Cell(int x, int y, eng::Color4B colour);
    bool Save(const std::string& path) { return m_Image.saveToFile(path); }

private:
    eng::Image m_Image;
    int m_Scale;
    bool m_Ready = false;
};
