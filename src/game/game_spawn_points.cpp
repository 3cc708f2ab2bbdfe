// The object spawn points of the loaded maps: twenty buckets by spawn id, one
// bucket looked at a frame, two loading passes, and the points that the
// player's work adds and removes.
#include <algorithm>

#include "app/hollowmere.h"
#include "game/game.h"
#include "game/object_list.h"
#include "game/spawn_list.h"
#include "game/spawn_monster.h"
#include "records/record_validation.h"
#include "world/map.h"
#include "world/map_object.h"
#include "world/tile.h"

namespace
{
template <class Point>
void DropPointsOfMap(std::vector<Point*>& bucket, int mapSpawnID)
{
    auto kept = std::stable_partition(bucket.begin(), bucket.end(),
                                      [mapSpawnID](Point* point) { return point->m_MapSpawnID != mapSpawnID; });
    for (auto it = kept; it != bucket.end(); ++it)
        delete *it;
    bucket.erase(kept, bucket.end());
}

// Where a visited point stands after its turn, or -1 when it is gone: placing
// an object can delete points of the same bucket (a footprint replacing a
// regrowing picture), so the walk looks for the point again.
std::ptrdiff_t Locate(const std::vector<c_SpawnList*>& bucket, size_t index, c_SpawnList* visited)
{
    if (index < bucket.size() && bucket[index] == visited)
        return static_cast<std::ptrdiff_t>(index);
    auto found = std::find(bucket.begin(), bucket.end(), visited);
    return found == bucket.end() ? -1 : found - bucket.begin();
}

// The next index to visit: after the point, or where it was when it is gone.
size_t NextIndex(const std::vector<c_SpawnList*>& bucket, size_t index, c_SpawnList* visited)
{
    std::ptrdiff_t at = Locate(bucket, index, visited);
    return at < 0 ? index : static_cast<size_t>(at) + 1;
}

// Which rows a pass must rewrite.
struct s_NotedMaps
{
    bool m_World = false;
    bool m_Other = false;

    void Note(const c_SpawnList* point) { (point->m_MapSpawnID == 0 ? m_World : m_Other) = true; }
};

// The object standing on a cell of the map that came from the point, or null.
c_MapObject* ObjectOf(c_Map* map, std::vector<c_Tile*>& grid, int x, int y, const c_SpawnList* point)
{
    c_Tile* tile = map->CellAt(grid, x, y);
    return tile && tile->m_Object && tile->m_Object->m_Spawn == point ? tile->m_Object : nullptr;
}
}

void c_Game::AddNewObjectSpawn(c_SpawnList* point) { m_ObjectSpawnBuckets[SpawnBucket(point->m_SpawnID)].push_back(point); }

void c_Game::DeleteObjectPoint(c_SpawnList* point)
{
    if (s_SpawnState* record = m_SpawnData.GetData(point->m_MapSpawnID, point->m_SpawnID))
        record->m_Used = 0;
    // Its object may still stand (a cell changed under it): it no longer
    // belongs to a point.
    c_Map* map = nullptr;
    if (m_CurrentMap && m_CurrentMap->m_SpawnID == point->m_MapSpawnID)
        map = m_CurrentMap;
    else if (m_WorldMap && m_WorldMap->m_SpawnID == point->m_MapSpawnID)
        map = m_WorldMap;
    if (map)
    {
        c_ObjectList* definition = FindObjectDefinition(point->m_ObjectID);
        int upperY = point->m_PosY + (definition ? definition->m_OffsetY : 0);
        if (c_MapObject* object = ObjectOf(map, map->m_Tiles, point->m_PosX, point->m_PosY, point))
            object->m_Spawn = nullptr;
        if (c_MapObject* upper = ObjectOf(map, map->m_Tiles2, point->m_PosX, upperY, point))
            upper->m_Spawn = nullptr;
    }
    delete point;
}

void c_Game::RewriteSpawnRow(bool monsters, int mapSpawnID)
{
    if (!g_Hollowmere)
        return;
    bool own = !g_Hollowmere->m_Database;
    if (own && !g_Hollowmere->StartDBTransaction())
        return;
    if (monsters)
        SaveSpawnMonsters(mapSpawnID);
    else
        SaveSpawnObjects(mapSpawnID);
    if (own)
        g_Hollowmere->EndDBTransaction();
}

