// Fenced cemeteries in the middle rings: rows of graves, a mausoleum whose
// door leads down to a crypt, and a lever that opens that door.
#include <cstdio>

#include "engine/clock.h"
#include "game/game.h"
#include "game/map_template.h"
#include "game/object_list.h"
#include "generator/map_generator.h"
#include "records/game_data.h"

namespace
{
const int k_CemeteryGround = 40;
const int k_Fence = 900;
const int k_Mausoleum = 6028;
// DrawGraves adds 0 to 2 to this id, so 6030 to 6032 must stay graves; 6033 is already the lever.
const int k_FirstGrave = 6030;
const int k_Lever = 6033;
const int k_ClosedDoor = 110000000;
const int k_MaxAttempts = 500;

// Size 0 gets one cemetery in 70 of 100 worlds, size 1 gets one or two, size 2 two to four.
int CemeteryCount(int worldSize)
{
    switch (worldSize)
    {
    case 0:
        return eng::Random::next() % 100 < 70 ? 1 : 0;
    case 1:
        return eng::Random::next() % 2 == 0 ? 2 : 1;
    case 2:
        return 2 + eng::Random::next() % 3;
    default:
        return 0;
    }
}
}

void c_MapGenerator::FeatureCemetary()
{
    int size = g_GameData->GetWorldSize();
    int count = CemeteryCount(size);
    if (count == 0)
        return;
    const c_ObjectList* mausoleum = StructureObject(k_Mausoleum, "GenerateCemetary");
    const c_ObjectList* lever = StructureObject(k_Lever, "GenerateCemetary");
    // CemeterySite takes remainders by m_SizeX - 6 and m_SizeY - 12, so both must be positive
    // before it runs.
    if (!mausoleum || !lever || m_SizeX <= 6 || m_SizeY <= 12)
        return;
    int side = 12 + size;
    for (int i = 0; i < count; i++)
    {
        int A = side + eng::Random::next() % 4;
        int Bh = side + eng::Random::next() % 3;
        int x = 0;
        int y = 0;
        if (!CemeterySite(A / 2, Bh / 2, x, y))
        {
            SendProtectionCounter("GenerateCemetary");
            return;
        }
        // The build reserves its rectangle with a margin of 3, and CemeterySite refuses reserved
        // cells, so the next cemetery cannot overlap this one.
        BuildCemetery(A, Bh, x, y, mausoleum, lever);
    }
}

// A centre on rings 3 to 5 whose rectangle holds no lake water, no reserved
// cell and no blocking decoration; the ocean is turned into ground later.
bool c_MapGenerator::CemeterySite(int hw, int hh, int& x, int& y)
{
    int inland = g_Game->m_WaterTileID[0];
    for (int attempt = 0; attempt < k_MaxAttempts; attempt++)
    {
        // The count starts again for each attempt, so the bound covers one hunt for a ring, not
        // the whole search; when a redraw is refused the search gives up at once.
        int draws = 0;
        int level = 0;
        do
        {
            if (!RedrawAllowed(draws, "CemeteryRing"))
                return false;
            x = 3 + eng::Random::next() % (m_SizeX - 6);
            y = 9 + eng::Random::next() % (m_SizeY - 12);
            level = Ring(x, y);
        } while (level < 3 || level > 5);
        // The fence and the flags around it stay on the map.
        if (!RectInside(x - hw - 3, y - hh - 3, x + hw + 3, y + hh + 3))
            continue;
        bool free = true;
        for (int cy = y - hh; cy <= y + hh && free; cy++)
            for (int cx = x - hw; cx <= x + hw && free; cx++)
            {
                size_t cell = Index(cx, cy);
                free = m_Ground[cell] != inland && !m_Reserved[cell] && !HasBlockingDeco(cell);
            }
        if (free)
            return true;
    }
    return false;
}

