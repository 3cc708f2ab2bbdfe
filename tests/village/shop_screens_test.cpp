// The villager shop and its quantity popup: shown prices, the packed row
// value, the rows and their scrolling, shortfalls paid with diamonds, tower
// tokens, and what a purchase leaves in the records and in save.db.
#include <climits>

#include "game/object_list.h"
#include "records/game_player_data.h"
#include "records/global_stats.h"
#include "screen_fixture.h"
#include "village/buy_quantity.h"
#include "village/menu_npc_shop.h"
#include "village/npc.h"
#include "village/shop_row_value.h"
#include "village/village_screen.h"

namespace
{
// Villager ids, which are also the value the shop is opened with; they are not villager types.
// SetUp gives villager 2 type 1 (coins) and villager 3 type 6 (tokens).
const int k_Shop = 2;
const int k_TokenShop = 3;
}

// Two sellers whose stock each test writes straight into m_Shop. A purchase can be reached in two
// ways: OpenShop and then Buy go through a row of the shop, so the villager's stock is involved,
// while Popup opens the quantity popup from a packed value with no villager behind it. In both,
// MenuItemClick(0) on the popup confirms the purchase.
class ShopScreenTest : public VillageScreenTest
{
protected:
    void SetUp() override
    {
        VillageScreenTest::SetUp();
        m_Seller = Villager(k_Shop, 1);
        m_Seller->GenerateFace();
        m_Tokens = Villager(k_TokenShop, 6);
        m_Tokens->GenerateFace();
    }
    c_MenuNPCShop* OpenShop(int villager)
    {
        // The update of zero length lets the manager serve the removal before the next request, so
        // the shop is opened afresh and reads the stock, purse and diamonds as the test has just
        // set them.
        m_SceneManager.RemoveAllMenus();
        m_SceneManager.update(0.0f);
        Open("menunpcshop", villager);
        return Screen<c_MenuNPCShop>("menunpcshop");
    }
    // Taps the shop's row and lets the popup open over it.
    c_BuyQuantity* Buy(int row)
    {
        // Rows count from 1 here, row 0 being the blank one above the list, so Buy(1) takes
        // m_Shop[0]. If no popup opens, the shop itself is still on top, the cast fails and the
        // result is null.
        Screen<c_MenuNPCShop>("menunpcshop")->MenuItemClick(row);
        Frames(1);
        return dynamic_cast<c_BuyQuantity*>(Top());
    }
    c_BuyQuantity* Popup(long value)
    {
        // The token flag inside the value chooses the popup's name, so a test states the currency
        // once, in Pack.
        Open(shop_row::Decode(value).token ? "buyquantitytoken" : "buyquantity", value);
        return dynamic_cast<c_BuyQuantity*>(Top());
    }

    c_NPC* m_Seller = nullptr;
    c_NPC* m_Tokens = nullptr;
};

TEST_F(ShopScreenTest, ShownPricesTakeFivePercentALesson)
{
    // Fractions round up: 21 less 15 % is 17.85 and shows 18, and 7 less 10 % is 6.3 and shows 7.
    // Lessons count between 0 and 10, so 30 still gives half price and -4 gives no rebate. The
    // last cost fits an int, but multiplied by a percentage it would not.
    struct
    {
        int cost;
        int lessons;
        bool token;
        int shown;
    } cases[] = {{21, 3, false, 18}, {7, 2, false, 7}, {100, 10, false, 50}, {1, 10, true, 1},
                 {100, 30, false, 50}, {100, -4, false, 100}, {2000000000, 10, false, 1000000000}};
    for (auto c : cases)
    {
        SCOPED_TRACE(c.cost);
        m_Player.m_LessonShopRebate = c.lessons;
        EXPECT_EQ(c.shown, shop_row::ShownPrice(c.cost, c.token));
    }
}

