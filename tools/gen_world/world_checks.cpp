/*
 * Takes a generator through steps 0 to 20 and inspects its canvas, its spawn list and its stored
 * rows at the points where each can be read. Generate drives the order and times the steps, while
 * the checks hand each failure to Fault, which keeps distinct texts in m_Faults. The cell checks
 * read through s_WorldCells, so they do not depend on where the cells come from. g_Game,
 * g_GameData and g_GamePlayerData must be set before Generate runs.
 */
#include "world_checks.h"

#include <chrono>
#include <cstdio>
#include <set>

#include "app/hollowmere.h"
#include "game/game.h"
#include "generator/map_generator.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "stored_row_checks.h"

namespace
{
const int k_EdgeBlocker = 110000060;
const int k_Fence = 900;
const int k_DesertTemple = 7002;
const int k_CampPickups[8] = {4201, 4201, 4200, 4200, 4200, 4206, 4206, 4207};

// Entries 1 to 3 of the water tiles count as sea; entry 0 is the one that Water adds.
bool Ocean(int ground)
{
    for (int i = 1; i < 4; i++)
        if (ground == g_Game->m_WaterTileID[i])
            return true;
    return false;
}

bool Water(int ground) { return ground == g_Game->m_WaterTileID[0] || Ocean(ground); }
}

s_WorldCells s_WorldCells::Of(const c_MapGenerator& gen)
{
    s_WorldCells cells;
    cells.w = gen.m_SizeX;
    cells.h = gen.m_SizeY;
    // The lambdas keep a pointer to the generator and read its canvas at each call, so the cells
    // must not outlive it.
    const c_MapGenerator* g = &gen;
    cells.ground = [g](int x, int y) { return g->m_Ground[g->Index(x, y)]; };
    cells.wall = [g](int x, int y) { return g->m_Wall[g->Index(x, y)]; };
    cells.deco = [g](int x, int y) { return g->m_Deco[g->Index(x, y)]; };
    return cells;
}

// A check that fails in a thousand cells still leaves one entry, and entries stay in the order
// first seen. Texts that carry a number, such as the refused step, count as different faults for
// different numbers.
void c_WorldChecks::Fault(const std::string& check)
{
    for (const std::string& fault : m_Faults)
        if (fault == check)
            return;
    m_Faults.push_back(check);
}

bool c_WorldChecks::Generate(c_MapGenerator& gen, const char* name)
{
    m_Type = g_GameData->GetWorldType();
    auto bugMapsSent = [&gen]() {
        auto found = gen.m_StatsSent.find("BugMap");
        return found == gen.m_StatsSent.end() ? 0 : found->second;
    };
    // The events sent so far are subtracted at the end, so a generator that already holds some
    // does not raise m_BugMaps.
    int bugMaps = bugMapsSent();
    for (int step = 0; step <= 20; step++)
    {
        if (step == 13)
            m_Population.Begin();
        // The objects are read before step 19 runs; the rows that the step stores are checked
        // after it.
        if (step == 19)
        {
            std::vector<int> objectIds;
            for (const s_GenerateObject& object : gen.m_Objects)
                objectIds.push_back(object.ObjectId);
            CheckCampSpawns(objectIds);
            m_Population.Check(gen);
        }
        // Only GenerateMap is timed, not the checks. A refused step gets its entry too, so the
        // index in m_StepTimes is the step number as long as Generate runs once on this object.
        auto start = std::chrono::steady_clock::now();
        bool done = gen.GenerateMap(name, nullptr, step);
        m_StepTimes.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (!done)
        {
            Fault("step " + std::to_string(step) + " refused");
            return false;
        }
        if (step == 0)
            CheckOcean(gen);
        // The desert is noted here, where -1 means none was placed, for the sand check after step
        // 18.
        if (step == 1)
            m_Desert = gen.m_DesertX != -1;
        if (step == 12)
            CheckCamp(s_WorldCells::Of(gen));
        if (step == 18)
            CheckCells(s_WorldCells::Of(gen), m_Type, true, m_Desert);
        if (step == 19)
            CheckRows(name, gen.m_SizeX, gen.m_SizeY, true);
    }
    m_BugMaps = bugMapsSent() - bugMaps;
    int centre = gen.m_SizeX / 2;
    if (g_GamePlayerData->m_PlayerPosX != centre || g_GamePlayerData->m_PlayerPosY != centre ||
        g_GamePlayerData->m_RespawnPositionX != centre || g_GamePlayerData->m_RespawnPositionY != centre)
        Fault("the player does not start and respawn at the centre");
    return true;
}

