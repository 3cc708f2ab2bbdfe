/*
 * Shows the achievement rows, scrolls them and pays out their diamonds. init places the panel,
 * ties the row buttons to the clipping window and draws the rows from g_GlobalStats; after that a
 * click leads through MenuItemClick to Claim and, if something was paid, to the flight, the save
 * and a redraw of that one row. update handles scrolling first and, while the menu is active,
 * moves the diamond sprite through Fly. Row 14 follows its own path for drawing and for its
 * reward, because it has a single step. Positions are changed by relative moves, so m_ScrollOffset
 * must stay in step with what MoveRow has done.
 */
#include "screens/menu_achievement.h"

#include <algorithm>
#include <climits>

#include "app/input.h"
#include "game/game.h"
#include "game/object_list.h"
#include "inventory/inventory_layout.h"
#include "inventory/inventory_services.h"
#include "inventory/main_interface.h"
#include "records/global_stats.h"
#include "records/user_data.h"
#include "screens/book_page.h"
#include "screens/menu_book.h"
#include "screens/screen_measures.h"
#include "ui/clipping_node.h"
#include "ui/interface_touch.h"
#include "ui/menu_factory.h"
#include "ui/sprite.h"
#include "village/village_screen.h"

using screen_measures::Numbered;

namespace
{
const int k_Steps = c_GlobalStats::k_NbSteps;
const int k_HardcoreRow = 14;
const int k_WalkedTilesRow = 5;
// Indexed by step, not by row: every row but the hardcore one pays by this table, 123 diamonds in
// total over the seven steps.
const int k_StepRewards[k_Steps] = {3, 5, 10, 15, 20, 30, 40};
const int k_Diamond = 40;
const float k_ScrollBottom = -700.0f;
const float k_RowDrop = 12.0f;
const float k_FlightSeconds = 1.0f;
const float k_SpriteZ = 4.0f;

// The row elements that are looked up as buttons and need clip offsets; the remaining names in
// k_RowElements are texts.
const char* const k_RowButtons[] = {"Box%d", "Collect%d", "Diamond%d", "Rank%d"};
const char* const k_RowElements[] = {"Name%d",  "Step%d",    "DiamondAmount%d", "Box%d",
                                     "Collect%d", "Diamond%d", "Rank%d"};
const char* const k_PanelElements[] = {"background", "backgroundclipper", "menuclose", "menu_Title"};

// The walked-tiles row counts in tenths.
int Shown(int row, int value) { return row == k_WalkedTilesRow ? value / 10 : value; }

void MoveRow(c_Interface& page, int row, float dx, float dy)
{
    for (const char* format : k_RowElements)
        MoveElement(page, Numbered(format, row).c_str(), dx, dy);
}

void AddDiamonds(int amount)
{
    if (!g_UserData)
        return;
    // Added in 64 bits and capped, because an int sum could overflow: 2147483640 plus 40 becomes
    // 2147483647. The account is saved at once.
    long long sum = static_cast<long long>(g_UserData->m_Diamonds) + amount;
    g_UserData->m_Diamonds = static_cast<int>(std::min<long long>(sum, INT_MAX));
    g_UserData->SaveUserData();
}
}

c_MenuAchievement::c_MenuAchievement(const char* name) : c_Menu(name) {}

c_MenuAchievement::~c_MenuAchievement()
{
    if (!m_DiamondSprite)
        return;
    // The sprite was made with new in init and is deleted here, so it must first leave the child
    // list, or the base class would keep a pointer to it. It is null if init never ran.
    removeChild(m_DiamondSprite, true);
    delete m_DiamondSprite;
    m_DiamondSprite = nullptr;
}

c_MenuAchievement* c_MenuAchievement::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_MenuAchievement>(name, value, flag);
}

// Steps outside the table give 0, so a caller can pass the value that means every step is claimed.
// Step 2 gives 10.
int c_MenuAchievement::StepReward(int step) { return step >= 0 && step < k_Steps ? k_StepRewards[step] : 0; }

bool c_MenuAchievement::init(long value, bool flag)
{
    c_Menu::init(value, flag);
    // Has to come before the clip offsets are read below, since it moves "backgroundclipper"
    // itself; the buttons would otherwise take touches by the window's old place.
    Place();
    m_ScrollOffset = 0.0f;
    // The list's buttons take touches only inside the window's visible part.
    if (c_ClippingNode* window = FindClipping("backgroundclipper"))
    {
        int x = static_cast<int>(window->getPositionX());
        // Turns a height measured from the bottom into one measured from the top: with a content
        // height of 800 and the window at 500, the offset is 300.
        int y = static_cast<int>(getContentSize().height - window->getPositionY());
        for (int row = 0; row < k_ListRows; row++)
        {
            for (const char* format : k_RowButtons)
            {
                if (c_InterfaceTouch* button = FindButton(Numbered(format, row).c_str()))
                {
                    button->m_ClipOffsetX = x;
                    button->m_ClipOffsetY = y;
                }
            }
        }
    }
    // This starting shift is not counted in m_ScrollOffset, so an offset of 0 means the rows stand
    // here, 12 units from where the scene file puts them.
    for (int row = 0; row < k_ListRows; row++)
        MoveRow(*this, row, 0.0f, k_RowDrop);
    for (int row = 0; row < k_Rows; row++)
        DrawAchievements(row);
    m_DiamondTimer = 0.0f;
    // Made once, hidden, and used again for every flight; StartFlight gives it its picture, size
    // and place.
    m_DiamondSprite = new c_Sprite("item_icon_20", 0.0f, false);
    m_DiamondSprite->setGlobalZOrder(k_SpriteZ);
    m_DiamondSprite->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    m_DiamondSprite->setVisible(false);
    addChild(m_DiamondSprite);
    m_DiamondSprite->setPosition(screen_measures::HalfWidth(), screen_measures::HalfHeight());
    return true;
}