TEST_F(ShopScreenTest, TheRowValuePacksItemPriceAndAmount)
{
    // The value is item x 1,000,000 + price x 100 + amount, with 10^13 added for tokens. Unlimited
    // stock has no digits of its own: it leaves 00 and makes the whole value negative. So 4000 at
    // 25 with 12 left is 4,000,000,000 + 2,500 + 12. These values need a 64-bit long.
    EXPECT_EQ(-3000000200L, shop_row::Pack({3000, 2, -1}, false));
    EXPECT_EQ(-10003000000200L, shop_row::Pack({3000, 2, -1}, true));
    EXPECT_EQ(4000002512L, shop_row::Pack({4000, 25, 12}, false));
    // Decoding must cope with values Pack did not make. A negative value means unlimited stock
    // whatever its last two digits are, as -1 shows. LONG_MIN has no positive counterpart in a
    // long, yet its digits are still read: 7758 is the price, and the item digits, far past 9999,
    // come back as -1.
    struct
    {
        long value;
        int item;
        int cost;
        int stock;
        bool token;
    } cases[] = {{-3000000200L, 3000, 2, -1, false},          {-10003000000200L, 3000, 2, -1, true},
                 {4000002512L, 4000, 25, 12, false},          {9999999999L, 9999, 9999, 99, false},
                 {10009999999999L, 9999, 9999, 99, true},     {-10009999999900L, 9999, 9999, -1, true},
                 {10000000000000L, 0, 0, 0, true},            {-1L, 0, 0, -1, false},
                 {LONG_MIN, -1, 7758, -1, true}};
    for (auto c : cases)
    {
        SCOPED_TRACE(c.value);
        shop_row::s_Decoded row = shop_row::Decode(c.value);
        EXPECT_EQ(c.item, row.item);
        EXPECT_EQ(c.cost, row.cost);
        EXPECT_EQ(c.stock, row.stock);
        EXPECT_EQ(c.token, row.token);
    }
    // The price has four digits and the amount two, so 9999 and 99 are the largest that fit.
    // Anything larger would spill into the neighbouring field.
    EXPECT_FALSE(shop_row::Fits({4000, 12345, 3}));
    EXPECT_FALSE(shop_row::Fits({4000, 25, 150}));
    EXPECT_TRUE(shop_row::Fits({4000, 9999, 99}));
}

TEST_F(ShopScreenTest, RowsShowNamesAmountsPricesAndTheDiamondMarker)
{
    // With 100 coins, rows 3 and 4 are the two that cannot be paid in coins alone: 102 is 2 short
    // and 104 is 4 short, on either side of the 3 diamonds held. Rows 5 and 6 are scrolls with one
    // piece each, of which the first is already found.
    m_Seller->m_Shop = {{3000, 40, -1}, {4000, 60, 12}, {9121, 102, 5}, {9124, 104, 5}, {8800, 10, 1}, {8801, 10, 1}};
    m_Global.m_ScrollsFound.insert(8800);
    Backpack().m_Coin = 100;
    m_User.m_Diamonds = 3;
    c_MenuNPCShop* shop = OpenShop(k_Shop);
    ASSERT_NE(nullptr, shop);
    EXPECT_EQ("100", TextOf(shop, "CurrencyNumber"));
    EXPECT_EQ("Branch (*)", TextOf(shop, "menu_item1"));
    EXPECT_EQ("Arrows (12)", TextOf(shop, "menu_item2"));
    EXPECT_TRUE(Visible(shop, "menuDiamond3")) << "2 coins short, 3 diamonds";
    EXPECT_FALSE(Visible(shop, "menuDiamond4")) << "4 coins short";
    EXPECT_FALSE(Visible(shop, "menuDiamond1"));
    EXPECT_EQ(village_screen::k_DarkRed, Label(shop, "menu_price3")->getColor());
    EXPECT_EQ(village_screen::k_Brown, Label(shop, "menu_price1")->getColor());
    std::string owned = TextOf(shop, "menu_item5");
    EXPECT_NE(std::string::npos, owned.find(" (Owned)")) << owned;
    EXPECT_EQ(std::string::npos, TextOf(shop, "menu_item6").find("("));
    EXPECT_FALSE(Visible(shop, "menutextitem0")) << "the blank row above the list";
    EXPECT_FALSE(Visible(shop, "empty"));

    // The token villager never shows the marker; its currency is tokens.
    m_Tokens->m_Shop = {{37, 102, -1}};
    // Again 2 short at a price of 102 with 3 diamonds held, the same position that shows the
    // marker in the coin shop.
    m_Player.m_InfernoToken = 100;
    c_MenuNPCShop* tokens = OpenShop(k_TokenShop);
    EXPECT_FALSE(Visible(tokens, "menuDiamond1"));
    EXPECT_EQ("token", ImageOf(tokens, "Currency"));
    EXPECT_FALSE(Visible(tokens, "menusell"));

    m_Seller->m_Shop.clear();
    c_MenuNPCShop* empty = OpenShop(k_Shop);
    EXPECT_TRUE(Visible(empty, "empty"));
    for (const char* row : {"menutextitem1", "menu_item1", "menu_price3"})
        EXPECT_FALSE(Visible(empty, row)) << row;
}

