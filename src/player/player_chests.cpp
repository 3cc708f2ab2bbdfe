// The action button on a cell of a placed object: its wall, visual object or
// decoration names the object it stands for, which decides whether a house
// or a piece of furniture starts its removal, a chest opens, or the missing
// tool is told.
#include <cstdio>
#include <string>

#include "app/hollowmere.h"
#include "game/game.h"
#include "game/object_list.h"
#include "game/tile_template.h"
#include "inventory/chest.h"
#include "inventory/inventory_services.h"
#include "player/player.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/global_stats.h"
#include "records/stats.h"
#include "records/user_data.h"
#include "ui/interface.h"
#include "world/map.h"
#include "world/tile.h"

namespace
{
// The action button must be held strictly longer than this before a missing tool is told for most
// objects, or before ordinary decorations start to come down.
const float k_HintHold = 0.2f;
const int k_HouseType = 10;
const int k_VisualType = 11;
const int k_HandyType = 34;
const int k_FurnitureType = 12;
const int k_StorageChestType = 20;
const int k_ArtifactType = 31;
const int k_LessonType = 37;
const int k_HeartChest = 4012;
const int k_Diamond = 40;
const int k_NoToolChestPiece = 110000042;
const int k_MountainRock = 502;
const int k_DeepMark = 6148;
const int k_BigRock = 6027;
// Compared with the hearts already taken, before this one is counted. Counts 0 to 10 still give a
// heart, so there are eleven in all, and from then on the chest pays diamonds.
const int k_LastFreeHeart = 10;
const int k_HeartBonus = 30;
const int k_DiamondPay = 20;
const int k_FirstFutureItem = 10001;
const int k_FutureItemCode = 15;

c_TileTemplate* TemplateOf(int id) { return g_Game && id != -1 ? g_Game->GetTileTemplate(id) : nullptr; }

// The object a layer id stands for, -1 none.
int ObjectOf(int layerID)
{
    // Goes from the layer id to its tile template and on to the template's extra data, which names
    // the object. A template without extra data gives -1, the same as no template.
    c_TileTemplate* piece = TemplateOf(layerID);
    return piece && piece->m_Extra ? piece->m_Extra->m_ObjectWhenRemoved : -1;
}

bool IsArtifactChest(int object) { return object == 4010 || object == 4011; }
bool IsHammer(int item) { return item == 2818 || item == 2819; }
bool IsShovel(int item) { return (item >= 2804 && item <= 2807) || item == 2833; }
// These are the closed chests. Each one's open look is the next id, such as 4014 for 4013, and
// that id is not in this set.
bool IsLootChest(int object) { return object == 4013 || object == 4015 || object == 4017; }
bool IsConsumedArtifact(int item) { return item == 8003 || item == 8004 || item == 8008; }

int Held() { return g_GamePlayerData ? g_GamePlayerData->m_CurrentItem : -1; }

c_Chest* Backpack() { return g_GamePlayerData ? g_GamePlayerData->GetBackpack() : nullptr; }

const char* MapName()
{
    c_Map* map = player_rules::CurrentMap();
    return map ? map->getName().c_str() : "";
}

// Reads the front of the tool list, so the list must not be empty. The callers come here only
// after NeedsTool has said yes.
const char* FirstToolTip(const c_ObjectList& definition)
{
    c_ObjectList* tool = FindObjectDefinition(definition.m_ToolPossible.front());
    return tool ? tool->m_Tooltip : "";
}

// Only shows the pickup animation. Adding the item, the diamonds or the health is left to the
// caller.
void ShowPicture(int item, int amount, int x, int y)
{
    c_Map* map = player_rules::CurrentMap();
    if (!map)
        return;
    c_MapObject* picture = map->CreateNewObject(nullptr, FindObjectDefinition(item), 1);
    map->CreatePickUpAnimation(x, y, picture, amount, true, 0, 0, -1.0f);
}

// Counts the chest twice: in the statistics of the current game, when they exist, and in the
// account's totals.
void CountChestLooted()
{
    if (g_Stats)
        g_Stats->m_NbChestLooted++;
    inventory::CountInAccount(&c_GlobalStats::m_NbChestLooted, 1);
}

void DestroyRecord(c_Chest& chest)
{
    // The map name is copied because it belongs to the very record being destroyed. After this
    // call the chest must not be used again, so callers read what they need from it beforehand.
    std::string map = chest.m_Map;
    g_GameData->DestroyChest(chest.m_Type, chest.m_PosX, chest.m_PosY, map.c_str());
}

// The face of a placed object that the call may act on: marked, with a layer
// naming an object, nothing lying on it and no edge closed towards it.
bool PlacedFace(const c_Player& player, const c_Tile* cell, int layerID, int x, int y)
{
    return cell && cell->m_ObjectOnMapID != -1 && layerID != -1 && !cell->m_Object &&
           player_rules::EdgeOpen(player.m_PosX, player.m_PosY, x, y, player.m_Direction);
}

// The object that a layer of the faced cell names, when the call may still
// act on it there (a placed face, as above); null otherwise.
c_ObjectList* PlacedObject(const c_Player& player, const c_Player::s_ActionCall& call, int32_t ListOfChilds::*layer,
                           int& object)
{
    // The member pointer picks the layer, so walls and visual objects share these checks. The
    // caller's object is written only once the face has passed them, and keeps its starting -1
    // otherwise.
    if (call.done || call.monsterAhead)
        return nullptr;
    c_Tile* cell = player_rules::CellAt(call.x, call.y);
    int id = cell ? cell->m_Childs.*layer : -1;
    if (!PlacedFace(player, cell, id, call.x, call.y))
        return nullptr;
    object = ObjectOf(id);
    return FindObjectDefinition(object);
}

// Faced upwards on an unmarked cell, a decoration hung one row up on a wall
// face (a WallLevel 2 object) is the one meant.
bool WallHungAbove(int x, int y)
{
    // The upper cell must be marked, blocking or hold an NPC before its decoration is considered.
    // One possible tile entry with wall level 2 is then enough.
    c_Tile* above = player_rules::CellAt(x, y - 1);
    if (!above || !(above->m_ObjectOnMapID != -1 || above->m_NPC || above->m_Blocking))
        return false;
    c_ObjectList* hung = FindObjectDefinition(ObjectOf(above->m_Childs.m_DecorationID));
    if (!hung)
        return false;
    for (const TileList& entry : hung->m_TilePossible)
        if (entry.m_WallLevel == 2)
            return true;
    return false;
}

// How long the action button has been held.
float HeldTime() { return c_Interface::m_TimePressed; }
}

