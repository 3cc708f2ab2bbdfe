#pragma once
#include <cstdint>

struct s_SpawnState;

// An object spawn point of a map: one object of the definitions that appears
// on a fixed tile or a tile found at random (on the whole map or inside a
// rectangle) and comes back a fixed time after it was taken. What changes (in
// use, standing, where, how long until it comes back) lives in the point's
// record of the object spawn table. The game scene owns the points in its
// buckets; a point owns nothing.
class c_SpawnList
{
public:
    explicit c_SpawnList(int spawnID);
    c_SpawnList(const c_SpawnList&) = delete;
    c_SpawnList& operator=(const c_SpawnList&) = delete;

    // The position comes from the record when its object stands already.
    void Init(int mapSpawnID, unsigned objectID, int posX, int posY, int time, bool posRandom, bool night);
    void InitCorner(int topLeftX, int topLeftY, int bottomRightX, int bottomRightY);
    // Tries to put the object on the current map now.
    void Spawn();
    // A bucket pass: a night object of another map goes at daybreak; a point
    // of the current map whose object is not standing tries to spawn.
    void update();
    // The object never comes back.
    void StopSpawning();
    // The object is gone: the point waits its respawn time.
    void HasBeenPickedUp();
    // The point's record in the object spawn table, or null (reported).
    s_SpawnState* Record() const;
    // Tests: the run's count of spawns outside the map starts again.
    static void ForgetReports();

    int32_t m_MapSpawnID = 0;
    int32_t m_SpawnID;
    uint16_t m_ObjectID = 0;
    int16_t m_PosX = -1;
    int16_t m_PosY = -1;
    int16_t m_Time = -1;
    int16_t m_TopLeftX = 0;
    int16_t m_TopLeftY = 0;
    int16_t m_BottomRightX = 0;
    int16_t m_BottomRightY = 0;
    uint8_t m_HasCorner = 0;
    uint8_t m_PosRandom = 0;
    uint8_t m_Night = 0;
    uint8_t m_Remove = 0;
    uint8_t m_Moved = 0;

private:
    // Finds a tile for the object; false when there is none.
    bool Search(int& x, int& y) const;
    // No tile for a searched position.
    void NoTileFound(s_SpawnState* record);
    // Puts the object on (x, y) of the current map when it may stand there.
    void Place(s_SpawnState* record, int x, int y);
    // The first checks on the point's own tile; true when the point goes.
    bool MustGo(const s_SpawnState* record) const;
};
