// Taking a placed structure off the map again: found whole by the mark its
// cells share, the item it stands for given back, a house's interior freed
// and the respawn point moved out of it.
#include <cstdio>
#include <cstring>
#include <string>

#include "app/hollowmere.h"
#include "game/game.h"
#include "game/map_template.h"
#include "game/object_list.h"
#include "game/tile_template.h"
#include "inventory/chest.h"
#include "player/player.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/record_xml.h"
#include "records/stats.h"
#include "render/draw_tiles.h"
#include "world/levers.h"
#include "world/map.h"
#include "world/tile.h"

namespace
{
const int k_StorageChestType = 20;
const int k_Bridge = 501;
const int k_LeverKit = 1005;
const int k_DeepMark = 6148;
const int k_BigRock = 6027;
// Indexed by the world size, 0 to 2; the value serves as both column and row.
const int k_WorldCentres[3] = {84, 124, 180};

c_TileTemplate* TemplateOf(int id) { return g_Game && id != -1 ? g_Game->GetTileTemplate(id) : nullptr; }

c_Tile* Ground(c_Map& map, int x, int y) { return map.CellAt(map.m_Tiles, x, y); }
c_Tile* Upper(c_Map& map, int x, int y) { return map.CellAt(map.m_Tiles2, x, y); }

// Either layer is enough, so a cell where just the upper tile is marked still counts as part of
// the structure.
bool Belongs(c_Map& map, int x, int y, int mark)
{
    c_Tile* ground = Ground(map, x, y);
    c_Tile* upper = Upper(map, x, y);
    return (ground && ground->m_ObjectOnMapID == mark) || (upper && upper->m_ObjectOnMapID == mark);
}

// Ground layer alone, and a missing cell counts as unmarked.
bool CarriesMark(c_Tile* ground, int mark) { return ground && ground->m_ObjectOnMapID == mark; }

// The layer a kind takes off: 2 walls, 4 visual objects, 6 decorations.
int LayerID(const c_Tile& ground, int kind)
{
    if (kind == 2)
        return ground.m_Childs.m_WallID;
    if (kind == 4)
        return ground.m_Childs.m_VisualObjectID;
    return ground.m_Childs.m_DecorationID;
}

// Filled in stages: RemoveStructure sets the cell and the mark, StructureRectangle the bounds,
// FindReturnedItem the item, amount and definition. An item of -1 means that there is nothing to
// give back.
struct s_Removal
{
    int kind;
    int mark;
    int x;
    int y;
    int left;
    int top;
    int width;
    int height;
    int item = -1;
    int amount = 1;
    c_ObjectList* definition = nullptr;
};

// The last marked cell of the rectangle whose layer names an object wins.
void FindReturnedItem(c_Map& map, s_Removal& removal)
{
    for (int cy = removal.top; cy < removal.top + removal.height; ++cy)
    {
        for (int cx = removal.left; cx < removal.left + removal.width; ++cx)
        {
            c_Tile* ground = Ground(map, cx, cy);
            if (!CarriesMark(ground, removal.mark))
                continue;
            c_TileTemplate* piece = TemplateOf(LayerID(*ground, removal.kind));
            // Many pieces of a structure may name no object; they are passed over and do not reset
            // an item found earlier.
            if (!piece || !piece->m_Extra || piece->m_Extra->m_ObjectWhenRemoved == -1)
                continue;
            removal.item = piece->m_Extra->m_ObjectWhenRemoved;
            // A damaged template's negative amount gives nothing.
            removal.amount = piece->m_Extra->m_GiveAmount < 0 ? 0 : piece->m_Extra->m_GiveAmount;
        }
    }
    removal.definition = FindObjectDefinition(removal.item);
}

// For these three ids Refused skips the test for room and Give adds nothing. Both ask here, so
// that they agree.
bool OpenedInPlace(const s_Removal& removal)
{
    return removal.kind == 4 && (removal.item == 4010 || removal.item == 4011 || removal.item == 4012);
}

bool IsStorageChest(const s_Removal& removal)
{
    return removal.definition && removal.definition->m_Type == k_StorageChestType;
}

c_Chest* StructureChest(c_Map& map, const s_Removal& removal)
{
    return player_rules::ChestInside(map.getName().c_str(), removal.left, removal.top, removal.width,
                                     removal.height);
}

// A refusal is told on the HUD; the structure stays.
bool Refused(c_Map& map, const s_Removal& removal)
{
    if (removal.kind == 6 && IsStorageChest(removal))
    {
        c_Chest* chest = StructureChest(map, removal);
        // Coins count as contents too, because the record is destroyed with the chest and would
        // take them along.
        if (chest && (chest->GetNumberOfItem() > 0 || chest->m_Coin > 0))
        {
            g_Player->ShowTip("code_5");
            return true;
        }
    }
    // With nothing to hand over, a full backpack is no reason to refuse.
    if (OpenedInPlace(removal) || removal.item == -1 || removal.amount <= 0)
        return false;
    c_Chest* backpack = g_GamePlayerData ? g_GamePlayerData->GetBackpack() : nullptr;
    // Tests the same item and amount that Give adds later, before a single cell has been cleared.
    if (backpack && !backpack->CanAddItem(removal.item, removal.amount))
    {
        g_Player->ShowTip("code_24");
        return true;
    }
    return false;
}

// The interior's spawn slot: the "SpawnID" of its stored main information.
void FreeSpawnSlot(const char* interior)
{
    if (!interior || !g_GameData || !g_Hollowmere)
        return;
    int length = 0;
    char* text = RecordXml::LoadMainInfo(g_Hollowmere->m_CurrentGameID, interior, length);
    if (!text)
        return;
    {
        // The reader has a block of its own so that it is gone before the text it was given is
        // deleted.
        RecordXml::c_Reader reader(text, length);
        RecordXml::Node* info = reader.Root() ? RecordXml::Child(reader.Root(), "MapInfo") : nullptr;
        // Without the attribute the slot stays taken.
        int spawnID = info ? RecordXml::ReadInt(info, "SpawnID", -1) : -1;
        // The default of -1 and other negative values are ignored, so a slot is freed just for a
        // number that was really stored.
        if (spawnID >= 0)
            g_GameData->SetMapSpawnIDUsed(spawnID, false);
    }
    delete[] text;
}

bool RespawnsIn(const char* interior)
{
    return interior && g_GamePlayerData && strcmp(g_GamePlayerData->m_RespawnMap, interior) == 0;
}

// The first free cell out from the world's centre; none leaves the point.
void MoveRespawnToWorld()
{
    c_Map* world = g_Game ? g_Game->m_WorldMap : nullptr;
    if (!world || !g_GameData || !g_GamePlayerData)
        return;
    int size = g_GameData->GetWorldSize();
    // An unknown world size starts the search from cell (0, 0).
    int centre = size >= 0 && size < 3 ? k_WorldCentres[size] : 0;
    int x = 0;
    int y = 0;
    if (!player_rules::FirstFreeCell(*world, centre, centre, x, y))
        return;
    snprintf(g_GamePlayerData->m_RespawnMap, sizeof(g_GamePlayerData->m_RespawnMap), "%s", "worldmap");
    // The inside and outside positions are set alike, as the new point lies on the world map
    // itself.
    g_GamePlayerData->m_RespawnPositionX = x;
    g_GamePlayerData->m_RespawnOutsidePositionX = x;
    g_GamePlayerData->m_RespawnPositionY = y;
    g_GamePlayerData->m_RespawnOutsidePositionY = y;
}

// Frees the interiors behind a door. Both names are read from the door tile, so they must be used
// before the entrance list is deleted.
void ReleaseDoor(c_Map& map, c_Tile& door, int x, int y)
{
    const char* interior = door.m_TransitionName;
    const char* further = door.m_SubsequentEntrances && !door.m_SubsequentEntrances->empty()
                              ? door.m_SubsequentEntrances->front().m_Name
                              : nullptr;
    FreeSpawnSlot(interior);
    FreeSpawnSlot(further);
    // A respawn point in either interior has to move, because the door that led there is about to
    // go.
    if (RespawnsIn(interior) || RespawnsIn(further))
        MoveRespawnToWorld();
    door.m_IsTransition = false;
    delete door.m_SubsequentEntrances;
    // Cleared so that the tile does not keep a pointer to the deleted list.
    door.m_SubsequentEntrances = nullptr;
    map.m_MainInfoDirty = true;
    // The same five cells that MarkDoorApproach set when the house was placed.
    const int around[5][2] = {{0, 0}, {0, 1}, {0, 2}, {1, 1}, {-1, 1}};
    for (const auto& step : around)
    {
        if (c_Tile* cell = Ground(map, x + step[0], y + step[1]))
        {
            cell->m_NoMonster = false;
            cell->m_NoObject = false;
        }
    }
}

// Block A's piece k of the returned item; without an item or a grid every
// cell counts as a piece that is there.
struct s_Piece
{
    bool known;
    bool empty;
    int id;
};

// The three results are a piece that is there, an Empty one, and one whose template is missing,
// which is reported as neither known nor empty.
s_Piece PieceAt(const s_Removal& removal, int k)
{
    if (!removal.definition || removal.definition->m_Tiles == -1)
        return {true, false, -1};
    int id = removal.definition->m_Tiles + k;
    c_TileTemplate* piece = TemplateOf(id);
    return {piece != nullptr, piece && piece->m_Type == TileType_Empty, id};
}

void ClearWallCell(c_Map& map, c_Tile& ground, int x, int y, const s_Piece& piece)
{
    // Looks at the wall now in the cell, so the door must be released before SetWallID(-1) erases
    // the evidence.
    c_TileTemplate* wall = TemplateOf(ground.m_Childs.m_WallID);
    if (wall && wall->m_Extra && wall->m_Extra->m_Entrance)
        ReleaseDoor(map, ground, x, y);
    // An Empty piece put no wall here when the structure was placed, so a wall found under it
    // belongs to something else and stays.
    if (!piece.empty)
    {
        ground.SetWallID(-1);
        ground.SetBlocking(false);
    }
}

void ClearDecorationCell(c_Tile& ground, const s_Removal& removal)
{
    // A bridge may have altered the crossing flags, so the four sides are opened again.
    if (removal.item == k_Bridge)
        for (int side = 0; side < 4; ++side)
            ground.SetCantCross(side, false);
    // Read before the decoration is erased, since its template tells whether it kept monsters
    // away.
    c_TileTemplate* decoration = TemplateOf(ground.m_Childs.m_DecorationID);
    if (decoration && decoration->m_NoMonster)
        ground.m_NoMonster = false;
    ground.SetDecorationID(-1);
    c_TileTemplate* wall = TemplateOf(ground.m_Childs.m_WallID);
    // The decoration had overwritten the blocking flag, so it is worked out again from the wall
    // below: a blocking wall blocks once more, and no wall leaves the cell open.
    ground.SetBlocking(wall && wall->m_Block);
}

// Tests the mark on each layer separately, so other structures' cells inside the rectangle are not
// touched, and a cell marked on one layer loses just that part.
void ClearCell(c_Map& map, int x, int y, const s_Removal& removal, const s_Piece& piece)
{
    c_Tile* ground = Ground(map, x, y);
    if (CarriesMark(ground, removal.mark))
    {
        if (removal.kind == 2)
            ClearWallCell(map, *ground, x, y, piece);
        else if (removal.kind == 4 && !piece.empty)
        {
            ground->SetVisualObjectID(-1);
            ground->SetBlocking(false);
        }
        else if (removal.kind == 6)
            ClearDecorationCell(*ground, removal);
        // The mark goes even where an Empty piece kept the layer, or a later search would still
        // find part of the structure here.
        ground->m_ObjectOnMapID = -1;
        map.SetMapDirty(x, y);
    }
    c_Tile* upper = Upper(map, x, y);
    if (upper && upper->m_ObjectOnMapID == removal.mark)
    {
        map.RemoveTile2(x, y, false);
        map.SetMapDirty(x, y);
    }
}

void ReportWrongPiece(int id)
{
    // One report for the whole run, however many pieces have no template.
    static bool s_Reported = false;
    if (s_Reported || !g_Hollowmere)
        return;
    s_Reported = true;
    g_Hollowmere->SendStat("RemovingWrongChestTileTemplate", id, nullptr);
}

void ClearRectangle(c_Map& map, const s_Removal& removal)
{
    if (removal.kind == 6)
    {
        for (int cy = removal.top; cy < removal.top + removal.height; ++cy)
            for (int cx = removal.left; cx < removal.left + removal.width; ++cx)
                ClearCell(map, cx, cy, removal, s_Piece{true, false, -1});
        return;
    }
    int k = 0;
    // Bottom row first, as PlaceStructure numbers its pieces. With top 10 and height 3, piece 0
    // belongs to row 12.
    for (int cy = removal.top + removal.height - 1; cy >= removal.top; --cy)
    {
        for (int cx = removal.left; cx < removal.left + removal.width; ++cx, ++k)
        {
            s_Piece piece = PieceAt(removal, k);
            if (removal.kind == 4 && !piece.known)
            {
                ReportWrongPiece(piece.id);
                // The cell keeps its visual object and its mark, because it is not known what
                // stood there. The loop header still advances k.
                continue;
            }
            ClearCell(map, cx, cy, removal, piece);
        }
    }
}

// Relies on Refused having found room for this amount, and must therefore skip exactly the cases
// that Refused lets through.
void Give(const s_Removal& removal)
{
    if (OpenedInPlace(removal) || removal.item == -1 || removal.amount <= 0)
        return;
    if (c_Chest* backpack = g_GamePlayerData ? g_GamePlayerData->GetBackpack() : nullptr)
        backpack->AddItem(removal.item, removal.amount, -1, -1, false);
    if (g_Stats)
        g_Stats->AddObjectReceived(removal.item, removal.amount);
    player_rules::KeepOnHotBar(removal.item);
}

void Redraw(c_Map& map, int left, int top, int right, int bottom)
{
    if (!g_GlobalDrawTile)
        return;
    // Right and bottom are included, so a caller with a left column and a width passes left +
    // width - 1 for the exact area.
    for (int cy = top; cy <= bottom; ++cy)
        for (int cx = left; cx <= right; ++cx)
            if (c_Tile* cell = Ground(map, cx, cy))
                g_GlobalDrawTile->DrawTile(&map, cx, cy, &cell->m_Childs);
}

// Kind 6 ends with the chest record, the lever or the explosion, and saves.
void FinishDecoration(c_Map& map, const s_Removal& removal)
{
    c_Tile* worked = Ground(map, removal.x, removal.y);
    if (removal.item == k_DeepMark && worked)
    {
        c_MapTemplate* own = CurrentMapTemplate();
        // Without a map template the result is -1, which leaves the cell without a decoration.
        int64_t stairs = own ? PieceTile(own->m_TileWall, 50) : -1;
        // The id is computed in 64 bits; one too large for an int becomes -1 instead of being cut
        // to a wrong tile. This has to follow ClearRectangle, which would erase it.
        worked->SetDecorationID(stairs <= INT32_MAX ? (int)stairs : -1);
        map.SetMapDirty(removal.x, removal.y);
    }
    // One cell wider on each side than the structure: left 10 and width 2 redraw columns 9 to 12.
    Redraw(map, removal.left - 1, removal.top - 1, removal.left + removal.width, removal.top + removal.height);
    if (IsStorageChest(removal) && g_GameData)
    {
        // The one record inside the structure, wherever in it it was made.
        if (c_Chest* chest = StructureChest(map, removal))
        {
            // Copied first, because DestroyChest would otherwise be given a name that lies inside
            // the record it destroys.
            std::string chestMap = chest->m_Map;
            g_GameData->DestroyChest(chest->m_Type, chest->m_PosX, chest->m_PosY, chestMap.c_str());
        }
    }
    if (removal.item == k_LeverKit)
    {
        for (int cy = removal.top; cy < removal.top + removal.height; ++cy)
            for (int cx = removal.left; cx < removal.left + removal.width; ++cx)
                if (c_Tile* cell = Ground(map, cx, cy); cell && cell->m_Lever)
                    map.RemoveLever(cell->m_Lever->m_ID);
        // The lever list is stored with the map's main information.
        map.m_MainInfoDirty = true;
    }
    else if (removal.item == k_DeepMark || removal.item == k_BigRock)
    {
        map.CreateExplosion(removal.x, removal.y, true);
        player_rules::PlaySound("sound_explosion", 100);
    }
    player_rules::SaveGame();
}
}

