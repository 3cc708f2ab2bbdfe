// Switching a lever, by hand or by an area condition whose monsters are dead:
// its own picture, the cells of its list, the key it uses up, the entrance it
// opens and the effect it shows.
#include "app/hollowmere.h"
#include "app/sound.h"
#include "game/game.h"
#include "game/map_template.h"
#include "game/tile_template.h"
#include "inventory/chest.h"
#include "player/player.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "render/draw_tiles.h"
#include "world/levers.h"
#include "world/map.h"
#include "world/tile.h"

namespace
{
// Flips a lever's state and carries out what follows from it. ActivateLever toggles first, since
// the lever's picture and the list of cells both depend on the new state, then draws, plays the
// sound, poses the avatar, takes the key and opens the entrance. ApplyLeverTile changes one listed
// cell at a time, and AttackPose supplies the avatar's picture. On maps of type 19 the changed
// cells are not marked dirty and no save follows.
const int k_TowerType = 19;

// One cell of the applied list: a second-layer template becomes the wall of
// the upper cell there, any other the ground cell's decoration. An id without
// a template is left alone.
void ApplyLeverTile(c_Map* map, const s_LeverTile& cell, bool markDirty)
{
    c_TileTemplate* tileTemplate = g_Game->GetTileTemplate(cell.TemplateID);
    // The ground cell has to exist even when the template goes to the upper layer.
    if (!tileTemplate || !map->GetTile(cell.PosX, cell.PosY))
        return;
    if (tileTemplate->m_SecondLayer)
    {
        if (c_Tile* upper = map->CreateTileLayer2(cell.PosX, cell.PosY, cell.TemplateID))
            upper->SetWallID(cell.TemplateID);
    }
    else
        map->GetTile(cell.PosX, cell.PosY)->SetDecorationID(cell.TemplateID);
    if (markDirty)
        map->SetMapDirty(cell.PosX, cell.PosY);
}

const char* AttackPose(int direction)
{
    static const char* const k_Poses[4] = {"Attack_Arriere", "Attack_Droit", "Attack_Devant", "Attack_Gauche"};
    // Directions run 0 back, 1 right, 2 front, 3 left; any other value gives the front picture.
    return direction >= 0 && direction < 4 ? k_Poses[direction] : k_Poses[2];
}
}

void c_Player::ActivateLever(c_MonstersCondition* condition, c_Levers* lever)
{
    c_Map* map = g_Game ? g_Game->m_CurrentMap : nullptr;
    if (!map || !lever)
        return;
    c_MapTemplate* type = g_Game->GetMapTemplate(map->m_TemplateID);
    bool tower = type && type->m_Type == k_TowerType;
    if (condition && condition->m_ActionType == 1 && tower)
        g_Game->StopInfernoTimer();
    lever->m_Activated = !lever->m_Activated;
    const std::vector<s_LeverTile>& cells = lever->m_Activated ? lever->m_TilesOn : lever->m_TilesOff;
    // An x of -1 marks a lever without a picture of its own; the listed cells and everything after
    // them still apply.
    if (lever->m_PosX != -1)
    {
        if (c_Tile* own = map->GetTile(lever->m_PosX, lever->m_PosY))
        {
            own->SetDecorationID(lever->m_Activated ? lever->m_TileOn : lever->m_TileOff);
            if (g_GlobalDrawTile && own->m_Sprite)
                g_GlobalDrawTile->DrawTile(map, lever->m_PosX, lever->m_PosY, &own->m_Childs);
            if (!tower)
                map->SetMapDirty(lever->m_PosX, lever->m_PosY);
            // The eight neighbours are redrawn with the lever's cell; CellAt drops those beyond
            // the map's edge.
            for (int y = lever->m_PosY - 1; y <= lever->m_PosY + 1; ++y)
                for (int x = lever->m_PosX - 1; x <= lever->m_PosX + 1; ++x)
                    if (map->CellAt(map->m_Tiles, x, y))
                        player_rules::RedrawCell(map, x, y, !tower);
        }
    }
    if (g_Sound && lever->m_Sound[0])
        g_Sound->playSound(lever->m_Sound, 100);
    SetAllImage(AttackPose(m_Direction), false, false);
    for (const s_LeverTile& cell : cells)
        ApplyLeverTile(map, cell, !tower);
    // A second pass, so that each redraw happens with the whole list already applied.
    for (const s_LeverTile& cell : cells)
        if (map->CellAt(map->m_Tiles, cell.PosX, cell.PosY))
            player_rules::RedrawCell(map, cell.PosX, cell.PosY, false);
    c_Chest* backpack = g_GamePlayerData ? g_GamePlayerData->GetBackpack() : nullptr;
    // A required object of -1 means no key. One is taken at each switch, off as well as on.
    if (lever->m_ObjectRequired != -1 && backpack)
        backpack->RemoveItem(lever->m_ObjectRequired, 1, -1, false);
    map->m_MainInfoDirty = true;
    if (lever->m_HasEntrance)
        map->GenerateEntrance(lever->m_EntrancePosX, lever->m_EntrancePosY, lever->m_EntranceLeadX,
                              lever->m_EntranceLeadY, lever->m_EntranceTemplateID, lever->m_EntranceSizeX,
                              lever->m_EntranceSizeY, lever->m_EntranceArtifact);
    // 0 shows nothing, 1 passes false and any other value passes true.
    if (lever->m_VisualEffect != 0)
        map->CreateExplosion(lever->m_VisualEffectPosX, lever->m_VisualEffectPosY, lever->m_VisualEffect != 1);
    // Saving this late lets the save follow the changes to cells, key and entrance.
    if (!tower && g_GameData && g_Hollowmere)
        g_GameData->SaveGameData(g_Hollowmere->m_CurrentGameID, false);
    map->ReloadTiles(false, false);
}