TEST_F(ShopScreenTest, FiveRowsNeverScrollSixScrollByOneSevenByTwo)
{
    // m_FirstEntry is the index of the entry in the blank row 0, so it rests at -1 with entry 0 in
    // row 1. Five rows are in view, which makes the last value the row count less 6: 7 rows end at
    // 1.
    struct
    {
        int rows;
        int lastFirst;
    } cases[] = {{5, -1}, {6, 0}, {7, 1}};
    for (auto c : cases)
    {
        SCOPED_TRACE(c.rows);
        m_Seller->m_Shop.clear();
        for (int i = 0; i < c.rows; ++i)
            m_Seller->m_Shop.push_back({3000, 10 + i, -1});
        c_MenuNPCShop* shop = OpenShop(k_Shop);
        float top = YOf(shop, "menutextitem1");
        // 400 pixels in small drags, more than the list can move, so the end stop is reached and
        // pushed against; the same distance back tests the start.
        for (int i = 0; i < 20; ++i)
            shop->InitiateScroll(-20);
        EXPECT_EQ(c.lastFirst, shop->m_FirstEntry);
        EXPECT_EQ(0, shop->m_ScrollOffset) << "the rows rest at the end of the list";
        EXPECT_EQ(top, YOf(shop, "menutextitem1"));
        for (int i = 0; i < 20; ++i)
            shop->InitiateScroll(20);
        EXPECT_EQ(-1, shop->m_FirstEntry);
        EXPECT_EQ(0, shop->m_ScrollOffset);
    }
    // A partial drag moves the rows by that much.
    c_MenuNPCShop* shop = Screen<c_MenuNPCShop>("menunpcshop");
    // The shop with seven rows is still open from the last pass. A drag of 30 is less than a row,
    // so it stays in m_ScrollOffset and m_FirstEntry does not change; y runs downwards, so the
    // rows move up by 30.
    float top = YOf(shop, "menu_price2");
    shop->InitiateScroll(-30);
    EXPECT_EQ(-30, shop->m_ScrollOffset);
    EXPECT_EQ(top - 30.0f, YOf(shop, "menu_price2"));
}

TEST_F(ShopScreenTest, RowZeroARowWithNothingLeftAndADraggingFingerOpenNothing)
{
    m_Seller->m_Shop = {{3000, 2, -1}, {4000, 25, 12}, {4200, 3, 0}};
    c_MenuNPCShop* shop = OpenShop(k_Shop);
    // Four clicks that must ask for nothing: the blank row, a row past the three in stock, the row
    // with amount 0, and a good row while the finger drags. The frame comes after all four, so a
    // request from one of them would show as a second menu.
    shop->MenuItemClick(0);
    shop->MenuItemClick(9);
    shop->MenuItemClick(3);
    m_Input->m_Dragging[0] = true;
    shop->MenuItemClick(1);
    Frames(1);
    EXPECT_EQ(std::vector<std::string>({"menunpcshop"}), MenuNames());
    m_Input->m_Dragging[0] = false;
    shop->MenuItemClick(2);
    // Read before a frame runs, while the request is still waiting in the scene manager.
    EXPECT_EQ(4000002512L, m_SceneManager.m_MenuValue);
    EXPECT_STREQ("buyquantity", m_SceneManager.m_MenuName);
}

