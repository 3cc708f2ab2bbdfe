// Placing the held structure in front of the avatar: walls (houses, with a
// door to a new interior), visual objects and decorations (storage chests,
// the lever kit), every cell marked with the map's next object-on-map id so
// that the structure can be found whole again.
#include <cstdio>
#include <vector>

#include "app/hollowmere.h"
#include "game/game.h"
#include "game/object_list.h"
#include "game/tile_template.h"
#include "inventory/chest.h"
#include "inventory/main_interface.h"
#include "player/player.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "render/draw_tiles.h"
#include "world/map.h"
#include "world/tile.h"

namespace
{
const int k_Bridge = 501;
// Added to the base id when m_Direction is 1 or 3, which selects a second set of bridge pieces 18
// ids further on.
const int k_CrosswiseBridge = 18;
const int k_LeverKit = 1005;
const int k_Ward = 4019;
const int k_LeverOn = 100100502;
const int k_LeverOff = 100100500;
const int k_StorageChestType = 20;
const int k_PlacedChestKind = 1;
const int k_DecorationTutorial = 31;
const int k_BuildTutorial = 5;
// Compared with a base id that already includes the rotation offset, so a rotated variant matches
// only when its own base is listed.
const int k_TwoInteriorBases[] = {100010144, 100010290, 100010330, 100010420, 100010480,
                                  100010580, 100010650, 100010720, 100011600, 100011800};

bool IsDecorationKind(int kind) { return kind == 5 || kind == 11 || kind == 13; }

c_TileTemplate* TemplateOf(int id) { return g_Game && id != -1 ? g_Game->GetTileTemplate(id) : nullptr; }

// A piece without a template is left alone like an Empty one.
bool Leaves(const c_TileTemplate* piece) { return !piece || piece->m_Type == TileType_Empty; }

bool HasTwoInteriors(int base)
{
    for (int id : k_TwoInteriorBases)
        if (id == base)
            return true;
    return false;
}

// The cell and its four neighbours below and beside the row under it: the
// door's way in, kept free of monsters and objects.
void MarkDoorApproach(c_Map& map, int x, int y, bool on)
{
    // Rows grow downward: a door at (10, 20) marks (10, 20), (10, 21), (10, 22), (11, 21) and (9,
    // 21). ReleaseDoor in player_remove.cpp clears the same five offsets, so the two lists must
    // stay equal.
    const int around[5][2] = {{0, 0}, {0, 1}, {0, 2}, {1, 1}, {-1, 1}};
    for (const auto& step : around)
    {
        c_Tile* cell = map.CellAt(map.m_Tiles, x + step[0], y + step[1]);
        if (!cell)
            continue;
        cell->m_NoMonster = on;
        cell->m_NoObject = on;
    }
}

// A piece without m_Extra clears the sleep and crossing flags, so those of the cell's former
// content do not survive.
void CopyPieceFlags(c_Tile& cell, const c_TileTemplate& piece)
{
    cell.SetBlocking(piece.m_Block);
    const s_TileTemplateExtra* extra = piece.m_Extra;
    cell.m_Sleep = extra && extra->m_Sleep;
    for (int side = 0; side < 4; ++side)
        cell.SetCantCross(side, extra && extra->m_CantCross[side]);
}

// "Zone%i" of the world's counter, which moves on by one.
void NextZoneName(char (&name)[20])
{
    int zone = g_GameData ? g_GameData->GetNextZoneIDName() : 0;
    // The longest int makes 15 characters with the prefix, which fits the 20 with its terminator.
    snprintf(name, sizeof(name), "Zone%i", zone);
    if (g_GameData)
        g_GameData->SetNextZoneIDName(zone + 1);
}

// State handed from step to step: PlacementFootprint fills x and y, MakeDoor fills the door fields
// during the cell loop, and FinishHouse reads them afterwards. The base already includes rotation
// and bridge offsets.
struct s_Placement
{
    int kind;
    int held;
    c_ObjectList* definition;
    int base;
    int x;  // left column
    int y;  // bottom row
    int id;
    bool door = false;
    int doorX = 0;
    int doorY = 0;
};

void MakeDoor(c_Map& map, c_Tile& cell, int x, int y, s_Placement& placed)
{
    const c_ObjectList& definition = *placed.definition;
    char name[20];
    NextZoneName(name);
    // A definition of 10 by 8 gives an interior of 28 by 25, with (14, 15) passed as the position
    // for the transition.
    int sizeX = definition.m_ZoneSizeX + 18;
    int sizeY = definition.m_ZoneSizeY + 17;
    cell.SetTransition(name, sizeX / 2, definition.m_ZoneSizeY + 7, false, false, sizeX, sizeY,
                       definition.m_MapTemplateID, 0, -1, false);
    cell.m_SubsequentEntranceGenerated = true;
    if (HasTwoInteriors(placed.base))
    {
        // The counter has moved on, so the second interior gets its own name: Zone7 is followed by
        // Zone8. The same buffer is reused for it.
        NextZoneName(name);
        cell.AddSubsequentEntrance(definition.m_MapTemplateID, name);
    }
    map.m_MainInfoDirty = true;
    MarkDoorApproach(map, x, y, true);
    placed.door = true;
    placed.doorX = x;
    placed.doorY = y;
}

void MakeSpawnPoint(const c_TileTemplate& piece, int x, int y)
{
    if (g_Game && piece.m_Extra && piece.m_Extra->m_SpawnObject != -1)
        g_Game->CreateObjectSpawn(x, y, piece.m_Extra->m_SpawnObject);
}

// Block A of one cell: what goes on the ground layer, and whether the cell
// takes the structure's mark.
bool PlaceGround(c_Map& map, c_Tile& cell, int x, int y, int idA, s_Placement& placed)
{
    c_TileTemplate* piece = TemplateOf(idA);
    bool leaves = Leaves(piece);
    if (placed.kind == 1 && !leaves)
    {
        cell.SetWallID(idA);
        CopyPieceFlags(cell, *piece);
        // A new wall takes the cell over from whatever decoration stood there.
        cell.SetDecorationID(-1);
        if (piece->m_Extra && piece->m_Extra->m_Entrance)
            MakeDoor(map, cell, x, y, placed);
        MakeSpawnPoint(*piece, x, y);
    }
    else if (placed.kind == 3 && !leaves)
    {
        cell.SetVisualObjectID(idA);
        CopyPieceFlags(cell, *piece);
        MakeSpawnPoint(*piece, x, y);
    }
    else if (IsDecorationKind(placed.kind) && !leaves)
    {
        // Unlike the two branches above, this one leaves the cell's crossing flags alone and
        // creates no spawn point, but it overwrites m_NoMonster with the piece's value.
        cell.SetDecorationID(idA);
        cell.SetBlocking(piece->m_Block);
        cell.m_Sleep = piece->m_Extra && piece->m_Extra->m_Sleep;
        cell.m_NoMonster = piece->m_NoMonster;
    }
    // Walls and decorations mark a cell even under an Empty piece, which keeps the marked area
    // unbroken for the rectangle search on removal. A visual object's Empty pieces leave the
    // cell's mark as it was.
    return placed.kind != 3 || !leaves;
}

// Block B of one cell. An upper tile is created just for a piece that is there, and it carries the
// mark itself because removal checks the two layers separately.
void PlaceUpper(c_Map& map, int x, int y, int idB, const s_Placement& placed)
{
    c_TileTemplate* piece = TemplateOf(idB);
    if (Leaves(piece))
        return;
    c_Tile* upper = map.CreateTileLayer2(x, y, idB);
    if (!upper)
        return;
    upper->SetWallID(idB);
    upper->m_ObjectOnMapID = placed.id;
    if (IsDecorationKind(placed.kind) || !piece->m_FullTop)
        return;
    // Nodes with a global z order above the default 0 are drawn after the others, so this top
    // covers them.
    if (upper->m_Sprite)
        upper->m_Sprite->setGlobalZOrder(1.0f);
    upper->m_FullTop = true;
}

void Redraw(c_Map& map, const s_Placement& placed)
{
    if (!g_GlobalDrawTile)
        return;
    const c_ObjectList& definition = *placed.definition;
    // Decorations redraw one cell further on each side. At (10, 20) with size 2 by 2 that is
    // columns 9 to 12 and rows 21 up to 18.
    int border = IsDecorationKind(placed.kind) ? 1 : 0;
    for (int cy = placed.y + border; cy >= placed.y - definition.m_SizeY + 1 - border; --cy)
    {
        for (int cx = placed.x - border; cx < placed.x + definition.m_SizeX + border; ++cx)
        {
            c_Tile* cell = map.CellAt(map.m_Tiles, cx, cy);
            if (cell && (placed.kind != 1 || cell->m_Sprite))
                g_GlobalDrawTile->DrawTile(&map, cx, cy, &cell->m_Childs);
            if (c_Tile* upper = map.CellAt(map.m_Tiles2, cx, cy))
                g_GlobalDrawTile->DrawSecondLayer(&map, cx, cy, &upper->m_Childs);
        }
    }
}

void FinishHouse(c_Map& map, const s_Placement& placed)
{
    if (g_GameData)
        g_GameData->SetFirstHousePlace();
    if (g_Player)
        g_Player->ShowTip("code_68");
    // A structure without a door keeps the respawn point where it was.
    if (!placed.door || !g_GamePlayerData)
        return;
    snprintf(g_GamePlayerData->m_RespawnMap, sizeof(g_GamePlayerData->m_RespawnMap), "%s", map.getName().c_str());
    // The respawn point is the cell below the door, outside the house, which MarkDoorApproach has
    // kept free of objects.
    g_GamePlayerData->m_RespawnPositionX = placed.doorX;
    g_GamePlayerData->m_RespawnOutsidePositionX = placed.doorX;
    g_GamePlayerData->m_RespawnPositionY = placed.doorY + 1;
    g_GamePlayerData->m_RespawnOutsidePositionY = placed.doorY + 1;
}

void FinishDecoration(c_Map& map, const s_Placement& placed)
{
    // The chest record sits at the bottom left cell. ChestInside later finds it by testing the
    // structure's whole rectangle.
    if (placed.definition->m_Type == k_StorageChestType && g_GameData)
        g_GameData->CreateNewChest(placed.held, placed.x, placed.y, map.getName().c_str(), k_PlacedChestKind,
                                   placed.definition->m_BagSize);
    if (placed.held == k_LeverKit)
        map.CreateNewLever(placed.x, placed.y, k_LeverOn, k_LeverOff, true, "sound_close_menu", -1);
    if (placed.held != k_Ward)
        return;
    // The ward keeps monsters off its own cell and the four cells directly beside it.
    const int around[5][2] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& step : around)
        if (c_Tile* cell = map.CellAt(map.m_Tiles, placed.x + step[0], placed.y + step[1]))
            cell->m_NoMonster = true;
}

