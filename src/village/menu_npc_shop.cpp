/*
 * Shows what one villager sells and opens the quantity popup for a tapped row. Stock moves in two
 * steps: InitItems copies the villager's rows, with the shown price, into m_Stock, then
 * InsertElements lays a window of that array over the screen rows and records in m_RowEntries what
 * each row holds, for the tap handlers. The window starts at m_FirstEntry, where -1 leaves row 0
 * blank and puts the first item on row 1. LoadPage and SetActive must therefore call InitItems
 * before InsertElements. Dragging, the wheel and selection moves pass pixels to InitiateScroll,
 * which refills the rows when needed.
 */
#include "village/menu_npc_shop.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

#include "app/hollowmere.h"
#include "game/game.h"
#include "game/object_list.h"
#include "inventory/chest.h"
#include "records/game_player_data.h"
#include "records/global_stats.h"
#include "records/record_validation.h"
#include "records/user_data.h"
#include "screens/screen_measures.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"
#include "ui/menu_factory.h"
#include "ui/scene_manager.h"
#include "village/row_scroll.h"
#include "village/shop_row_value.h"
#include "village/village_screen.h"

using screen_measures::Numbered;
using village_screen::SetImage;

namespace
{
const int k_CoinObject = 30;
const int k_CollectionType = 36;
const int k_MissingDetailReason = 12;
const row_scroll::Formats k_RowParts = {"menuiconitem%d", "menutextitem%d", "menubuycoin%d",
                                        "menuDiamond%d",  "menu_item%d",    "menu_price%d"};

const char* CoinIcon()
{
    const c_ObjectList* coin = FindObjectDefinition(k_CoinObject);
    return coin ? coin->GetIconResource() : "";
}

// Without global statistics nothing counts as found, so a collection row then shows its plain
// name.
bool ScrollFound(int objectID) { return g_GlobalStats && g_GlobalStats->m_ScrollsFound.count(objectID) != 0; }

// Without user data the balance reads as 0, which keeps the diamond mark off in FillRow, since it
// needs a shortfall above 0 that the balance covers.
int Diamonds() { return g_UserData ? g_UserData->m_Diamonds : 0; }

std::string Part(const char* format, int row) { return Numbered(format, row); }
}

c_MenuNPCShop::c_MenuNPCShop(const char* name) : c_Menu(name) {}

c_MenuNPCShop::~c_MenuNPCShop() { m_RowEntries.clear(); }

c_MenuNPCShop* c_MenuNPCShop::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_MenuNPCShop>(name, value, flag);
}

c_NPC* c_MenuNPCShop::Villager()
{
    if (!g_Game)
        return nullptr;
    // find is used because operator[] would insert a null villager under an unknown id.
    auto found = g_Game->m_NPCs.find(m_NPCID);
    return found == g_Game->m_NPCs.end() ? nullptr : found->second;
}

// A missing villager counts as a coin shop, so callers need no null test of their own.
bool c_MenuNPCShop::TokenShop()
{
    c_NPC* villager = Villager();
    return villager && villager->m_NPCType == shop_row::k_TokenVillager;
}

bool c_MenuNPCShop::init(long value, bool flag)
{
    // A long can be wider than an int. An id such as 3000000000 becomes -1 here instead of
    // wrapping to some other villager's id. The id must be set before TokenShop is called below,
    // because the villager is looked up by it.
    m_NPCID = value >= INT_MIN && value <= INT_MAX ? static_cast<int>(value) : -1;
    m_ScrollOffset = 0;
    c_Menu::init(value, flag);
    SetElementVisible("CreatedObject", false);
    SetElementVisible("NumberCreatedObject", false);
    village_screen::SetScale(*this, "Currency", 2.0f * screen_measures::Scale());
    if (TokenShop())
    {
        SetImage(*this, "Currency", "token");
        SetElementVisible("menusell", false);
        SetElementVisible("SellText", false);
    }
    return true;
}

void c_MenuNPCShop::LoadPage(int page)
{
    c_Menu::LoadPage(page);
    m_FirstEntry = -1;
    InitItems();
    m_SelectedItem = 1;
    InsertElements(-1);
}

// Rebuilds m_Stock and the currency display from the villager. The count is reset first, so when
// the villager is gone the list is empty rather than left with rows from the previous read.
void c_MenuNPCShop::InitItems()
{
    m_StockCount = 0;
    c_NPC* villager = Villager();
    if (!villager)
    {
        ReportStatOnce("ShopVillagerMissing", m_NPCID);
        if (g_SceneManager)
            g_SceneManager->PopMenu(1);
        return;
    }
    bool token = TokenShop();
    for (const s_ShopItem& row : villager->m_Shop)
    {
        // m_Stock has a fixed size, so rows past the first k_MaxStock are left out rather than
        // written beyond the array.
        if (m_StockCount == k_MaxStock)
            break;
        // The cost stored here is the price as shown, not the villager's raw cost. FillRow,
        // GetCost and the popup value work from this converted price, so it must not be converted
        // a second time.
        m_Stock[m_StockCount++] = {row.item, shop_row::ShownPrice(row.cost, token), row.amount};
    }
    SetImage(*this, "Currency", token ? "token" : CoinIcon());
    if (token)
        village_screen::SetText(*this, "CurrencyNumber", "%llu", static_cast<unsigned long long>(shop_row::Tokens()));
    else
        village_screen::SetText(*this, "CurrencyNumber", "%i", GetCoin());
}