bool player_rules::StructureRectangle(c_Map& map, int x, int y, int& left, int& top, int& width, int& height)
{
    c_Tile* cell = Ground(map, x, y);
    // The search starts from a marked ground tile; a mark on the upper layer alone is not enough
    // here.
    if (!cell || cell->m_ObjectOnMapID == -1)
        return false;
    int mark = cell->m_ObjectOnMapID;
    left = x;
    // Walks left along the starting row, then up that left column, then measures along the top row
    // and down the left column. Starting at (5, 8) in a structure over columns 4 to 6 and rows 7
    // to 8 gives left 4, top 7, width 3, height 2. A gap in the marks ends a walk, so these edges
    // must be unbroken.
    while (Belongs(map, left - 1, y, mark))
        --left;
    top = y;
    while (Belongs(map, left, top - 1, mark))
        --top;
    // Counts from the corner itself, which belongs to the structure, so width and height come out
    // at 1 or more.
    width = 0;
    while (Belongs(map, left + width, top, mark))
        ++width;
    height = 0;
    while (Belongs(map, left, top + height, mark))
        ++height;
    return true;
}

c_Chest* player_rules::ChestInside(const char* mapName, int left, int top, int width, int height)
{
    if (!g_GameData || !mapName)
        return nullptr;
    for (c_Chest* chest : g_GameData->GetChestList())
    {
        // The right and bottom edges are excluded: left 4 and width 3 cover columns 4 to 6.
        bool inside = chest->m_PosX >= left && chest->m_PosX < left + width && chest->m_PosY >= top &&
                      chest->m_PosY < top + height;
        // The list is not limited to one map, so equal coordinates elsewhere have to be ruled out
        // by name. The first match is returned.
        if (inside && strcmp(chest->m_Map, mapName) == 0)
            return chest;
    }
    return nullptr;
}

