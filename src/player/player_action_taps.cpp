// The action button's one-shot acts on the faced cell: the lever, filling a
// container, placing what is held, the cracked wall, locked doors and the
// altar.
#include "game/game.h"
#include "game/map_template.h"
#include "game/object_list.h"
#include "game/tile_template.h"
#include "inventory/chest.h"
#include "inventory/main_interface.h"
#include "player/player.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "world/levers.h"
#include "world/map.h"
#include "world/tile.h"

namespace
{
const int k_WallPiece = 500;
const int k_Bridge = 501;
const int k_Key = 502;
const int k_Explosive = 2831;
const int k_LoneStructure = 4019;
const int k_CrackedWall = 202900;
const int k_Altar = 103000921;
// ActAltar matches only k_Altar, so once SlideAltarGate has put this decoration on the cell,
// another tap there falls through without taking an artifact.
const int k_OpenAltar = 110000000;
// The ids from first to last must stay consecutive: ActAltar subtracts the first one to get the
// condition number, so 8102 completes condition 2.
const int k_FirstArtifact = 8100;
const int k_LastArtifact = 8103;
const int k_LockedDoor = 50;
const int k_OpenDoor = 51;
// The altar's conditions, in the order they are asked.
const int k_AltarConditions[] = {0, 1, 3, 2};

int HeldItem() { return g_GamePlayerData ? g_GamePlayerData->m_CurrentItem : -1; }

c_ObjectList* HeldDefinition() { return FindObjectDefinition(HeldItem()); }

c_Chest* Backpack() { return g_GamePlayerData ? g_GamePlayerData->GetBackpack() : nullptr; }

// Takes one unit out of the backpack, then has the hot bar checked and drawn again. The backpack
// goes first so that the bar is checked against what is left. Either part is skipped when its
// object does not exist.
void RemoveHeld(int item)
{
    if (c_Chest* backpack = Backpack())
        backpack->RemoveItem(item, 1, -1, false);
    if (c_MainInterface* hud = player_rules::Hud())
    {
        hud->ValidateHotBar();
        hud->ShowItems();
    }
}

void Redraw3x3(c_Map* map, int x, int y)
{
    for (int column = x - 1; column <= x + 1; ++column)
        for (int row = y - 1; row <= y + 1; ++row)
            player_rules::RedrawCell(map, column, row, false);
}

// The value -1 also stands for a cell off the map, so callers can compare ids without a null check
// of their own.
int WallOf(int x, int y)
{
    c_Tile* cell = player_rules::CellAt(x, y);
    return cell ? cell->m_Childs.m_WallID : -1;
}

int DecorationOf(int x, int y)
{
    c_Tile* cell = player_rules::CellAt(x, y);
    return cell ? cell->m_Childs.m_DecorationID : -1;
}

// A cell off the map is of no kind at all. The result false therefore does not prove that a cell
// exists, which is why PlaceBridge asks for the cell separately.
bool IsKind(int x, int y, int kind)
{
    c_Tile* cell = player_rules::CellAt(x, y);
    return cell && cell->m_Kind == kind;
}

// Water counts through the cell's own kind or through the template of its decoration. It uses
// g_Game unchecked and relies on ActTapSteps having returned when that is null.
bool Water1Ahead(const c_Tile& cell)
{
    if (cell.m_Kind == TileType_Water1)
        return true;
    c_TileTemplate* decoration = g_Game->GetTileTemplate(cell.m_Childs.m_DecorationID);
    return decoration && decoration->m_Type == TileType_Water1;
}

// The member pointer lets one function read whichever int field the caller names; without a
// current map template the result is -1.
int TemplateField(int c_MapTemplate::*field)
{
    c_MapTemplate* current = CurrentMapTemplate();
    return current ? current->*field : -1;
}
}