void c_MenuAchievement::Place()
{
    float s = screen_measures::Scale();
    float shift = static_cast<float>(book_page::PageShift());
    for (const char* name : k_PanelElements)
        MoveElement(*this, name, shift, 0.0f);
    // The hardcore row is moved along with the panel's own elements, while the other rows get no
    // move in this method.
    MoveRow(*this, k_HardcoreRow, shift, 0.0f);
    e_InventoryLayout layout = InventoryLayout();
    if (layout == e_InventoryLayout::Compact)
    {
        MoveElement(*this, "menuclose", -35.0f * s, 0.0f);
        SetElementPicture(*this, "background", "achievement_background_small");
        MoveElement(*this, "background", -6.0f * s, 0.0f);
    }
    // The moves add up: in the medium layout the close button gets the page shift and then -25
    // units of height. Layouts other than compact and medium get the page shift alone.
    if (layout != e_InventoryLayout::Medium)
        return;
    SetElementPicture(*this, "background", "achievement_background_medium");
    MoveElements(*this, {"menuclose", "background", "menu_Title"}, 0.0f, -25.0f * s);
    MoveElement(*this, "backgroundclipper", 0.0f, -31.0f * s);
    MoveRow(*this, k_HardcoreRow, 0.0f, -36.0f * s);
}

// --- the rows ---

void c_MenuAchievement::DrawAchievements(int row)
{
    if (!g_GlobalStats || row < 0 || row >= k_Rows)
        return;
    if (row == k_HardcoreRow)
    {
        DrawHardcoreRow();
        return;
    }
    int counter = g_GlobalStats->RowCounter(row);
    // Equals k_Steps when every step is claimed, and then must not be used as an index into the
    // rewards or requirements. The same number picks the rank picture, so a row with nothing
    // claimed shows "achievement_0".
    int next = g_GlobalStats->FirstUnclaimedStep(row);
    SetElementPicture(*this, Numbered("Rank%d", row).c_str(), Numbered("achievement_%d", next).c_str());
    std::string step = Numbered("Step%d", row);
    if (next == k_Steps)
    {
        for (const char* format : {"Collect%d", "Diamond%d", "DiamondAmount%d"})
            SetElementVisible(Numbered(format, row).c_str(), false);
        village_screen::SetText(*this, step.c_str(), "%i", Shown(row, counter));
    }
    else
    {
        village_screen::SetText(*this, Numbered("DiamondAmount%d", row).c_str(), "%i", k_StepRewards[next]);
        // Both numbers go through Shown, so the walked-tiles row at 1234 with a requirement of
        // 5000 would read "123 / 500".
        village_screen::SetText(*this, step.c_str(), "%i / %i", Shown(row, counter),
                                Shown(row, g_GloblStatRequirement[row][next]));
    }
    std::string collect = Numbered("Collect%d", row);
    bool claimable = g_GlobalStats->IsClaimable(row);
    if (claimable)
        SetElementPicture(*this, collect.c_str(), "collect_true");
    SetElementVisible(collect.c_str(), claimable);
    SetElementPicture(*this, Numbered("Box%d", row).c_str(), claimable ? "BoxAchievement_collect" : "BoxAchievement");
}

void c_MenuAchievement::DrawHardcoreRow()
{
    // Hidden first and shown again on the last line, so the two early returns leave no collect
    // button behind.
    SetElementVisible("Collect14", false);
    village_screen::SetText(*this, "DiamondAmount14", "%i", k_HardcoreReward);
    int completed = g_GlobalStats->m_NbHardcoreCompleted;
    if (completed < 1)
    {
        village_screen::SetText(*this, "Step14", "0 / 1");
        return;
    }
    village_screen::SetText(*this, "Step14", "%i", completed);
    // The single step is slot 0. Once it is claimed the reward disappears for good, but the text
    // goes on showing the number of completions, such as "3".
    if (g_GlobalStats->m_Collected[k_HardcoreRow][0])
    {
        for (const char* name : {"Collect14", "Diamond14", "DiamondAmount14"})
            SetElementVisible(name, false);
        return;
    }
    SetElementPicture(*this, "Collect14", "collect_true");
    SetElementVisible("Collect14", true);
}

// --- claims ---

