#pragma once
#include <cstdint>

// What a cell carries besides its ground id. So far only the ids that the
// ambience reads; the slot sprites come with the map drawing.
struct ListOfChilds
{
    int32_t m_WallID = -1;
    int32_t m_DecorationID = -1;
    int32_t m_VisualObjectID = -1;
};

// One cell of a map's ground or upper layer. So far only its ground id and
// the ids laid on it.
class c_Tile
{
public:
    explicit c_Tile(int templateId) : m_TileID(templateId) {}

    int32_t m_TileID;
    ListOfChilds m_Childs;
};
