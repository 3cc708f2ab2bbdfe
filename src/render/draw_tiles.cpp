#include "render/draw_tiles.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/sprite_frame_cache.h"
#include "game/game.h"
#include "game/map_template.h"
#include "game/object_list.h"
#include "game/tile_template.h"
#include "records/game_data.h"
#include "records/record_validation.h"
#include "render/draw_tiles_rules.h"
#include "world/map.h"
#include "world/tile.h"

using draw_rules::EmptySlots;
using draw_rules::TemplateOf;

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

void NameImage(char* name, size_t size, int id)
{
    if (id != k_PortalTile || !g_GameData)
    {
        std::to_chars_result written = std::to_chars(name, name + size - 1, id);
        *(written.ec == std::errc() ? written.ptr : name) = '\0';
        return;
    }
    snprintf(name, size, "%i_%i_%i_%i_%i", id, g_GameData->IsSpecialConditionCompleted(0) ? 1 : 0,
             g_GameData->IsSpecialConditionCompleted(1) ? 1 : 0, g_GameData->IsSpecialConditionCompleted(2) ? 1 : 0,
             g_GameData->IsSpecialConditionCompleted(3) ? 1 : 0);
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

void ApplyBox(c_Tile* tile, const c_TileTemplate& piece)
{
    if (!piece.m_Block && !ClosesASide(piece))
        return;
    tile->m_BoundingBox = MarginBoundingBox(piece.m_bbL, piece.m_bbR, piece.m_bbT, piece.m_bbB);
    tile->m_bbL = piece.m_bbL;
    tile->m_bbR = piece.m_bbR;
    tile->m_bbT = piece.m_bbT;
    tile->m_bbB = piece.m_bbB;
    tile->m_MarginsFromTemplate = true;
}

// The last piece drawn into the cell decides its depth.
void ApplyDepth(c_Tile* tile, const c_TileTemplate& piece)
{
    tile->m_FullTop = piece.m_FullTop;
    if (tile->m_Sprite)
        tile->m_Sprite->setGlobalZOrder(piece.m_FullTop ? k_FullTopZ : (tile->m_IsLayer2 ? k_Layer2Z : 0.0f));
}

// A side closed by an earlier piece stays closed: whoever removes the piece
// opens it.
void ApplyNoCross(c_Tile* tile, const c_TileTemplate& piece)
{
    if (!piece.m_Extra)
        return;
    for (int side = 0; side < 4; ++side)
        if (piece.m_Extra->m_CantCross[side])
            tile->SetCantCross(side, true);
}

// The walls of the overworld, the caves and the built interiors have drawers;
// tipis, predefined maps and the inferno tower show none.
enum e_WallDrawer
{
    k_NoWallDrawer,
    k_MountainDrawer,
    k_CaveDrawer,
    k_TempleDrawer
};

e_WallDrawer WallDrawerOf(int mapType)
{
    switch (mapType)
    {
    case MapTemplateType_MainMap:
        return k_MountainDrawer;
    case MapTemplateType_Cave:
        return k_CaveDrawer;
    case MapTemplateType_Tipi:
    case MapTemplateType_Predefined:
    case MapTemplateType_InfernalTower:
        return k_NoWallDrawer;
    default:
        return mapType > MapTemplateType_Cave && mapType < MapTemplateType_Count ? k_TempleDrawer : k_NoWallDrawer;
    }
}
}

bool c_DrawTiles::IsWater(int kind) { return IsWaterTileType(kind); }


