// Loot chests of generated interiors: one chest placed and filled by the
// map's level, and the chests of a temple-family interior in its wall niches.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "game/game.h"
#include "game/map_template.h"
#include "game/object_list.h"
#include "generator/map_generator.h"
#include "generator/terrain_tiles.h"
#include "inventory/chest.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/global_stats.h"
#include "world/tile.h"

namespace
{
const int k_SmallChest = 4013;
const int k_MiddleChest = 4015;
const int k_LargeChest = 4017;
const int k_ChestKind = 2;
const int k_ChestSlots = 8;
const int k_Diamond = 40;
const int k_NeverInChests = 3200;
const int k_LessonA = 8077;
const int k_LessonB = 8076;
const int k_MaxChestAttempts = 500;
const int k_CoinBase[10] = {1, 1, 2, 3, 4, 5, 6, 7, 8, 9};

struct s_Cell
{
    int x;
    int y;
};

// Levels 1 and 2 both give 1 and level 10 gives 9; a level outside 1 to 10 gives 0, which leaves
// the chest without rolled coins.
int CoinBase(int level) { return level >= 1 && level <= 10 ? k_CoinBase[level - 1] : 0; }

// The player's found flag; an id outside the flags reads as not found.
bool Known(int id)
{
    return g_GamePlayerData && c_GamePlayerData::ValidObjectID(id) && g_GamePlayerData->m_ObjectsFound[id];
}

// The item's levels must reach level and start no later than highest. Items that start at level 1
// also pass the second test for a level below 1, such as the 0 SpawnChests uses without an
// entrance tile.
bool WithinLevels(const c_ObjectList& def, int level, int highest)
{
    int minLevel = def.GetMinLevel();
    return def.m_MaxLevel >= level && (minLevel <= highest || minLevel == 1);
}

// The items a chest of that grade and level may hold, in ascending id; an
// unfound material is let in one time in five (one draw for each).
std::vector<int> ChestCandidates(int chest, int level)
{
    std::vector<int> items;
    // A large chest looks one level ahead: at level 4 it may hold a material that starts at level
    // 5.
    int highest = chest == k_LargeChest ? level + 1 : level;
    for (const auto& entry : g_Game->m_Objects)
    {
        const c_ObjectList* def = entry.second;
        if (!def || def->m_GiveItem != -1)
            continue;
        int type = def->m_Type;
        if ((type == 30 || type == 16) && def->m_ID != k_NeverInChests && WithinLevels(*def, level, highest))
        {
            if (Known(def->m_ID) || Draw() % 5 == 0)
                items.push_back(def->m_ID);
            continue;
        }
        // Type 17 needs a large chest, type 19 fits each grade; both must be found already and do
        // not get the extra level.
        bool crafted = type == 17 && chest == k_LargeChest;
        if ((crafted || type == 19) && WithinLevels(*def, level, level) && Known(def->m_ID))
            items.push_back(def->m_ID);
    }
    return items;
}

int ItemCount(int chest)
{
    if (chest == k_SmallChest)
        return 2 + Draw() % 3;
    if (chest == k_MiddleChest)
        return 3 + Draw() % 2;
    return 5 + Draw() % 2;
}

// The reductions add up. A small chest's roll of 3 with halve gives 1, and type 19 then gives 0,
// which the last line raises to 1.
int ItemAmount(int chest, const c_ObjectList& def, bool halve)
{
    int amount = chest == k_SmallChest ? 3 + Draw() % 2 : chest == k_MiddleChest ? 4 + Draw() % 3 : 5 + Draw() % 4;
    if (halve)
        amount /= 2;
    if (def.m_Type == 17 || def.m_Type == 19)
        amount /= 2;
    if (def.m_Type == 16)
    {
        int cost = def.GetDiamondCost(false);
        if (cost == 2)
            amount = (int)(amount / 1.5);
        else if (cost >= 3)
            amount /= 2;
    }
    return std::max(amount, 1);
}

// The items: each a candidate the chest does not hold yet. A chest holding a
// candidate from the start could redraw for ever, so each item has at most
// k_MaxChestItemDraws draws; then the chest takes no more items.
void FillItems(c_MapGenerator& gen, c_Chest& box, int chest, int level, bool halve)
{
    std::vector<int> items = ChestCandidates(chest, level);
    // The cap also covers an empty list: count is then 0 and the remainder by items.size() below
    // is not reached.
    int count = std::min(ItemCount(chest), (int)items.size());
    if (chest == k_LargeChest)
        box.AddItem(k_Diamond, 10 + Draw() % 4, -1, -1, false);
    for (int i = 0; i < count; i++)
    {
        int item = items[Draw() % items.size()];
        int draws = 1;
        while (box.GetItemAmountTotal(item) > 0 && draws < c_MapGenerator::k_MaxChestItemDraws)
        {
            item = items[Draw() % items.size()];
            draws++;
        }
        if (box.GetItemAmountTotal(item) > 0)
        {
            gen.SendProtectionCounter("SpawnOneChest");
            return;
        }
        box.AddItem(item, ItemAmount(chest, *FindObjectDefinition(item), halve), -1, -1, false);
    }
}

int ExtraChance(int chest)
{
    if (chest == k_SmallChest)
        return 10;
    return chest == k_MiddleChest ? 25 : 50;
}

// The first roll gives a collection container one time in ten and ends the extras even when none
// is found. Of the rest, a large chest gets something half the time, 45 in 100 overall; a small
// one 9 in 100.
void AddExtras(c_MapGenerator& gen, c_Chest& box, int chest)
{
    if (Draw() % 100 <= 9)
    {
        int container = g_GlobalStats ? g_GlobalStats->FindNewCollectionContainer() : 0;
        if (container > 0 && FindObjectDefinition(container))
            box.AddItem(container, 1, -1, -1, false);
        else
            gen.ReportOnce("GeneratorCollectionPieceWithoutDefinition", container);
        return;
    }
    if (Draw() % 100 >= ExtraChance(chest))
        return;
    switch (Draw() % 3)
    {
    case 0:
        box.AddItem(k_LessonA, 1, -1, -1, false);
        break;
    case 1:
        box.AddItem(k_LessonB, 1, -1, -1, false);
        break;
    default:
        box.AddItem(k_Diamond, 10 + Draw() % 4, -1, -1, false);
        break;
    }
}
}