// Runs the steps in a fixed order over one shared call. A step that acts sets call.done and the
// later ones then do nothing, so a tap has one effect at most. A step that only shows a tip may
// leave done unset, and the next steps still get their turn.
void c_Player::ActTapSteps(s_ActionCall& call)
{
    if (!CoolDownOver() || !g_Game)
        return;
    ActLever(call);
    if (!call.done && ActFillContainer(call))
        return;
    ActPlace(call);
    ActCrackedWallAndDoor(call);
    c_Map* map = player_rules::CurrentMap();
    c_ObjectList* held = HeldDefinition();
    // This object is placed without ActPlace's demands on m_Tiles, m_CanPlace and the backpack
    // count; only the room on the map is asked for. It comes after ActPlace, so a rule matched
    // there has already set done.
    if (!call.done && map && held && held->m_ID == k_LoneStructure &&
        map->CanPlaceItem(held, held->m_TilePossible, held->m_SizeX, held->m_SizeY))
    {
        Animate("Work");
        player_rules::PlaySound("sound_menu_click", 80);
        m_WorkKind = 5;
        m_WorkUses = 0;
        DoWorking(m_WorkKind, m_WorkUses, call.x, call.y);
        call.done = true;
    }
    ActAltar(call);
}

void c_Player::ActLever(s_ActionCall& call)
{
    c_Tile* faced = player_rules::CellAt(call.x, call.y);
    c_Levers* lever = faced ? faced->m_Lever : nullptr;
    if (call.done || !lever)
        return;
    // A required object of -1 means that the lever works with anything or nothing in hand. The
    // required item is only compared here and is not taken from the backpack.
    if (lever->m_ObjectRequired == -1 || HeldItem() == lever->m_ObjectRequired)
    {
        // A lever without m_Repeat works once. When it is already activated the tap is left
        // unused, so filling, placing and the rest can still answer it.
        if (!lever->m_Repeat && lever->m_Activated)
            return;
        ActivateLever(nullptr, lever);
        call.done = true;
        return;
    }
    c_ObjectList* required = FindObjectDefinition(lever->m_ObjectRequired);
    if (required && required->m_Tooltip[0])
        ShowTip(required->m_Tooltip);
}

// True when the call ends here (the act was refused with its message or
// done); false goes on to placing.
bool c_Player::ActFillContainer(s_ActionCall& call)
{
    c_ObjectList* held = HeldDefinition();
    c_Chest* backpack = Backpack();
    c_Tile* faced = player_rules::CellAt(call.x, call.y);
    c_Map* map = player_rules::CurrentMap();
    // Only an object whose m_WaterItem has a definition can be filled. For any other held item
    // water is null and the tap goes on to placing.
    c_ObjectList* water = held ? FindObjectDefinition(held->m_WaterItem) : nullptr;
    if (!water || !backpack || !faced || !map || backpack->GetItemAmountTotal(held->m_ID) < 1 ||
        !Water1Ahead(*faced) || !player_rules::EdgeOpen(m_PosX, m_PosY, call.x, call.y, m_Direction))
        return false;
    // Room is asked for while the container is still carried, so a slot that it would free does
    // not count.
    if (!backpack->CanAddItem(water->m_ID, 1))
    {
        ShowTip("code_24");
        return false;
    }
    // The filled item is created on the avatar's own cell and then collected by the ordinary
    // pickup, whose result and message decide how the tap ends. One container is removed whatever
    // the pickup answers, because its filled counterpart has already been created.
    map->CreateNewObject(nullptr, water, m_PosX, m_PosY, 1, 0, true);
    bool taken = PickUpObject(m_PosX, m_PosY, false, call.message);
    RemoveHeld(held->m_ID);
    // Three endings: picked up, with the swing shown; refused with a message, which is shown;
    // refused without one, where false lets placing have the tap. The first two mark the call
    // done.
    if (taken)
        Animate("Attack");
    else if (call.message[0])
        ShowTip(call.message);
    else
        return false;
    call.done = true;
    return true;
}

