// Finishing a piece of work on a tile: the held item's share of it, the kind
// (a wall removed, a farm plot tilled or cleared, a structure placed or
// taken off), then the standing picture and the HUD refresh.
#include "app/hollowmere.h"
#include "game/game.h"
#include "game/object_list.h"
#include "game/seed_list.h"
#include "inventory/chest.h"
#include "inventory/main_interface.h"
#include "player/player.h"
#include "records/game_player_data.h"
#include "world/map.h"
#include "world/tile.h"

namespace
{
const int k_TilledSoil = 110000020;
const int k_TillTutorial = 16;
}

void c_Player::DoWorking(int kind, int uses, int column, int row)
{
    if (uses != 0 && !UseHeldItem(kind))
        return;
    player_rules::RecordDeed(player_rules::e_Deed::Work, kind, column, row);
    switch (kind)
    {
    case 0:
        RemoveWallWork(column, row);
        break;
    case 1:
    case 3:
    case 5:
    case 11:
    case 13:
        PlaceStructure(kind);
        break;
    case 2:
    case 4:
    case 6:
        RemoveStructure(kind, column, row);
        break;
    case 9:
        TillPlot(column, row);
        break;
    case 10:
        ClearPlot(column, row);
        break;
    default:
        break;
    }
    EndWork();
}

// Tools never wear out: a worn copy goes back to full; an item without
// durability is used up. False (reported) when nothing is held.
bool c_Player::UseHeldItem(int kind)
{
    int held = g_GamePlayerData ? g_GamePlayerData->m_CurrentItem : -1;
    if (held == -1)
    {
        if (g_Hollowmere)
            g_Hollowmere->SendStat("BugWillCrashWorkingNegatifTool", kind, nullptr);
        return false;
    }
    c_Chest* backpack = g_GamePlayerData->GetBackpack();
    if (!backpack)
        return true;
    c_ObjectList* definition = FindObjectDefinition(held);
    if (!definition || definition->GetHP() == 0)
    {
        backpack->RemoveItem(held, 1, -1, false);
        return true;
    }
    int worn = backpack->GetUsedItemSlot(held);
    if (worn >= 0)
        backpack->SetMaxItemHP(worn);
    return true;
}

void c_Player::RemoveWallWork(int x, int y)
{
    c_Map* map = player_rules::CurrentMap();
    c_Tile* tile = player_rules::CellAt(x, y);
    if (!map || !tile || tile->m_Childs.m_WallID == -1)
        return;
    map->RemoveWall(x, y);
    player_rules::PlaySound("sound_use_axe", 100);
}

void c_Player::TillPlot(int x, int y)
{
    c_Map* map = player_rules::CurrentMap();
    c_Tile* tile = player_rules::CellAt(x, y);
    if (!map || !tile)
        return;
    tile->SetWallID(k_TilledSoil);
    tile->SetDecorationID(-1);
    player_rules::RedrawCell(map, x, y, true);
    // A plot tilled again starts afresh (the old seed leaves the game's list).
    if (tile->m_Seed)
        tile->SetSeed(nullptr);
    c_SeedList* seed = new c_SeedList();
    seed->Init(x, y);
    tile->SetSeed(seed);
    if (g_Game)
        g_Game->AddSeed(seed);
    if (g_Hollowmere)
        g_Hollowmere->CheckForTutorial(k_TillTutorial, 0, 0, nullptr);
    player_rules::PlaySound("sound_use_shovel", 100);
}

void c_Player::ClearPlot(int x, int y)
{
    c_Map* map = player_rules::CurrentMap();
    c_Tile* tile = player_rules::CellAt(x, y);
    if (!map || !tile)
        return;
    tile->SetWallID(-1);
    player_rules::RedrawCell(map, x, y, true);
    if (g_Game)
        g_Game->RemoveSeed(x, y);
    tile->SetSeed(nullptr);
    player_rules::PlaySound("sound_use_shovel", 100);
}

void c_Player::EndWork()
{
    if (!SameAnimationNoDir("Obtient") && m_Direction >= 0 && m_Direction < 4)
        SetAllImage(player_rules::StandingPicture(m_Direction), false, false);
    if (c_MainInterface* hud = player_rules::Hud())
    {
        hud->ValidateHotBar();
        hud->ShowItems();
    }
}
