// The desert temple: 3 x 6 square rooms under a top hall, joined by a random
// maze of open doorways and lever doors, with chests in dead ends and, by the
// door, stairs in the top hall.
#include <cstdio>

#include "engine/clock.h"
#include "game/game.h"
#include "game/map_template.h"
#include "game/object_list.h"
#include "generator/map_generator.h"
#include "records/game_data.h"
#include "world/tile.h"

namespace
{
const int k_DoorObject = 6088;
const int k_WallLeverOn = 103000915;
const int k_WallLeverOff = 103000917;
const int k_Stairs = 110000002;
const int k_SmallChest = 4013;
const int k_MiddleChest = 4015;
const int k_FinalStairsTemplate = 150020;
const int k_NoArtifact = -1;
const int k_FinalArtifact = 8008;
// The maze's draw-until loops end with probability one; past this many draws
// the move that is always possible is taken.
const int k_MaxMoveDraws = 10000;

int RoomX(int u) { return 3 + 11 * u; }
int RoomY(int r) { return 19 + 12 * r; }
}

int s_DesertMaze::Links(int u, int r) const
{
    int links = 0;
    if (u <= 1 && doorway[r][0])
        links++;
    if (u >= 1 && doorway[r][1])
        links++;
    if (r <= 4 && leverDoor[u][r])
        links++;
    if (r >= 1 && leverDoor[u][r - 1])
        links++;
    return links;
}

void s_DesertMaze::Reached(bool reached[3][6]) const
{
    for (int u = 0; u < 3; u++)
        for (int r = 0; r < 6; r++)
            reached[u][r] = false;
    reached[1][5] = true;
    for (bool grew = true; grew;)
    {
        grew = false;
        for (int u = 0; u < 3; u++)
            for (int r = 0; r < 6; r++)
            {
                if (reached[u][r])
                    continue;
                bool linked = (u <= 1 && doorway[r][0] && reached[u == 0 ? 1 : 0][r]) ||
                              (u >= 1 && doorway[r][1] && reached[u == 1 ? 2 : 1][r]) ||
                              (r <= 4 && leverDoor[u][r] && reached[u][r + 1]) ||
                              (r >= 1 && leverDoor[u][r - 1] && reached[u][r - 1]);
                if (linked)
                    reached[u][r] = grew = true;
            }
    }
}

// The completion links each room to a neighbour, not always to one that is
// reached: a middle room may join only the side room just linked to it. Such
// islands get a doorway (else a lever door) to a reached neighbour; a maze
// the completion joined is left as it is.
void s_DesertMaze::Connect()
{
    for (int links = 0; links < 18; links++)
    {
        bool reached[3][6];
        Reached(reached);
        if (!JoinOne(reached))
            return;
    }
}

bool s_DesertMaze::JoinOne(const bool reached[3][6])
{
    for (int r = 5; r >= 0; r--)
        for (int u = 0; u < 3; u++)
        {
            if (reached[u][r])
                continue;
            if (u != 1 && reached[1][r])
            {
                doorway[r][u == 0 ? 0 : 1] = true;
                return true;
            }
            if (u == 1 && (reached[0][r] || reached[2][r]))
            {
                doorway[r][reached[0][r] ? 0 : 1] = true;
                return true;
            }
            if (r <= 4 && reached[u][r + 1])
            {
                leverDoor[u][r] = true;
                return true;
            }
            if (r >= 1 && reached[u][r - 1])
            {
                leverDoor[u][r - 1] = true;
                return true;
            }
        }
    return false;
}