// The animation follows the tool in hand only when the object needs a tool. A hammer shows its
// own, a shovel does so unless hammerOnly is set, and anything else shows the plain work.
void c_Player::SetWorkAnimation(const c_ObjectList& definition, bool hammerOnly)
{
    bool tools = player_rules::NeedsTool(definition);
    int held = Held();
    if (tools && IsHammer(held))
        Animate("Hammer");
    else if (tools && !hammerOnly && IsShovel(held))
        Animate("Shovel");
    else
        Animate("Work");
}

void c_Player::ActOnPlacedWall(s_ActionCall& call)
{
    int object = -1;
    c_ObjectList* definition = PlacedObject(*this, call, &ListOfChilds::m_WallID, object);
    if (!definition)
        return;
    float heldTime = HeldTime();
    bool tools = player_rules::NeedsTool(*definition);
    // Work is already running, so no second one is started. For furniture this is also where the
    // work animation begins, on a later call with the button held, because the start below sets
    // none.
    if (m_WorkingTimer != 0.0f)
    {
        if (heldTime > k_HintHold && definition->m_Type == k_FurnitureType && !SameAnimationNoDir("Work"))
            Animate("Work");
        return;
    }
    // Without the tool nothing starts, and the tip waits for a hold, so a quick tap stays silent.
    if (tools && !definition->HasTool())
    {
        if (heldTime > k_HintHold)
            ShowTip(FirstToolTip(*definition));
        return;
    }
    if (definition->m_Type != k_HouseType && definition->m_Type != k_FurnitureType)
        return;
    bool house = definition->m_Type == k_HouseType;
    if (house)
    {
        SetWorkAnimation(*definition, false);
        player_rules::PlaySound("sound_construct", 80);
    }
    // Houses start work kind 2 and furniture kind 6, both with a time of 2. The second argument is
    // 1 when a tool is needed.
    StartWork(house ? 2 : 6, tools ? 1 : 0, 2.0f, call.x, call.y);
    call.done = true;
}

