// The castle basement: a fixed tower of five rooms climbed from the bottom.
// Rooms 0, 2 and 4 hold a spike puzzle worked by four levers, room 1 seven
// wall levers of which the fifth opens the next door, room 3 a door that
// opens once its monsters are dead; a corridor leads from the top room to a
// hall, which in the final basement holds the stairs down.
#include <cstdio>

#include "game/game.h"
#include "game/map_template.h"
#include "game/object_list.h"
#include "generator/map_generator.h"
#include "records/game_data.h"
#include "world/tile.h"

namespace
{
const int k_DoorObject = 6145;
const int k_WallLeverOn = 103000915;
const int k_WallLeverOff = 103000917;
const int k_SpikeLeverOn = 110000074;
const int k_SpikeLeverOff = 110000076;
const int k_SpikeLowered = 110000070;
const int k_SpikeRaised = 110000072;
const int k_OpenDoor = 110000065;
const int k_Stairs = 110000002;
const int k_FinalHall = 150040;
// The lever of the lever room's row that opens the door.
const int k_RightLever = 8;
// The rows of the spike levers below the spike room's first row.
const int k_SpikeLeverRows[4] = {0, 1, 3, 4};
}

s_GenerateLever c_MapGenerator::BasementLever(int x, int y, const char* sound, int on, int off, bool repeat)
{
    s_GenerateLever lever;
    lever.ID = TakeLeverID();
    lever.PosX = x;
    lever.PosY = y;
    lever.ObjectRequired = -1;
    lever.Repeat = repeat ? 1 : 0;
    snprintf(lever.Sound, sizeof(lever.Sound), "%s", sound);
    lever.TileOn = on;
    lever.TileOff = off;
    return lever;
}

// The door stamped with its bottom cell at (x, y): on, the bottom cell is
// walked through and the top shows open; off, the door's own pieces.
void c_MapGenerator::AddDoorTiles(s_GenerateLever& lever, int x, int y, int doorTiles)
{
    lever.TilesOn.push_back({k_OpenDoor, x, y});
    lever.TilesOn.push_back({doorTiles + 7, x, y - 1});
    lever.TilesOff.push_back({doorTiles, x, y});
    lever.TilesOff.push_back({doorTiles + 3, x, y - 1});
}

void c_MapGenerator::GenerateCastleBasement()
{
    const c_ObjectList* door = KnownObject(k_DoorObject);
    int doorTiles = door ? door->m_Tiles : 0;
    SetWall(3, m_EntryY - 1, -1);
    SetWall(3, m_EntryY, -1);
    for (int i = 0; i < 5; i++)
    {
        for (int y = 18 + 10 * i; y <= 23 + 10 * i; y++)
            for (int x = 3; x <= 10; x++)
                SetWall(x, y, -1);
        if (i == 1 || i == 3)
        {
            for (int y = 14 + 10 * i; y <= 17 + 10 * i; y++)
            {
                SetWall(3, y, -1);
                SetFlag(m_NoMonster, 3, y);
            }
            if (door)
                DrawOneDeco(3, 16 + 10 * i, k_DoorObject, false);
        }
        else if (i == 0)
        {
            for (int x = 11; x <= 13; x++)
                SetWall(x, 20, -1);
            for (int y = 14; y <= 20; y++)
                SetWall(13, y, -1);
            for (int x = 8; x <= 13; x++)
                SetWall(x, 13, -1);
        }
        else
        {
            for (int x = 11; x <= 13; x++)
            {
                SetWall(x, 20 + 10 * i, -1);
                SetWall(x, 10 + 10 * i, -1);
            }
            for (int y = 11 + 10 * i; y <= 20 + 10 * i; y++)
                SetWall(13, y, -1);
            for (int y : {20 + 10 * i, 10 + 10 * i, 19 + 10 * i, 9 + 10 * i})
                SetFlag(m_NoMonster, 11, y);
        }
    }
    for (int y = 10; y <= 13; y++)
        SetWall(8, y, -1);
    for (int y = 5; y <= 9; y++)
        for (int x = 6; x <= 10; x++)
            SetWall(x, y, -1);

    for (int x = 4; x <= 10; x++)
    {
        SetDeco(x, 27, k_WallLeverOff);
        bool right = x == k_RightLever;
        s_GenerateLever lever =
            BasementLever(x, 27, right ? "sound_push_button" : "wrong", k_WallLeverOn, k_WallLeverOff, false);
        if (right && door)
            AddDoorTiles(lever, 3, 26, doorTiles);
        m_Levers.push_back(lever);
    }
    for (int k = 0; k <= 4; k += 2)
        AddSpikeRoom(k);

    s_GenerateLever monsters = BasementLever(-1, -1, "sound_push_button", k_OpenDoor, k_OpenDoor, false);
    if (door)
        AddDoorTiles(monsters, 3, 46, doorTiles);
    m_Levers.push_back(monsters);
    AddLeverCondition(monsters, 3, 47, 10, 53, 0);

    const c_MapTemplate* map = g_Game->GetMapTemplate(m_TemplateID);
    if (map && map->m_Type == MapTemplateType_FinalBasement && Inside(8, 6))
    {
        m_Wall[Index(8, 6)] = k_Stairs;
        s_Entrances stairs;
        stairs.x = 8;
        stairs.y = 6;
        SetTarget(stairs, 19, 24, 9, 14, 0);
        stairs.TemplateID = k_FinalHall;
        stairs.MapLevel = m_EntranceTile ? m_EntranceTile->m_TransitionMapLevel : 1;
        stairs.Artifact = m_EntranceTile ? m_EntranceTile->m_TransitionArtifact : -1;
        NameZone(stairs);
        m_Entrances.push_back(stairs);
    }
    GenerateSecondLayer();
}

// Spike room k (rows R … R + 5 from R = 18 + 10k): the field is columns 6 to
// 9 and rows R to R + 4, its grid row a the column 6 + a, so paths cross
// from west to east; the levers stand on column 4.
void c_MapGenerator::AddSpikeRoom(int k)
{
    int R = 18 + 10 * k;
    int groups[4][4][5];
    GenerateLabyrinthSpike(groups);
    for (int x = 6; x <= 9; x++)
        SetDeco(x, R + 5, k_SpikeRaised);
    bool switched[4][5] = {};
    for (int l = 0; l < 4; l++)
    {
        int y = R + k_SpikeLeverRows[l];
        SetDeco(4, y, k_SpikeLeverOff);
        s_GenerateLever lever = BasementLever(4, y, "sound_push_button", k_SpikeLeverOn, k_SpikeLeverOff, true);
        for (int a = 0; a < 4; a++)
            for (int b = 0; b < 5; b++)
            {
                int v = groups[l][a][b];
                if (v == -1)
                    continue;
                int off = v == 1 ? k_SpikeRaised : k_SpikeLowered;
                int on = v == 1 ? k_SpikeLowered : k_SpikeRaised;
                lever.TilesOff.push_back({off, 6 + a, R + b});
                lever.TilesOn.push_back({on, 6 + a, R + b});
                SetDeco(6 + a, R + b, off);
                switched[a][b] = true;
            }
        m_Levers.push_back(lever);
    }
    for (int a = 0; a < 4; a++)
        for (int b = 0; b < 5; b++)
            if (!switched[a][b])
                SetDeco(6 + a, R + b, k_SpikeRaised);
}