void c_MapGenerator::SpawnOneChest(int x, int y, int chest, int level, bool halve)
{
    const c_ObjectList* def = g_Game ? FindObjectDefinition(chest) : nullptr;
    // All checks come before the first write, so a refused chest leaves the layers as they were.
    if (!HasLayers() || !g_GameData || !Inside(x, y) || !def || def->m_Tiles == -1)
    {
        ReportOnce("GeneratorChestNotPlaced", chest);
        return;
    }
    size_t cell = Index(x, y);
    m_Deco[cell] = def->m_Tiles;
    m_NoObject[cell] = 1;
    m_ObjectOnMapID[cell] = m_NextObjectOnMapID++;
    c_Chest* box = g_GameData->CreateNewChest(chest, x, y, m_MapName, k_ChestKind, k_ChestSlots);
    // Level 5 gives 4 and a large chest makes it 24; the roll of 85 to 114 percent then gives 20
    // to 27 coins.
    int base = CoinBase(level);
    if (chest == k_MiddleChest)
        base *= 3;
    else if (chest == k_LargeChest)
        base *= 6;
    if (halve)
        base >>= 1;
    int gold = (int)((float)(85 + Draw() % 30) * (float)base / 100.0f);
    box->m_Coin = std::max(0, box->m_Coin + gold);
    FillItems(*this, *box, chest, level, halve);
    AddExtras(*this, *box, chest);
}