void c_Player::ActPlace(s_ActionCall& call)
{
    c_ObjectList* held = HeldDefinition();
    c_Chest* backpack = Backpack();
    c_Map* map = player_rules::CurrentMap();
    // The backpack count is asked for as well as the current item, because m_CurrentItem is only
    // an id and does not show that a unit is still carried. An m_Tiles of -1 means there is no
    // tile to put down.
    if (call.done || !held || !backpack || !map || held->m_Tiles == -1 || !held->m_CanPlace ||
        backpack->GetItemAmountTotal(held->m_ID) < 1)
        return;
    if (!map->CanPlaceItem(held, held->m_TilePossible, held->m_SizeX, held->m_SizeY))
        return;
    // A house with its own interior stands only on the world map.
    if (held->m_MapTemplateID > 0 && map->m_TemplateID != 0)
        return;
    ActPlaceRules(call, *held);
}

// Shared ending of the placing rules. The kind and the zeroed use count are stored in the members
// first, since DoWorking is given those members. A null animation keeps the image that the caller
// has already set, as PlaceKey needs.
void c_Player::PlaceWork(s_ActionCall& call, int kind, const char* sound, int volume, const char* animation)
{
    if (animation)
        Animate(animation);
    player_rules::PlaySound(sound, volume);
    m_WorkKind = kind;
    m_WorkUses = 0;
    DoWorking(m_WorkKind, m_WorkUses, call.x, call.y);
    call.done = true;
}

// One placing per tap: the first rule that matches. The wall piece, the
// bridge and the key keep their own rules whatever Type the data gives them.
void c_Player::ActPlaceRules(s_ActionCall& call, c_ObjectList& held)
{
    c_Map* map = player_rules::CurrentMap();
    int type = held.m_Type;
    int id = held.m_ID;
    // The order of the tests matters: types 10, 11 and 34 come before the three ids, and the ids
    // before types 9, 20 and 12. Item 501 with type 12 therefore goes to PlaceBridge, not to work
    // kind 5. An id whose own condition fails does not fall back to a type rule. For the wall
    // piece, a map 20 columns wide accepts columns 3 to 16.
    if (type == 10)
        PlaceWork(call, 1, "sound_pickup_item", 100, "Work");
    else if (type == 11 || type == 34)
        PlaceWork(call, 3, "sound_use_axe", 100, "Work");
    else if (id == k_WallPiece)
    {
        // Not within three columns of either side of the map.
        if (call.x >= 3 && call.x < map->m_SizeX - 3)
            PlaceWork(call, 5, "sound_pickup_item", 100, "Work");
    }
    else if (id == k_Key)
        PlaceKey(call, held);
    else if (id == k_Bridge)
        PlaceBridge(call);
    else if (type == 9 || type == 20)
        PlaceWork(call, 5, "sound_pickup_item", 100, "Work");
    else if (type == 12)
        PlaceWork(call, 5, "sound_menu_click", 80, "Work");
}

// On the world map, facing up, away from any entrance of the column.
void c_Player::PlaceKey(s_ActionCall& call, c_ObjectList& held)
{
    c_Map* map = player_rules::CurrentMap();
    if (m_Direction != 0 || map->m_TemplateID != 0)
        return;
    int entrance = TemplateField(&c_MapTemplate::m_TileEntrance);
    // Looks at the target row and the rows directly above and below it: for row 10, rows 9, 10 and
    // 11. One entrance wall among them refuses the key before anything has changed.
    for (int row = call.y - 1; row <= call.y + 1; ++row)
        if (WallOf(call.x, row) == entrance)
            return;
    // The swing is shown and the tap is used up before the room is asked for again, so a refusal
    // at that point still costs the tap. PlaceWork then gets no animation, which would replace
    // this image.
    SetAllImage("Attack_Arriere", false, false);
    m_WorkUses = 0;
    call.done = true;
    if (map->CanPlaceItem(&held, held.m_TilePossible, held.m_SizeX, held.m_SizeY))
        PlaceWork(call, 11, "sound_menu_click", 80, nullptr);
}

