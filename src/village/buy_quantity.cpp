/*
 * Runs the popup that picks a quantity of one shop row and buys it. init unpacks the row into
 * item, unit cost, stock and mode; the plus and minus steps change the quantity, and ShowPrice
 * redraws the cost from it. In token mode the purchase raises a tower bonus instead of filling the
 * backpack. A click pays first, then delivers, lowers the villager's stock, tries to equip the
 * item, saves and closes. What the purse lacks is charged in diamonds, by the same calculation for
 * display and payment.
 */
#include "village/buy_quantity.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "game/game.h"
#include "game/object_list.h"
#include "inventory/chest.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/global_stats.h"
#include "records/record_validation.h"
#include "records/stats.h"
#include "records/user_data.h"
#include "screens/screen_measures.h"
#include "ui/action_word_handlers.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"
#include "ui/menu_factory.h"
#include "village/auto_equip.h"
#include "village/menu_npc_shop.h"
#include "village/shop_row_value.h"
#include "village/token_price.h"
#include "village/village_screen.h"

using village_screen::SetText;

namespace
{
const int k_AttackPotion = 37;
const int k_CoinObject = 30;
const int k_CollectionType = 36;
// The quantity limit that AddCreationNumber applies when the stock is -1.
const int k_Unlimited = 9999999;
const int k_FirstEquipStat = 59;
const float k_TipSeconds = 4.0f;

c_Chest* Backpack() { return g_GamePlayerData ? g_GamePlayerData->GetBackpack() : nullptr; }

int Diamonds() { return g_UserData ? g_UserData->m_Diamonds : 0; }

int ToInt(long long value) { return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

bool BackpackTakes(int item, long long amount)
{
    // The amount is compared with INT_MAX before it is narrowed, so a huge quantity is refused
    // instead of wrapping to a small one.
    c_Chest* backpack = Backpack();
    return backpack && amount <= INT_MAX && backpack->CanAddItem(item, static_cast<int>(amount));
}

// ceil(a / b) for a >= 0, b > 0.
long long CeilDiv(long long a, long long b) { return (a + b - 1) / b; }
}

c_BuyQuantity::c_BuyQuantity(const char* name) : c_Menu(name) {}

c_BuyQuantity::~c_BuyQuantity() = default;

c_BuyQuantity* c_BuyQuantity::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_BuyQuantity>(name, value, flag);
}

int c_BuyQuantity::BonusStep(long long level)
{
    // The step grows with the level to keep it in proportion: 199 gives 1, 200 gives 10 and 1,500
    // still gives 10.
    if (level < 200)
        return 1;
    if (level < 2000)
        return 10;
    if (level < 20000)
        return 100;
    if (level < 200000)
        return 1000;
    if (level < 2000000)
        return 10000;
    return 100000;
}

int c_BuyQuantity::Bonus()
{
    if (!g_GamePlayerData)
        return 0;
    // Item 37 selects the attack bonus; any other item id selects defence. RaiseBonus makes the
    // same choice.
    return m_ItemID == k_AttackPotion ? g_GamePlayerData->m_TowerExtraBonusAttack
                                      : g_GamePlayerData->m_TowerExtraBonusDefense;
}

void c_BuyQuantity::RaiseBonus(int units)
{
    if (!g_GamePlayerData)
        return;
    int& bonus = m_ItemID == k_AttackPotion ? g_GamePlayerData->m_TowerExtraBonusAttack
                                            : g_GamePlayerData->m_TowerExtraBonusDefense;
    // Added in 64 bits and clamped, so a bonus near the int limit stops there instead of
    // overflowing.
    bonus = ToInt(static_cast<long long>(bonus) + units);
}

// A row too large for the packed value is taken from the shop that opened
// this popup with that value.
bool c_BuyQuantity::TakeTappedRow(long value)
{
    c_MenuNPCShop* shop = action_words::FindMenu<c_MenuNPCShop>("menunpcshop");
    // The shop's row is used only if it was tapped with this same value and does not fit the
    // packing; otherwise the decoded fields stand.
    if (!shop || shop->m_TappedValue != value || shop_row::Fits(shop->m_TappedRow))
        return false;
    m_ItemID = shop->m_TappedRow.item;
    m_UnitCost = shop->m_TappedRow.cost;
    m_Stock = shop->m_TappedRow.amount;
    m_TokenMode = shop->TokenShop();
    return true;
}