void c_Player::ActOnPlacedVisualObject(s_ActionCall& call)
{
    int object = -1;
    c_ObjectList* definition = PlacedObject(*this, call, &ListOfChilds::m_VisualObjectID, object);
    if (!definition || m_WorkingTimer != 0.0f)
        return;
    float heldTime = HeldTime();
    bool tools = player_rules::NeedsTool(*definition);
    if (tools && !definition->HasTool())
    {
        // A handy object tells its missing tool at once; the others wait until the button has been
        // held.
        if (definition->m_Type == k_HandyType || heldTime > k_HintHold)
            ShowTip(FirstToolTip(*definition));
        return;
    }
    if (definition->m_Type == k_VisualType || definition->m_Type == k_HandyType)
    {
        // Type 11 may be worked with a hammer or a shovel, while a handy object shows only the
        // hammer or the plain work.
        bool visual = definition->m_Type == k_VisualType;
        SetWorkAnimation(*definition, !visual);
        // A handy object goes on the next held frame.
        StartWork(4, tools ? 1 : 0, visual ? 1.0f : 0.0001f, call.x, call.y);
        call.done = true;
        return;
    }
    // Beyond this point are the chests, which open on a single press with the cooldown over.
    // Holding the button does not open them again and again.
    if (!call.single || !CoolDownOver())
        return;
    if (IsArtifactChest(object))
    {
        OpenArtifactChest(object, call.x, call.y);
        call.done = true;
        return;
    }
    // The heart chest opens without ending the call.
    if (object == k_HeartChest)
        OpenHeartChest(call.x, call.y);
}

void c_Player::OpenArtifactChest(int object, int x, int y)
{
    c_Chest* chest = g_GameData ? g_GameData->GetChest(MapName(), x, y) : nullptr;
    int item = chest ? chest->SlotItem(0) : -1;
    c_ObjectList* artifact = item == -1 ? nullptr : FindObjectDefinition(item);
    c_Chest* backpack = Backpack();
    // Only an artifact in the first slot is handed over directly. A missing record, an empty slot,
    // another type of item or no backpack opens the loot window instead and leaves the record
    // alone.
    if (!artifact || artifact->m_Type != k_ArtifactType || !backpack)
    {
        inventory::PushMenu("lootchest", object);
        player_rules::PlaySound("sound_menu_click", 80);
        return;
    }
    // Asked for before anything is removed, so with a full backpack the artifact stays in the
    // chest and can be fetched later.
    if (!backpack->CanAddItem(item, 1))
    {
        ShowTip("code_24");
        return;
    }
    chest->RemoveItem(item, 1, 0, false);
    g_GamePlayerData->SetKnowInventory(item, true);
    // From here on the chest record is gone. The code below works with the item id and the
    // definition, both taken earlier.
    DestroyRecord(*chest);
    DoWorking(4, 0, x, y);
    ShowPicture(item, 1, m_PosX, m_PosY);
    backpack->AddItem(item, 1, -1, -1, false);
    if (g_Stats)
        g_Stats->AddObjectReceived(item, 1);
    CountChestLooted();
    if (IsConsumedArtifact(item) || artifact->m_Type == k_LessonType)
    {
        // These artifacts pass through the backpack: the item is added and counted as received
        // like any other, then taken out again, so its slot is free afterwards.
        backpack->RemoveItem(item, 1, -1, false);
        player_rules::SaveGame();
    }
    if (item >= k_FirstFutureItem && g_Hollowmere)
        g_Hollowmere->SendStat("WrongItemfutureDisplayName", k_FutureItemCode, nullptr);
    if (g_SceneManager)
        g_SceneManager->PushMenu("detailartifact", item, false, false, nullptr);
    player_rules::PlaySound("sound_got_special_item", 80);
}

