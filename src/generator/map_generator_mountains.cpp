// The overworld's mountains (step 10): strips scattered over the map and
// along the ocean sides, reshaped in cycles until the mountain-wall renderer
// can draw every one, then split into an upper surface and a cliff face.
#include <cstdint>
#include <vector>

#include "generator/change_stamps.h"
#include "generator/map_generator.h"
#include "generator/terrain_tiles.h"
#include "records/game_data.h"

namespace
{
const int k_Clay = 50;
const int k_Sulfur = 53;

class c_Mountains
{
public:
    c_Mountains(c_MapGenerator& gen, const s_TerrainTiles& tiles)
        : m_Gen(gen), m_Tiles(tiles), m_W(gen.m_SizeX), m_H(gen.m_SizeY), m_Walls(gen.m_Wall),
          m_Stride((size_t)gen.m_SizeX)
    {
    }

    void Scatter(int count);
    void Coast(int side, int count, int sides);
    // False when the cycles were stopped by their bound.
    bool Shape();

private:
    // The wall layer is kept in members of other types than its cells', so
    // that the shaping's writes do not make the compiler read them again.
    int32_t& Wall(int x, int y) { return m_Walls[(size_t)x + (size_t)y * m_Stride]; }
    int Ground(int x, int y) const { return m_Gen.m_Ground[m_Gen.Index(x, y)]; }
    // A mountain cell, from the shaping's own mark of each cell.
    bool M(int x, int y) const { return m_Mountain[(size_t)x + (size_t)y * m_Stride] != 0; }
    bool Free(int x, int y)
    {
        size_t cell = m_Gen.Index(x, y);
        return m_Gen.m_Wall[cell] == -1 && m_Gen.m_Deco[cell] == -1 && m_Gen.m_Layer2[cell] == -1;
    }
    // Dry land off the edges whose cell below is not sea.
    bool Dry(int x, int y) const
    {
        if (x >= m_W - 3 || y < 3 || y >= m_H - 3)
            return false;
        return !m_Tiles.IsWater(Ground(x, y)) && !m_Tiles.IsOcean(Ground(x, y + 1)) &&
               !m_Gen.m_Reserved[m_Gen.Index(x, y)];
    }
    void Set(int x, int y, int value)
    {
        int& wall = Wall(x, y);
        if (wall == value)
            return;
        wall = value;
        m_Mountain[(size_t)x + (size_t)y * m_Stride] = m_Tiles.IsMountain(value);
        m_Changes++;
        m_Stamps->Changed(x, y);
    }
    template <class Rule>
    void Sweep(int pass, Rule rule);
    void Strip(int x0, int y0, int columns, int height, bool scattered);
    void GapsAndSlivers(int x, int y);
    void VerticalRuns(int x, int y);
    void Notch(int x, int y);
    void Shoulders(int x, int y);