TEST_F(ShopScreenTest, ShortfallsArePaidInDiamonds)
{
    m_Game->m_Objects[9121]->m_Diamond = 4;
    // The full prices are 30, 10, 20 and 63 coins, each more than the purse. In the first case 12
    // coins cover 40 % of 30, and the other 60 % of 3 x 4 diamonds is 7.2, which rounds up to 8.
    struct
    {
        int item;
        int quantity;
        int cost;
        int coins;
        int diamonds;
    } cases[] = {{9121, 3, 10, 12, 8}, {3000, 5, 2, 3, 2}, {3109, 4, 5, 0, 6}, {3103, 7, 9, 20, 5}};
    for (auto c : cases)
    {
        SCOPED_TRACE(c.item);
        Backpack().m_Coin = c.coins;
        c_BuyQuantity* popup = Popup(shop_row::Pack({c.item, c.cost, -1}, false));
        ASSERT_NE(nullptr, popup);
        // The popup opens at a quantity of 1, so one less than the wanted quantity is added.
        popup->AddCreationNumber(c.quantity - 1, 0);
        EXPECT_EQ(c.quantity, popup->m_Quantity);
        EXPECT_EQ(c.diamonds, popup->GetDiamondCost());
        EXPECT_EQ(std::to_string(c.diamonds), TextOf(popup, "Diamondprice"));
        EXPECT_EQ(std::to_string(c.coins), TextOf(popup, "price")) << "the price shows the purse it takes";
        m_SceneManager.PopMenu(1);
        m_SceneManager.update(0.0f);
    }
    // The first case bought: all 12 coins and 8 diamonds go.
    m_User.m_Diamonds = 9;
    Backpack().m_Coin = 12;
    c_BuyQuantity* popup = Popup(shop_row::Pack({9121, 10, -1}, false));
    popup->AddCreationNumber(2, 0);
    popup->MenuItemClick(0);
    EXPECT_EQ(0, Backpack().m_Coin);
    EXPECT_EQ(1, m_User.m_Diamonds);
    EXPECT_EQ(3, Backpack().GetItemAmountTotal(9121));
    // One diamond fewer than the 8 needed. The refusal must come before either purse is touched,
    // or the 12 coins would be lost with nothing bought.
    m_User.m_Diamonds = 7;
    Backpack().m_Coin = 12;
    popup = Popup(shop_row::Pack({9121, 10, -1}, false));
    popup->AddCreationNumber(2, 0);
    popup->MenuItemClick(0);
    EXPECT_EQ(12, Backpack().m_Coin) << "too few diamonds: nothing at all";
    EXPECT_EQ(7, m_User.m_Diamonds);
    m_SceneManager.PopMenu(1);
    m_SceneManager.update(0.0f);

    // A scroll has no diamond price: a shortfall costs "0" diamonds, which
    // pay nothing, so the purse alone never buys it.
    const int scroll = 8800;
    // Stops the test if the content gives this scroll a diamond price, because the refusal below
    // rests on it being 0.
    ASSERT_EQ(0, m_Game->m_Objects[scroll]->GetDiamondCost(false));
    Backpack().m_Coin = 100;
    popup = Popup(shop_row::Pack({scroll, 750, -1}, false));
    ASSERT_NE(nullptr, popup);
    EXPECT_EQ(0, popup->GetDiamondCost());
    EXPECT_EQ(village_screen::k_DarkRed, Label(popup, "Diamondprice")->getColor());
    popup->MenuItemClick(0);
    EXPECT_EQ(100, Backpack().m_Coin);
    EXPECT_EQ(7, m_User.m_Diamonds);
    EXPECT_EQ(0u, m_Global.m_ScrollsFound.count(scroll));
}