void c_MapGenerator::GenerateDesertTemple()
{
    const c_MapTemplate* map = g_Game->GetMapTemplate(m_TemplateID);
    const c_ObjectList* door = KnownObject(k_DoorObject);
    for (int u = 0; u < 3; u++)
        for (int r = 0; r < 6; r++)
            for (int y = RoomY(r); y <= RoomY(r) + 8; y++)
                for (int x = RoomX(u); x <= RoomX(u) + 8; x++)
                    SetWall(x, y, -1);
    for (int y = 7; y <= 15; y++)
        for (int x = 14; x <= 22; x++)
        {
            SetWall(x, y, -1);
            SetFlag(m_NoMonster, x, y);
            SetFlag(m_NoObject, x, y);
        }
    s_DesertMaze maze;
    WalkDesertMaze(maze);
    CompleteDesertMaze(maze);
    maze.Connect();
    OpenDesertDoorways(maze);
    int s = map && (map->m_TileEmpty == 494 || map->m_TileEmpty == 501) ? 1 : 0;
    int doorTiles = door ? door->m_Tiles : 0;
    AddDesertLeverDoors(maze, s, door ? doorTiles : -1);
    for (int y = 16; y <= 18; y++)
        SetWall(18, y, -1);
    int d = 17 + s;
    SetDeco(19, d, k_WallLeverOff);
    OpenBelowLever(19, d);
    if (door)
        DrawOneDeco(18, d, k_DoorObject, false);
    s_GenerateLever top = BasementLever(19, d, "sound_push_button", k_WallLeverOn, k_WallLeverOff, false);
    if (door)
        AddDoorTiles(top, 18, d, doorTiles);
    m_Levers.push_back(top);
    for (int y = m_EntryY - 2; y <= m_EntryY; y++)
        SetWall(m_EntryX, y, -1);
    AddDesertStairs();
    int artifact = m_EntranceTile ? m_EntranceTile->m_TransitionArtifact : k_NoArtifact;
    if (artifact == k_NoArtifact && map && map->m_Type != MapTemplateType_FinalDesert)
        AddDesertChests(maze);
    GenerateSecondLayer();
}

// From the middle room of the bottom row up to the top row: sideways through
// a doorway not yet open, or up through a lever door.
void c_MapGenerator::WalkDesertMaze(s_DesertMaze& maze)
{
    int column = 1;
    int r = 5;
    maze.visited[1][5] = true;
    int draws = 0;
    while (r > 0)
    {
        bool forced = ++draws > k_MaxMoveDraws;
        if (forced)
            BoundHit("GenerateDesertTemple move");
        int move = forced ? 2 : column == 1 ? eng::Random::next() % 3 : (eng::Random::next() % 2 == 1 ? 2 : 3);
        if (move == 2)
        {
            maze.leverDoor[column][r - 1] = true;
            r--;
            maze.visited[column][r] = true;
            draws = 0;
            continue;
        }
        // From the middle room the draw is 0 or 1 here; the bound says so.
        if (column == 1 && move < 2 && !maze.doorway[r][move])
        {
            maze.doorway[r][move] = true;
            column = move == 0 ? 0 : 2;
            maze.visited[column][r] = true;
            draws = 0;
            continue;
        }
        int side = column == 0 ? 0 : 1;
        if (move == 3 && !maze.doorway[r][side])
        {
            maze.doorway[r][side] = true;
            column = 1;
            maze.visited[1][r] = true;
            draws = 0;
        }
    }
    maze.visited[1][0] = true;
    if (column != 1)
        maze.doorway[0][column == 0 ? 0 : 1] = true;
}

// Every room the walk missed is linked to a neighbour.
void c_MapGenerator::CompleteDesertMaze(s_DesertMaze& maze)
{
    maze.doorway[5][0] = maze.doorway[5][1] = true;
    if (!maze.visited[0][4])
        maze.leverDoor[0][4] = true;
    if (!maze.visited[2][4])
        maze.leverDoor[2][4] = true;
    maze.visited[0][5] = maze.visited[2][5] = true;
    for (int r = 5; r >= 0; r--)
    {
        for (int u = 0; u < 3; u++)
        {
            if (r >= 1 && !maze.visited[u][r - 1] && eng::Random::next() % 2 == 0)
            {
                maze.leverDoor[u][r - 1] = true;
                maze.visited[u][r - 1] = true;
            }
            if (maze.visited[u][r])
                continue;
            if (u == 0 || u == 2)
            {
                maze.doorway[r][u == 0 ? 0 : 1] = true;
                maze.visited[u][r] = true;
                continue;
            }
            bool right = eng::Random::next() % 2 == 0;
            maze.doorway[r][right ? 1 : 0] = true;
            maze.visited[right ? 1 : 0][r] = true;
        }
    }
}