const c_DrawTiles::s_Piece& c_DrawTiles::PieceOf(int id)
{
    // The portal's name changes with the world; every other id names itself.
    if (id == k_PortalTile)
    {
        NameImage(m_Uncached.m_Name, sizeof(m_Uncached.m_Name), id);
        m_Uncached.m_Image = c_Sprite::FindImage(m_Uncached.m_Name, false, false);
        return m_Uncached;
    }
    unsigned generation = eng::SpriteFrameCache::getInstance()->getGeneration();
    if (generation != m_ImagesGeneration)
    {
        m_Images.clear();
        for (s_RecentImage& recent : m_Recent)
            recent = s_RecentImage();
        m_ImagesGeneration = generation;
    }
    // -1 marks an empty entry: it is never an id drawn.
    // The ids of a drawing are a ground's pieces side by side and sparse
    // decorations: a multiplying hash spreads them over the entries.
    s_RecentImage& recent = m_Recent[(static_cast<uint32_t>(id) * 2654435761u) >> (32 - k_RecentBits)];
    if (recent.m_ID == id && id != -1)
        return *recent.m_Piece;
    auto found = m_Images.find(id);
    if (found == m_Images.end())
    {
        s_Piece piece;
        NameImage(piece.m_Name, sizeof(piece.m_Name), id);
        piece.m_Image = c_Sprite::FindImage(piece.m_Name, false, false);
        found = m_Images.emplace(id, std::move(piece)).first;
    }
    recent.m_ID = id;
    recent.m_Piece = &found->second;
    return found->second;
}

void c_DrawTiles::ShowPiece(c_Sprite* sprite, int id)
{
    const s_Piece& piece = PieceOf(id);
    sprite->m_AnimationDuration = k_FramePeriod;
    sprite->ShowImage(piece.m_Name, piece.m_Image);
}

void c_DrawTiles::DrawOneTile(c_Map*, c_Tile* tile, c_Sprite** slot, int id)
{
    if (!tile)
        return;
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
            ShowPiece(base, id);
    }
    else
    {
        bool replaced = *slot != nullptr;
        float z = replaced ? (*slot)->getGlobalZOrder() : 0.0f;
        delete *slot;
        *slot = new c_Sprite();
        if (replaced)
            (*slot)->setGlobalZOrder(std::trunc(z));
        ShowPiece(*slot, id);
        if (base)
            base->addChild(*slot);
    }
    ApplyBlocking(tile, *piece, id);
    ApplyBox(tile, *piece);
    ApplyDepth(tile, *piece);
    ApplyNoCross(tile, *piece);
}

void c_DrawTiles::DrawWallPiece(c_Map* map, int x, int y, ListOfChilds* childs, int piece)
{
    c_Tile* tile = draw_rules::CellAt(map, x, y);
    if (tile && piece != -1)
        DrawOneTile(map, tile, &childs->m_Wall, piece);
}

void c_DrawTiles::DrawTile(c_Map* map, int x, int y, ListOfChilds* childs)
{
    c_Tile* tile = draw_rules::CellAt(map, x, y);
    // The record must be the cell's own: the drawers read and fill the cell.
    if (!tile || !childs || childs != &tile->m_Childs)
        return;
    // The cell's drawers ask for the same few templates again and again.
    draw_rules::c_KeptTemplates templates;
    // A map whose template is unknown (a damaged save) cannot say how its
    // pieces go: it shows its grounds only.
    c_MapTemplate* mapTemplate = draw_rules::MapTemplateOf(map);
    DrawGroundAndBeach(map, x, y, childs, mapTemplate);
    if (!mapTemplate)
        return;
    if (childs->m_WallID != -1)
    {
        int kind = draw_rules::KindOf(childs->m_WallID);
        e_WallDrawer drawer = WallDrawerOf(mapTemplate->m_Type);
        if (IsWater(kind) || kind == TileType_Normal)
            DrawOneTile(map, tile, &childs->m_Wall, childs->m_WallID);
        else if (kind == TileType_Wall && drawer == k_MountainDrawer)
            DrawMountain(map, x, y, childs);
        else if (kind == TileType_Wall && drawer == k_CaveDrawer)
            DrawCave(map, x, y, childs);
        else if (kind == TileType_Wall && drawer == k_TempleDrawer)
            DrawTemple(map, x, y, childs);
    }
    if (childs->m_DecorationID != -1)
    {
        if (draw_rules::KindOf(childs->m_DecorationID) == TileType_Fence)
            DrawFence(map, x, y, childs);
        else
            DrawOneTile(map, tile, &childs->m_Decoration, childs->m_DecorationID);
    }
    if (childs->m_VisualObjectID != -1)
        DrawOneTile(map, tile, &childs->m_VisualObject, childs->m_VisualObjectID);
}