    c_MapGenerator& m_Gen;
    const s_TerrainTiles& m_Tiles;
    int m_W, m_H;
    int32_t* m_Walls;
    size_t m_Stride;
    std::vector<uint8_t> m_Mountain;
    int m_Changes = 0;
    c_ChangeStamps* m_Stamps = nullptr;
    int m_Chunks = 0;
};

// Rows of a column taken together as one piece of a shaping pass.
const int k_ShapingChunk = 32;

// Columns of `height` cells, each shifted down by its own draw.
void c_Mountains::Strip(int x0, int y0, int columns, int height, bool scattered)
{
    for (int j = 0; j < columns; j++)
    {
        int x = x0 + j;
        int top = y0 + Draw() % height;
        for (int y = top; y < top + height; y++)
        {
            if (!Dry(x, y))
                continue;
            if (scattered)
            {
                // The start stays open, and only free plain land takes a cliff.
                bool central = x >= m_W / 2 - 7 && x <= m_W / 2 + 7 && y >= m_H / 2 - 7 && y <= m_H / 2 + 7;
                int ground = Ground(x, y);
                if (central || !Free(x, y) || ground == k_Clay || ground == k_Sulfur)
                    continue;
            }
            Wall(x, y) = m_Tiles.wall;
        }
    }
}

void c_Mountains::Scatter(int count)
{
    for (int i = 0; i < count; i++)
    {
        int r1 = Draw();
        int r2 = Draw();
        int n = Draw() % 10;
        int s = Draw() % 8 + 4;
        Strip(3 + r1 % (m_W - 6), 6 + r2 % (m_H - 9) - s / 2, n + 4, s, true);
    }
}

void c_Mountains::Coast(int side, int count, int sides)
{
    bool two = sides == 2;
    int xs = 6, xspan = m_W - 12, ys = 6, yspan = m_H - 12;
    if (side == 0)
        yspan = (two ? m_H / 3 : 2 * m_H / 5) - 6;
    else if (side == 1)
        xs = two ? 2 * m_W / 3 : 3 * m_W / 5, xspan = m_W - xs - 6;
    else if (side == 2)
        ys = two ? 2 * m_H / 3 : 3 * m_H / 5, yspan = m_H - ys - 6;
    else
        xspan = (two ? m_W / 3 : 2 * m_W / 5) - 6;
    if (sides == 4 && (side == 1 || side == 3))
    {
        count /= 2;
        ys = yspan = m_H / 3;
    }
    if (xspan <= 0 || yspan <= 0)
        return;
    for (int i = 0; i < count; i++)
    {
        int r1 = Draw();
        int r2 = Draw();
        int n = Draw() % 10;
        int s = Draw() % 8 + 4;
        Strip(xs + r1 % xspan, ys + r2 % yspan - s / 2, n + 3, s, false);
    }
}

// Pass 1: gaps of one or two cells in a row close where the rows beside
// them are mountain; runs of one or two cells go.
void c_Mountains::GapsAndSlivers(int x, int y)
{
    // Every rule needs mountain here or on the right.
    if (!M(x, y) && !M(x + 1, y))
        return;
    int wall = m_Tiles.wall;
    if (M(x, y) && M(x + 2, y) && !M(x + 1, y) && (M(x + 1, y - 1) || M(x + 1, y + 1)))
        Set(x + 1, y, wall);
    if (M(x, y) && M(x + 1, y) && M(x + 3, y) && !M(x + 2, y) &&
        ((M(x + 1, y - 1) && M(x + 2, y - 1)) || (M(x + 1, y + 1) && M(x + 2, y + 1))))
    {
        Set(x + 1, y, wall);
        Set(x + 2, y, wall);
    }
    if (!M(x, y) && !M(x + 2, y) && M(x + 1, y))
        Set(x + 1, y, -1);
    if (!M(x, y) && !M(x + 3, y) && M(x + 1, y) && M(x + 2, y))
    {
        Set(x + 1, y, -1);
        Set(x + 2, y, -1);
    }
}

// Pass 2: a column of mountain is at least four cells tall; one of three
// grows by a cell beside a neighbouring mountain, or goes.
void c_Mountains::VerticalRuns(int x, int y)
{
    if (!M(x, y) || M(x, y - 1))
        return;
    int wall = m_Tiles.wall;
    if (!M(x, y + 1))
    {
        Set(x, y, -1);
        return;
    }
    if (!M(x, y + 2))
    {
        Set(x, y, -1);
        Set(x, y + 1, -1);
        return;
    }
    if (M(x, y + 3))
        return;
    if (M(x - 1, y - 1) && x != 3 && y != 6 && Free(x, y - 1))
        Set(x, y - 1, wall);
    else if (M(x - 1, y + 3) && x != 3 && y != m_H - 4 && Free(x, y + 3))
        Set(x, y + 3, wall);
    else if (M(x + 1, y - 1) && y != 6 && x != m_W - 4 && Free(x, y - 1))
        Set(x, y - 1, wall);
    else if (M(x + 1, y + 3) && x != m_W - 4 && y != m_H - 4 && Free(x, y + 3))
        Set(x, y + 3, wall);
    else
    {
        Set(x, y, -1);
        Set(x, y + 1, -1);
        Set(x, y + 2, -1);
    }
}

// Pass 3: a cell with mountain on three of its four sides is mountain.
void c_Mountains::Notch(int x, int y)
{
    if (M(x, y))
        return;
    if (M(x - 1, y) + M(x + 1, y) + M(x, y - 1) + M(x, y + 1) == 3)
        Set(x, y, m_Tiles.wall);
}

// Pass 4: a run's top beside a shoulder of mountain one or two rows deep is
// raised so that the cliff steps up cleanly.
void c_Mountains::Shoulders(int x, int y)
{
    if (!M(x, y) || M(x, y - 1))
        return;
    bool L[3], R[3];
    for (int k = 0; k < 3; k++)
    {
        L[k] = M(x - 1, y + k) && M(x - 2, y + k);
        R[k] = M(x + 1, y + k) && M(x + 2, y + k);
    }
    int wall = m_Tiles.wall;
    auto high = [&]() {
        Set(x, y - 1, wall);
        Set(x, y - 2, wall);
        Set(x + 1, y - 1, wall);
        Set(x + 1, y - 2, wall);
    };
    auto low = [&]() {
        Set(x, y - 1, wall);
        Set(x + 1, y - 1, wall);
        Set(x + 1, y, wall);
    };
    if (L[0] && !L[1] && !L[2])
        high();
    else if (L[0] && L[1] && !L[2])
        low();
    if (R[0] && !R[1] && !R[2])
        high();
    else if (R[0] && R[1] && !R[2])
        low();
}

// One shaping pass, columns outer and rows ascending, in place. Every rule
// at (x, y) reads only columns x-2 to x+3 and rows y-2 to y+3, and writes a
// cell of those whenever it changes anything, so a piece of a column whose
// window did not change since the last cycle is passed over.
template <class Rule>
void c_Mountains::Sweep(int pass, Rule rule)
{
    for (int x = 3; x <= m_W - 4; x++)
    {
        if (!m_Stamps->VisitColumn(pass, x, x - 2, x + 3))
            continue;
        for (int chunk = 0; chunk < m_Chunks; chunk++)
        {
            int y0 = 3 + chunk * k_ShapingChunk;
            int y1 = y0 + k_ShapingChunk - 1 < m_H - 4 ? y0 + k_ShapingChunk - 1 : m_H - 4;
            if (!m_Stamps->Visit(pass, x * m_Chunks + chunk, x - 2, y0 - 2, x + 3, y1 + 3))
                continue;
            for (int y = y0; y <= y1; y++)
                rule(x, y);
        }
    }
}

bool c_Mountains::Shape()
{
    if (m_W < 7 || m_H < 7)
        return true;
    m_Chunks = (m_H - 6 + k_ShapingChunk - 1) / k_ShapingChunk;
    size_t cells = (size_t)m_W * (size_t)m_H;
    m_Mountain.assign(cells, 0);
    for (size_t i = 0; i < cells; i++)
        m_Mountain[i] = m_Tiles.IsMountain(m_Walls[i]);
    c_ChangeStamps stamps(m_W, m_H, 4, m_W * m_Chunks);
    m_Stamps = &stamps;
    bool settled = false;
    for (int cycle = 1; cycle <= c_MapGenerator::s_MaxShapingCycles && !settled; cycle++)
    {
        m_Changes = 0;
        Sweep(0, [this](int x, int y) { GapsAndSlivers(x, y); });
        Sweep(1, [this](int x, int y) { VerticalRuns(x, y); });
        Sweep(2, [this](int x, int y) { Notch(x, y); });
        Sweep(3, [this](int x, int y) { Shoulders(x, y); });
        if (m_Changes == 0)
        {
            m_Gen.NotePasses("GenerateMountains shaping", cycle);
            settled = true;
        }
    }
    m_Stamps = nullptr;
    if (!settled)
        m_Gen.BoundHit("GenerateMountains shaping");
    return settled;
}

// Ways are five cells wide, so that the next shaping keeps them open.
const int k_WayHalfWidth = 2;
const int k_MaxWays = 8;

// A door whose front the shaping closed off from the camp (a biome's band of
// cliffs sealed round it) gets a way through the fewest cliff cells to the
// camp's land, off the edges' rows and the reserved cells; false when no way
// through cliffs alone reaches it.
bool OpenWay(c_MapGenerator& gen, const s_TerrainTiles& tiles, const std::vector<uint8_t>& reach, int x, int y)
{
    auto carvable = [&](int cx, int cy) {
        if (cx < 3 || cy < 3 || cx >= gen.m_SizeX - 3 || cy >= gen.m_SizeY - 3)
            return false;
        size_t cell = gen.Index(cx, cy);
        return tiles.IsMountain(gen.m_Wall[cell]) && !gen.m_Reserved[cell];
    };
    int w = gen.m_SizeX;
    std::vector<size_t> way = gen.WayToDoor(reach, x, y, [&](size_t cell) {
        return gen.Walkable(cell) ? 0 : carvable((int)(cell % (size_t)w), (int)(cell / (size_t)w)) ? 1 : -1;
    });
    for (size_t cell : way)
    {
        int cx = (int)(cell % (size_t)w);
        int cy = (int)(cell / (size_t)w);
        if (!carvable(cx, cy))
            continue;
        for (int bx = cx - k_WayHalfWidth; bx <= cx + k_WayHalfWidth; bx++)
            for (int by = cy - k_WayHalfWidth; by <= cy + k_WayHalfWidth; by++)
                if (carvable(bx, by))
                    gen.m_Wall[gen.Index(bx, by)] = -1;
    }
    return !way.empty();
}

int ScatteredCount(int size, int level)
{
    static const int k_Factor[3] = {168, 310, 720};
    if (size < 0 || size > 2)
        return 0;
    // Single precision, as the worlds were always counted: 935 at level 5 of
    // the large world, not 936.
    float count = ((float)level / 10.0f + 0.8f) * (float)k_Factor[size];
    return (int)count;
}
}

