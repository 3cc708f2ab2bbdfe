// Temple-family interiors (temples, crypts, lava caves, basements and the
// final labyrinth's first floor): a labyrinth of one-cell corridors grown on
// the room grid in two sections (three on a big top floor) joined by
// vertical corridors, laid out again until it fills the map well enough,
// then widened, smoothed, given stairs down by chance, chests and the
// second layer.
#include <cmath>

#include "engine/clock.h"
#include "game/game.h"
#include "game/map_template.h"
#include "generator/map_generator.h"
#include "world/tile.h"

namespace
{
const int k_Open = -1;
const int k_Free = -2;
const int k_Outside = -3;
const int k_Up = 0;
const int k_Down = 2;
// Rules 1 to 7 of the cave smoothing: walls one to three cells thick.
const int k_TempleSmoothingRules = 7;
const int k_LastAttempt = c_MapGenerator::k_TempleAttempts - 1;
}

// Where the corridors to the upper and the third section left the sections below.
struct c_MapGenerator::s_TempleSections
{
    bool upper = false;
    int cx = 0;
    int cy = 0;
    bool third = false;
    int gx = 0;
    int gy = 0;
};

int c_MapGenerator::TempleThreshold(int width, int height)
{
    // The single-precision values of 1.3 and 0.039, worked in double.
    const double p = (double)1.3f;
    const double q = (double)0.039f;
    double cells = (double)(width - 4) * (double)(height - 4);
    if (cells <= 0)
        return 0;
    return (int)(std::pow(cells, p) * q);
}

namespace
{
// length = length + rand() % lengthSpread; a = rand() % shared; three-way
// chance = three + a; two-way chance = two + a + rand() % twoSpread.
struct s_RoomGridDraws
{
    int type;
    int length;
    int lengthSpread;
    int shared;
    int three;
    int two;
    int twoSpread;
};

const s_RoomGridDraws k_RoomGridDraws[] = {
    {MapTemplateType_Crypt, 5, 2, 2, 10, 25, 5},
    {MapTemplateType_Basement, 4, 2, 5, 5, 15, 5},
    {MapTemplateType_LavaCave, 2, 2, 2, 9, 24, 5},
    // Also the final labyrinth's floors below the first.
    {MapTemplateType_DesertLabyrinth, 2, 4, 14, 7, 19, 19},
};
// Every other Type draws as a temple.
const s_RoomGridDraws k_TempleDraws = {MapTemplateType_Temple, 2, 4, 5, 9, 21, 5};
}

void c_MapGenerator::SetRoomGridParameters(int type)
{
    if (type == MapTemplateType_FinalLabyrinth)
    {
        m_LabyrinthStraightLength = 4;
        m_LabyrinthThreeWayChance = 9;
        m_LabyrinthTwoWayChance = 15;
        return;
    }
    const s_RoomGridDraws* draws = &k_TempleDraws;
    for (const s_RoomGridDraws& row : k_RoomGridDraws)
        if (row.type == type)
            draws = &row;
    m_LabyrinthStraightLength = draws->length + (int)(eng::Random::next() % draws->lengthSpread);
    int a = (int)(eng::Random::next() % draws->shared);
    m_LabyrinthThreeWayChance = draws->three + a;
    m_LabyrinthTwoWayChance = draws->two + a + (int)(eng::Random::next() % draws->twoSpread);
}

bool c_MapGenerator::BigTempleLayout() const
{
    return m_SizeX >= 71 && m_SizeY >= 71 && m_Origin.m_FloorLevel == 0;
}

void c_MapGenerator::GenerateTemple()
{
    const c_MapTemplate* map = g_Game ? g_Game->GetMapTemplate(m_TemplateID) : nullptr;
    if (!map || !HasLayers())
        return;
    SetRoomGridParameters(map->m_Type);
    int threshold = TempleThreshold(m_SizeX, m_SizeY);
    s_TempleSections sections;
    int attempt = 0;
    for (;; attempt++)
    {
        sections = s_TempleSections();
        LayOutTemple(sections);
        if (CountFreeCells() <= threshold || attempt >= k_LastAttempt)
            break;
    }
    PlaceTempleDoors(map, sections);
    if (attempt >= k_LastAttempt)
        SendProtectionCounter("GenerateTemple");
    if (m_Origin.m_TemplateID != 0)
        OpenStairsArrival();
    RaiseTempleCorridors();
    SealLeftOvers(map->m_TileEmpty);
    SmoothCaveWalls(k_TempleSmoothingRules, "GenerateTemple smoothing");
    if (TempleStairsWanted(map))
        PlaceTempleStairs(map);
    if (!m_EntranceTile || m_EntranceTile->m_TransitionArtifact == -1)
        SpawnChests();
    GenerateSecondLayer();
}

// One attempt: the sections marked afresh, the lower one grown from the
// entry, the upper one (and the third) from a corridor out of it.
void c_MapGenerator::LayOutTemple(s_TempleSections& sections)
{
    int right = BigTempleLayout() ? m_SizeX / 2 - 4 : m_SizeX - 4;
    for (int y = 6; y <= m_SizeY - 7; y++)
        for (int x = 3; x <= m_SizeX - 4; x++)
            m_Wall[Index(x, y)] = k_Outside;
    for (int y = m_SizeY / 2 + 3; y <= m_SizeY - 7; y++)
        for (int x = 3; x <= right; x++)
            m_Wall[Index(x, y)] = k_Free;
    // From the world map the corridor leaves the entry upwards, down stairs downwards.
    OpenTempleEntry(m_Origin.m_TemplateID != 0 ? 1 : -1);
    OpenUpperSection(sections);
    if (BigTempleLayout())
    {
        s_Site cell = {0, 0};
        sections.third = OpenSectionBelow(m_SizeX / 2 + 3, 0, m_SizeY / 2 + 3, cell);
        sections.gx = cell.x;
        sections.gy = cell.y;
    }
}