// The removal statistic's number of the placement kinds.
int MissingItemCode(int kind) { return kind == 1 ? 4 : kind == 3 ? 5 : 6; }
}

void c_Player::PlaceStructure(int kind)
{
    bool decoration = IsDecorationKind(kind);
    int held = g_GamePlayerData ? g_GamePlayerData->m_CurrentItem : -1;
    // Runs before the check for an empty hand, so the tutorial may receive -1 as the held item.
    if (decoration && g_Hollowmere)
        g_Hollowmere->CheckForTutorial(k_DecorationTutorial, held, 0, nullptr);
    if (held == -1)
    {
        if (g_Hollowmere)
            g_Hollowmere->SendStat("removing_item_negatif", MissingItemCode(kind), nullptr);
        return;
    }
    c_Map* map = player_rules::CurrentMap();
    c_ObjectList* definition = FindObjectDefinition(held);
    if (!map || !definition)
        return;
    int width = definition->m_SizeX;
    int height = definition->m_SizeY;
    c_MainInterface* hud = player_rules::Hud();
    int rotation = hud ? hud->m_PlaceRotation : 0;
    // The grid must hold rotation + 1 variants, since the chosen one lies behind the earlier ones.
    if (rotation < 0 || !c_Map::GridFits(definition->m_Tiles, width, height, rotation + 1))
        return;
    // One rotation takes two blocks of width × height ids, ground first and upper second. With
    // m_Tiles 1000, size 3 by 2 and rotation 1 the base is 1012: ground pieces are 1012 to 1017,
    // upper pieces 1018 to 1023.
    s_Placement placed{kind, held, definition, definition->m_Tiles + 2 * width * height * rotation, 0, 0,
                       map->m_NextObjectOnMapID};
    if (decoration && held == k_Bridge && (m_Direction == 1 || m_Direction == 3))
        placed.base += k_CrosswiseBridge;
    // Only decorations hang one row up on a wall face.
    static const std::vector<TileList> k_NoWallLevels;
    const std::vector<TileList>& levels = decoration ? definition->m_TilePossible : k_NoWallLevels;
    // Fills the left column and bottom row. A refusal here costs nothing, because the item is
    // taken from the backpack further down.
    if (!map->PlacementFootprint(definition, levels, width, height, placed.x, placed.y))
        return;
    if (c_Chest* backpack = g_GamePlayerData->GetBackpack())
        backpack->RemoveItem(held, 1, -1, false);
    // Pieces are numbered from the bottom row up and from left to right: in a 3 by 2 grid, 0 is
    // bottom left and 3 is the cell above it. ClearRectangle counts the same way.
    int k = 0;
    for (int cy = placed.y; cy > placed.y - height; --cy)
    {
        for (int cx = placed.x; cx < placed.x + width; ++cx, ++k)
        {
            c_Tile* cell = map->CellAt(map->m_Tiles, cx, cy);
            // The loop header still advances k, so a missing cell does not shift the pieces after
            // it.
            if (!cell)
                continue;
            if (PlaceGround(*map, *cell, cx, cy, placed.base + k, placed))
                cell->m_ObjectOnMapID = placed.id;
            map->SetMapDirty(cx, cy);
            PlaceUpper(*map, cx, cy, placed.base + width * height + k, placed);
        }
    }
    if (decoration)
        FinishDecoration(*map, placed);
    // Moves on once the whole structure is marked, so that the next one gets a different id.
    ++map->m_NextObjectOnMapID;
    map->m_MainInfoDirty = true;
    Redraw(*map, placed);
    if (!decoration && g_Hollowmere)
        g_Hollowmere->CheckForTutorial(k_BuildTutorial, held, 0, nullptr);
    if (kind == 1)
        FinishHouse(*map, placed);
    map->ReloadTiles(false, false);
    // Saved last, when the item, the tiles, the chest or lever and the respawn point have all been
    // updated.
    player_rules::SaveGame();
}