TEST_F(ShopScreenTest, TokenShortfallsAndTheBonusSteps)
{
    struct
    {
        int bonus;
        uint64_t tokens;
        int quantity;
        int diamonds;
    } cases[] = {{10, 0, 1, 3}, {0, 0, 10, 45}, {0, 5, 10, 15}};
    for (auto c : cases)
    {
        SCOPED_TRACE(c.diamonds);
        m_Player.m_TowerExtraBonusDefense = c.bonus;
        m_Player.m_InfernoToken = c.tokens;
        c_BuyQuantity* popup = Popup(shop_row::Pack({38, 1, -1}, true));
        ASSERT_TRUE(popup->m_TokenMode);
        // Set directly, since stepping with AddCreationNumber may jump by ten and depends on the
        // bonus.
        popup->m_Quantity = c.quantity;
        EXPECT_EQ(c.diamonds, popup->GetDiamondCost());
    }
    m_Player.m_TowerExtraBonusDefense = 195;
    c_BuyQuantity* popup = Popup(shop_row::Pack({38, 1, -1}, true));
    EXPECT_EQ(1, popup->m_Quantity);
    std::vector<int> seen;
    // From a bonus of 195 single steps lead up to 200, which is a quantity of 5; the next step
    // adds ten. On the way down 15 returns to 5, and the last step goes from 5 straight to 1, the
    // smallest quantity.
    for (int step : {1, 1, 1, 1, 1, -1, -1})
    {
        popup->AddCreationNumber(step, 0);
        seen.push_back(popup->m_Quantity);
    }
    EXPECT_EQ(std::vector<int>({2, 3, 4, 5, 15, 5, 1}), seen);
    m_Player.m_TowerExtraBonusDefense = 250;
    popup = Popup(shop_row::Pack({38, 1, -1}, true));
    // Already past 200, the popup opens at ten and moves by ten.
    EXPECT_EQ(10, popup->m_Quantity);
    popup->AddCreationNumber(1, 0);
    EXPECT_EQ(20, popup->m_Quantity);
    m_Player.m_TowerExtraBonusAttack = 7;
    popup = Popup(shop_row::Pack({37, 1, -1}, true));
    // An update of zero length fills the labels. Item 37 raises the attack bonus and 38 the
    // defence bonus, so this popup reads the 7 set just above and not the 250.
    popup->update(0.0f);
    EXPECT_EQ("7%", TextOf(popup, "CurrentIncrease"));
    EXPECT_EQ("8%", TextOf(popup, "NewIncrease"));
}

TEST_F(ShopScreenTest, StocksLimitTheQuantityAndOnlyTheCoinPopupTakesThePageKeys)
{
    // A huge stack size takes the backpack's room out of the question, so that the stock of 12 and
    // the cap of 9,999,999 are what stop the quantity.
    m_Game->m_Objects[3000]->m_MaxStack = 1 << 30;
    c_BuyQuantity* single = Popup(shop_row::Pack({3000, 2, 1}, false));
    EXPECT_FALSE(Visible(single, "plus"));
    EXPECT_FALSE(Visible(single, "menu_Qte_number"));
    c_BuyQuantity* twelve = Popup(shop_row::Pack({3000, 2, 12}, false));
    for (int i = 0; i < 20; ++i)
        twelve->AddCreationNumber(1, 0);
    EXPECT_EQ(12, twelve->m_Quantity);
    c_BuyQuantity* unlimited = Popup(shop_row::Pack({3000, 2, -1}, false));
    unlimited->m_Quantity = 9999999;
    unlimited->AddCreationNumber(1, 0);
    EXPECT_EQ(9999999, unlimited->m_Quantity);
    m_Game->m_Objects[3000]->m_MaxStack = 99;
    unlimited->m_Quantity = 1;
    // A step that does not fit is refused whole, not cut down to what would fit: the quantity
    // stays at 1 and the popup says why.
    unlimited->AddCreationNumber(5000, 0);
    EXPECT_EQ(1, unlimited->m_Quantity) << "the backpack cannot take 5001 branches";
    EXPECT_EQ("You cannot carry that many.", TextOf(unlimited, "Explanation"));

    m_Input->HandleScroll(1);
    EXPECT_EQ(2, unlimited->m_Quantity);
    m_Input->HandleScroll(-1);
    EXPECT_EQ(1, unlimited->m_Quantity);
    Open("buyquantitytoken", shop_row::Pack({38, 1, -1}, true));
    c_BuyQuantity* token = dynamic_cast<c_BuyQuantity*>(Top());
    m_Input->HandleScroll(1);
    EXPECT_EQ(1, token->m_Quantity) << "no page keys in the token popup";
}