// The entry and the two cells beyond it in the way s (1 down, -1 up), and
// the corridors grown from there.
void c_MapGenerator::OpenTempleEntry(int s)
{
    int x = m_EntryX;
    int y = m_EntryY;
    SetWall(x, y, k_Open);
    SetWall(x, y + s, k_Open);
    FillLabyrinthAdjacentRoom(x, y);
    SetWall(x, y + 2 * s, k_Open);
    FillLabyrinthAdjacentRoom(x, y + s);
    LabyrinthCheckToAddRoom(x, y + 2 * s, s == 1 ? k_Down : k_Up, 0);
}

void c_MapGenerator::OpenUpperSection(s_TempleSections& sections)
{
    std::vector<s_Site> cells;
    for (int y = 6; y < m_SizeY && cells.empty(); y++)
        for (int x = 3; x <= m_SizeX - 4; x++)
            if (m_Wall[Index(x, y)] == k_Open)
                cells.push_back({x, y});
    if (cells.empty())
        return;
    const s_Site& cell = cells[eng::Random::next() % cells.size()];
    sections.upper = true;
    sections.cx = cell.x;
    sections.cy = cell.y;
    int top = m_SizeY / 2;
    if (m_SizeY > 19)
        for (int y = 6; y <= top - 4; y++)
            for (int x = 3; x <= m_SizeX - 4; x++)
                m_Wall[Index(x, y)] = k_Free;
    for (int y = cell.y - 1; y >= top - 2; y--)
    {
        SetWall(cell.x, y, k_Open);
        FillLabyrinthAdjacentRoom(cell.x, y + 1);
    }
    // The corridor's top cell stays reserved until the smoothing opens it.
    LabyrinthCheckToAddRoom(cell.x, top - 3, k_Up, 0);
}

// A section below the one grown so far, in columns left to W - 4: reached
// from a lowest open cell (searched from the bottom row up to lastRow) by a
// corridor opened down to row openTo, and grown downwards from row H/2 + 3.
bool c_MapGenerator::OpenSectionBelow(int left, int lastRow, int openTo, s_Site& picked)
{
    std::vector<s_Site> cells;
    for (int y = m_SizeY - 1; y >= lastRow && cells.empty(); y--)
        for (int x = left; x <= m_SizeX - 4; x++)
            if (m_Wall[Index(x, y)] == k_Open)
                cells.push_back({x, y});
    if (cells.empty())
        return false;
    picked = cells[eng::Random::next() % cells.size()];
    int top = m_SizeY / 2 + 3;
    for (int y = top; y <= m_SizeY - 7; y++)
        for (int x = left; x <= m_SizeX - 4; x++)
            m_Wall[Index(x, y)] = k_Free;
    for (int y = picked.y + 1; y <= openTo; y++)
    {
        SetWall(picked.x, y, k_Open);
        FillLabyrinthAdjacentRoom(picked.x, y - 1);
    }
    LabyrinthCheckToAddRoom(picked.x, top, k_Down, 0);
    return true;
}

int c_MapGenerator::CountFreeCells() const
{
    int count = 0;
    size_t cells = (size_t)m_SizeX * (size_t)m_SizeY;
    for (size_t i = 0; i < cells; i++)
        if (m_Wall[i] == k_Free || m_Wall[i] == k_Outside)
            count++;
    return count;
}

// A door object across each corridor between the sections, only where the
// corridor was made.
void c_MapGenerator::PlaceTempleDoors(const c_MapTemplate* map, const s_TempleSections& sections)
{
    int type = map->m_Type;
    int row = m_SizeY / 2 - 2;
    bool doors = type != MapTemplateType_Basement && type != MapTemplateType_LavaCave && map->m_Level != 1;
    if (doors && sections.upper)
        DrawOneDeco(sections.cx - 1, row, k_TempleDoor, false);
    if (BigTempleLayout() && type != MapTemplateType_Basement && sections.third)
        DrawOneDeco(sections.gx - 1, row, k_TempleDoor, false);
}

void c_MapGenerator::OpenStairsArrival()
{
    for (int y = m_EntryY - 1; y <= m_EntryY + 1; y++)
        for (int x = m_EntryX - 1; x <= m_EntryX + 1; x++)
        {
            if (!Inside(x, y))
                continue;
            m_Wall[Index(x, y)] = k_Open;
            m_NoObject[Index(x, y)] = 1;
        }
}

// Horizontal corridors become two cells tall.
void c_MapGenerator::RaiseTempleCorridors()
{
    for (int x = 2; x <= m_SizeX - 3; x++)
        for (int y = 2; y <= m_SizeY - 1; y++)
        {
            if (m_Wall[Index(x, y)] != k_Open || m_Wall[Index(x, y - 1)] == k_Open)
                continue;
            if (m_Wall[Index(x - 1, y)] == k_Open || m_Wall[Index(x + 1, y)] == k_Open)
                m_Wall[Index(x, y - 1)] = k_Open;
        }
}

// Cells the labyrinth left free or reserved become rock. The whole map is
// swept, not only the sections: a door whose entry lies below them leaves
// free marks there, and no mark may reach the saved map.
void c_MapGenerator::SealLeftOvers(int tile)
{
    size_t cells = (size_t)m_SizeX * (size_t)m_SizeY;
    for (size_t i = 0; i < cells; i++)
        if (m_Wall[i] == k_Free || m_Wall[i] == k_Outside)
            m_Wall[i] = tile;
}