void c_Player::OpenHeartChest(int x, int y)
{
    CountChestLooted();
    // A heart chest without its record still opens.
    if (c_Chest* chest = g_GameData ? g_GameData->GetChest(MapName(), x, y) : nullptr)
        DestroyRecord(*chest);
    DoWorking(4, 0, x, y);
    if (!g_GamePlayerData)
        return;
    // With 10 hearts taken this chest still gives one and the count becomes 11; the next chest
    // finds 11 and pays 20 diamonds. The count does not grow in the diamond branch, so that branch
    // stays chosen.
    if (g_GamePlayerData->m_HeartTaken > k_LastFreeHeart)
    {
        ShowPicture(k_Diamond, k_DiamondPay, m_PosX, m_PosY);
        if (g_UserData)
        {
            // Diamonds belong to the user record, which is saved here by its own call, apart from
            // the game save at the end.
            g_UserData->m_Diamonds += k_DiamondPay;
            g_UserData->SaveUserData();
        }
    }
    else
    {
        ShowPicture(k_HeartChest, 1, m_PosX, m_PosY);
        // The maximum is raised first so that the healing reaches the new value: a maximum of 100
        // becomes 130, and health is then set to 130.
        g_GamePlayerData->SetMaxHP(g_GamePlayerData->m_MaxHP + k_HeartBonus);
        g_GamePlayerData->SetHp(g_GamePlayerData->m_MaxHP);
        g_GamePlayerData->m_HeartTaken++;
    }
    if (SameAnimationNoDir("Obtient"))
        player_rules::PlaySound("sound_got_special_item", 80);
    player_rules::SaveGame();
}

int player_rules::StructureChestID(int x, int y)
{
    // Any cell of a structure leads to the same chest: the cell gives the structure's rectangle,
    // and the rectangle gives the chest inside it. The id comes from the chest's own position, not
    // from the cell asked about. No map, no structure or no chest gives -1.
    c_Map* map = CurrentMap();
    int left = 0, top = 0, width = 0, height = 0;
    if (!map || !g_GameData || !StructureRectangle(*map, x, y, left, top, width, height))
        return -1;
    c_Chest* chest = ChestInside(MapName(), left, top, width, height);
    if (!chest)
        return -1;
    return g_GameData->GetChestPositionID(chest->m_Map, chest->m_PosX, chest->m_PosY);
}

void c_Player::OpenPersonalChest(int x, int y)
{
    int id = player_rules::StructureChestID(x, y);
    // No record inside the structure: no window.
    if (id >= 0)
        inventory::PushMenu("personalchest", id);
}

// A closed loot chest opens and shows its open look; a tool it asks for is
// set back to full wear.
void c_Player::OpenLootChest(int object, int x, int y, int decorationTemplate, bool tools)
{
    c_Tile* cell = player_rules::CellAt(x, y);
    inventory::PushMenu("lootchest", object);
    // The open look is the object with the next id, so 4013 shows 4014. Without a definition or a
    // tile for it the cell keeps its closed decoration.
    c_ObjectList* open = FindObjectDefinition(object + 1);
    if (cell && open && open->m_Tiles != -1)
        cell->SetDecorationID(open->m_Tiles);
    player_rules::RedrawCell(player_rules::CurrentMap(), x, y, true);
    const char* sound = "sound_close_menu";
    // Only chest 4013 restores the tool, and only when its object needs one and the piece is not
    // the one exempt from tools. A held item without a slot in use is skipped, but the sound still
    // changes.
    if (object == 4013 && decorationTemplate != k_NoToolChestPiece && tools)
    {
        c_Chest* backpack = Backpack();
        int worn = backpack ? backpack->GetUsedItemSlot(Held()) : -1;
        if (worn >= 0)
            backpack->SetMaxItemHP(worn);
        sound = "sound_use_axe";
    }
    player_rules::PlaySound(sound, 80);
    player_rules::SaveGame();
}

