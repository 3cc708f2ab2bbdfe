/*
 * Takes object spawn points from waiting to standing and back. A point holds its settings, while
 * its record in the shared table holds the timer and whether the object stands; update reads both
 * and calls Spawn for a point of the current map with nothing standing. Spawn settles on a saved,
 * fixed or searched tile, and Place creates the object and writes the tile to point and record.
 * Taking the object restarts the timer, which the table counts down. Init has to come first, since
 * it sets the map id the record is found by.
 */
#include "game/spawn_list.h"

#include <cstdio>

#include "game/game.h"
#include "game/object_list.h"
#include "game/spawn_data.h"
#include "player/player.h"
#include "records/game_player_data.h"
#include "records/record_validation.h"
#include "world/map.h"
#include "world/tile.h"

namespace
{
// Reports of a spawn outside the current map: the first five of a run.
const int k_MaxWrongItemReports = 5;
// Shared by all points, and counts on past the limit until ForgetReports sets it to 0.
int s_WrongItemFailures = 0;

bool IsPlayerTile(int x, int y) { return g_Player && g_Player->m_PosX == x && g_Player->m_PosY == y; }

// The object of a point without a definition is never looked at (its tile
// tests and the search read it): reported once a run.
c_ObjectList* DefinitionOf(int objectID)
{
    // Spawn makes this check before it calls MustGo, Search or Place. They look the definition up
    // again without a null test, so the check has to stay ahead of them.
    c_ObjectList* definition = FindObjectDefinition(objectID);
    if (!definition)
        ReportStatOnce("SpawnUnknownObject", objectID);
    return definition;
}

// Only reports: the caller goes on to store the position. A coordinate equal to the world's size
// raises no report.
void ReportOffWorld(const char* statX, const char* statY, int x, int y)
{
    c_Map* world = g_Game ? g_Game->m_WorldMap : nullptr;
    if (!world)
        return;
    if (x < 0 || x > world->m_SizeX)
        ReportStat(statX, x);
    if (y < 0 || y > world->m_SizeY)
        ReportStat(statY, y);
}
}

c_SpawnList::c_SpawnList(int spawnID) : m_SpawnID(spawnID) {}

void c_SpawnList::ForgetReports() { s_WrongItemFailures = 0; }

s_SpawnState* c_SpawnList::Record() const
{
    return g_Game ? g_Game->m_SpawnData.GetData(m_MapSpawnID, m_SpawnID) : nullptr;
}

void c_SpawnList::Init(int mapSpawnID, unsigned objectID, int posX, int posY, int time, bool posRandom, bool night)
{
    // Record() looks up by this id, so it has to be set before the call below.
    m_MapSpawnID = mapSpawnID;
    m_ObjectID = static_cast<uint16_t>(objectID);
    m_Time = static_cast<int16_t>(time);
    m_PosRandom = posRandom;
    m_Night = night;
    s_SpawnState* record = Record();
    // A standing object keeps its stored tile, which may differ from the arguments when it was
    // found by a search.
    if (record && record->m_Spawned)
    {
        m_PosX = record->m_PosX;
        m_PosY = record->m_PosY;
        return;
    }
    m_PosX = static_cast<int16_t>(posX);
    m_PosY = static_cast<int16_t>(posY);
}

void c_SpawnList::InitCorner(int topLeftX, int topLeftY, int bottomRightX, int bottomRightY)
{
    m_TopLeftX = static_cast<int16_t>(topLeftX);
    m_TopLeftY = static_cast<int16_t>(topLeftY);
    m_BottomRightX = static_cast<int16_t>(bottomRightX);
    m_BottomRightY = static_cast<int16_t>(bottomRightY);
    m_HasCorner = 1;
}

bool c_SpawnList::MustGo(const s_SpawnState* record) const
{
    // No position has been chosen yet, so there is no tile to judge and Spawn can go on to search.
    if (m_PosX == -1 || m_PosY == -1)
        return false;
    c_Tile* tile = g_Game->m_CurrentMap->GetTile(m_PosX, m_PosY);
    if (!tile)
        return record->m_Spawned != 0;
    if (!record->m_Spawned || tile->m_Childs.m_WallID == -1)
        return false;
    c_ObjectList* definition = FindObjectDefinition(m_ObjectID);
    bool held = tile->m_NPC || tile->m_Blocking;
    // An NPC or a blocking tile alone does not end the point; it goes when ContainTile also turns
    // down the wall's id.
    if (held && !definition->ContainTile(tile->m_Childs.m_WallID))
        return true;
    return tile->m_IsTransition;
}