void c_MapGenerator::GenerateMountains()
{
    s_TerrainTiles tiles;
    if (!ReadTerrainTiles(*this, tiles))
        return;
    int size = WorldSize();
    c_Mountains mountains(*this, tiles);
    mountains.Scatter(ScatteredCount(size, g_GameData ? g_GameData->GetMountainLevel() : 3));
    static const int k_CoastCount[3] = {84, 124, 180};
    int coast = size >= 0 && size <= 2 ? k_CoastCount[size] : 0;
    for (int i = 0; i < m_OceanSideCount && i < 4; i++)
        mountains.Coast(m_OceanSides[i], coast, m_OceanSideCount);
    if (!mountains.Shape())
        SendProtectionCounter("GenerateMountains");
    std::vector<uint8_t> tried;
    int ways = 0;
    for (int round = 0; round < k_MaxWays; round++)
    {
        std::vector<uint8_t> reach = CampReach();
        int door = UnreachedDoor(reach, tried);
        if (door < 0)
            break;
        if (!OpenWay(*this, tiles, reach, m_Entrances[(size_t)door].x, m_Entrances[(size_t)door].y))
            continue;
        ways++;
        if (!mountains.Shape())
            SendProtectionCounter("GenerateMountains");
    }
    if (ways > 0)
        NotePasses("GenerateMountains ways to doors", ways);
    GenerateTopMountain(0, 0, m_SizeX, m_SizeY, 3);
}

