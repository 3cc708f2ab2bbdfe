/*
 * Turns map cells into coloured squares of an image. CellColour returns at the first layer that
 * has something to show, so a wall hides decorations and a decoration hides the ground. c_Picture
 * scales cell positions to pixels, and its result is usable only if Ready is true after
 * construction.
 */
#include "world_pictures.h"

#include "game/game.h"
#include "game/tile_template.h"

eng::Color4B CellColour(int ground, int wall, int deco, int upper)
{
    if (wall == -2)
        return {90, 60, 120, 255};
    // The mountain top is lighter than the cliff face.
    if (wall == 202)
        return {125, 110, 100, 255};
    if (wall != -1)
        return {70, 60, 55, 255};
    if (deco == 110000060)
        return {35, 35, 35, 255};
    if (deco == 900)
        return {160, 110, 50, 255};
    if (deco != -1)
        return {20, 90, 30, 255};
    if (upper != -1)
        return {60, 120, 60, 255};
    // A ground without a template is treated as TileType_None and shows as magenta.
    c_TileTemplate* tile = g_Game->GetTileTemplate(ground);
    int type = tile ? (int)tile->m_Type : (int)TileType_None;
    switch (type)
    {
    case TileType_Water1:
        return {60, 140, 220, 255};
    case TileType_Water2:
        return {30, 90, 190, 255};
    case TileType_Water3:
        return {15, 50, 130, 255};
    case TileType_Water4:
        return {45, 110, 200, 255};
    case TileType_Beach:
        return {230, 215, 150, 255};
    case TileType_None:
        return {255, 0, 255, 255};
    default:
        break;
    }
    // Ids matter only for grounds whose type had no colour above; other ids get the default green.
    switch (ground)
    {
    case 15:
        return {80, 150, 60, 255};
    case 16:
        return {70, 135, 55, 255};
    case 17:
        return {60, 120, 50, 255};
    case 20:
        return {130, 190, 90, 255};
    case 51:
        return {90, 80, 70, 255};
    case 10:
        return {225, 200, 110, 255};
    case 41:
        return {150, 130, 60, 255};
    case 50:
        return {170, 110, 80, 255};
    case 52:
        return {240, 245, 250, 255};
    case 53:
        return {210, 210, 60, 255};
    case 54:
        return {220, 60, 20, 255};
    case 98:
        return {130, 125, 120, 255};
    default:
        return {100, 170, 70, 255};
    }
}

c_Picture::c_Picture(int width, int height, int scale) : m_Scale(scale)
{
    m_Ready = m_Image.initWithSize(width * scale, height * scale);
}

// Testing a cell's first pixel is enough because both sides are multiples of the scale. For 168
// cells at scale 4, x 167 starts at pixel 668 of 672, and 168 is outside.
bool c_Picture::Holds(int x, int y) const
{
    return x >= 0 && y >= 0 && x * m_Scale < m_Image.getWidth() && y * m_Scale < m_Image.getHeight();
}

// Positions are not compared with the picture's size here; Holds does that for the caller.
void c_Picture::Cell(int x, int y, eng::Color4B colour)
{
    for (int i = 0; i < m_Scale; i++)
        for (int j = 0; j < m_Scale; j++)
            m_Image.setPixel(x * m_Scale + i, y * m_Scale + j, colour);
}