// Across a channel of Water1 one cell wide: land, water, land ahead, and
// water on both sides of the water cell.
void c_Player::PlaceBridge(s_ActionCall& call)
{
    // Offsets are indexed by m_Direction: 0 up, 1 right, 2 down, 3 left. The range check below
    // guards both tables.
    static const int k_Dx[4] = {0, 1, 0, -1};
    static const int k_Dy[4] = {-1, 0, 1, 0};
    if (m_Direction < 0 || m_Direction > 3)
        return;
    int dx = k_Dx[m_Direction];
    int dy = k_Dy[m_Direction];
    // Land is an existing cell whose kind is not Water1. The other water kinds pass this test too,
    // while a cell off the map fails it.
    auto land = [&](int step) {
        return player_rules::CellAt(m_PosX + step * dx, m_PosY + step * dy) &&
               !IsKind(m_PosX + step * dx, m_PosY + step * dy, TileType_Water1);
    };
    int x2 = m_PosX + 2 * dx;
    int y2 = m_PosY + 2 * dy;
    // The unit step at right angles to the facing, used to look at both sides of the water cell.
    // An avatar at (10,10) facing right needs land at (11,10) and (13,10), and Water1 at (12,10),
    // (12,9) and (12,11).
    int sx = dx == 0 ? 1 : 0;
    int sy = dx == 0 ? 0 : 1;
    if (land(1) && land(3) && IsKind(x2, y2, TileType_Water1) && IsKind(x2 - sx, y2 - sy, TileType_Water1) &&
        IsKind(x2 + sx, y2 + sy, TileType_Water1))
        PlaceWork(call, 13, "sound_menu_click", 80, "Attack");
}

void c_Player::ActCrackedWallAndDoor(s_ActionCall& call)
{
    c_Map* map = player_rules::CurrentMap();
    c_Tile* faced = player_rules::CellAt(call.x, call.y);
    if (call.done || !map || !faced)
        return;
    int held = HeldItem();
    // The explosive works only on a wall faced upwards, and one must really be in the backpack.
    // Every other way of facing a cracked wall ends in the tip below, even with the explosive in
    // hand.
    if (m_Direction == 0 && held == k_Explosive && player_rules::BackpackCount(k_Explosive) >= 1 &&
        faced->m_Childs.m_WallID == k_CrackedWall)
    {
        SetAllImage("Attack_Arriere", false, false);
        RemoveHeld(k_Explosive);
        map->CreateExplosion(call.x, call.y, false);
        player_rules::PlaySound("sound_explosion", 100);
        // The cracked wall becomes the entrance tile of the current map template. The cell is then
        // marked dirty and redrawn with its neighbours, and the save comes last so that it follows
        // both the spent explosive and the opened wall.
        faced->SetWallID(TemplateField(&c_MapTemplate::m_TileEntrance));
        map->SetMapDirty(call.x, call.y);
        Redraw3x3(map, call.x, call.y);
        player_rules::SaveGame();
        call.done = true;
        return;
    }
    if (faced->m_Childs.m_WallID == k_CrackedWall)
    {
        ShowTip("Explosive_tooltip");
        return;
    }
    int wall = TemplateField(&c_MapTemplate::m_TileWall);
    // The locked door's decoration id is derived from the map's own wall tile, so each wall style
    // has its own door. The result is compared in 64 bits, without narrowing.
    int64_t locked = PieceTile(wall, k_LockedDoor);
    int doorY = call.y;
    if (DecorationOf(call.x, call.y) != locked)
    {
        // The door may also stand one row beyond the faced cell, but only when facing up or down:
        // facing up at row 7 looks at row 6. Sideways there is no second row, and -1 marks that.
        doorY = m_Direction == 0 ? call.y - 1 : (m_Direction == 2 ? call.y + 1 : -1);
        if (doorY == -1 || DecorationOf(call.x, doorY) != locked)
            return;
    }
    if (held != k_Key)
    {
        ShowTip("code_42");
        return;
    }
    RemoveHeld(k_Key);
    // The locked door matched an id of the cell: its open one fits one too.
    player_rules::CellAt(call.x, doorY)->SetDecorationID((int)PieceTile(wall, k_OpenDoor));
    player_rules::PlaySound("sound_use_axe", 100);
    map->SetMapDirty(call.x, doorY);
    Redraw3x3(map, call.x, doorY);
    player_rules::SaveGame();
    call.done = true;
}