void c_MapGenerator::OpenDesertDoorways(const s_DesertMaze& maze)
{
    for (int r = 0; r < 6; r++)
    {
        int y = 23 + 12 * r;
        if (maze.doorway[r][0])
        {
            SetWall(12, y, -1);
            SetWall(13, y, -1);
        }
        if (maze.doorway[r][1])
        {
            SetWall(23, y, -1);
            SetWall(24, y, -1);
        }
    }
}

// Desert walls 494 and 501 stand one row lower (s = 1). Without the door
// object (-1) the doors are opened but get no door and no tiles.
void c_MapGenerator::AddDesertLeverDoors(const s_DesertMaze& maze, int s, int doorTiles)
{
    for (int u = 0; u < 3; u++)
        for (int r = 0; r < 5; r++)
        {
            if (!maze.leverDoor[u][r])
                continue;
            int x = 7 + 11 * u;
            int d = 29 + 12 * r + s;
            for (int y = 28 + 12 * r; y <= 30 + 12 * r; y++)
                SetWall(x, y, -1);
            for (int y = 29 + 12 * r; y <= 31 + 12 * r; y++)
                for (int column = x; column <= x + 2; column++)
                    SetFlag(m_NoObject, column, y);
            if (doorTiles != -1)
                DrawOneDeco(x, d, k_DoorObject, false);
            SetDeco(x + 1, d, k_WallLeverOff);
            OpenBelowLever(x + 1, d);
            s_GenerateLever lever =
                BasementLever(x + 1, d, "sound_push_button", k_WallLeverOn, k_WallLeverOff, false);
            if (doorTiles != -1)
                AddDoorTiles(lever, x, d, doorTiles);
            m_Levers.push_back(lever);
        }
}

// A lever is pulled by the player facing it; beside a door it is faced from
// the cell below, which the lower layouts (s = 1) have in the room and the
// others cut into the rock beside the corridor.
void c_MapGenerator::OpenBelowLever(int x, int y)
{
    SetWall(x, y + 1, -1);
}

void c_MapGenerator::AddDesertStairs()
{
    const c_MapTemplate* map = g_Game->GetMapTemplate(m_TemplateID);
    if (!map)
        return;
    int artifact = m_EntranceTile ? m_EntranceTile->m_TransitionArtifact : k_NoArtifact;
    int level = m_EntranceTile ? m_EntranceTile->m_TransitionMapLevel : 1;
    bool plain = artifact == k_NoArtifact || artifact == k_FinalArtifact || m_Origin.m_FloorLevel != 0;
    if (plain && map->m_Type != MapTemplateType_FinalDesert)
        return;
    s_Entrances stairs;
    stairs.x = 18;
    stairs.y = 10;
    stairs.SizeX = plain ? 65 : 40 + eng::Random::next() % 11;
    stairs.SizeY = plain ? 65 : 60 + eng::Random::next() % 6;
    stairs.leadToX = 6 + eng::Random::next() % (stairs.SizeX - 12);
    stairs.leadToY = 8 + eng::Random::next() % (stairs.SizeY / 2 - 20);
    stairs.TemplateID = plain ? k_FinalStairsTemplate
                              : g_Game->FindMapTemplateLevel(level, MapTemplateType_DesertLabyrinth, true,
                                                             map->m_TileWall);
    stairs.MapLevel = level;
    stairs.Artifact = artifact;
    stairs.Lit = 0;
    SetWall(18, 10, k_Stairs);
    FlagCells({{18, 10}, {17, 10}, {19, 10}, {18, 9}, {18, 11}, {18, 12}, {17, 11}, {19, 11}}, m_NoMonster,
              m_NoObject);
    NameZone(stairs);
    m_Entrances.push_back(stairs);
}

// A dead end (one link) but the top room gets a chest three times in four,
// on the wall row above its middle column.
void c_MapGenerator::AddDesertChests(const s_DesertMaze& maze)
{
    int level = m_EntranceTile ? m_EntranceTile->m_TransitionMapLevel : 1;
    for (int u = 0; u < 3; u++)
        for (int r = 5; r >= 0; r--)
        {
            if ((u == 1 && r == 0) || maze.Links(u, r) != 1)
                continue;
            if (eng::Random::next() % 4 == 3)
                continue;
            int chest = eng::Random::next() % 2 == 0 ? k_MiddleChest : k_SmallChest;
            SpawnOneChest(7 + 11 * u, 18 + 12 * r, chest, level, false);
        }
}