bool c_BuyQuantity::init(long value, bool flag)
{
    shop_row::s_Decoded row = shop_row::Decode(value);
    m_ItemID = row.item;
    m_UnitCost = row.cost;
    m_Stock = row.stock;
    m_TokenMode = row.token;
    // Must run before the quantity is set, since it can replace the item and the mode that the
    // starting quantity depends on.
    TakeTappedRow(value);
    c_Menu::init(row.remainder, flag);
    // A token purchase starts at one full step: with a bonus of 1,500 the popup opens at 10.
    m_Quantity = m_TokenMode ? BonusStep(Bonus()) : 1;
    float s = screen_measures::Scale();
    SetText(*this, "menu_Qte_number", "%d", m_Quantity);
    SetText(*this, "CoinAvailable", "%d", GetCoin());
    SetText(*this, "DiamondAvailable", "%d", Diamonds());
    village_screen::SetScale(*this, "DiamondPossession", 2.0f * s);
    village_screen::SetScale(*this, "DiamondNeeded", 2.0f * s);
    village_screen::SetScale(*this, "CoinPossession", 1.5f * s);
    village_screen::SetScale(*this, "CoinNeeded", 1.5f * s);
    const c_ObjectList* coin = FindObjectDefinition(k_CoinObject);
    const char* currency = m_TokenMode ? "token" : (coin ? coin->GetIconResource() : "");
    village_screen::SetImage(*this, "CoinNeeded", currency);
    village_screen::SetImage(*this, "CoinPossession", currency);
    // An item that cannot be sold is treated like an undefined one: no icon, name or description.
    const c_ObjectList* item = shop_row::Sellable(m_ItemID) ? FindObjectDefinition(m_ItemID) : nullptr;
    SetElementVisible("itemicon", item != nullptr);
    if (item)
    {
        village_screen::SetImage(*this, "itemicon", item->GetIconResource());
        village_screen::SetScale(*this, "itemicon", (item->m_Type == k_CollectionType ? 1.5f : 2.0f) * s);
    }
    SetText(*this, "ItemName", "%s", item ? village_screen::Localized(item->m_Label) : "");
    if (!m_TokenMode)
    {
        const char* description = item && item->GestDescription()[0] ? village_screen::Localized(item->GestDescription()) : "";
        SetText(*this, "ItemDesc", "%s", description);
    }
    ShowPrice();
    // With a single piece in stock there is no quantity to choose, so the number and both buttons
    // are hidden.
    for (const char* name : {"menu_Qte_number", "plus", "minus"})
        SetElementVisible(name, m_Stock != 1);
    return true;
}

// Widened before multiplying: 50,000 pieces at 50,000 each come to 2,500,000,000, which an int
// cannot hold.
long long c_BuyQuantity::Price() { return static_cast<long long>(m_UnitCost) * m_Quantity; }

void c_BuyQuantity::ShowPrice()
{
    SetText(*this, "menu_Qte_number", "%d", m_Quantity);
    long long price = Price();
    // On a shortfall the price splits as Pay will charge it: with 200 coins against a price of
    // 500, the coin label shows 200 and the diamond label shows the cost of the rest.
    bool covered = GetCoin() >= price;
    SetElementVisible("DiamondNeeded", !covered);
    SetElementVisible("Diamondprice", !covered);
    if (covered)
    {
        SetText(*this, "price", "%lld", price);
        village_screen::SetColour(*this, "price", village_screen::k_Brown);
        return;
    }
    SetText(*this, "price", "%d", GetCoin());
    int diamonds = GetDiamondCost();
    SetText(*this, "Diamondprice", "%i", diamonds);
    // Dark red marks a price that Pay would refuse, because both use Covers.
    village_screen::SetColour(*this, "Diamondprice",
                              Covers(diamonds) ? village_screen::k_Brown : village_screen::k_DarkRed);
}

// Whether that diamond price pays a shortfall: none at all never does (an
// item without a diamond price would otherwise go for what the purse holds).
bool c_BuyQuantity::Covers(int diamonds) { return diamonds > 0 && Diamonds() >= diamonds; }

void c_BuyQuantity::update(float dt)
{
    if (!m_Active)
        return;
    if (m_TokenMode)
    {
        SetText(*this, "CurrentIncrease", "%d%%", Bonus());
        SetText(*this, "NewIncrease", "%lld%%", static_cast<long long>(Bonus()) + m_Quantity);
    }
    c_Menu::update(dt);
}