void c_Player::ActAltar(s_ActionCall& call)
{
    c_Map* map = player_rules::CurrentMap();
    if (call.done || !map || m_Direction != 0 || DecorationOf(call.x, call.y) != k_Altar)
        return;
    int held = HeldItem();
    // Anything but one of the four artifacts, an empty hand included, gets the tip and leaves the
    // altar as it is.
    if (held < k_FirstArtifact || held > k_LastArtifact)
    {
        ShowTip("code_43");
        return;
    }
    player_rules::PlaySound("sound_pickup_item", 100);
    RemoveHeld(held);
    if (g_GameData)
        g_GameData->SetSpecialConditionCompleted(held - k_FirstArtifact, true);
    player_rules::RedrawCell(map, call.x, call.y, true);
    player_rules::SaveGame();
    // The gate opens only when all four conditions are completed; the first one missing ends the
    // act here. The artifact just given stays counted, so the four can be brought one at a time
    // and in any order.
    for (int condition : k_AltarConditions)
        if (!g_GameData || !g_GameData->IsSpecialConditionCompleted(condition))
            return;
    map->CreateExplosion(m_PosX, m_PosY, true);
    player_rules::PlaySound("sound_push_button", 100);
    player_rules::PlaySound("sound_got_special_item", 100);
    SlideAltarGate(call.x, call.y);
}

// The three-wide gate over the altar slides two columns to the left.
void c_Player::SlideAltarGate(int x, int y)
{
    c_Map* map = player_rules::CurrentMap();
    // All 15 cells, five columns by three rows, must exist before anything is changed. The code
    // below uses GetTile's result unchecked, and an early return halfway would leave the gate
    // partly moved.
    for (int column = x - 3; column <= x + 1; ++column)
        for (int row = y - 2; row <= y; ++row)
            if (!map->CellAt(map->m_Tiles, column, row))
                return;
    // The lower two rows move as decorations. For an altar at column 20, columns 19, 20 and 21 are
    // copied to 17, 18 and 19, then 20 and 21 are cleared. Going from left to right matters, since
    // column 19 must be read before it is overwritten.
    for (int row : {y, y - 1})
    {
        auto at = [&](int column) { return map->GetTile(column, row); };
        at(x - 3)->SetDecorationID(at(x - 1)->m_Childs.m_DecorationID);
        at(x - 2)->SetDecorationID(at(x)->m_Childs.m_DecorationID);
        at(x - 1)->SetDecorationID(at(x + 1)->m_Childs.m_DecorationID);
        at(x)->SetDecorationID(-1);
        at(x + 1)->SetDecorationID(-1);
    }
    int top = y - 2;
    // Moves one piece of the top row, which lives in the second layer as walls. An empty source
    // creates nothing, though its removal is still carried out when asked for.
    auto move = [&](int to, int from, bool removeFrom) {
        c_Tile* source = map->CellAt(map->m_Tiles2, from, top);
        if (source)
        {
            int wall = source->m_Childs.m_WallID;
            if (c_Tile* made = map->CreateTileLayer2(to, top, wall))
            {
                made->SetWallID(wall);
                if (made->m_Sprite)
                    made->m_Sprite->setGlobalZOrder(1.0f);
                made->m_FullTop = true;
            }
        }
        if (removeFrom)
            map->RemoveTile2(from, top, false);
    };
    // The first move must empty x - 1 before the third one builds there. The middle piece is left
    // standing by its own move and is removed separately afterwards.
    move(x - 3, x - 1, true);
    move(x - 2, x, false);
    move(x - 1, x + 1, true);
    map->RemoveTile2(x, top, false);
    map->ReloadTiles(false, false);
    // Set after the row loop, which cleared this cell's decoration to -1; set earlier, the open
    // altar would be wiped or carried left with the gate.
    map->GetTile(x, y)->SetDecorationID(k_OpenAltar);
    for (int column = x - 3; column <= x + 1; ++column)
        for (int row = y - 2; row <= y; ++row)
            player_rules::RedrawCell(map, column, row, true);
    player_rules::SaveGame();
}