bool c_MenuAchievement::Claim(int row)
{
    // Without a claimable step nothing changes and false is returned, which makes MenuItemClick
    // skip the flight, the save and the redraw.
    if (!g_GlobalStats || !g_GlobalStats->IsClaimable(row))
        return false;
    int step = g_GlobalStats->FirstUnclaimedStep(row);
    // Guards the two arrays below, which have no entry for k_Steps.
    if (step >= k_Steps)
        return false;
    // Marked as collected before the diamonds are added, and one step per call: a row with several
    // steps open is paid one click at a time, each at its own reward.
    g_GlobalStats->m_Collected[row][step] = true;
    g_GlobalStats->m_Changed = true;
    village_screen::PlaySound("sound_got_special_item", 80);
    AddDiamonds(row == k_HardcoreRow ? k_HardcoreReward : k_StepRewards[step]);
    return true;
}

void c_MenuAchievement::MenuItemClick(int row)
{
    c_Menu::MenuItemClick(row);
    if (!Claim(row))
        return;
    StartFlight();
    inventory::SaveWholeGame();
    // Needed after a claim because the next step, its reward and the rank picture have changed;
    // the other rows are unaffected. g_GlobalStats is known to exist here, as Claim returns false
    // without it.
    DrawAchievements(row);
    g_GlobalStats->CheckForCompletion();
    if (c_MenuBook* hub = inventory::OpenScreen<c_MenuBook>("menubook"))
        hub->CheckForExclamation();
}

// --- the diamond's flight ---

void c_MenuAchievement::StartFlight()
{
    // A claim made during a flight sets the time back to full, so the sprite starts again from the
    // middle of the screen.
    m_DiamondTimer = k_FlightSeconds;
    if (!m_DiamondSprite)
        return;
    // A diamond without a definition has no picture to fly.
    const c_ObjectList* diamond = FindObjectDefinition(k_Diamond);
    if (!diamond)
        return;
    m_DiamondSprite->SetImage(diamond->GetIconResource(), false, false);
    m_DiamondSprite->setPosition(screen_measures::HalfWidth(), screen_measures::HalfHeight());
    m_DiamondSprite->setVisible(true);
    // The same size Fly computes with a full second left, so the first frame of the flight shows
    // no jump.
    m_DiamondSprite->setScale(4.0f * screen_measures::Scale());
}

void c_MenuAchievement::Fly(float dt)
{
    if (m_DiamondTimer <= 0.0f || !m_DiamondSprite)
        return;
    m_DiamondTimer -= dt;
    c_MainInterface* hud = inventory::Hud();
    c_InterfaceTouch* counter = hud ? hud->FindButton("Diamond") : nullptr;
    // If the interface or its diamond counter is missing there is no target, and the flight ends
    // at once just as it does when the time is up.
    if (!counter || m_DiamondTimer <= 0.0f)
    {
        m_DiamondTimer = 0.0f;
        m_DiamondSprite->setVisible(false);
        return;
    }
    float s = screen_measures::Scale();
    float targetX = static_cast<float>(static_cast<int>(counter->getPositionX() + 12.0f * s));
    float targetY = static_cast<float>(static_cast<int>(counter->getPositionY()));
    float midX = screen_measures::HalfWidth();
    float midY = screen_measures::HalfHeight();
    // Works as the share of the way covered because the flight lasts exactly one second; another
    // k_FlightSeconds would need a division here. With 0.25 seconds left the diamond is three
    // quarters of the way along and has shrunk from 4 to 1 times the scale.
    float p = 1.0f - m_DiamondTimer;
    m_DiamondSprite->setPosition(midX + (targetX - midX) * p, midY + (targetY - midY) * p);
    m_DiamondSprite->setScale(m_DiamondTimer * 4.0f * s);
}

// --- each frame ---

void c_MenuAchievement::InitiateScroll(float delta)
{
    float d = delta / screen_measures::Scale();
    // The step is cut so that the offset stays between -700 and 0: from -690 a step of -30 becomes
    // -10, and from -5 a step of 20 becomes 5. The rows move by the cut step, which keeps them in
    // line with the offset.
    if (m_ScrollOffset + d > 0.0f)
        d = -m_ScrollOffset;
    if (m_ScrollOffset + d < k_ScrollBottom)
        d = k_ScrollBottom - m_ScrollOffset;
    m_ScrollOffset += d;
    for (int row = 0; row < k_ListRows; row++)
        MoveRow(*this, row, 0.0f, d);
}

void c_MenuAchievement::update(float dt)
{
    book_page::HighlightTab(-1);
    c_InterfaceTouch* last = m_LastTouchItem;
    int drag = screen_measures::DragY();
    // A drag that began on an item which forbids scrolling is ignored; one that touched no item
    // scrolls. This stands before the m_Active test, so the list can scroll while the menu is
    // inactive.
    if (screen_measures::Dragging() && drag != 0 && (!last || last->m_AllowScroll))
        InitiateScroll(static_cast<float>(drag));
    // The flight's timer stops here too, so a diamond in the air waits until the menu is active
    // again.
    if (!m_Active)
        return;
    book_page::HighlightTab(-1);
    Fly(dt);
    c_Menu::update(dt);
}