void c_MapGenerator::GenerateTopMountain(int x0, int y0, int width, int height, int depth)
{
    s_TerrainTiles tiles;
    if (!ReadTerrainTiles(*this, tiles))
        return;
    int w = m_SizeX;
    int h = m_SizeY;
    int x1 = x0 + width < w ? x0 + width : w;
    int y1 = y0 + height < h ? y0 + height : h;
    if (x0 < 0)
        x0 = 0;
    if (y0 < 0)
        y0 = 0;
    auto wall = [&](int x, int y) -> int& { return m_Wall[Index(x, y)]; };
    auto mountain = [&](int x, int y) { return tiles.IsMountain(wall(x, y)); };
    auto wet = [&](int x, int y) { return Inside(x, y) && tiles.IsWater(m_Ground[Index(x, y)]); };
    for (int i = x0; i < x1; i++)
        for (int j = y0; j < y1; j++)
        {
            if (wall(i, j) == tiles.wall && j + depth < h)
            {
                bool deep = true;
                for (int k = 1; k <= depth && deep; k++)
                    deep = mountain(i, j + k);
                if (deep)
                    wall(i, j) = tiles.empty;
            }
            if ((i <= 2 || i >= w - 3) && mountain(i, j) && !wet(i, j + 1) && !wet(i, j + 2) && !wet(i, j + 3))
                wall(i, j) = tiles.empty;
            if ((j <= 2 || j >= h - 3) && mountain(i, j))
                wall(i, j) = tiles.empty;
        }
    for (int i = x0; i < x1; i++)
        for (int j = y0; j < y1; j++)
        {
            if (wall(i, j) != tiles.empty || j + depth >= h)
                continue;
            bool cliff = false;
            for (int d = depth; d >= depth - 2 && !cliff; d--)
                for (int n : {i + 1, i - 1})
                    if (!cliff && n >= 0 && n < w && mountain(n, j) && wall(n, j + d) == -1)
                        cliff = true;
            if (cliff)
                wall(i, j) = tiles.wall;
        }
    for (int i = x0; i < x1; i++)
        for (int j = y0; j < y1; j++)
            if (j >= 1 && wall(i, j) == tiles.wall && wall(i, j - 1) == -1)
                wall(i, j - 1) = tiles.empty;
}