namespace
{
struct s_ChestCounts
{
    int small = 0;
    int middle = 0;
    int large = 0;
};

// The chest table, applied row by row.
s_ChestCounts ChestCounts(const c_MapTemplate& templ, int width)
{
    s_ChestCounts counts;
    int type = templ.m_Type;
    if (type == MapTemplateType_Temple)
    {
        counts.small = 1 + Draw() % 2;
        counts.middle = 1;
    }
    // Later rows overwrite earlier ones: a level 1 temple ends with one middle chest, but a level
    // 1 basement still gets its small ones from the row below.
    if (templ.m_Level == 1)
    {
        counts.small = 0;
        counts.middle = 1;
    }
    if (type == MapTemplateType_Basement)
    {
        counts.small = 1 + Draw() % 2;
        counts.middle = 0;
    }
    if (type == MapTemplateType_Crypt)
    {
        counts.small = 2 + Draw() % 3;
        counts.middle = 1;
    }
    if (type == MapTemplateType_LavaCave)
        counts = templ.m_Deep ? s_ChestCounts{0, 0, 1} : s_ChestCounts{0, 1, 0};
    // Wide maps add to whatever the rows above left, so a lava cave 60 wide that is not deep has
    // one small and two middle chests.
    if (width >= 60)
    {
        counts.small++;
        counts.middle++;
    }
    if (templ.m_Deep && type != MapTemplateType_LavaCave && Draw() % 100 < 50)
        counts.large++;
    // Stands last so that it also clears the chests added for width and depth.
    if (type == MapTemplateType_FinalLabyrinth)
        counts = s_ChestCounts{};
    return counts;
}

// A niche at the foot of a wall, open in front, on the template's ground and
// away from the entry.
bool Niche(const c_MapGenerator& gen, int ground, int x, int y)
{
    // Reads the layers without a bounds test, down to y + 2; SpawnChests keeps x and y two cells
    // from the edges.
    auto wall = [&gen](int cx, int cy) { return gen.m_Wall[gen.Index(cx, cy)]; };
    size_t cell = gen.Index(x, y);
    if (gen.m_NoObject[cell] || gen.m_Deco[cell] != -1)
        return false;
    if (wall(x, y) == -1 || wall(x - 1, y) == -1 || wall(x + 1, y) == -1 || wall(x, y - 1) == -1)
        return false;
    if (wall(x, y + 1) != -1 || wall(x, y + 2) != -1)
        return false;
    for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++)
            if (gen.m_Ground[gen.Index(x + dx, y + dy)] != ground)
                return false;
    // Refused when near on both axes: 3 right and 3 down of the entry is too close, 4 right on the
    // same row is not.
    return !(std::abs(x - gen.m_EntryX) < 4 && std::abs(y - gen.m_EntryY) < 4);
}

// With 2 small, 1 middle and 1 large, chests 0 and 1 are small, 2 is middle and 3 is large.
int ChestGrade(int i, const s_ChestCounts& counts)
{
    if (i < counts.small)
        return k_SmallChest;
    return i < counts.small + counts.middle ? k_MiddleChest : k_LargeChest;
}
}

void c_MapGenerator::SpawnChests()
{
    c_MapTemplate* templ = g_Game && HasLayers() ? g_Game->GetMapTemplate(m_TemplateID) : nullptr;
    if (!templ)
        return;
    s_ChestCounts counts = ChestCounts(*templ, m_SizeX);
    std::vector<s_Cell> all;
    std::vector<s_Cell> far;
    bool farCorner = m_SizeX >= 71 && m_SizeY >= 71 && m_Origin.m_FloorLevel == 0;
    for (int x = 2; x < m_SizeX - 2; x++)
        for (int y = 2; y < m_SizeY - 2; y++)
        {
            if (!Niche(*this, templ->m_TileGround, x, y))
                continue;
            all.push_back({x, y});
            // A map of 80 by 80 on floor 0 counts cells with x and y from 43 on as far. Without
            // the far corner it is the upper part: y below 22 when the map is 50 high.
            bool inFar = farCorner ? x >= m_SizeX / 2 + 3 && y >= m_SizeY / 2 + 3 : y < m_SizeY / 2 - 3;
            if (inFar)
                far.push_back({x, y});
        }
    int level = m_EntranceTile ? m_EntranceTile->m_TransitionMapLevel : 0;
    int total = counts.small + counts.middle + counts.large;
    for (int i = 0; i < total; i++)
    {
        // Chests beyond the number of niches are dropped, and as the small ones come first, the
        // higher grades are lost first.
        if (i >= (int)all.size())
            continue;
        bool placed = false;
        for (int attempt = 0; attempt < k_MaxChestAttempts && !placed; attempt++)
        {
            // Three draws in four aim at the far niches. When there are none, such an attempt is
            // spent and the others still choose among all.
            const std::vector<s_Cell>& list = (Draw() & 3) != 0 ? far : all;
            if (list.empty())
                continue;
            s_Cell cell = list[Draw() % list.size()];
            // Both lists were made before the first chest, so a niche filled since then shows up
            // here.
            if (m_Deco[Index(cell.x, cell.y)] != -1)
                continue;
            SpawnOneChest(cell.x, cell.y, ChestGrade(i, counts), level, false);
            placed = true;
        }
        if (!placed)
        {
            SendProtectionCounter("GenerateChest");
            return;
        }
    }
}