void c_MapGenerator::BuildCemetery(int A, int Bh, int x, int y, const c_ObjectList* mausoleum,
                                   const c_ObjectList* lever)
{
    // Halves are rounded down: an A of 12 and an A of 13 both reach 6 cells to each side, 13 cells
    // in all. CemeterySite got the same halves, so it tested this very rectangle.
    int L = x - A / 2;
    int R = x + A / 2;
    int T = y - Bh / 2;
    int Bt = y + Bh / 2;
    // The order matters: the whole area is first closed to objects, then the inside is opened
    // again, which leaves the fence and two cells round it closed.
    SetRect(m_NoObject, L - 2, T - 2, R + 2, Bt + 2);
    SetRect(m_Reserved, L - 3, T - 3, R + 3, Bt + 3);
    // Objects may spawn between the graves.
    for (int cy = T + 1; cy <= Bt - 1; cy++)
        for (int cx = L + 1; cx <= R - 1; cx++)
        {
            m_Ground[Index(cx, cy)] = k_CemeteryGround;
            m_NoObject[Index(cx, cy)] = 0;
        }
    // The inside is cemetery ground by now, so this pass changes ocean under the fence and one
    // cell beyond it, and opens those cells to objects.
    for (int cy = T - 1; cy <= Bt + 1; cy++)
        for (int cx = L - 1; cx <= R + 1; cx++)
            if (IsOcean(m_Ground[Index(cx, cy)]))
            {
                m_Ground[Index(cx, cy)] = k_CemeteryGround;
                m_NoObject[Index(cx, cy)] = 0;
            }
    for (int cx = L; cx <= R; cx++)
        m_Deco[Index(cx, T)] = m_Deco[Index(cx, Bt)] = k_Fence;
    for (int cy = T; cy <= Bt; cy++)
        m_Deco[Index(L, cy)] = m_Deco[Index(R, cy)] = k_Fence;
    // Each gate is the middle of a side. The gates are cut after the fence is drawn because the
    // fence loops fill the whole sides.
    const s_Site gates[4] = {{L, y}, {R, y}, {x, T}, {x, Bt}};
    const s_Site inside[4] = {{L + 1, y}, {R - 1, y}, {x, T + 1}, {x, Bt - 1}};
    for (int i = 0; i < 4; i++)
    {
        m_Deco[Index(gates[i].x, gates[i].y)] = -1;
        // The ocean pass may have cleared this flag on a gate, so it is set again.
        SetFlag(m_NoObject, gates[i].x, gates[i].y);
        SetFlag(m_NoMonster, gates[i].x, gates[i].y);
        // Keeps the step inside each gate clear, since the lever and the graves both test this
        // flag.
        SetFlag(m_NoObject, inside[i].x, inside[i].y);
    }
    int px = 0;
    int py = 0;
    // The order is mausoleum, lever, graves: px and py tell the lever where the door is, and the
    // graves, drawn last, give way to both. Without a mausoleum there is no lever, but the graves
    // are still drawn.
    if (PlaceMausoleum(L, T, A, Bh, mausoleum, px, py))
        PlaceCemeteryLever(L, T, A, Bh, px, py, mausoleum, lever);
    DrawGraves(L, T, A, Bh);
}

// A cell the cemetery may put something on.
bool c_MapGenerator::FreeForCemetery(int x, int y) const
{
    if (!Inside(x, y))
        return false;
    size_t cell = Index(x, y);
    return m_Wall[cell] == -1 && m_Deco[cell] == -1 && m_Layer2[cell] == -1 && !IsWater(m_Ground[cell]);
}

// The draw repeats until the footprint is free; walls pass the site test, so
// the inside of a mountain would keep it drawing for ever: after its bound
// the cemetery has no mausoleum.
bool c_MapGenerator::PlaceMausoleum(int L, int T, int A, int Bh, const c_ObjectList* mausoleum, int& px, int& py)
{
    int sx = mausoleum->m_SizeX;
    int sy = mausoleum->m_SizeY;
    for (int draws = 0; draws < k_MaxAttempts; draws++)
    {
        // With A and Bh of 12, px is L + 2 to L + 9 and py is T + 2 to T + 8. The footprint grows
        // to the right and upward from there.
        px = L + 2 + eng::Random::next() % (A - 4);
        py = T + 2 + eng::Random::next() % (Bh - 5);
        bool free = true;
        for (int k = 0; k < sy && free; k++)
            for (int i = 0; i < sx && free; i++)
                free = FreeForCemetery(px + i, py - k);
        if (free)
        {
            BuildMausoleum(px, py);
            return true;
        }
    }
    SendProtectionCounter("GenerateCemetary");
    return false;
}

