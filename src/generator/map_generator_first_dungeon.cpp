// The player's first ways underground, both beside the start: a short ridge
// just above it with a cave door, and the first dungeon just below it, a
// level-1 temple that always holds a heart chest.
#include "engine/clock.h"
#include "game/game.h"
#include "game/map_template.h"
#include "game/object_list.h"
#include "generator/map_generator.h"

namespace
{
const int k_FirstDungeon = 7009;
const int k_Bridge = 501;
const int k_FirstCave = 1;
const int k_FirstTempleWall = 496;
}

void c_MapGenerator::GenerateFirstMountain()
{
    c_MapTemplate* map = g_Game->GetMapTemplate(m_TemplateID);
    c_MapTemplate* cave = g_Game->GetMapTemplate(k_FirstCave);
    if (!map || !cave)
        return;
    int cx = m_SizeX / 2;
    int cy = m_SizeY / 2;
    int k = eng::Random::next() % 3;
    for (int y = cy - 9; y <= cy - 6; y++)
        for (int x = cx - 3 - k; x <= cx + 2 + k; x++)
            if (x < m_SizeX - 3 && Inside(x, y))
                m_Wall[Index(x, y)] = map->m_TileWall;
    int d = 2 * (k + 3) - 4;
    s_Entrances entrance;
    entrance.x = cx - d / 2 + eng::Random::next() % d;
    entrance.y = cy - 7;
    if (!Inside(entrance.x, entrance.y))
        return;
    m_Wall[Index(entrance.x, entrance.y)] = map->m_TileEntrance;
    // The coast mountains of step 10 cover cliffs that are not reserved.
    m_Reserved[Index(entrance.x, entrance.y)] = 1;
    entrance.SizeX = 40 + eng::Random::next() % 26;
    entrance.SizeY = 40 + eng::Random::next() % 26;
    entrance.leadToX = entrance.SizeX / 2;
    entrance.leadToY = entrance.SizeY - 6;
    entrance.Lit = cave->m_Lit ? 1 : 0;
    entrance.TemplateID = k_FirstCave;
    entrance.MapLevel = 1;
    entrance.Artifact = -1;
    entrance.SubsequentEntranceGenerated = 1;
    FlagDoorFront(m_NoMonster, entrance.x, entrance.y);
    FlagDoorFront(m_NoObject, entrance.x, entrance.y);
    NameZone(entrance);
    if (eng::Random::next() % 100 < 80)
    {
        s_Entrances deeper;
        deeper.Artifact = 0;
        deeper.TemplateID = g_Game->FindMapTemplateLevel(1, MapTemplateType_Cave, true, cave->m_TileWall);
        NameZone(deeper);
        entrance.SubsequentEntrances.push_back(deeper);
    }
    m_Entrances.push_back(entrance);
}

void c_MapGenerator::FeatureFirstDungeon()
{
    const c_ObjectList* dungeon = StructureObject(k_FirstDungeon, "FirstDungeon");
    int cx = m_SizeX / 2;
    int cy = m_SizeY / 2;
    if (!dungeon)
        return;
    int sx = dungeon->m_SizeX;
    int sy = dungeon->m_SizeY;
    // The flag block holds the structure, the bridge below it and a margin.
    if (!RectInside(cx - 2, cy + 5 - sy, cx + sx - 1, cy + 9))
    {
        SendProtectionCounter("FirstDungeon");
        return;
    }
    for (int y = cy + 5; y <= cy + 7; y++)
        for (int x = cx - 1; x <= cx + 1; x++)
            m_Ground[Index(x, y)] = 0;
    DrawOneWall(cx - 1, cy + 6, k_FirstDungeon);
    MarkRect(cx - 2, cy + 5 - sy, cx + sx - 1, cy + 8);
    DrawOneDeco(cx - 1, cy + 9, k_Bridge, true);
    SetFlag(m_NoObject, cx - 1, cy + 8);
    SetFlag(m_NoObject, cx - 1, cy + 9);
    s_Entrances entrance;
    entrance.x = cx;
    entrance.y = cy + 6;
    entrance.SizeX = 50;
    entrance.SizeY = 65;
    entrance.leadToX = 25;
    entrance.leadToY = 59;
    entrance.Lit = 0;
    entrance.TemplateID = g_Game->FindMapTemplateLevel(1, MapTemplateType_Temple, false, k_FirstTempleWall);
    entrance.MapLevel = 1;
    // Always a heart chest, outside the budget.
    entrance.MustSpawnHeartChest = 1;
    entrance.Artifact = -1;
    NameZone(entrance);
    m_Entrances.push_back(entrance);
}
