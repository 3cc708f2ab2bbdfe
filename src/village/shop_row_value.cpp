/*
 * Packs a shop row into one number and back, and works out the prices and funds the shop compares.
 * Pack does not check its input, so Fits must be asked first; Decode undoes Pack for the rows that
 * fit.
 */
#include "village/shop_row_value.h"

#include <algorithm>
#include <climits>

#include "game/game.h"
#include "inventory/chest.h"
#include "records/game_player_data.h"
#include "village/npc.h"

namespace
{
// This value needs more than 32 bits, so the packing relies on a 64-bit long.
const long k_TokenShift = 10000000000000L;
const long k_ItemShift = 1000000L;
const long k_PriceShift = 100L;
const int k_MaxPrice = 9999;
const int k_MaxAmount = 99;
const int k_MaxLessons = 10;
}

namespace shop_row
{
long Pack(const s_ShopItem& row, bool token)
{
    // Item 12 at price 250 with 3 left gives 12025003; without a limit it gives -12025000.
    long value = static_cast<long>(row.item) * k_ItemShift + static_cast<long>(row.cost) * k_PriceShift;
    if (row.amount == -1)
        return token ? -value - k_TokenShift : -value;
    value += row.amount;
    return token ? value + k_TokenShift : value;
}

bool Fits(const s_ShopItem& row)
{
    bool amount = row.amount == -1 || (row.amount >= 0 && row.amount <= k_MaxAmount);
    // The item must stay below 10,000,000, or its share of the value would reach the token shift
    // and read as a token row.
    return row.item >= 0 && row.item < k_TokenShift / k_ItemShift && row.cost >= 0 && row.cost <= k_MaxPrice &&
           amount;
}

s_Decoded Decode(long value)
{
    s_Decoded row;
    // Only the shift is taken off here; the sign stays, since it still tells an unlimited row from
    // a limited one.
    if (value >= k_TokenShift)
    {
        row.token = true;
        value -= k_TokenShift;
    }
    else if (value <= -k_TokenShift)
    {
        row.token = true;
        value += k_TokenShift;
    }
    long whole = value < 0 ? -value : value;
    long item = whole / k_ItemShift;
    row.item = item > INT_MAX ? -1 : static_cast<int>(item);
    row.cost = static_cast<int>((whole % k_ItemShift) / k_PriceShift);
    row.stock = value < 0 ? -1 : static_cast<int>(whole % k_PriceShift);
    // Pack leaves these two digits 0 for an unlimited row, so anything else there shows a value it
    // did not make.
    row.remainder = whole % k_PriceShift;
    return row;
}

int ShownPrice(int cost, bool token)
{
    if (token)
        return cost;
    long long lessons = std::clamp(g_GamePlayerData ? g_GamePlayerData->m_LessonShopRebate : 0, 0, k_MaxLessons);
    // Each lesson takes a twentieth, and the division drops the fraction of the rebate: cost 250
    // with 3 lessons gives -37, so the price is 213.
    long long rebate = static_cast<long long>(cost) * lessons / -20;
    return static_cast<int>(std::clamp<long long>(cost + rebate, INT_MIN, INT_MAX));
}

uint64_t Tokens() { return g_GamePlayerData ? g_GamePlayerData->m_InfernoToken : 0; }

int Purse(bool token)
{
    if (token)
        return static_cast<int>(std::min<uint64_t>(Tokens(), INT_MAX));
    c_Chest* backpack = g_GamePlayerData ? g_GamePlayerData->GetBackpack() : nullptr;
    return backpack ? backpack->m_Coin : 0;
}

bool Sellable(int objectID) { return c_GamePlayerData::ValidObjectID(objectID) && FindObjectDefinition(objectID); }
}