void c_Game::SpawnObjects(bool)
{
    if (!m_CurrentMap)
        return;
    int mapSpawnID = m_CurrentMap->m_SpawnID;
    // Only the objects placed here change cells while the points search.
    m_CurrentMap->KeepTileSearches();
    for (std::vector<c_SpawnList*>& bucket : m_ObjectSpawnBuckets)
    {
        for (size_t i = 0; i < bucket.size();)
        {
            c_SpawnList* point = bucket[i];
            if (point->m_MapSpawnID == mapSpawnID)
                point->Spawn();
            i = NextIndex(bucket, i, point);
        }
    }
    m_CurrentMap->ForgetTileSearches();
    m_CurrentMap->ReloadTiles(true, false);
}

bool c_Game::RemoveSpawnObject(int x, int y)
{
    if (!m_CurrentMap)
        return false;
    // Only the current map's points: a world point on the same spot stays.
    int mapSpawnID = m_CurrentMap->m_SpawnID;
    for (std::vector<c_SpawnList*>& bucket : m_ObjectSpawnBuckets)
    {
        for (auto it = bucket.begin(); it != bucket.end(); ++it)
        {
            c_SpawnList* point = *it;
            if (point->m_MapSpawnID != mapSpawnID || point->m_PosX != x || point->m_PosY != y)
                continue;
            bucket.erase(it);
            DeleteObjectPoint(point);
            RewriteSpawnRow(false, mapSpawnID);
            return true;
        }
    }
    return false;
}

bool c_Game::CreateObjectSpawn(int x, int y, int objectID)
{
    if (!m_CurrentMap)
        return false;
    c_ObjectList* definition = FindObjectDefinition(objectID);
    if (!definition)
    {
        ReportStatOnce("SpawnUnknownObject", objectID);
        return false;
    }
    int mapSpawnID = m_CurrentMap->m_SpawnID;
    int id = m_CurrentMap->GetNextObjectSpawnID();
    s_SpawnState* record = id < 0 ? nullptr : m_SpawnData.GetData(mapSpawnID, id);
    if (!record)
        return false;
    // The id may have served a point before: nothing of it is kept.
    *record = s_SpawnState{1, 0, 0, record->m_Reserved, 0, 0, 0.0f};
    c_SpawnList* point = new c_SpawnList(id);
    point->Init(mapSpawnID, static_cast<unsigned>(objectID), x, y, definition->m_SpawnTimer, false, false);
    record->m_Timer = point->m_Time;
    AddNewObjectSpawn(point);
    RewriteSpawnRow(false, mapSpawnID);
    UpdateLastSpawnIDUsed();
    return true;
}

void c_Game::UpdateObjectBucket(int bucketIndex)
{
    std::vector<c_SpawnList*>& bucket = m_ObjectSpawnBuckets[SpawnBucket(bucketIndex)];
    s_NotedMaps noted;
    for (size_t i = 0; i < bucket.size();)
    {
        c_SpawnList* point = bucket[i];
        if (point->m_Remove)
        {
            noted.Note(point);
            bucket.erase(bucket.begin() + static_cast<std::ptrdiff_t>(i));
            DeleteObjectPoint(point);
            continue;
        }
        point->update();
        i = NextIndex(bucket, i, point);
    }
    if (noted.m_Other && m_CurrentMap)
        RewriteSpawnRow(false, m_CurrentMap->m_SpawnID);
    else if (noted.m_World)
        RewriteSpawnRow(false, 0);
}

void c_Game::RefreshObjectBuckets(int first, int last)
{
    first = first < 0 ? 0 : first;
    last = last >= k_NbSpawnBuckets ? k_NbSpawnBuckets - 1 : last;
    s_NotedMaps noted;
    for (int b = first; b <= last; ++b)
    {
        std::vector<c_SpawnList*>& bucket = m_ObjectSpawnBuckets[b];
        for (size_t i = 0; i < bucket.size();)
        {
            c_SpawnList* point = bucket[i];
            point->update();
            std::ptrdiff_t at = Locate(bucket, i, point);
            if (at < 0)
                continue;
            i = static_cast<size_t>(at);
            if (point->m_Moved)
            {
                point->m_Moved = 0;
                noted.Note(point);
            }
            if (!point->m_Remove)
            {
                ++i;
                continue;
            }
            noted.Note(point);
            bucket.erase(bucket.begin() + at);
            DeleteObjectPoint(point);
        }
    }
    if (noted.m_Other && m_CurrentMap)
        RewriteSpawnRow(false, m_CurrentMap->m_SpawnID);
    else if (noted.m_World)
        RewriteSpawnRow(false, 0);
}

void c_Game::UnloadSpawns(int mapSpawnID)
{
    for (std::vector<c_SpawnMonster*>& bucket : m_MonsterSpawnBuckets)
        DropPointsOfMap(bucket, mapSpawnID);
    for (std::vector<c_SpawnList*>& bucket : m_ObjectSpawnBuckets)
        DropPointsOfMap(bucket, mapSpawnID);
}