void c_BuyQuantity::AddCreationNumber(int step, int)
{
    long long wanted = static_cast<long long>(m_Quantity) + step;
    // The room is checked for the whole new quantity, not just the added pieces. Token purchases
    // skip this because they put nothing in the backpack.
    if (!m_TokenMode && !BackpackTakes(m_ItemID, wanted))
    {
        SetExplanation(village_screen::Localized("code_25"), k_TipSeconds, false);
        return;
    }
    long long applied = step;
    // The step size follows the level the chosen quantity would reach: bonus 150 with quantity 60
    // makes 210, so one press moves by 10.
    if (m_TokenMode)
        applied *= BonusStep(static_cast<long long>(m_Quantity) + Bonus());
    long long limit = m_Stock == -1 ? k_Unlimited : m_Stock;
    bool down = applied < 0 && m_Quantity > 1;
    // The test uses the quantity before the step: a large token step may pass the limit.
    bool up = applied >= 0 && m_Quantity < limit;
    if (down || up)
    {
        // Going down stops at 1, even when a token step is larger than the quantity left.
        m_Quantity = ToInt(std::max<long long>(1, m_Quantity + applied));
        village_screen::Click();
    }
    ShowPrice();
}

// --- what a shortfall costs in diamonds ---

int c_BuyQuantity::GetDiamondCost() { return m_TokenMode ? TokenDiamonds() : CoinDiamonds(); }

int c_BuyQuantity::TokenDiamonds()
{
    uint64_t tokens = shop_row::Tokens();
    // Past this test the token count is below the quantity, so converting it to a signed type
    // loses nothing.
    if (tokens >= static_cast<uint64_t>(std::max(0, m_Quantity)))
        return 0;
    long long missing = m_Quantity - static_cast<long long>(tokens);
    // The bonus once the tokens are spent; a stored bonus below 0 counts 0.
    long long level = std::max(0, Bonus()) + static_cast<long long>(tokens);
    // The limits are inclusive here, unlike in BonusStep: level 200 uses blocks of 1. With bonus
    // 180, 30 tokens and quantity 100, the level is 210, the block 10, and the 70 missing units
    // make 7 blocks.
    long long block = level <= 200       ? 1
                      : level <= 2000    ? 10
                      : level <= 20000   ? 100
                      : level <= 200000  ? 1000
                      : level <= 2000000 ? 10000
                                         : 100000;
    float sum = token_price::BlockSum(level, block, CeilDiv(missing, block));
    // Adding 1 before truncating moves a whole sum up as well: 12.0 and 12.7 both give 13.
    return ToInt(static_cast<long long>(sum + 1.0f));
}

int c_BuyQuantity::CoinDiamonds()
{
    long long price = Price();
    // Nothing to pay means no diamonds, and it also keeps a zero price out of the division below.
    if (price <= 0)
        return 0;
    long long coins = std::max(0, Backpack() ? Backpack()->m_Coin : 0);
    // The share the coins cover, in whole percent rounded down: 100 coins against 300 give 33.
    long long covered = coins * 100 / price;
    long long q = std::max(0, m_Quantity);
    long long whole = 0;
    switch (m_ItemID)
    {
    case 3000:
        whole = CeilDiv(q, 4);
        break;
    case 3003:
        whole = CeilDiv(q, 2);
        break;
    case 3103:
        whole = q;
        break;
    case 3109:
        // One and a half diamonds a piece, rounded down: 3 pieces cost 4.
        whole = q * 3 / 2;
        break;
    default:
    {
        const c_ObjectList* item = FindObjectDefinition(m_ItemID);
        whole = q * (item ? std::max(0, item->GetDiamondCost(false)) : 0);
    }
    }
    // The uncovered percentage of the full diamond price, rounded up: a full price of 10 with 33
    // percent covered gives 670 / 100, so 7. Capping the share at 100 keeps the result from going
    // negative.
    return ToInt(CeilDiv(whole * (100 - std::min<long long>(covered, 100)), 100));
}

int c_BuyQuantity::GetCoin() { return shop_row::Purse(m_TokenMode); }

int c_BuyQuantity::GetCost() { return ToInt(Price()); }

int c_BuyQuantity::HowManyCanIPurchase()
{
    // The smaller of the quantity and the tokens held: quantity 50 with 20 tokens gives 20. A
    // negative quantity is raised to 0 first, as the unsigned cast would make it huge.
    return static_cast<int>(std::min<uint64_t>(static_cast<uint64_t>(std::max(0, m_Quantity)), shop_row::Tokens()));
}