void c_MenuNPCShop::FillRow(int row, const s_ShopItem& entry)
{
    bool token = TokenShop();
    const c_ObjectList* item = FindObjectDefinition(entry.item);
    bool collection = item && item->m_Type == k_CollectionType;
    std::string icon = Part("menuiconitem%d", row);
    // A row whose item has no definition still appears with its price, but without a name or icon.
    if (item)
        SetImage(*this, icon.c_str(), item->GetIconResource());
    village_screen::SetScale(*this, icon.c_str(), collection ? 1.0f : 2.0f);
    for (const char* part : {"menutextitem%d", "menuiconitem%d", "menu_item%d", "menu_price%d", "menubuycoin%d"})
        SetElementVisible(Part(part, row).c_str(), true);
    // This has to follow the loop above, which shows the icon for any row. It hides the icon again
    // when there is no item, as the picture of an earlier fill could still be in it.
    SetElementVisible(icon.c_str(), item != nullptr);
    const char* name = item ? village_screen::Localized(item->m_Label) : "";
    std::string label = Part("menu_item%d", row);
    // Collection items show no amount, only the owned mark once found. For other items -1 stands
    // for a stock without a count and shows as (*), while an amount of 3 shows as (3).
    if (collection && ScrollFound(entry.item))
        village_screen::SetText(*this, label.c_str(), "%s (%s)", name, village_screen::Localized("Owned"));
    else if (collection)
        village_screen::SetText(*this, label.c_str(), "%s", name);
    else if (entry.amount == -1)
        village_screen::SetText(*this, label.c_str(), "%s (*)", name);
    else
        village_screen::SetText(*this, label.c_str(), "%s (%i)", name, entry.amount);
    std::string price = Part("menu_price%d", row);
    village_screen::SetText(*this, price.c_str(), "%d", entry.cost);
    // Tokens are unsigned 64-bit, so they are capped at LLONG_MAX before the cast. Without the cap
    // a huge balance could turn negative and paint an affordable price red.
    long long purse = token ? static_cast<long long>(std::min<uint64_t>(shop_row::Tokens(), LLONG_MAX)) : GetCoin();
    village_screen::SetColour(*this, price.c_str(), purse < entry.cost ? village_screen::k_DarkRed : village_screen::k_Brown);
    // The diamond mark shows when coins fall short but diamonds cover the gap one for one. With a
    // cost of 100 and 70 coins the shortfall is 30, so 30 diamonds show the mark and 29 do not.
    // The subtraction is done in long long so that it cannot overflow an int.
    long long shortfall = static_cast<long long>(entry.cost) - GetCoin();
    SetElementVisible(Part("menuDiamond%d", row).c_str(), !token && shortfall > 0 && shortfall <= Diamonds());
    SetImage(*this, Part("menubuycoin%d", row).c_str(), token ? "token" : CoinIcon());
}

void c_MenuNPCShop::HideRow(int row)
{
    for (const char* part : k_RowParts)
        SetElementVisible(Part(part, row).c_str(), false);
}

// Fills the rows from stock index first onwards and rebuilds m_RowEntries in step with them, so
// that index r is always what row r shows.
void c_MenuNPCShop::InsertElements(int first)
{
    m_RowEntries.clear();
    bool token = TokenShop();
    for (int row = 0; row < row_scroll::k_Rows; ++row)
    {
        village_screen::SetScale(*this, Part("menuiconitem%d", row).c_str(), 2.0f);
        village_screen::SetScale(*this, Part("menubuycoin%d", row).c_str(), 1.5f);
        if (token)
            SetImage(*this, Part("menubuycoin%d", row).c_str(), "token");
    }
    int row = 0;
    bool placed = false;
    // Both p and row advance for the blank entry too. With first at -1, three items and enough
    // rows, row 0 is blank, rows 1 to 3 hold items 0 to 2, and m_RowEntries has four entries.
    for (int p = first; p < m_StockCount && row < row_scroll::k_Rows; ++p, ++row)
    {
        if (p < 0)
        {
            m_RowEntries.push_back({0, 0, 0});
            continue;
        }
        FillRow(row, m_Stock[p]);
        m_RowEntries.push_back(m_Stock[p]);
        placed = true;
    }
    // The row counter can't tell whether the list is empty, because the blank entry at -1 counts
    // as a row. Only placed shows that real stock was drawn.
    if (!placed)
    {
        SetImage(*this, "menutextitem1", "menuitemsextrasmall");
        SetElementVisible("empty", true);
        for (int r = 0; r < row_scroll::k_Rows; ++r)
            HideRow(r);
    }
    else
    {
        SetElementVisible("empty", false);
        for (int r = row; r < row_scroll::k_Rows; ++r)
            HideRow(r);
    }
    // Row 0 holds no item at the top of the list and FillRow was not called for it, so the frame,
    // icon and coin of an earlier fill are hidden here.
    if (m_ScrollOffset == 0 && first == -1)
        for (const char* part : {"menutextitem0", "menuiconitem0", "menubuycoin0"})
            SetElementVisible(part, false);
    if (m_ScrollOffset == 0 && first == 0)
        SetElementVisible("menutextitem0", false);
}

