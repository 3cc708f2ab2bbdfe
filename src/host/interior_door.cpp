/*
 * Turns a door request into a game transit in one of two ways: by writing a new transition onto
 * the tile under the player and starting the transit directly, or by moving the player onto a
 * transition the map already lists and letting the game's tile check start it. Both ways test the
 * globals and their input before they change anything. On success told is filled, on failure
 * error, and the other string is left alone.
 */
#include "host/interior_door.h"

#include <cstdio>

#include "game/game.h"
#include "game/map_template.h"
#include "player/player.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "world/map.h"
#include "world/tile.h"

namespace host
{
namespace
{
// The fade of a door walked through.
const float k_DoorFade = 0.04f;
}

bool EnterInterior(const s_InteriorDoor& door, std::string& told, std::string& error)
{
    c_Map* map = g_Game ? g_Game->m_CurrentMap : nullptr;
    if (!map || !g_Player || !g_GameData)
    {
        error = "no game is running";
        return false;
    }
    // A search rather than an index lookup, so an unknown id adds no entry to the table; an entry
    // that holds null is refused as well.
    auto found = g_Game->m_MapTemplates.find(door.templateID);
    const c_MapTemplate* templ = found == g_Game->m_MapTemplates.end() ? nullptr : found->second;
    if (!templ)
    {
        error = "no map template " + std::to_string(door.templateID);
        return false;
    }
    int x = g_Player->m_PosX;
    int y = g_Player->m_PosY;
    // The bounds come first, so GetTile is asked only for cells inside the map: with a width of
    // 60, x = 60 already gives null.
    c_Tile* tile = x >= 0 && y >= 0 && x < map->m_SizeX && y < map->m_SizeY ? map->GetTile(x, y) : nullptr;
    if (!tile)
    {
        error = "the player is not on the map";
        return false;
    }
    // An inferno-tower floor is made anew on every entry under one name.
    char name[100];
    if (templ->m_Type == MapTemplateType_InfernalTower)
        snprintf(name, sizeof(name), "Tower");
    else
    {
        // The counter moves on with each zone made: with 3 stored this door becomes Zone3 and the
        // next one Zone4.
        int zone = g_GameData->GetNextZoneIDName();
        snprintf(name, sizeof(name), "Zone%i", zone);
        g_GameData->SetNextZoneIDName(zone + 1);
    }
    // A floor is entered from the tower's lobby, which names itself the way
    // back; a floor's door made elsewhere leads back to the map it is on.
    if (templ->m_Type == MapTemplateType_InfernalTower && g_GamePlayerData && !g_GamePlayerData->m_RespawnInfernoTowerMap[0])
        snprintf(g_GamePlayerData->m_RespawnInfernoTowerMap, sizeof(g_GamePlayerData->m_RespawnInfernoTowerMap), "%s",
                 map->getName().c_str());
    // Size, template, level, artifact and heart chest are handed over only here; the transit below
    // gets just the name, arrival cell and fade, so both calls must use the same name and cell.
    tile->SetTransition(name, door.arrivalX, door.arrivalY, !templ->m_Lit, false, door.sizeX, door.sizeY,
                        door.templateID, door.mapLevel, door.artifact, door.heartChest);
    g_Game->SetTransit(name, door.arrivalX, door.arrivalY, k_DoorFade);
    char line[200];
    snprintf(line, sizeof(line), "door %s template %i size %ix%i arrival %i,%i level %i artifact %i heart %i at %i,%i",
             name, door.templateID, door.sizeX, door.sizeY, door.arrivalX, door.arrivalY, door.mapLevel, door.artifact,
             door.heartChest ? 1 : 0, x, y);
    told = line;
    return true;
}

bool EnterDoor(int index, std::string& told, std::string& error)
{
    c_Map* map = g_Game ? g_Game->m_CurrentMap : nullptr;
    if (!map || !g_Player || !g_GameData)
    {
        error = "no game is running";
        return false;
    }
    if (index < 0 || index >= (int)map->m_TransitionCells.size())
    {
        error = "the map " + map->getName() + " has " + std::to_string(map->m_TransitionCells.size()) +
                " transitions, no " + std::to_string(index);
        return false;
    }
    int x = map->m_TransitionCells[index].first;
    int y = map->m_TransitionCells[index].second;
    c_Tile* tile = map->GetTile(x, y);
    // The list holds cells only, so the tile itself is asked whether it still is a door.
    if (!tile || !tile->m_IsTransition)
    {
        error = "transition " + std::to_string(index) + " is no longer a door";
        return false;
    }
    // The position is set first because the check takes no argument and must find the cell from
    // the player. Nothing here moves the player back when no transit starts.
    g_Player->SetPlayerPosX(x);
    g_Player->SetPlayerPosY(y);
    g_Game->CheckTransitionTile();
    if (!g_Game->m_InTransit)
    {
        // The generator refused the map behind it, or the door opened a screen.
        error = "no transit started through transition " + std::to_string(index);
        return false;
    }
    char line[300];
    snprintf(line, sizeof(line), "door %i %s template %i size %ix%i arrival %i,%i level %i artifact %i at %i,%i", index,
             tile->m_TransitionName ? tile->m_TransitionName : "", tile->m_TransitionTemplateID,
             tile->m_TransitionSizeX, tile->m_TransitionSizeY, tile->m_LeadToX, tile->m_LeadToY,
             tile->m_TransitionMapLevel, tile->m_TransitionArtifact, x, y);
    told = line;
    return true;
}
}