TEST_F(ShopScreenTest, LargeCountsNeitherWrapNorPayThePlayer)
{
    // 2^31 tokens: the purse reads as the int maximum and pays in 64 bits.
    m_Player.m_InfernoToken = 1ULL << 31;
    m_Tokens->m_Shop = {{38, 5, -1}};
    OpenShop(k_TokenShop);
    c_BuyQuantity* popup = Buy(1);
    ASSERT_NE(nullptr, popup);
    // 2^31 is one more than an int can hold. The clamped figure is for comparing and showing; the
    // payment must come off the full count, or tokens would vanish along with the 5 spent.
    EXPECT_EQ(INT_MAX, popup->GetCoin());
    popup->MenuItemClick(0);
    EXPECT_EQ((1ULL << 31) - 5, m_Player.m_InfernoToken);
    EXPECT_EQ(1, m_Player.m_TowerExtraBonusDefense);

    // 22 million coins for 2,300 at 9,999: 95 % covered, 575 diamonds.
    m_Game->m_Objects[9121]->m_MaxStack = 10000;
    m_Seller->m_Shop = {{9121, 9999, -1}};
    Backpack().m_Coin = 22000000;
    m_User.m_Diamonds = 575;
    OpenShop(k_Shop);
    popup = Buy(1);
    ASSERT_NE(nullptr, popup);
    // 2,300 x 9,999 is 22,997,700. The price fits an int, but a hundred times the purse, as a
    // percentage needs, is 2.2 billion and does not.
    popup->AddCreationNumber(2299, 0);
    EXPECT_EQ(2300, popup->m_Quantity);
    EXPECT_EQ(22997700LL, popup->Price());
    EXPECT_EQ(575, popup->GetDiamondCost());
    popup->MenuItemClick(0);
    EXPECT_EQ(0, Backpack().m_Coin);
    EXPECT_EQ(0, m_User.m_Diamonds);
    EXPECT_EQ(2300, Backpack().GetItemAmountTotal(9121));
}

TEST_F(ShopScreenTest, RowsTooLargeForTheValueBuyWhatTheyShow)
{
    // 12345 has too many digits for the price field and 150 too many for the amount, so the packed
    // value alone cannot describe these rows. The popup must still show the row's own figures, and
    // the sale must reduce the stock of that same row.
    m_Seller->m_Shop = {{4000, 12345, 3}, {3000, 25, 150}};
    Backpack().m_Coin = 100000;
    OpenShop(k_Shop);
    c_BuyQuantity* dear = Buy(1);
    ASSERT_NE(nullptr, dear);
    EXPECT_EQ(4000, dear->m_ItemID);
    EXPECT_EQ(12345, dear->m_UnitCost);
    EXPECT_EQ(3, dear->m_Stock);
    dear->MenuItemClick(0);
    Frames(1);
    EXPECT_EQ(100000 - 12345, Backpack().m_Coin);
    EXPECT_EQ(2, m_Seller->m_Shop[0].amount);
    c_BuyQuantity* many = Buy(2);
    ASSERT_NE(nullptr, many);
    EXPECT_EQ(3000, many->m_ItemID);
    EXPECT_EQ(25, many->m_UnitCost);
    EXPECT_EQ(150, many->m_Stock);
    many->MenuItemClick(0);
    EXPECT_EQ(149, m_Seller->m_Shop[1].amount);
    // An item past 9,999 is never sold.
    c_BuyQuantity* unknown = Popup(shop_row::Pack({10001, 2, -1}, false));
    // Kept for comparison, because the earlier purchases have already changed the purse.
    int coins = Backpack().m_Coin;
    unknown->MenuItemClick(0);
    EXPECT_EQ(coins, Backpack().m_Coin);
}