void c_MenuNPCShop::InitiateScroll(int delta)
{
    // Screen pixels are turned into layout units by whole division: a drag of 10 at scale 2.5
    // divides by 2 and gives 5. The lower bound of 1 prevents a division by zero when the scale is
    // below 1.
    int d = delta / std::max(1, static_cast<int>(screen_measures::Scale()));
    if (row_scroll::Scroll(*this, k_RowParts, d, m_StockCount, m_FirstEntry, m_ScrollOffset))
        InsertElements(m_FirstEntry);
}

void c_MenuNPCShop::update(float dt)
{
    // While inactive, the screen neither animates, scrolls nor runs the base update.
    if (!m_Active)
        return;
    village_screen::AnimateCreated(*this, m_CreatedTimer, dt);
    int drag = screen_measures::DragY();
    if (drag != 0)
        InitiateScroll(drag);
    c_Menu::update(dt);
}

// Stock, currency and rows are read again here, so they reflect a purchase made in the popup.
// m_FirstEntry is kept, so the list stays where the player had scrolled it.
void c_MenuNPCShop::SetActive(bool active)
{
    c_Menu::SetActive(active);
    InitItems();
    InsertElements(m_FirstEntry);
    village_screen::ShowPortrait(*this, "NPC", Villager(), 2.0f * screen_measures::Scale());
}

void c_MenuNPCShop::MenuItemClick(int row)
{
    // Row 0 is never a target, and the end of a drag must not count as a tap. The size is cast to
    // int so that the comparison stays signed.
    if (row <= 0 || row >= static_cast<int>(m_RowEntries.size()) || screen_measures::Dragging())
        return;
    // A stored row with nothing left sells nothing.
    if (m_RowEntries[row].amount == 0)
        return;
    bool token = TokenShop();
    // The row is copied to a member before the popup opens, because m_RowEntries is cleared at the
    // next fill.
    m_TappedRow = m_RowEntries[row];
    m_TappedValue = shop_row::Pack(m_TappedRow, token);
    if (g_SceneManager)
        g_SceneManager->PushMenu(token ? "buyquantitytoken" : "buyquantity", m_TappedValue, true, false, nullptr);
}

void c_MenuNPCShop::MenuItemInfo(int row)
{
    if (row <= 0 || row >= static_cast<int>(m_RowEntries.size()) || screen_measures::Dragging())
        return;
    int id = m_RowEntries[row].item;
    const c_ObjectList* item = FindObjectDefinition(id);
    // A known item without a description has nothing to show, so no popup opens. An unknown item
    // is reported and its popup still opens.
    if (item && !item->GestDescription()[0])
        return;
    if (!item && g_Hollowmere)
        g_Hollowmere->SendStat("WrongItemfutureDisplayName", k_MissingDetailReason, nullptr);
    if (g_SceneManager)
        g_SceneManager->PushMenu("detailitem", id, true, false, nullptr);
}

void c_MenuNPCShop::ScrollUp()
{
    row_scroll::Wheel(*this, false, [this](int pixels) { InitiateScroll(pixels); });
}

void c_MenuNPCShop::ScrollDown()
{
    row_scroll::Wheel(*this, true, [this](int pixels) { InitiateScroll(pixels); });
}

void c_MenuNPCShop::MoveDown()
{
    row_scroll::MoveSelection(*this, static_cast<int>(m_RowEntries.size()), true, false,
                              [this](int pixels) { InitiateScroll(pixels); });
}

void c_MenuNPCShop::MoveUp()
{
    bool scrollUp = !m_RowEntries.empty() && m_RowEntries[0].item != -1;
    row_scroll::MoveSelection(*this, static_cast<int>(m_RowEntries.size()), false, scrollUp,
                              [this](int pixels) { InitiateScroll(pixels); });
}

int c_MenuNPCShop::GetCoin() { return shop_row::Purse(TokenShop()); }

int c_MenuNPCShop::GetCost(int stockIndex)
{
    // An index outside the current stock costs 0; entries of m_Stock past m_StockCount may be left
    // over from an earlier read.
    return stockIndex >= 0 && stockIndex < m_StockCount ? m_Stock[stockIndex].cost : 0;
}
