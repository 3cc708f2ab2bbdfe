#include "render/draw_tiles.h"

#include <cmath>
#include <cstdio>

#include "game/game.h"
#include "game/map_template.h"
#include "game/object_list.h"
#include "game/tile_template.h"
#include "records/game_data.h"
#include "records/record_validation.h"
#include "ui/sprite.h"
#include "world/map.h"
#include "world/tile.h"

c_DrawTiles* g_GlobalDrawTile = nullptr;

namespace
{
const float k_FramePeriod = 0.7f;
const float k_FullTopZ = 1.0f;
const float k_Layer2Z = 0.4f;
// The portal's picture shows which world conditions are done.
const int k_PortalTile = 103000921;
const int k_UnblockingDecoration = 100000336;
const int k_NeverBlockingFirst = 98000;
const int k_NeverBlockingLast = 98999;

c_TileTemplate* TemplateOf(int id) { return g_Game && id != -1 ? g_Game->GetTileTemplate(id) : nullptr; }

void NameImage(char* name, size_t size, int id)
{
    if (id != k_PortalTile || !g_GameData)
    {
        snprintf(name, size, "%i", id);
        return;
    }
    snprintf(name, size, "%i_%i_%i_%i_%i", id, g_GameData->IsSpecialConditionCompleted(0) ? 1 : 0,
             g_GameData->IsSpecialConditionCompleted(1) ? 1 : 0, g_GameData->IsSpecialConditionCompleted(2) ? 1 : 0,
             g_GameData->IsSpecialConditionCompleted(3) ? 1 : 0);
}

c_Sprite* NewPiece(const char* name, c_Sprite* base)
{
    c_Sprite* piece = new c_Sprite();
    piece->m_AnimationDuration = k_FramePeriod;
    piece->SetImage(name, false, false);
    if (base)
        base->addChild(piece);
    return piece;
}

void EmptySlots(c_Tile* tile)
{
    for (int index = 0; index < ListOfChilds::k_NbSlots; ++index)
    {
        c_Sprite** slot = tile->m_Childs.Slot(index);
        // Deleting takes the sprite off the base sprite as well.
        delete *slot;
        *slot = nullptr;
    }
}

void ApplyBlocking(c_Tile* tile, const c_TileTemplate& piece, int id)
{
    if (id >= k_NeverBlockingFirst && id <= k_NeverBlockingLast)
        return;
    if (piece.m_Type != TileType_Wall && piece.m_Type != TileType_Decoration)
    {
        tile->SetBlocking(piece.m_Block);
        return;
    }
    // Walls and decorations only add blocking to what the ground set.
    if (piece.m_Block)
        tile->SetBlocking(true);
    else if (id == k_UnblockingDecoration)
        tile->SetBlocking(false);
}

bool ClosesASide(const c_TileTemplate& piece)
{
    if (!piece.m_Extra)
        return false;
    const bool* sides = piece.m_Extra->m_CantCross;
    return sides[0] || sides[1] || sides[2] || sides[3];
}

// The wall drawers of the overworld, the caves and the built interiors; none
// on tipis, predefined maps and the inferno tower.
bool MapDrawsWalls(int mapType)
{
    if (mapType == MapTemplateType_Tipi || mapType == MapTemplateType_Predefined ||
        mapType == MapTemplateType_InfernalTower)
        return false;
    return mapType >= MapTemplateType_MainMap && mapType < MapTemplateType_Count;
}
}

void c_DrawTiles::DrawOneTile(c_Map*, c_Tile* tile, c_Sprite** slot, int id)
{
    if (!tile)
        return;
    char name[100];
    NameImage(name, sizeof(name), id);
    c_TileTemplate* piece = TemplateOf(id);
    if (!piece)
    {
        static bool s_Reported = false;
        if (!s_Reported)
        {
            s_Reported = true;
            ReportStat("DrawNonExistantTile", id);
        }
        return;
    }
    c_Sprite* base = tile->m_Sprite;
    if (!slot || piece->m_Opaque)
    {
        EmptySlots(tile);
        if (base)
        {
            base->m_AnimationDuration = k_FramePeriod;
            base->SetImage(name, false, false);
        }
    }
    else if (*slot)
    {
        float z = (*slot)->getGlobalZOrder();
        delete *slot;
        *slot = NewPiece(name, base);
        (*slot)->setGlobalZOrder(std::trunc(z));
    }
    else
    {
        *slot = NewPiece(name, base);
    }
    ApplyBlocking(tile, *piece, id);
    if (piece->m_Block || ClosesASide(*piece))
    {
        tile->m_BoundingBox = MarginBoundingBox(piece->m_bbL, piece->m_bbR, piece->m_bbT, piece->m_bbB);
        tile->m_bbL = piece->m_bbL;
        tile->m_bbR = piece->m_bbR;
        tile->m_bbT = piece->m_bbT;
        tile->m_bbB = piece->m_bbB;
    }
    // The last piece drawn into the cell decides its depth.
    tile->m_FullTop = piece->m_FullTop;
    if (base)
        base->setGlobalZOrder(piece->m_FullTop ? k_FullTopZ : (tile->m_IsLayer2 ? k_Layer2Z : 0.0f));
    for (int side = 0; side < 4; ++side)
        if (!tile->m_CantCross[side])
            tile->m_CantCross[side] = piece->m_Extra && piece->m_Extra->m_CantCross[side];
}

void c_DrawTiles::DrawTile(c_Map* map, int x, int y, ListOfChilds*)
{
    c_Tile* tile = map ? map->GetTile(x, y) : nullptr;
    if (!tile)
        return;
    // A cell with no ground (a damaged block's hole) has no ground piece.
    if (tile->m_TileID != -1)
        DrawOneTile(map, tile, nullptr, tile->m_TileID);
    ListOfChilds& childs = tile->m_Childs;
    if (childs.m_WallID != -1)
    {
        c_TileTemplate* wall = TemplateOf(childs.m_WallID);
        c_MapTemplate* mapTemplate = g_Game ? g_Game->GetMapTemplate(map->m_TemplateID) : nullptr;
        int kind = wall ? static_cast<int>(wall->m_Type) : static_cast<int>(TileType_None);
        bool waterOrNormal = IsWaterTileType(kind) || kind == TileType_Normal;
        bool shapedWall = kind == TileType_Wall && mapTemplate && MapDrawsWalls(mapTemplate->m_Type);
        if (waterOrNormal || shapedWall)
            DrawOneTile(map, tile, &childs.m_Wall, childs.m_WallID);
    }
    if (childs.m_DecorationID != -1)
        DrawOneTile(map, tile, &childs.m_Decoration, childs.m_DecorationID);
    if (childs.m_VisualObjectID != -1)
        DrawOneTile(map, tile, &childs.m_VisualObject, childs.m_VisualObjectID);
}

void c_DrawTiles::DrawSecondLayer(c_Map* map, int x, int y, ListOfChilds*)
{
    if (!map || y == 0)
        return;
    c_Tile* upper = map->GetTile2(x, y);
    if (!upper || upper->m_Childs.m_WallID == -1)
        return;
    DrawOneTile(map, upper, nullptr, upper->m_Childs.m_WallID);
}
