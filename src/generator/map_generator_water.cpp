// Inland water (steps 3 to 5): lakes, rivers walked at random that drop more
// lakes on their way, the start area with its pond, then the land gaps
// between waters closed and the river mouths merged into the sea.
#include <vector>

#include "generator/map_generator.h"
#include "generator/terrain_tiles.h"
#include "records/game_data.h"

namespace
{
const size_t k_MaxLakePoints = 2000;
// Passes of the until-stable clean-ups; every pass that changes something
// turns land or river into water of a kind that is never changed back.
const int k_MaxWaterPasses = 10000;

struct s_Point
{
    int x, y;
};

struct s_WaterSizes
{
    int lakes, rivers, side, runBase, runSpread;
};
const s_WaterSizes k_WaterSizes[3] = {
    {6, 5, 168, 25, 20},
    {12, 6, 248, 35, 30},
    {24, 8, 360, 50, 40},
};

// Directions of the walk: 0 up, 1 right, 2 down, 3 left.
const int k_StepX[4] = {0, 1, 0, -1};
const int k_StepY[4] = {-1, 0, 1, 0};

// A start kept off the map's middle lines, on either side of them.
int AwayFromMiddle(int c, int middle)
{
    if (c >= middle - 20 && c <= middle)
        c -= 20;
    if (c >= middle && c <= middle + 20)
        c += 20;
    return c;
}

int FirstDirection(int x, int y, int w, int h, int o)
{
    if (x < w / 2)
        return y <= h / 2 ? (o == 0 ? 1 : 2) : (o == 0 ? 0 : 1);
    return y > h / 2 ? (o == 0 ? 0 : 3) : (o == 0 ? 2 : 3);
}

class c_Rivers
{
public:
    c_Rivers(c_MapGenerator& gen, const s_TerrainTiles& tiles) : m_Gen(gen), m_Tiles(tiles) {}

    void AddLake(int x, int y)
    {
        if (m_Lakes.size() < k_MaxLakePoints)
            m_Lakes.push_back({x, y});
    }
    void Walk(const s_WaterSizes& sizes, int length);
    void DrawLakes();

private:
    int OtherDirection(int back)
    {
        return DrawUntil(m_Gen, "river direction", 4, [back](int d) { return d != back; });
    }
    bool Reserved(int x, int y) const { return m_Gen.m_Reserved[m_Gen.Index(x, y)] != 0; }

    c_MapGenerator& m_Gen;
    const s_TerrainTiles& m_Tiles;
    std::vector<s_Point> m_Lakes;
};

// One river: a start kept off the middle, straight runs in one direction
// that sometimes end in a lake, and a step aside now and then.
void c_Rivers::Walk(const s_WaterSizes& sizes, int length)
{
    c_MapGenerator& g = m_Gen;
    int w = g.m_SizeX;
    int h = g.m_SizeY;
    int e = Draw();
    int x = Draw() % (w - 20) + 10;
    int y = Draw() % (h - 20) + 10;
    x = AwayFromMiddle(x, w / 2);
    y = AwayFromMiddle(y, h / 2);
    AddLake(x, y);
    int direction = FirstDirection(x, y, w, h, Draw() % 2);
    int back = (direction + 2) % 4;
    int run = sizes.runBase + Draw() % sizes.runSpread;
    int u = length + e % length;
    int steps = (u + 1) / 2;
    for (int s = 0; s < steps; s++)
    {
        if (run == 0)
        {
            bool lake = (Draw() & 7) == 0;
            if (lake && g.Inside(x, y) && !Reserved(x, y))
                AddLake(x, y);
            direction = OtherDirection(back);
            run = sizes.runBase + Draw() % sizes.runSpread;
            back = (direction + 2) % 4;
        }
        if (x >= 2 && x < w - 2 && y >= 5 && y < h - 2)
        {
            int32_t& ground = g.m_Ground[g.Index(x, y)];
            if (!m_Tiles.IsWater(ground) && !Reserved(x, y))
                ground = m_Tiles.water[0];
            int way = Draw() % 3 != 0 ? direction : OtherDirection(back);
            x += k_StepX[way];
            y += k_StepY[way];
        }
        run--;
    }
    AddLake(x, y);
}

// A disc of ragged circles around every lake point, never over water or a
// reserved cell.
void c_Rivers::DrawLakes()
{
    for (const s_Point& lake : m_Lakes)
    {
        int radius = Draw() % 8 + 1;
        for (int k = 1; k <= radius; k++)
            m_Gen.DrawRing(m_Gen.m_Ground, lake.x, lake.y, k, m_Tiles.water[0], true, false, true, -1);
    }
}
}

