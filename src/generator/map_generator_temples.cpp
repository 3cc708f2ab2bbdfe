// Temple grounds: a paved square framed by a wall of decoration pieces with a
// gate in the middle of each side, holding one or two temples and, one time
// in four, a temple of the second kind. A ground that touches an island is
// paved but has no wall. The wall frame is shared with the artifact temple
// square.
#include <algorithm>

#include "engine/clock.h"
#include "game/game.h"
#include "game/map_template.h"
#include "game/object_list.h"
#include "generator/cell_sum.h"
#include "generator/map_generator.h"
#include "records/game_data.h"

namespace
{
const int k_Pavement = 25;
const int k_WallPiece = 6074;
const int k_GatePieces[2] = {6017, 6068};
const int k_Temple = 7000;
const int k_SecondTemple = 7001;
const int k_TempleWall = 255;
const int k_Flint = 4201;
const int k_SpawnedStone = 4203;
const int k_MaxAttempts = 500;
const int k_Grounds[3][2] = {{1, 0}, {1, 0}, {1, 2}};

// The pieces of a side wall: top corner, above the gate, below the gate, run.
struct s_SideWall
{
    int corner;
    int aboveGate;
    int belowGate;
    int run;
};

const s_SideWall k_LeftWall = {6072, 6071, 6076, 6069};
const s_SideWall k_RightWall = {6073, 6075, 6077, 6070};

// Pieces every third column; the gate's middle piece is missing one time in three.
void DrawWallRow(c_MapGenerator& gen, int XL, int XR, int row, int XM)
{
    for (int x = XL; x < XR; x += 3)
    {
        if (x != XM)
        {
            gen.DrawOneDeco(x, row, k_WallPiece, false);
            continue;
        }
        int r = eng::Random::next() % 3;
        if (r > 0)
            gen.DrawOneDeco(x, row, k_GatePieces[r - 1], false);
    }
}

// The rows YM - 1 ... YM + 1 stay open as the gate.
void DrawSideWall(c_MapGenerator& gen, const s_SideWall& wall, int x, int YT, int YB, int YM)
{
    gen.DrawOneDeco(x, YT, wall.corner, false);
    gen.DrawOneDeco(x, YM - 2, wall.aboveGate, false);
    gen.DrawOneDeco(x, YM + 2, wall.belowGate, false);
    for (int y = YT + 1; y <= YM - 3; y++)
        gen.DrawOneDeco(x, y, wall.run, false);
    for (int y = YM + 3; y <= YB - 1; y++)
        gen.DrawOneDeco(x, y, wall.run, false);
}
}

void c_MapGenerator::FeatureTemples()
{
    int size = g_GameData->GetWorldSize();
    int grounds = CountForWorldSize(k_Grounds, 0);
    for (int i = 0; i < grounds; i++)
    {
        int a0 = 22 + eng::Random::next() % 5;
        if (size == 0 && eng::Random::next() % 100 >= 70)
            continue;
        int s = a0 + eng::Random::next() % (a0 / 4);
        int X = 0;
        int Y = 0;
        bool island = false;
        if (!TempleGroundSite(a0, s, X, Y, island))
        {
            SendProtectionCounter("FeatureTemple");
            return;
        }
        BuildTempleGround(X, Y, s, island);
    }
}

bool c_MapGenerator::TempleGroundSite(int a0, int& s, int& X, int& Y, bool& island)
{
    if (m_SizeX <= 6 || m_SizeY <= 13)
        return false;
    int cx = m_SizeX / 2;
    int cy = m_SizeY / 2;
    auto central = [&]() { return X <= cx + 7 && X + s - 1 >= cx - 8 && Y <= cy + 7 && Y + s - 1 >= cy - 10; };
    for (int attempt = 0; attempt < k_MaxAttempts; attempt++)
    {
        int draws = 0;
        do
        {
            if (!RedrawAllowed(draws, "TempleGroundCentre"))
                return false;
            X = 3 + eng::Random::next() % (m_SizeX - 6);
            Y = 5 + eng::Random::next() % (m_SizeY - 13);
        } while (central());
        // On the open sea the ground shrinks, for this attempt and the later ones.
        int mx = X + s / 2;
        int my = Y + s / 2;
        if (Inside(mx, my) && IsOcean(m_Ground[Index(mx, my)]))
            s = 2 * a0 / 3 + eng::Random::next() % (a0 / 4);
        if (!TempleGroundFree(X, Y, s))
            continue;
        // The island test draws nothing: asking it over the accepted square
        // alone gives the same answer as asking it of every tested cell.
        island = false;
        for (int x = X; x < X + s && !island; x++)
            for (int y = Y; y < Y + s && !island; y++)
                island = IsOnIsland(x, y);
        return true;
    }
    return false;
}

bool c_MapGenerator::TempleGroundFree(int X, int Y, int s) const
{
    if (X < 2 || Y < 2 || X + s - 1 > m_SizeX - 3 || Y + s - 1 > m_SizeY - 3)
        return false;
    int inland = g_Game->m_WaterTileID[0];
    for (int x = X; x < X + s; x++)
        for (int y = Y; y < Y + s; y++)
        {
            size_t cell = Index(x, y);
            if ((inland != -1 && m_Ground[cell] == inland) || m_Reserved[cell] || m_Deco[cell] != -1 ||
                m_Wall[cell] != -1)
                return false;
        }
    return true;
}

