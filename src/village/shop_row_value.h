#pragma once
#include <cstdint>

struct s_ShopItem;

// One villager shop row packed into the one value a menu is opened with, and
// the prices and purses of the shop and its quantity popup.
//
// V = item x 1,000,000 + price x 100 + amount for a limited row, and
// -(item x 1,000,000 + price x 100) for an unlimited one (amount -1); a token
// villager's row lies 10^13 further from zero. Only prices 0..9,999 and
// amounts 0..99 (or -1) fit: the shop keeps a row that does not.
namespace shop_row
{
const int k_TokenVillager = 6;

struct s_Decoded
{
    int item = -1;  // -1 for an id outside int
    int cost = 0;
    int stock = 0;  // -1 unlimited
    long remainder = 0;
    bool token = false;
};

long Pack(const s_ShopItem& row, bool token);
bool Fits(const s_ShopItem& row);
s_Decoded Decode(long value);

// The price a villager asks for a row of unit cost c: coins less 5 % per shop
// lesson (0..10 lessons, a stored count outside read as its nearer end), or
// tokens at cost.
int ShownPrice(int cost, bool token);
// The player's tower tokens (64 bits) and what the screens compare prices
// with: tokens at most the int maximum, or the backpack's coins.
uint64_t Tokens();
int Purse(bool token);
// Object ids a shop may sell: 0..9,999 and defined.
bool Sellable(int objectID);
}