bool c_SpawnList::Search(int& x, int& y) const
{
    c_ObjectList* definition = FindObjectDefinition(m_ObjectID);
    return g_Game->m_CurrentMap->FindRandomTile(definition->m_TilePossible, x, y, m_HasCorner != 0, m_TopLeftX,
                                                m_TopLeftY, m_BottomRightX, m_BottomRightY, false, m_ObjectID);
}

void c_SpawnList::Spawn()
{
    if (!g_Game || !g_Game->m_CurrentMap)
        return;
    s_SpawnState* record = Record();
    // The count-down stops at exactly 0, so testing for equality works; a timer of -1 does not get
    // past this line.
    if (!record || record->m_Timer != 0.0f)
        return;
    if (m_Night && g_Game->IsDaytime())
        return;
    c_ObjectList* definition = DefinitionOf(m_ObjectID);
    if (!definition)
        return;
    if (MustGo(record))
    {
        m_Remove = 1;
        return;
    }
    int x = m_PosX;
    int y = m_PosY;
    // A random point whose object stands goes back to its saved tile; searching again would move
    // the object.
    if (m_PosRandom && record->m_Spawned)
    {
        x = record->m_PosX;
        y = record->m_PosY;
    }
    else if (m_PosRandom || x == -1 || y == -1)
    {
        if (!Search(x, y))
        {
            NoTileFound(record);
            return;
        }
        if (!m_PosRandom)
            m_Moved = 1;
    }
    Place(record, x, y);
}

void c_SpawnList::Place(s_SpawnState* record, int x, int y)
{
    c_Map* map = g_Game->m_CurrentMap;
    if (x < 0 || x >= map->m_SizeX || y < 0 || y >= map->m_SizeY)
    {
        // Counts 0 to 4 are reported; the sixth failure and later ones return silently.
        if (s_WrongItemFailures++ >= k_MaxWrongItemReports)
            return;
        char text[1000];
        snprintf(text, sizeof(text),
                 "object_%i_mposx_%i,mposy_%i_PosX_%i_PosY_%i_SpawnMapID_%i_SizeX_%i_SizeY_%i_TemplateID_%i",
                 m_ObjectID, m_PosX, m_PosY, x, y, m_MapSpawnID, map->m_SizeX, map->m_SizeY, map->m_TemplateID);
        ReportStat("SpawnWrongItem", text);
        return;
    }
    c_Tile* tile = map->GetTile(x, y);
    // Nothing has been written yet, so the timer stays 0 and a later update can try again.
    if (!tile || IsPlayerTile(x, y) || tile->m_Object)
        return;
    map->CreateNewObject(this, FindObjectDefinition(m_ObjectID), x, y, 1, 0, true);
    record->m_Spawned = 1;
    ReportOffWorld("BeforeWrongSpawnX2", "BeforeWrongSpawnY2", x, y);
    // The point keeps the tile as well. One that began at -1 and is not random therefore returns
    // to this tile after a pick-up, because HasBeenPickedUp clears only the record's position.
    record->m_PosX = m_PosX = static_cast<int16_t>(x);
    record->m_PosY = m_PosY = static_cast<int16_t>(y);
}

void c_SpawnList::NoTileFound(s_SpawnState* record)
{
    // At level 1 the point is given up; otherwise it waits m_Time and then searches again.
    if (g_GamePlayerData && g_GamePlayerData->m_Level == 1)
        m_Remove = 1;
    else
        record->m_Timer = m_Time;
}

void c_SpawnList::update()
{
    if (!g_Game)
        return;
    s_SpawnState* record = Record();
    if (!record)
        return;
    c_Map* current = g_Game->m_CurrentMap;
    bool onCurrentMap = current && current->m_SpawnID == m_MapSpawnID;
    // Clearing m_Spawned makes this happen once, so the timer is not restarted on every pass of
    // the day. A night object on the current map is left standing.
    if (!onCurrentMap && record->m_Spawned && m_Night && g_Game->IsDaytime())
    {
        record->m_Timer = m_Time;
        record->m_Spawned = 0;
        record->m_PosX = 0;
        record->m_PosY = 0;
    }
    if (!record->m_Spawned && onCurrentMap)
        Spawn();
}

void c_SpawnList::StopSpawning()
{
    // The object may still be standing. With m_Time at -1, a later HasBeenPickedUp writes -1 to
    // the timer instead of starting a new wait.
    m_Time = -1;
    if (s_SpawnState* record = Record())
        record->m_Timer = -1.0f;
}

void c_SpawnList::HasBeenPickedUp()
{
    s_SpawnState* record = Record();
    if (!record)
        return;
    record->m_Timer = m_Time;
    record->m_Spawned = 0;
    record->m_PosX = 0;
    record->m_PosY = 0;
}
