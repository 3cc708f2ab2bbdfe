// Shop stock by villager type: the first fill and the restocks.
#include <algorithm>
#include <climits>
#include <vector>

#include "engine/clock.h"
#include "game/game.h"
#include "game/object_list.h"
#include "records/global_stats.h"
#include "records/record_validation.h"
#include "village/npc.h"
#include "village/village_tier.h"

namespace
{
// Excluded ids are turned away although their type fits; Listed ids enter whatever their type.
// 4213, 4214, 4221 and 4230 stand both here and in k_Type3Listed, so type 3 can stock them and
// type 1 does not draw them.
const int k_Type1Excluded[] = {3200, 4213, 4214, 4221, 4230, 4261};
const int k_Type2Excluded[] = {103, 107, 154, 183, 186, 213, 216, 243, 246, 274, 303, 306};
const int k_Type3Listed[] = {3202, 3208, 4213, 4214, 4221, 4230, 5048, 5049};
const int k_Type4Excluded[] = {1022, 1061, 1629, 1630, 1631, 1632, 1633, 1634, 1635, 1659};
const int k_Type4Listed[] = {2608, 2609};
const int k_MaxFruitlessDraws = 499;
const int k_MaxRowPicks = 1000;
const int k_CollectionType = 36;
const int k_ScrollFirst = 8800;
const int k_ScrollLast = 8819;
const int k_ScrollPrice = 750;

int Draw() { return eng::Random::next(); }

// Taking the array by reference keeps its length, so an id can be added to a list without changing
// a count.
template <size_t N>
bool Listed(const int (&ids)[N], int id)
{
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

// A price: the value times a factor, stopping at the int limit.
int Price(int value, float factor)
{
    // The limit is tested in double before the cast, since converting a number too large for int
    // is undefined. The fraction is cut off: 5 times 2.5 gives 12.
    double price = (double)(float)((float)value * factor);
    return price >= (double)INT_MAX ? INT_MAX : (int)price;
}

// Chosen when the factor is a whole number. The product is formed in 64 bits: 2000000000 times 2
// is 4000000000 there and comes back as INT_MAX.
int Price(int value, int factor)
{
    long long price = (long long)value * factor;
    return price > INT_MAX ? INT_MAX : (int)price;
}

int ValueOf(int item)
{
    const c_ObjectList* object = FindObjectDefinition(item);
    return object ? object->GetValue(true) : 0;
}

// Types without a case here get an empty pool, so types 6 and 7 live on the fixed rows of FillShop
// alone.
bool InPool(int type, int id, const c_ObjectList* object, const s_VillageTier& tier)
{
    float t = tier.m_Tier;
    switch (type)
    {
    case 1:
    {
        if ((object->m_Type != 30 && object->m_Type != 16) || object->m_GiveItem != -1 || Listed(k_Type1Excluded, id) ||
            object->GetDiamondCost(true) > 5)
            return false;
        int m = object->GetMinLevel();
        // At tier 5 a level 4 item passes, a level 5 item passes only if the player knows it, and
        // a level 6 item fails. Levels below 3 pass at any tier.
        return m < t || m < 3 || (m == t && PlayerKnows(id));
    }
    case 2:
    {
        if ((object->m_Type < 22 || object->m_Type > 27) && object->m_Type != 5)
            return false;
        int m = object->GetMinLevel();
        // The window is the tier and one level below: tier 6 takes levels 5 and 6. Level 10 is
        // left out at every tier.
        return m >= t - 1 && m <= t && m != 10 && !Listed(k_Type2Excluded, id);
    }
    case 3:
        return object->m_Type == 34 || Listed(k_Type3Listed, id);
    case 4:
        return (object->m_Type == 9 && object->m_GiveItem == -1 && !Listed(k_Type4Excluded, id)) ||
               Listed(k_Type4Listed, id);
    default:
        return false;
    }
}

bool IsCollectionItem(int item)
{
    const c_ObjectList* object = FindObjectDefinition(item);
    return object && object->m_Type == k_CollectionType;
}
}

// Builds the pool for the current tier, then fills an empty stock or renews one that has rows. The
// restocks count on that choice: they take remainders by the row count, which must not be 0. They
// may leave rows marked -1, so the cleanup has to come last.
void c_NPC::GenerateNewShop()
{
    if (!g_Game)
        return;
    std::vector<int> pool = ShopPool();
    if (m_Shop.empty())
        FillShop(pool);
    else
        RestockShop(pool);
    // A replacing draw that failed left its row without an item.
    DropEmptyRows();
}

std::vector<int> c_NPC::ShopPool()
{
    std::vector<int> pool;
    s_VillageTier tier = CurrentVillageTier();
    for (auto& entry : g_Game->m_Objects)
        if (InPool(m_NPCType, entry.first, entry.second, tier))
            pool.push_back(entry.first);
    return pool;
}

bool c_NPC::InShop(int item) const
{
    return std::any_of(m_Shop.begin(), m_Shop.end(), [item](const s_ShopItem& row) { return row.item == item; });
}

int c_NPC::DrawShopItem(const std::vector<int>& pool)
{
    if (pool.empty())
        return -1;
    // Once the stock holds the whole pool no draw can succeed, so the number of misses is bounded.
    for (int fruitless = 0; fruitless < k_MaxFruitlessDraws; ++fruitless)
    {
        int item = pool[Draw() % (int)pool.size()];
        if (m_Shop.empty() || !InShop(item))
            return item;
    }
    return -1;
}

s_ShopItem c_NPC::NewShopRow(int item)
{
    int value = ValueOf(item);
    // Type decides price and pieces. Type 4 asks 2.5 times the value for a single piece; the
    // default case, which serves type 1, asks twice the value and stocks 10 to 30 pieces.
    switch (m_NPCType)
    {
    case 2:
        return s_ShopItem{item, Price(value, 2), 1};
    case 3:
        return s_ShopItem{item, Price(value, 3), Draw() % 3 + 1};
    case 4:
        return s_ShopItem{item, Price(value, 2.5f), 1};
    default:
        return s_ShopItem{item, Price(value, 2), Draw() % 21 + 10};
    }
}

// Without global stats no row is added.
void c_NPC::AddScrollRow()
{
    if (g_GlobalStats)
        AddShop(g_GlobalStats->FindNewCollectionScroll(), k_ScrollPrice, 1);
}

void c_NPC::DropEmptyRows()
{
    m_Shop.erase(std::remove_if(m_Shop.begin(), m_Shop.end(), [](const s_ShopItem& row) { return row.item == -1; }),
                 m_Shop.end());
}

// A null failEvent keeps a failed draw silent.
bool c_NPC::AppendDrawn(const std::vector<int>& pool, const char* failEvent)
{
    int item = DrawShopItem(pool);
    if (item == -1)
    {
        if (failEvent)
            ReportStat(failEvent, 0);
        return false;
    }
    s_ShopItem row = NewShopRow(item);
    AddShop(row.item, row.cost, row.amount);
    return true;
}

bool c_NPC::ReplaceDrawn(size_t row, const std::vector<int>& pool, const char* failEvent)
{
    // Clearing the item first takes it out of the duplicate test, so the same item may be drawn
    // again. It also marks the row for DropEmptyRows if the draw fails.
    m_Shop[row].item = -1;
    int item = DrawShopItem(pool);
    if (item == -1)
    {
        ReportStat(failEvent, 0);
        return false;
    }
    m_Shop[row] = NewShopRow(item);
    return true;
}

void c_NPC::FillShop(const std::vector<int>& pool)
{
    if (m_NPCType == 6)
    {
        AddShop(37, 1, -1);
        AddShop(38, 1, -1);
    }
    if (m_NPCType == 7)
    {
        AddShop(3000, 2, -1);
        AddShop(3003, 5, -1);
        AddShop(3103, 9, -1);
        AddShop(3109, 15, -1);
    }
    int count = m_NPCType == 1 || m_NPCType == 4 ? 10 : m_NPCType == 2 || m_NPCType == 3 ? 5 : 0;
    // Rows hold different items, so no more are asked for than the pool has.
    count = std::min(count, (int)pool.size());
    // The unlimited row of types 1 and 3 goes in first because the restocks that spare it pick
    // their rows from index 1 up.
    if (m_NPCType == 1)
        AddShop(4000, ValueOf(4000), -1);
    if (m_NPCType == 3)
        AddShop(5018, Price(ValueOf(5018), 2), -1);
    // A failed draw ends the fill, and for type 1 the scroll row is then not added either.
    for (int i = 0; i < count; ++i)
        if (!AppendDrawn(pool, "ProtectionQuest4"))
            return;
    if (m_NPCType == 1)
        AddScrollRow();
}

void c_NPC::RestockShop(const std::vector<int>& pool)
{
    switch (m_NPCType)
    {
    case 2:
        RestockType2(pool);
        break;
    case 3:
        RestockType3(pool);
        break;
    case 4:
        RestockType4(pool);
        break;
    // FillShop gives these two types fixed rows with unlimited pieces, so there is nothing to
    // renew.
    case 6:
    case 7:
        break;
    default:
        RestockOthers(pool);
        break;
    }
}

void c_NPC::RestockType2(const std::vector<int>& pool)
{
    size_t n = m_Shop.size();
    // n stays right through the loop because a replacement keeps the row count, even when it
    // fails. Both draws may hit the same row, which is then replaced twice.
    for (int i = 0; i < 2; ++i)
        if (!ReplaceDrawn(Draw() % n, pool, "ProtectionQuest5"))
            return;
    if (n <= 4)
        AppendDrawn(pool, "ProtectionQuest6");
}

void c_NPC::RestockType3(const std::vector<int>& pool)
{
    size_t n = m_Shop.size();
    // The first row (5018) stays.
    if (n >= 2 && !ReplaceDrawn(1 + Draw() % (n - 1), pool, "ProtectionQuest14"))
        return;
    if (n > 5)
        return;
    AppendDrawn(pool, "ProtectionQuest6");
}

// Unlike DrawShopItem this may return an item already in stock.
int c_NPC::PickUnchecked(const std::vector<int>& pool)
{
    if (pool.empty())
    {
        ReportStatOnce("ShopPoolEmpty", m_NPCType);
        return -1;
    }
    return pool[Draw() % (int)pool.size()];
}

// Type 4 draws without the duplicate test.
void c_NPC::RestockType4(const std::vector<int>& pool)
{
    size_t n = m_Shop.size();
    for (int i = 0; i < 2; ++i)
    {
        size_t row = Draw() % n;
        m_Shop[row].item = -1;
        int item = PickUnchecked(pool);
        if (item == -1)
            return;
        m_Shop[row] = NewShopRow(item);
    }
    // A stock of 9 rows or fewer grows by one row; the count was taken before the replacements,
    // which do not change it.
    if (n > 9)
        return;
    int item = PickUnchecked(pool);
    if (item == -1)
        return;
    s_ShopItem row = NewShopRow(item);
    AddShop(row.item, row.cost, row.amount);
}

// Sells a row down by r % 6 + 5 pieces; a row that runs out loses its item.
void c_NPC::SellDown(size_t row, int r)
{
    s_ShopItem& stock = m_Shop[row];
    // Items of the collection type keep their pieces here; a restock does not sell them.
    if (IsCollectionItem(stock.item))
        return;
    // With 12 pieces and r = 10, 10 % 6 + 5 is 9 and 3 are left; with 9 pieces the row runs out.
    // An amount of -1 would run out at once, so the row of type 1 with unlimited pieces must stay
    // out of the callers' picks.
    int sold = r % 6 + 5;
    if (stock.amount - sold > 0)
    {
        stock.amount -= sold;
        return;
    }
    stock.amount = 0;
    stock.item = -1;
}

void c_NPC::RestockOthers(const std::vector<int>& pool)
{
    size_t n = m_Shop.size();
    // With 5 rows or more, two different rows after the first are sold down, and only those that
    // run out get a new item. A smaller stock sells nothing and gains up to two rows.
    if (n > 4)
    {
        size_t a = 1 + Draw() % (n - 1);
        size_t b = 1 + Draw() % (n - 1);
        for (int picks = 1; b == a; ++picks)
        {
            if (picks >= k_MaxRowPicks)
            {
                ReportStatOnce("ShopRowPicksExhausted", m_NPCType);
                return;
            }
            b = 1 + Draw() % (n - 1);
        }
        int r1 = Draw();
        int r2 = Draw();
        SellDown(a, r1);
        SellDown(b, r2);
        if (m_Shop[a].item == -1 && !ReplaceDrawn(a, pool, "ProtectionQuest9"))
            return;
        if (m_Shop[b].item == -1 && !ReplaceDrawn(b, pool, "ProtectionQuest10"))
            return;
        // Each failed draw ends the restock here, and with it the chance of a scroll.
        if (n <= 9 && !AppendDrawn(pool, nullptr))
            return;
    }
    else
    {
        if (!AppendDrawn(pool, "ProtectionQuest7") || !AppendDrawn(pool, "ProtectionQuest8"))
            return;
    }
    // A scroll still in stock blocks another; otherwise type 1 has one chance in five at each
    // restock that gets this far.
    bool hasScroll = std::any_of(m_Shop.begin(), m_Shop.end(), [](const s_ShopItem& row) {
        return row.item >= k_ScrollFirst && row.item <= k_ScrollLast;
    });
    if (m_NPCType == 1 && !hasScroll && Draw() % 5 == 0)
        AddScrollRow();
}