void c_Player::ActOnPlacedDecoration(s_ActionCall& call)
{
    if (call.done || call.monsterAhead)
        return;
    int x = call.x;
    int y = call.y;
    float heldTime = HeldTime();
    c_Tile* faced = player_rules::CellAt(x, y);
    if (!faced || !player_rules::EdgeOpen(m_PosX, m_PosY, x, y, m_Direction))
        return;
    int cx = x;
    int cy = y;
    // The cell to act on may move one row up here. The edge has been tested for the faced cell
    // only; the mark, the decoration and the lying object are tested on the chosen cell.
    if (faced->m_ObjectOnMapID == -1 && m_Direction == 0 && WallHungAbove(x, y))
        --cy;
    c_Tile* cell = player_rules::CellAt(cx, cy);
    int decoration = cell ? cell->m_Childs.m_DecorationID : -1;
    if (!cell || cell->m_ObjectOnMapID == -1 || decoration == -1 || cell->m_Object)
        return;
    int object = ObjectOf(decoration);
    c_ObjectList* definition = FindObjectDefinition(object);
    if (!definition)
        return;
    bool tools = player_rules::NeedsTool(*definition);
    bool cooled = CoolDownOver();
    // The exempt chest piece passes without a tool even though its object asks for one.
    if (tools && !definition->HasTool() && decoration != k_NoToolChestPiece)
    {
        if (m_WorkingTimer != 0.0f)
            return;
        // A storage chest can be opened without the tool, which is needed only to take it down.
        // Among the rest, 4013 tells its tool at once, 4015 and 4017 stay silent, and others tell
        // it after a hold.
        if (definition->m_Type == k_StorageChestType)
        {
            if (call.single)
                OpenPersonalChest(cx, cy);
        }
        else if (object == 4013 || (heldTime > k_HintHold && object != 4015 && object != 4017))
            ShowTip(FirstToolTip(*definition));
        return;
    }
    // A loot chest returns here in either case, so holding the button on one does not start taking
    // it down.
    if (IsLootChest(object))
    {
        if (!call.single || !cooled)
            return;
        OpenLootChest(object, cx, cy, decoration, tools);
        call.done = true;
        return;
    }
    // Opening does not end the call. A short press then stops inside TakeDownDecoration, while a
    // long one can go on to remove the chest.
    if (definition->m_Type == k_StorageChestType && call.single)
        OpenPersonalChest(cx, cy);
    TakeDownDecoration(call, object, tools, cx, cy);
}

// Held past the hint time, the decoration starts coming down (a full
// backpack is told once the work shows); the deepest cave's mark and the big
// rock come down at once.
void c_Player::TakeDownDecoration(s_ActionCall& call, int object, bool tools, int x, int y)
{
    if (m_WorkingTimer != 0.0f)
        return;
    c_Tile* own = player_rules::CellAt(m_PosX, m_PosY);
    c_Tile* below = player_rules::CellAt(m_PosX, m_PosY + 1);
    // The rock cannot be removed while both the avatar's cell and the one below it have mountain
    // walls; one of them without such a wall is enough to allow it.
    if (object == k_MountainRock && own && below && own->HasMountainWall() && below->HasMountainWall())
        return;
    bool held = HeldTime() > k_HintHold;
    // The work animation is already showing but no timer runs, so no new work starts on this call.
    // Only a full backpack is reported, and that uses up the call.
    if (held && SameAnimationNoDir("Work"))
    {
        c_Chest* backpack = Backpack();
        if (backpack && !backpack->CanAddItem(object, 1))
        {
            ShowTip("code_24");
            call.done = true;
        }
        return;
    }
    if (!held && object != k_DeepMark && object != k_BigRock)
        return;
    Animate("Work");
    // A hold starts work with a time of 1. A short press gets here only for the two exceptions and
    // uses a time close to zero, but not zero, since a timer of zero means no work.
    StartWork(6, tools ? 1 : 0, held ? 1.0f : 0.0001f, x, y);
    call.done = true;
}
