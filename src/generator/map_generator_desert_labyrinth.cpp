// The desert labyrinth (and the final labyrinth's floors below the first):
// the temple's room grid in two sections, entered from the top, the lower
// section reached by a corridor down from the upper one, and stairs down in
// the lower half.
#include "engine/clock.h"
#include "game/game.h"
#include "game/map_template.h"
#include "generator/map_generator.h"
#include "world/tile.h"

namespace
{
const int k_Free = -2;
const int k_Outside = -3;
const int k_Attempts = 500;
// Rules 1 to 7 of the cave smoothing, as in the temples.
const int k_SmoothingRules = 7;
const int k_StairsDown = 110000002;
const int k_DesertTower = MapTemplateType_DesertTower;
// The desert towers below the labyrinths are of the wall 490.
const int k_DesertTowerWall = 490;
const int k_FinalBasement = 150030;
const int k_FinalLevel = 10;

struct s_LabyrinthStairs
{
    int sizeX;
    int sizeY;
    int leadToX;
    int leadToY;
};
// The final basement, entered at its foot; a desert tower, where its own
// entry lies.
const s_LabyrinthStairs k_ToFinalBasement = {18, 71, 3, 65};
const s_LabyrinthStairs k_ToDesertTower = {37, 95, 18, 89};
}

void c_MapGenerator::GenerateDesertTempleLabyrinth()
{
    const c_MapTemplate* map = g_Game ? g_Game->GetMapTemplate(m_TemplateID) : nullptr;
    if (!map || !HasLayers())
        return;
    SetRoomGridParameters(MapTemplateType_DesertLabyrinth);
    int threshold = TempleThreshold(m_SizeX, m_SizeY);
    int attempt = 0;
    for (;; attempt++)
    {
        LayOutDesertLabyrinth();
        if (CountFreeCells() <= threshold || attempt >= k_Attempts - 1)
            break;
    }
    if (attempt >= k_Attempts - 1)
        SendProtectionCounter("GenerateTempleLabyrinth");
    OpenStairsArrival();
    RaiseTempleCorridors();
    SealLeftOvers(map->m_TileEmpty);
    SmoothCaveWalls(k_SmoothingRules, "GenerateDesertTempleLabyrinth smoothing");
    PlaceLabyrinthStairs(map);
    GenerateSecondLayer();
}

// One attempt: the upper section grown down from the entry, the lower one
// from a corridor out of its lowest open cell.
void c_MapGenerator::LayOutDesertLabyrinth()
{
    int W = m_SizeX;
    int H = m_SizeY;
    if (H > 12)
        for (int y = 6; y <= H - 7; y++)
            for (int x = 3; x <= W - 4; x++)
                m_Wall[Index(x, y)] = k_Outside;
    if (H > 19)
        for (int y = 6; y <= H / 2 - 4; y++)
            for (int x = 3; x <= W - 4; x++)
                m_Wall[Index(x, y)] = k_Free;
    OpenTempleEntry(1);
    // The corridor's foot (H/2 + 3) stays free: sealed with the left-overs,
    // the smoothing opens it again onto the lower section.
    s_Site cell;
    OpenSectionBelow(3, 7, H / 2 + 2, cell);
}

void c_MapGenerator::PlaceLabyrinthStairs(const c_MapTemplate* map)
{
    int sx = 0;
    int sy = 0;
    if (!StairsCell(map, {2, m_SizeX - 3, m_SizeY / 2 + 3, m_SizeY - 9}, false, sx, sy))
    {
        SendStat("NoStairsGenerationArtifactTemple", 0);
        return;
    }
    m_Wall[Index(sx, sy)] = k_StairsDown;
    MarkStairsCells(sx, sy);
    bool final = map->m_Type == MapTemplateType_FinalLabyrinth;
    const s_LabyrinthStairs& target = final ? k_ToFinalBasement : k_ToDesertTower;
    int level = m_EntranceTile ? m_EntranceTile->m_TransitionMapLevel : 1;
    s_Entrances stairs;
    stairs.x = sx;
    stairs.y = sy;
    stairs.SizeX = target.sizeX;
    stairs.SizeY = target.sizeY;
    stairs.leadToX = target.leadToX;
    stairs.leadToY = target.leadToY;
    stairs.MapLevel = final ? k_FinalLevel : level;
    stairs.TemplateID =
        final ? k_FinalBasement : g_Game->FindMapTemplateLevel(level, k_DesertTower, true, k_DesertTowerWall);
    NameZone(stairs);
    stairs.Lit = 0;
    stairs.MustSpawnHeartChest = 0;
    stairs.Artifact = m_EntranceTile ? m_EntranceTile->m_TransitionArtifact : -1;
    stairs.SubsequentEntranceGenerated = 0;
    m_Entrances.push_back(stairs);
}
