#pragma once
#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

#include "game/tile_template.h"
#include "ui/sprite.h"

class c_Map;
class c_MapTemplate;
class c_Tile;
struct ListOfChilds;

// The tile renderer (g_GlobalDrawTile): turns one map cell into sprites, the
// ground in the cell's base sprite and every other piece in one of the nine
// slots under it, and applies each piece's template to the cell (blocking,
// collision box, no-cross edges, draw depth). The ground transitions, shores,
// wall, fence and second-layer shapes are chosen from the cell's neighbours
// by fixed rule tables (draw_tiles_*.cpp). It keeps no state of a map: only
// what each tile id's picture name resolved to in the sprite sheets.
class c_DrawTiles
{
public:
    c_DrawTiles() = default;
    ~c_DrawTiles() { m_List.clear(); }
    c_DrawTiles(const c_DrawTiles&) = delete;
    c_DrawTiles& operator=(const c_DrawTiles&) = delete;

    // Draws cell (x, y) of the map completely; childs is that cell's record.
    void DrawTile(c_Map* map, int x, int y, ListOfChilds* childs);
    // Draws the piece id into the slot of the tile (null: the base sprite,
    // emptying every slot) and applies its template. The map is not used.
    void DrawOneTile(c_Map* map, c_Tile* tile, c_Sprite** slot, int id);

    // The ground into the base sprite, then the higher neighbours' transition
    // pieces into slots 0-4 (draw_tiles_ground.cpp).
    void DrawGround(c_Map* map, int x, int y, ListOfChilds* childs);
    // The shore piece of a land cell beside the sea into slot 5.
    void DrawBeach(c_Map* map, int x, int y, ListOfChilds* childs);
    // The wall piece of a Wall-kind wall on the overworld and in caves
    // (draw_tiles_walls.cpp), and in the built interiors (draw_tiles_temple.cpp).
    void DrawMountain(c_Map* map, int x, int y, ListOfChilds* childs);
    void DrawCave(c_Map* map, int x, int y, ListOfChilds* childs);
    void DrawTemple(c_Map* map, int x, int y, ListOfChilds* childs);
    // A wall drawer of its own rule that nothing calls.
    void DrawHouse(c_Map* map, int x, int y, ListOfChilds* childs);
    // The fence piece of a Fence decoration into slot 7 (draw_tiles_fences.cpp).
    void DrawFence(c_Map* map, int x, int y, ListOfChilds* childs);
    // The wall top of the second-layer tile at (x, y), into that tile's base
    // sprite (draw_tiles_second_layer.cpp); childs is not used.
    void DrawSecondLayer(c_Map* map, int x, int y, ListOfChilds* childs);

    // While given, the grounds of that map's cells are read from grounds
    // (one id a cell, row by row; -1 where a cell is missing) instead of from
    // the cells: a pass over the whole map then reads the neighbours' grounds
    // from a few lines in place of a cell each. Null stops it. The grounds
    // must stay as they are meanwhile (drawing changes none).
    void ReadGroundsFrom(const c_Map* map, const std::vector<int32_t>* grounds);

    // Kinds Water1-Water4, and the sea among them (Water2-Water4).
    static bool IsWater(int kind);
    static bool IsOcean(int kind) { return kind >= TileType_Water2 && kind <= TileType_Water4; }

    std::list<c_Sprite*> m_List;

private:
    // What the id's picture name shows, with that name, looked up once per id
    // while the sheets stay as they are.
    struct s_Piece
    {
        s_SpriteImage m_Image;
        char m_Name[32];
    };
    const s_Piece& PieceOf(int id);
    void ShowPiece(c_Sprite* sprite, int id);
    // DrawGround, then on a map with its template DrawBeach.
    void DrawGroundAndBeach(c_Map* map, int x, int y, ListOfChilds* childs, const c_MapTemplate* mapTemplate);
    // The grounds given for the map, when they are its whole grid; else null.
    const int32_t* GroundsOf(const c_Map* map) const;
    // The two with the ground ids of the cell's eight neighbours at hand.
    void DrawGroundAmong(c_Map* map, c_Tile* tile, ListOfChilds* childs, const int32_t* around, bool transitions);
    void DrawBeachAmong(c_Map* map, c_Tile* tile, ListOfChilds* childs, const int32_t* around);
    // The chosen piece (-1: none) into the cell's wall slot.
    void DrawWallPiece(c_Map* map, int x, int y, ListOfChilds* childs, int piece);

    // The ids met last, in front of the map (a pass asks for a few ids again
    // and again); pointers into m_Images, which never moves its entries.
    struct s_RecentImage
    {
        int32_t m_ID = -1;
        const s_Piece* m_Piece = nullptr;
    };
    static const unsigned k_RecentBits = 8;
    static const size_t k_NbRecent = size_t{1} << k_RecentBits;

    const c_Map* m_GroundsMap = nullptr;
    const std::vector<int32_t>* m_Grounds = nullptr;
    std::unordered_map<int32_t, s_Piece> m_Images;
    s_RecentImage m_Recent[k_NbRecent];
    s_Piece m_Uncached;
    unsigned m_ImagesGeneration = 0;
};

extern c_DrawTiles* g_GlobalDrawTile;