void c_WorldChecks::CheckOcean(const c_MapGenerator& gen)
{
    static const int k_Sides[3] = {168, 248, 360};
    // The range test comes first because size indexes k_Sides. Size 1, for example, asks for a map
    // of 248 x 248 with its entry at 124, 124.
    int size = g_GameData->GetWorldSize();
    if (size < 0 || size > 2 || gen.m_SizeX != k_Sides[size] || gen.m_SizeY != gen.m_SizeX)
        Fault("the map is not the world size's square");
    if (gen.m_EntryX != gen.m_SizeX / 2 || gen.m_EntryY != gen.m_SizeY / 2)
        Fault("the entry is not the centre");
    int count = gen.m_OceanSideCount;
    // Type 0 wants no ocean side, type 1 all four, and other types one or two.
    bool counted = m_Type == 0 ? count == 0 : m_Type == 1 ? count == 4 : count == 1 || count == 2;
    if (!counted)
        Fault("ocean sides " + std::to_string(count) + " on world type " + std::to_string(m_Type));
    // The set drops duplicates and values outside 0 to 3, so two sides stored as 1 and 1 give a
    // size of 1 against a count of 2 and fail. The loop stops at four entries, so a larger count
    // fails as well.
    std::set<int> sides;
    for (int i = 0; i < count && i < 4; i++)
        if (gen.m_OceanSides[i] >= 0 && gen.m_OceanSides[i] <= 3)
            sides.insert(gen.m_OceanSides[i]);
    if ((int)sides.size() != count)
        Fault("ocean sides are not distinct sides");
}

void c_WorldChecks::CheckCamp(const s_WorldCells& cells)
{
    int ex = cells.w / 2;
    int ey = cells.h / 2;
    for (int x = ex - 1; x <= ex + 1; x++)
        for (int y = ey - 1; y <= ey + 1; y++)
            if (cells.ground(x, y) != 20)
                Fault("the entry's 3 x 3 is not ground 20 after step 12");
    int fences = 0;
    for (int x = ex - 2; x <= ex + 2; x++)
        for (int y = ey - 2; y <= ey + 2; y++)
        {
            // The border of the 5 x 5 square has 16 cells; the four in line with the centre are
            // openings, which leaves twelve. Fences are counted over the whole square, so one
            // standing in an opening or inside the ring makes the total wrong.
            bool ring = x == ex - 2 || x == ex + 2 || y == ey - 2 || y == ey + 2;
            bool opening = x == ex || y == ey;
            bool fence = cells.deco(x, y) == k_Fence;
            fences += fence;
            if (ring && !opening && !fence)
                Fault("a camp ring cell has no fence after step 12");
        }
    if (fences != 12)
        Fault("the camp has not twelve fences");
}

// Looks through the 5 x 5 cells round the given one, testing the bounds before reading a wall. The
// division accepts walls 7002000 to 7002999.
bool c_WorldChecks::NearDesertTemple(const s_WorldCells& cells, int x, int y)
{
    for (int dy = -2; dy <= 2; dy++)
        for (int dx = -2; dx <= 2; dx++)
        {
            int cx = x + dx;
            int cy = y + dy;
            if (cx >= 0 && cy >= 0 && cx < cells.w && cy < cells.h && cells.wall(cx, cy) / 1000 == k_DesertTemple)
                return true;
        }
    return false;
}

void c_WorldChecks::CheckCells(const s_WorldCells& cells, int type, bool desertKnown, bool desert)
{
    int w = cells.w;
    int h = cells.h;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
        {
            int ground = cells.ground(x, y);
            // A Mountain world's one sea is the bay its ship is moored in
            // (the coast smoothing may widen it by a cell or two).
            bool bay = x >= w - 14 && y >= h / 2 - 11 && y <= h / 2 + 11;
            // On a map of 168 x 168 the bay covers x from 154 and y from 73 to 95.
            if (type == 0 && Ocean(ground) && !bay)
                Fault("sea on world type 0 outside the ship's bay");
            if (type == 1 && (ground == 41 || ground == 54))
                Fault("dinosaur land or lava on world type 1");
            // The artifact desert temple brings its own sand, which the ground
            // smoothing may spread a little.
            if (desertKnown && ground == 10 && !desert && !NearDesertTemple(cells, x, y))
                Fault("desert sand without a desert");
            bool outer = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            // Open edge cells are counted rather than reported as a fault. A corner belongs to a
            // row and a column but is visited once, so it counts once.
            if (outer && !Water(ground) && cells.wall(x, y) == -1 && cells.deco(x, y) != k_EdgeBlocker)
                m_OpenEdgeCells++;
        }
}

// The camp's eight object spawns in table order (the ids and rectangles of
// every spawn are the population checks').
void c_WorldChecks::CheckCampSpawns(const std::vector<int>& objectIds)
{
    bool camp = false;
    // Adding 8 to i, rather than taking it from the size, keeps the unsigned comparison right for
    // lists shorter than eight; those skip the loop and end in the fault.
    for (size_t i = 0; i + 8 <= objectIds.size() && !camp; i++)
    {
        camp = true;
        for (int k = 0; k < 8 && camp; k++)
            camp = objectIds[i + k] == k_CampPickups[k];
    }
    if (!camp)
        Fault("the camp's eight spawns are not in a row");
}

void c_WorldChecks::CheckRows(const char* name, int w, int h, bool asGenerated)
{
    // The callback drops the number passed with each failed check, so repeats of a text merge in
    // Fault.
    c_StoredRowChecks rows([this](const std::string& check, int) { Fault(check); });
    rows.CheckBlocks(name, w, h, asGenerated);
}