void c_MapGenerator::GenerateWater()
{
    s_TerrainTiles tiles;
    if (!ReadTerrainTiles(*this, tiles))
        return;
    int size = WorldSize();
    bool known = size >= 0 && size <= 2;
    const s_WaterSizes& sizes = k_WaterSizes[known ? size : 0];
    int level = g_GameData ? g_GameData->GetRiverLevel() : 3;
    // Kept in single precision: level 0 gives 2.5 rivers, so 2.
    float factor = (float)level / 6.0f + 0.5f;
    int lakes = known ? (int)(factor * (float)sizes.lakes) : 0;
    int rivers = known ? (int)(factor * (float)sizes.rivers) : 0;
    int w = m_SizeX;
    int h = m_SizeY;
    c_Rivers water(*this, tiles);
    Draw();
    for (int i = 0; i < lakes; i++)
    {
        int x = Draw() % (w - 9) + 6;
        int y = Draw() % (h - 6) + 3;
        water.AddLake(x, y);
    }
    Draw();
    if (known && rivers > 0)
    {
        int r0 = Draw();
        int length = 2 * (sizes.side + r0 % (sizes.side / 2));
        for (int i = 0; i < rivers; i++)
            water.Walk(sizes, length);
    }
    water.DrawLakes();
    int cx = w / 2;
    int cy = h / 2;
    auto set = [&](int x0, int x1, int y0, int y1, auto apply) {
        for (int x = x0; x <= x1; x++)
            for (int y = y0; y <= y1; y++)
                if (Inside(x, y))
                    apply(Index(x, y));
    };
    // The start area is plain ground with a pond south of the centre.
    set(cx - 10, cx + 9, cy - 10, cy + 12, [&](size_t c) { m_Ground[c] = tiles.ground; });
    auto pond = [&](size_t c) { m_Ground[c] = tiles.water[0]; };
    set(cx - 2, cx - 2, cy + 5, cy + 7, pond);
    set(cx - 1, cx + 1, cy + 4, cy + 8, pond);
    set(cx + 2, cx + 2, cy + 5, cy + 7, pond);
    set(cx - 4, cx + 4, cy + 2, cy + 13, [&](size_t c) { m_NoObject[c] = m_Reserved[c] = 1; });
    set(cx - 3, cx + 3, cy + 4, cy + 9, [&](size_t c) { m_NoMonster[c] = 1; });
}

// Runs of one to three land cells between two waters, across or down, become
// river water.
void c_MapGenerator::CleanGenerateWater1()
{
    s_TerrainTiles tiles;
    if (!ReadTerrainTiles(*this, tiles) || m_SizeX <= 4)
        return;
    int w = m_SizeX;
    int h = m_SizeY;
    auto water = [&](int x, int y) { return Inside(x, y) && tiles.IsWater(m_Ground[Index(x, y)]); };
    RepeatUntilStable(*this, "CleanGenerateWater1", k_MaxWaterPasses, [&]() {
        int changes = 0;
        for (int x = 2; x <= w - 3; x++)
            for (int y = 2; y <= h - 3; y++)
            {
                if (!tiles.IsWater(m_Ground[Index(x, y)]))
                    continue;
                static const int k_Ways[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                for (const auto& way : k_Ways)
                {
                    // The land run ends at the first water within four cells.
                    int run = 0;
                    while (run < 3 && !water(x + (run + 1) * way[0], y + (run + 1) * way[1]))
                        run++;
                    if (run == 0 || !water(x + (run + 1) * way[0], y + (run + 1) * way[1]))
                        continue;
                    for (int k = 1; k <= run; k++)
                        m_Ground[Index(x + k * way[0], y + k * way[1])] = tiles.water[0];
                    changes += run;
                }
            }
        return changes;
    });
}

// River cells that open on the sea take the sea's tile, mouths of one or two
// cells at a time.
void c_MapGenerator::CleanGenerateWater2()
{
    s_TerrainTiles tiles;
    if (!ReadTerrainTiles(*this, tiles) || m_SizeX <= 4)
        return;
    int w = m_SizeX;
    int h = m_SizeY;
    RepeatUntilStable(*this, "CleanGenerateWater2", k_MaxWaterPasses, [&]() {
        int changes = 0;
        auto take = [&](int x, int y, int fromX, int fromY) {
            int32_t& cell = m_Ground[Index(x, y)];
            int from = m_Ground[Index(fromX, fromY)];
            changes += cell != from;
            cell = from;
        };
        for (int x = 2; x <= w - 3; x++)
            for (int y = 2; y <= h - 3; y++)
            {
                int c = m_Ground[Index(x, y)];
                if (!tiles.IsWater(c) || tiles.IsOcean(c))
                    continue;
                auto ocean = [&](int dx, int dy) { return tiles.IsOcean(m_Ground[Index(x + dx, y + dy)]); };
                auto wet = [&](int dx, int dy) { return tiles.IsWater(m_Ground[Index(x + dx, y + dy)]); };
                bool oN = ocean(0, -1), oS = ocean(0, 1), oW = ocean(-1, 0), oE = ocean(1, 0);
                bool wN = wet(0, -1), wS = wet(0, 1), wW = wet(-1, 0), wE = wet(1, 0);
                bool rN = wN && !oN, rS = wS && !oS, rW = wW && !oW, rE = wE && !oE;
                bool oSS = ocean(0, 2), oWW = ocean(-2, 0), oEE = ocean(2, 0);
                bool wNN = wet(0, -2), wSS = wet(0, 2), wWW = wet(-2, 0), wEE = wet(2, 0);
                if (oN && !wS)
                    take(x, y, x, y - 1);
                if (oS && !wN)
                    take(x, y, x, y + 1);
                if (oW && !wE)
                    take(x, y, x - 1, y);
                if (oE && !wW)
                    take(x, y, x + 1, y);
                if (oS && oN)
                {
                    take(x, y, x, y - 1);
                    take(x, y, x, y + 1);
                }
                if (oW && oE)
                {
                    take(x, y, x - 1, y);
                    take(x, y, x + 1, y);
                }
                auto both = [&](int dx, int dy, int fromX, int fromY) {
                    take(x, y, fromX, fromY);
                    take(x + dx, y + dy, fromX, fromY);
                };
                if (oN && rS && !wSS)
                    both(0, 1, x, y - 1);
                if (oS && rN && !wNN)
                    both(0, -1, x, y + 1);
                if (oW && rE && !wEE)
                    both(1, 0, x - 1, y);
                if (oE && rW && !wWW)
                    both(-1, 0, x + 1, y);
                if (oN && rS && oSS)
                    both(0, 1, x, y - 1);
                if (oW && rE && oEE)
                    both(1, 0, x - 1, y);
                if (oE && rW && oWW)
                    both(-1, 0, x + 1, y);
            }
        return changes;
    });
}