void c_MapGenerator::BuildTempleGround(int X, int Y, int s, bool island)
{
    int XL = X + 1;
    int XE = X + s - 1 - ((s - 2) % 3);
    int XR = XE - 1;
    int YT = Y + 3;
    int YB = s % 2 == 1 ? Y + s - 2 : Y + s - 3;
    int YM = YT + (YB - YT) / 2;
    int XM = XL + 3 * ((XR - XL) / 6);
    for (int j = 0; j < s; j++)
    {
        int a = eng::Random::next() % 5;
        int b = eng::Random::next() % 5;
        int x = X + j;
        if (j < 1 || x >= XE || x < 2 || x > m_SizeX - 3)
            continue;
        int top = std::max({Y + a, YT, 2});
        int bottom = std::min({Y + s - 1 - b, YB, m_SizeY - 3});
        for (int y = top; y <= bottom; y++)
        {
            m_Ground[Index(x, y)] = k_Pavement;
            m_Reserved[Index(x, y)] = 1;
        }
    }
    CleanupFloor(k_Pavement, false);
    if (!island)
        DrawTempleWalls(XL, XR, YT, YB, XM, YM);
    SetRect(m_Reserved, X, Y + 2, XE, YB);
    if (eng::Random::next() % 100 < 25)
        PlaceGroundTemple(k_SecondTemple, X, XE, YT, YB);
    int r = eng::Random::next() % 100;
    PlaceGroundTemple(k_Temple, X, XE, YT, YB);
    // The second temple's search sees the first.
    if (r < 50)
        PlaceGroundTemple(k_Temple, X, XE, YT, YB);
    AddGroundSpawns(k_Flint, s / 2, X, Y, s);
    AddGroundSpawns(k_SpawnedStone, s / 3, X, Y, s);
}

void c_MapGenerator::DrawTempleWalls(int XL, int XR, int YT, int YB, int XM, int YM)
{
    DrawWallRow(*this, XL, XR, YT, XM);
    SetRect(m_NoMonster, XM, YT, XM + 2, YT);
    SetRect(m_NoObject, XM, YT, XM + 2, YT + 1);
    DrawSideWall(*this, k_LeftWall, XL, YT, YB, YM);
    SetRect(m_NoMonster, XL, YM - 1, XL, YM + 1);
    SetRect(m_NoObject, XL, YM - 1, XL + 1, YM + 1);
    DrawSideWall(*this, k_RightWall, XR, YT, YB, YM);
    SetRect(m_NoMonster, XR, YM - 1, XR, YM + 1);
    SetRect(m_NoObject, XR - 1, YM - 1, XR, YM + 1);
    DrawWallRow(*this, XL, XR, YB, XM);
    SetRect(m_NoMonster, XM, YB, XM + 2, YB);
    SetRect(m_NoObject, XM, YB - 1, XM + 2, YB);
}

// A temple strictly inside the walls, with a free margin and its front on the pavement.
void c_MapGenerator::PlaceGroundTemple(int object, int left, int right, int top, int bottom)
{
    const c_ObjectList* temple = StructureObject(object, "FeatureTemple");
    if (!temple)
        return;
    int sx = temple->m_SizeX;
    int sy = temple->m_SizeY;
    c_CellSum blocked;
    blocked.Build(m_SizeX, m_SizeY, left, top, right, bottom, [this](int x, int y) {
        size_t cell = Index(x, y);
        return IsWater(m_Ground[cell]) || m_Wall[cell] != -1 || m_Deco[cell] != -1 || m_Layer2[cell] != -1;
    });
    std::vector<s_Site> sites;
    ScanSites(sites, left + 1, right - 1, top, bottom, [&](int x, int y) {
        int x0 = x - 1;
        int x1 = x + sx;
        int y0 = y - sy - 1;
        int y1 = y + 2;
        return y1 <= bottom && x0 > left && x1 < right && y0 >= top &&
               RectInside(x0, y0, x1, y1) && blocked.Count(x0, y0, x1, y1) == 0;
    });
    s_Site site;
    if (!PickSite(sites, site))
        return;
    DrawOneWall(site.x, site.y, object);
    SetRect(m_NoObject, site.x, site.y, site.x + sx - 1, site.y + 2);
    s_Entrances entrance;
    bool second = object == k_SecondTemple;
    entrance.x = site.x + sx / 2;
    entrance.y = site.y - (second ? 3 : 1);
    entrance.MapLevel = CalculateRegionLevel(entrance.x, entrance.y);
    entrance.TemplateID = g_Game->FindMapTemplateLevel(entrance.MapLevel, MapTemplateType_Temple, false, k_TempleWall);
    int sizeX = second ? 60 + eng::Random::next() % 21 : 35 + eng::Random::next() % 16;
    int sizeY = (second ? 70 : 60) + eng::Random::next() % 11;
    // The big second kind is entered a quarter of the way across.
    int leadX = second && sizeX >= 71 && sizeY >= 71 ? sizeX / 4 : sizeX / 2;
    SetTarget(entrance, sizeX, sizeY, leadX, sizeY - 6, 0);
    TakeHeartChest(entrance);
    entrance.Artifact = -1;
    NameZone(entrance);
    m_Entrances.push_back(entrance);
    if (second)
        return;
    FlagDoorFront(m_NoMonster, entrance.x, entrance.y);
    FlagDoorFront(m_NoObject, entrance.x, entrance.y);
}

void c_MapGenerator::AddGroundSpawns(int object, int count, int X, int Y, int s)
{
    for (int i = 0; i < count; i++)
        AddObjectSpawn(object, X - 1, Y - 1, std::min(X + s + 1, m_SizeX - 2), std::min(Y + s + 1, m_SizeY - 2), true);
}