// Finds the item first, then asks whether the removal is refused, and changes the map last.
// Reading the item needs the layers that ClearRectangle erases, and a refusal must leave them as
// they are.
void c_Player::RemoveStructure(int kind, int x, int y)
{
    c_Map* map = player_rules::CurrentMap();
    c_Tile* cell = map ? Ground(*map, x, y) : nullptr;
    if (!cell)
        return;
    // A decoration hung on a wall face is marked on the row above.
    if (kind == 6 && cell->m_ObjectOnMapID == -1 && Ground(*map, x, y - 1))
        --y;
    s_Removal removal{kind, Ground(*map, x, y)->m_ObjectOnMapID, x, y, 0, 0, 0, 0};
    if (removal.mark == -1 || !player_rules::StructureRectangle(*map, x, y, removal.left, removal.top,
                                                                 removal.width, removal.height))
        return;
    FindReturnedItem(*map, removal);
    if (Refused(*map, removal))
        return;
    ClearRectangle(*map, removal);
    Give(removal);
    // A decoration that gives nothing skips the pickup effects, while walls and visual objects
    // show them whatever the amount.
    if (kind != 6 || removal.amount >= 1)
    {
        c_MapObject* picture = map->CreateNewObject(nullptr, removal.definition, 1);
        if (g_Game)
            g_Game->CheckForAvailablerecipe();
        player_rules::PlaySound("sound_pickup_item", 100);
        if (SameAnimationNoDir("Obtient"))
            player_rules::PlaySound("sound_got_special_item", 80);
        if (g_Hollowmere)
        {
            g_Hollowmere->CheckForTutorial(2, removal.item, 0, nullptr);
            g_Hollowmere->CheckForTutorial(3, removal.item, 0, nullptr);
        }
        SetBeep();
        map->CreatePickUpAnimation(m_PosX, m_PosY, picture, removal.amount, false, 0, 0, -1.0f);
    }
    // Runs after Give, so the save at the end of FinishDecoration includes the returned item.
    if (kind == 6)
        FinishDecoration(*map, removal);
    else
        Redraw(*map, removal.left, removal.top, removal.left + removal.width - 1, removal.top + removal.height - 1);
}