TEST_F(ShopScreenTest, PurchasesAreInSaveDbAndAScrollShowsAsOwned)
{
    // The tables must exist before the first purchase, as the purchases themselves write to them.
    SaveDatabase();
    m_Game->m_Objects[9121]->m_Diamond = 4;
    m_Seller->m_Shop = {{9121, 10, 5}, {8801, 3, 1}};
    m_Tokens->m_Shop = {{37, 4, -1}};
    Backpack().m_Coin = 12;
    m_User.m_Diamonds = 20;
    m_Player.m_InfernoToken = 5;
    OpenShop(k_Shop);
    c_BuyQuantity* popup = Buy(1);
    // Three at 10 cost 30: the 12 coins and 8 of the 20 diamonds go, and the stock falls from 5 to
    // 2. The reloaded records at the end are checked against these numbers.
    popup->AddCreationNumber(2, 0);
    popup->MenuItemClick(0);
    Frames(1);
    c_MenuNPCShop* shop = Screen<c_MenuNPCShop>("menunpcshop");
    EXPECT_EQ("Glow crystal (2)", TextOf(shop, "menu_item1")) << "the shop reads its stock again";
    EXPECT_TRUE(Visible(shop, "CreatedObject"));
    EXPECT_EQ("X 3", TextOf(shop, "NumberCreatedObject"));
    // 30 frames are 0.94 s, just past the picture's 0.8 s.
    Frames(30);
    EXPECT_FALSE(Visible(shop, "CreatedObject")) << "the purchase picture is over after 0.8 s";
    // Exactly the scroll's price, so no diamonds are needed and the 12 left stay as they are for
    // the check of the account.
    Backpack().m_Coin = 3;
    Buy(2)->MenuItemClick(0);
    Frames(1);
    EXPECT_TRUE(m_Global.m_ScrollsFound.count(8801));
    EXPECT_EQ(0, Backpack().GetItemAmountTotal(8801)) << "a scroll does not enter the backpack";
    EXPECT_EQ(1u, m_Seller->m_Shop.size()) << "the sold-out row goes";
    OpenShop(k_TokenShop);
    c_BuyQuantity* tokens = Buy(1);
    tokens->MenuItemClick(0);
    Frames(1);
    EXPECT_EQ(1u, m_Player.m_InfernoToken);
    EXPECT_EQ(1, m_Player.m_TowerExtraBonusAttack);
    EXPECT_EQ(12, m_User.m_Diamonds);

    // Fresh objects are filled from the database, so a value that changed in memory but was not
    // saved fails here.
    c_GamePlayerData reloaded;
    reloaded.Init();
    reloaded.LoadGameData(k_GameID);
    EXPECT_EQ(0, reloaded.GetBackpack()->m_Coin);
    EXPECT_EQ(3, reloaded.GetBackpack()->GetItemAmountTotal(9121));
    EXPECT_EQ(1u, reloaded.m_InfernoToken);
    EXPECT_EQ(1, reloaded.m_TowerExtraBonusAttack);
    c_UserData account;
    account.Init();
    // LoadUserData puts the found scrolls into the current g_GlobalStats. A local one stands in
    // during the load, because the fixture's own already holds 8801 and would hide a missing save;
    // the pointer goes back straight afterwards.
    c_GlobalStats* kept = g_GlobalStats;
    c_GlobalStats global;
    g_GlobalStats = &global;
    account.LoadUserData();
    g_GlobalStats = kept;
    EXPECT_EQ(12, account.m_Diamonds);
    EXPECT_TRUE(global.m_ScrollsFound.count(8801));
    c_Game* loaded = new c_Game("game");
    // The second game is made current while it loads, with the object definitions set up before
    // the villagers.
    g_Game = loaded;
    loaded->InitObjects();
    loaded->InitNPCs();
    ASSERT_TRUE(loaded->m_NPCs.count(k_Shop));
    ASSERT_EQ(1u, loaded->m_NPCs[k_Shop]->m_Shop.size());
    EXPECT_EQ(2, loaded->m_NPCs[k_Shop]->m_Shop[0].amount);
    delete loaded;
    // The fixture's game is current again before TearDown runs.
    g_Game = m_Game;
}