int c_BuyQuantity::GetCurrentCost() { return 1; }

// --- the purchase ---

// Pays the price, the diamonds covering what the purse lacks; false (nothing
// paid) when the diamonds do not cover it.
bool c_BuyQuantity::Pay()
{
    long long price = Price();
    long long purse = GetCoin();
    int diamonds = 0;
    long long paid = price;
    if (purse < price)
    {
        diamonds = GetDiamondCost();
        // Decided before any balance changes, so a refusal leaves purse and diamonds as they were.
        if (!Covers(diamonds))
            return false;
        // The purse gives all that GetCoin reports and the diamonds pay the rest.
        paid = purse;
    }
    // The token count is unsigned, so the amount is held at 0 or more before the cast.
    if (m_TokenMode && g_GamePlayerData)
        g_GamePlayerData->m_InfernoToken -= static_cast<uint64_t>(std::max<long long>(0, paid));
    else if (Backpack())
        Backpack()->m_Coin = ToInt(std::max<long long>(0, Backpack()->m_Coin - paid));
    if (g_UserData)
    {
        g_UserData->m_Diamonds -= diamonds;
        g_UserData->SaveUserData();
    }
    return true;
}

void c_BuyQuantity::Deliver()
{
    if (m_TokenMode)
    {
        RaiseBonus(m_Quantity);
        return;
    }
    // Collection items are counted here too; token purchases have already returned.
    if (g_Stats)
        g_Stats->AddObjectReceived(m_ItemID, m_Quantity);
    const c_ObjectList* item = FindObjectDefinition(m_ItemID);
    // A collection item is recorded as found in the global stats and takes no place in the
    // backpack.
    if (item && item->m_Type == k_CollectionType)
    {
        if (g_GlobalStats)
            g_GlobalStats->SetCollectionFound(m_ItemID);
        return;
    }
    if (Backpack())
        Backpack()->AddItem(m_ItemID, m_Quantity, -1, -1, false);
}

void c_BuyQuantity::LowerStock()
{
    // A stock of -1 is unlimited, so there is nothing to lower.
    if (m_Stock == -1)
        return;
    c_MenuNPCShop* shop = action_words::FindMenu<c_MenuNPCShop>("menunpcshop");
    c_NPC* villager = shop ? shop->Villager() : nullptr;
    if (!villager)
    {
        // The purchase has already been paid and delivered by now, so a missing villager is
        // reported and the click carries on; the id is -1 when the shop menu itself is not found.
        ReportStatOnce("ShopVillagerMissing", shop ? shop->m_NPCID : -1);
        return;
    }
    villager->RemoveShopItem(m_ItemID, m_Quantity);
    if (g_Game)
        g_Game->m_NPCsChanged = true;
}

void c_BuyQuantity::StartShopAnimation()
{
    if (c_MenuNPCShop* shop = action_words::FindMenu<c_MenuNPCShop>("menunpcshop"))
        village_screen::StartCreated(*shop, shop->m_CreatedTimer, m_ItemID, m_Quantity);
}

void c_BuyQuantity::MenuItemClick(int)
{
    // Ids the content does not define, and rows with nothing left, are never sold.
    if (screen_measures::Dragging() || !shop_row::Sellable(m_ItemID) || m_Stock == 0 || m_Quantity < 1)
        return;
    // Room is checked again before Pay, so nothing is charged for goods the backpack cannot take.
    if (!m_TokenMode && !BackpackTakes(m_ItemID, m_Quantity))
    {
        SetExplanation(village_screen::Localized("code_24"), k_TipSeconds, false);
        return;
    }
    if (!Pay())
        return;
    Deliver();
    LowerStock();
    StartShopAnimation();
    village_screen::PlaySound("sound_create_item", 100);
    if (g_Game)
        g_Game->CheckForAvailablerecipe();
    // Has to follow Deliver, because only a piece already in the backpack can be equipped; the
    // save comes after both.
    auto_equip::EquipIfFree(m_ItemID, k_FirstEquipStat);
    if (g_GameData && g_Hollowmere)
        g_GameData->SaveGameData(g_Hollowmere->m_CurrentGameID, false);
    // Closing comes last, after the steps that read this popup's item and quantity.
    if (g_SceneManager)
        g_SceneManager->PopMenu(1);
}