void c_MapGenerator::BuildMausoleum(int px, int py)
{
    DrawOneDeco(px, py, k_Mausoleum, false);
    FlagCells({{px, py + 1}, {px + 1, py}, {px, py - 1}}, m_NoObject, m_NoMonster);
    FlagCells({{px - 1, py + 2}, {px, py + 2}, {px + 2, py + 2}, {px + 3, py + 2}}, m_NoObject);
    s_Entrances entrance;
    entrance.x = px;
    // The lever swaps the tile of this same cell, so the entrance and PlaceCemeteryLever must
    // agree on it.
    entrance.y = py - 1;
    entrance.MapLevel = CalculateRegionLevel(entrance.x, entrance.y);
    entrance.TemplateID = g_Game->FindMapTemplateLevel(entrance.MapLevel, MapTemplateType_Crypt, false, -1);
    int sizeX = 40 + eng::Random::next() % 21;
    int sizeY = 60 + eng::Random::next() % 11;
    SetTarget(entrance, sizeX, sizeY, sizeX / 2, sizeY - 6, 0);
    // A heart chest while the budget lasts, without spending it.
    entrance.MustSpawnHeartChest = m_HeartChestBudget > 0 ? 1 : 0;
    entrance.Artifact = -1;
    NameZone(entrance);
    m_Entrances.push_back(entrance);
}

void c_MapGenerator::PlaceCemeteryLever(int L, int T, int A, int Bh, int px, int py, const c_ObjectList* mausoleum,
                                        const c_ObjectList* leverObject)
{
    int lx = 0;
    int ly = 0;
    bool found = false;
    for (int draws = 0; draws < k_MaxAttempts && !found; draws++)
    {
        lx = L + 1 + eng::Random::next() % (A - 2);
        ly = T + 1 + eng::Random::next() % (Bh - 2);
        found = FreeForCemetery(lx, ly) && !m_NoObject[Index(lx, ly)];
    }
    if (!found)
    {
        SendProtectionCounter("GenerateCemetary");
        return;
    }
    DrawOneDeco(lx, ly, k_Lever, false);
    // Graves come next and skip flagged cells, so the lever keeps its four neighbours free of
    // them.
    FlagCells({{lx - 1, ly}, {lx, ly}, {lx + 1, ly}, {lx, ly - 1}, {lx, ly + 1}}, m_NoObject);
    s_GenerateLever lever;
    lever.PosX = lx;
    lever.PosY = ly;
    lever.ObjectRequired = -1;
    lever.Repeat = 0;
    lever.VisualEffect = 0;
    snprintf(lever.Sound, sizeof(lever.Sound), "%s", "sound_push_button");
    lever.TileOn = leverObject->m_Tiles + 2;
    lever.TileOff = leverObject->m_Tiles;
    lever.TilesOn.push_back({mausoleum->m_Tiles + 4, px, py - 1});
    lever.TilesOff.push_back({k_ClosedDoor, px, py - 1});
    lever.HasEntrance = 0;
    lever.ID = TakeLeverID();
    m_Levers.push_back(lever);
}

void c_MapGenerator::DrawGraves(int L, int T, int A, int Bh)
{
    // Graves stand 3 cells apart: an A of 12 gives three columns, at L + 2, L + 5 and L + 8.
    for (int i = 0; i < (A - 2) / 3; i++)
        for (int j = 0; j < (Bh - 1) / 3; j++)
        {
            int x = L + 2 + 3 * i;
            int y = T + 2 + 3 * j;
            if (eng::Random::next() % 4 == 0)
                continue;
            // The grave is drawn before the cell is tested, so a taken spot uses up the same
            // random numbers as a free one.
            int grave = k_FirstGrave + eng::Random::next() % 3;
            if (FreeForCemetery(x, y) && !m_NoObject[Index(x, y)])
                DrawOneDeco(x, y, grave, false);
        }
}
