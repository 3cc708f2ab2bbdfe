// Crypt doors on the islands of worlds with ocean: a stone slab with three
// tombstones around it, leading down to a crypt of the island's ring.
#include <algorithm>

#include "engine/clock.h"
#include "game/game.h"
#include "game/map_template.h"
#include "generator/cell_sum.h"
#include "generator/ground_kinds.h"
#include "generator/island_map.h"
#include "generator/map_generator.h"
#include "records/game_data.h"

namespace
{
const int k_CryptDoor = 110000000;
const int k_Tombstone = 101000270;
const int k_MaxTries = 500;
// No other decoration this close in both axes.
const int k_Clearance = 7;

const int k_Crypts[3][2] = {{3, 3}, {5, 4}, {7, 5}};
}

void c_MapGenerator::FeatureCrypt()
{
    if (g_GameData->GetWorldType() == 0)
        return;
    int number = CountForWorldSize(k_Crypts, 0);
    // The site scan runs from 9 to m_SizeX - 10, which needs a width of 19 to hold one column.
    if (number <= 0 || m_SizeX < 19)
        return;
    c_CellSum blocked;
    s_GroundKinds grounds(g_Game->m_WaterTileID);
    // A cell is blocked for any one of these reasons; a site needs none in the 5 by 5 cells round
    // it.
    blocked.Build(m_SizeX, m_SizeY, [&](int x, int y) {
        size_t cell = Index(x, y);
        int ground = m_Ground[cell];
        return grounds.IsWater(ground) || !grounds.IsBuilding(ground) || m_Wall[cell] != -1 || m_Reserved[cell] ||
               m_Deco[cell] != -1;
    });
    c_IslandMap islands;
    islands.Build(*this);
    std::vector<s_Site> sites;
    ScanSites(sites, 9, m_SizeX - 10, 9, m_SizeY - 10, [&](int x, int y) {
        return Ring(x, y) >= 2 && blocked.Count(x - 2, y - 2, x + 2, y + 2) == 0 && islands.OnIsland(x, y);
    });
    std::vector<bool> used(sites.size(), false);
    // With no sites crypts is 0, so the remainder by sites.size() is not reached.
    int crypts = std::min(number, (int)sites.size());
    for (int c = 0; c < crypts; c++)
    {
        // The value is dropped, but the draw moves the generator on; without it the draws that
        // follow would pick other sites.
        eng::Random::next();
        int taken = -1;
        int tries = 0;
        do
        {
            tries++;
            int index = eng::Random::next() % (int)sites.size();
            // The continue jumps to the loop condition, so a used site also counts against the
            // tries.
            if (used[(size_t)index])
                continue;
            // The blocked table is a picture from before the first crypt; this test reads the live
            // map and so keeps a new crypt away from those just built.
            if (DecoNear(sites[(size_t)index].x, sites[(size_t)index].y, k_Clearance))
            {
                // Decorations are not removed here, so a site once refused stays refused.
                used[(size_t)index] = true;
                continue;
            }
            taken = index;
        } while (taken < 0 && tries < k_MaxTries);
        // The last try ends the crypts, whatever it found.
        if (tries >= k_MaxTries)
            return;
        BuildCrypt(sites[(size_t)taken].x, sites[(size_t)taken].y);
        used[(size_t)taken] = true;
    }
}

bool c_MapGenerator::DecoNear(int x, int y, int reach) const
{
    for (int cy = y - reach; cy <= y + reach; cy++)
        for (int cx = x - reach; cx <= x + reach; cx++)
            if (Inside(cx, cy) && m_Deco[Index(cx, cy)] != -1)
                return true;
    return false;
}

void c_MapGenerator::BuildCrypt(int x, int y)
{
    m_Deco[Index(x, y)] = k_CryptDoor;
    m_Deco[Index(x, y - 1)] = m_Deco[Index(x - 1, y)] = m_Deco[Index(x + 1, y)] = k_Tombstone;
    // The slab has tombstones at its sides and back; the cells before it are kept free of objects
    // so the door can be reached.
    FlagCells({{x, y + 1}, {x - 1, y + 1}, {x + 1, y + 1}, {x, y + 2}}, m_NoObject);
    FlagDoorFront(m_NoMonster, x, y);
    s_Entrances entrance;
    entrance.x = x;
    entrance.y = y;
    // With the budget used up no draw is made; otherwise one crypt in three takes a heart chest
    // and spends one.
    if (m_HeartChestBudget >= 1 && eng::Random::next() % 3 == 0)
    {
        entrance.MustSpawnHeartChest = 1;
        m_HeartChestBudget--;
    }
    int level = CalculateRegionLevel(x, y);
    entrance.TemplateID = g_Game->FindMapTemplateLevel(level, MapTemplateType_Crypt, false, -1);
    int sizeX = 40 + eng::Random::next() % 21;
    int sizeY = 60 + eng::Random::next() % 11;
    SetTarget(entrance, sizeX, sizeY, sizeX / 2, sizeY - 6, 0);
    entrance.MapLevel = level;
    entrance.Artifact = -1;
    NameZone(entrance);
    m_Entrances.push_back(entrance);
}
