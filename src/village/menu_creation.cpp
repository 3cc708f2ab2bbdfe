/*
 * Builds and runs a scrolling grid of recipe slots, where a click opens the slot's recipe on the
 * detail page. GenerateList fills m_RecipeList, then CreateEmptySlots turns it into buttons and
 * ShowItems paints them, so a change to the list needs these steps in that order. The slot number
 * ties them together: it indexes m_RecipeList and m_Slots, ends the buttons' names and is what a
 * click brings back. A rebuild reuses the old buttons and relies on m_Appended listing them in the
 * order they stand in m_ButtonList. The scroll offset is stored apart from the buttons' positions,
 * and InitiateScroll changes both together.
 */
#include "village/menu_creation.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_set>

#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "app/input.h"
#include "game/game.h"
#include "game/object_list.h"
#include "game/recipe_list.h"
#include "inventory/chest.h"
#include "records/game_player_data.h"
#include "records/user_data.h"
#include "screens/screen_measures.h"
#include "ui/action_word_handlers.h"
#include "ui/clipping_node.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"
#include "ui/menu_factory.h"
#include "village/craft_rules.h"
#include "village/menu_creation_detail.h"
#include "village/recipe_rank_sort.h"
#include "village/tab_marks.h"
#include "village/village_screen.h"

using village_screen::MoveBy;
using village_screen::SetImage;

namespace
{
// The exclamation and quest marks are listed with the tabs they sit on, so that a shift of the
// tabs in MovePage carries the marks along.
const char* const k_Tabs[] = {"menu_tab_backpack", "menu_tab_craft",    "menu_tab_quest", "menu_tab_treasure",
                              "menu_tab_settings", "menu_tab_book",     "menu_tab_exit",  "menu_exclamation_items_tabs",
                              "menu_exclamation_craft_tabs", "menu_exclamation_treasure_tabs",
                              "menu_exclamation_book_tabs", "QuestCompletedMark_tabs"};
const char* const k_PageOwn[] = {"backpack_background", "backpack_clipper", "ItemName",       "Title",
                                 "Craft_filter",        "Craft_showall",    "Diamond",        "Diamond_amount",
                                 "empty"};
// MovePage shifts these by -25 on a medium screen. The title then gets another +20, which leaves
// it at -5 vertically.
const char* const k_MediumLowered[] = {"Title",         "Diamond_amount", "ItemName",     "Diamond",
                                       "backpack_clipper", "backpack_background", "Craft_filter", "Craft_showall"};
// Distance between the centres of neighbouring slots, across and down, before scaling.
const int k_Pitch = 70;
const int k_HeaderStep = 50;
// Up to this many rows the list stays still. With 4 rows the lower scroll limit would be 300 - 280
// = 20, above the upper limit of 0, so the two clamps in InitiateScroll would contradict each
// other.
const int k_MinScrollRows = 4;
const float k_ToggleTipSeconds = 1.5f;

float Scale() { return screen_measures::Scale(); }

bool Dragging() { return screen_measures::Dragging(); }

// An element name with its number ("SlotItem_" 7 is "SlotItem_7").
std::string Named(const char* prefix, int n) { return prefix + std::to_string(n); }

// The page's distance to the left of the screen's middle.
float PageShift()
{
    // The result is in scaled units, while the width is divided by the scale first, so the 1000 is
    // compared with layout units.
    if (village_screen::SmallScreen())
        return 137.0f * Scale();
    return GetVisibleWidth() / Scale() < 1000.0f ? 196.0f * Scale() : 216.0f * Scale();
}

bool ShowAll() { return g_GamePlayerData && g_GamePlayerData->m_CraftShowAll; }

bool Headers() { return g_GamePlayerData && g_GamePlayerData->m_CraftFilter; }

int Diamonds() { return g_UserData ? g_UserData->m_Diamonds : 0; }

bool Equipped(int objectID)
{
    c_Chest* equipment = g_GamePlayerData ? g_GamePlayerData->GetEquipments() : nullptr;
    return equipment && equipment->GetItemAmountTotal(objectID) > 0;
}

// The slot's stills: a picture already shown is not set again.
void ShowStill(c_InterfaceTouch* button, const char* resource)
{
    // ShowItems runs over the whole list, so skipping a picture that is already up saves a reload
    // per slot. A button without a picture has a null name, which must be tested before strcmp.
    if (!button->m_ResourceName || strcmp(button->m_ResourceName, resource) != 0)
        button->SetImage(resource, false, true);
}

// The parameter is unsigned, so a negative ID turns into a huge number and fails the range test
// instead of indexing before the array.
bool RecipeMarkedNew(unsigned int recipeID)
{
    return g_Game && recipeID < static_cast<unsigned int>(c_Game::k_NbRecipeMarks) && g_Game->m_NewRecipes[recipeID];
}
}

c_MenuCreation::c_MenuCreation(const char* name) : c_Menu(name)
{
    // The column count is fixed here because GenerateList and the slot layout come later, in init.
    m_Columns = village_screen::SmallScreen() ? 5 : 6;
    if (g_Game)
        g_Game->m_LastInventoryMenu = 1;
}

c_MenuCreation::~c_MenuCreation() = default;

c_MenuCreation* c_MenuCreation::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_MenuCreation>(name, value, flag);
}

// The base class gets true whatever flag was passed. MovePage comes before the slots are made, and
// GenerateList before CreateEmptySlots, which takes its slot count from the finished list.
bool c_MenuCreation::init(long value, bool)
{
    c_Menu::init(value, true);
    m_Selected = -1;
    MovePage();
    ShowExclamations();
    village_screen::SetText(*this, "Diamond_amount", "%i", Diamonds());
    ShowExclamations();
    SetImage(*this, "Craft_showall", ShowAll() ? "craft_showall_on" : "craft_showall_off");
    SetImage(*this, "Craft_filter", Headers() ? "craft_filter_on" : "craft_filter_off");
    SetElementVisible("ItemName", false);
    GenerateList();
    CreateEmptySlots();
    return true;
}

// Fits the page to the screen size by relative shifts. They add up, so a second call on the same
// menu would move everything again; init makes the one call. On a small screen the tabs, for
// instance, go -137 and then +23 sideways, -114 in all, before scaling.
void c_MenuCreation::MovePage()
{
    float s = Scale();
    float d = PageShift();
    // A short screen has room for the title's smaller letters only, between
    // the tabs and the band where tips show.
    c_InterfaceLabel* title = FindLabel("Title");
    if (title && (village_screen::SmallScreen() || village_screen::MediumScreen()))
        title->SetFont("font_extra_small");
    for (const char* name : k_PageOwn)
        MoveBy(*this, name, -d, 0.0f);
    for (const char* name : k_Tabs)
        MoveBy(*this, name, -d, 0.0f);
    if (village_screen::SmallScreen())
    {
        MoveBy(*this, "ItemName", -15.0f * s, 0.0f);
        MoveBy(*this, "Title", -30.0f * s, 0.0f);
        MoveBy(*this, "Diamond_amount", 20.0f * s, 0.0f);
        MoveBy(*this, "Diamond", 20.0f * s, 0.0f);
        SetImage(*this, "backpack_background", "menucreation_background_small");
        for (const char* name : k_Tabs)
            MoveBy(*this, name, 23.0f * s, 0.0f);
        MoveBy(*this, "Craft_filter", -40.0f * s, 0.0f);
        MoveBy(*this, "Craft_showall", -40.0f * s, 0.0f);
        // The page is taller than the screen: the tabs come down onto the
        // panel's top edge, the title under them, the buttons up to the list.
        for (const char* name : k_Tabs)
            MoveBy(*this, name, 0.0f, 78.0f * s);
        MoveBy(*this, "Title", 0.0f, 26.0f * s);
        MoveBy(*this, "ItemName", 0.0f, -30.0f * s);
        for (const char* name : {"Craft_filter", "Craft_showall", "Diamond", "Diamond_amount"})
            MoveBy(*this, name, 0.0f, -35.0f * s);
        // The small layout is complete here; going on to the medium steps would add their shifts
        // on top.
        return;
    }
    if (!village_screen::MediumScreen())
        return;
    SetImage(*this, "backpack_background", "menucreation_background_medium");
    for (const char* name : k_MediumLowered)
        MoveBy(*this, name, 0.0f, -25.0f * s);
    // The tabs stay on the screen, on the panel's top edge, the title under them.
    for (const char* name : k_Tabs)
        MoveBy(*this, name, 0.0f, 48.0f * s);
    MoveBy(*this, "Title", 0.0f, 20.0f * s);
}

void c_MenuCreation::SetActive(bool active)
{
    c_Menu::SetActive(active);
    // Amounts, workbenches or equipment may differ from when the slots were last painted, so they
    // are painted again on a change of state.
    ShowItems();
}

// --- the slots ---

// A rebuild (a toggle, every craft) keeps the slot buttons of the last build:
// the list may hold thousands, and making them is most of its cost. Every
// button is taken out of the window and the button list and put back in the
// order a fresh build makes, so that a rebuilt list is the list built anew.
std::vector<c_MenuCreation::s_Slot> c_MenuCreation::TakeSlots()
{
    // The button last touched may be one of those about to be deleted, so the pointer is dropped
    // before anything is removed.
    m_LastTouchItem = nullptr;
    m_didSetLastTouchToNullThisRound = true;
    // This detaches the buttons without ending their life: CreateSlot puts the kept ones back, and
    // DeleteButton frees the others.
    for (c_ClippingNode* window : m_ClipperList)
        window->removeAllChildrenWithCleanup(true);
    // Needs m_Appended as the last build left it, and has to come before the deletions below so
    // that m_ButtonList holds no pointer to a deleted button.
    TakeOutOfButtonList();
    // The headers' separators; their labels go by name.
    for (eng::Node* header : m_Headers)
    {
        // m_Headers mixes separators, which are buttons, with labels. The cast picks out the
        // separators; the labels are removed by name below.
        if (c_InterfaceTouch* button = dynamic_cast<c_InterfaceTouch*>(header))
            DeleteButton(button);
    }
    m_Headers.clear();
    for (int k = 0; k < k_NbCategories; ++k)
        RemoveLabel(Named("CategoryName_", k).c_str());
    m_Appended.clear();
    m_SlotCount = 0;
    std::vector<s_Slot> kept;
    // The swap hands the old slots to the caller and leaves m_Slots empty for CreateSlot to fill
    // from number 0.
    kept.swap(m_Slots);
    return kept;
}

// The list's buttons leave the button list; the others keep their order.
void c_MenuCreation::TakeOutOfButtonList()
{
    // In the usual case cutting off the tail is enough: with 20 other buttons and 3000 of the
    // list's, the vector shrinks from 3020 to 20 without a search. If another button was added
    // after the list was built, the tails differ and the slower filter below takes over.
    size_t ours = m_Appended.size();
    // As built, the list's buttons are the list's tail, in the order made.
    if (ours <= m_ButtonList.size() &&
        std::equal(m_Appended.begin(), m_Appended.end(), m_ButtonList.end() - static_cast<long>(ours)))
    {
        m_ButtonList.resize(m_ButtonList.size() - ours);
        return;
    }
    // A set keeps the filter linear; searching m_Appended for each button would be quadratic on a
    // long list.
    std::unordered_set<c_InterfaceTouch*> gone(m_Appended.begin(), m_Appended.end());
    std::vector<c_InterfaceTouch*> kept;
    for (c_InterfaceTouch* button : m_ButtonList)
    {
        if (!gone.count(button))
            kept.push_back(button);
    }
    m_ButtonList.swap(kept);
}

// A button already out of the window and the button list.
void c_MenuCreation::DeleteButton(c_InterfaceTouch* button)
{
    // The name may by now belong to a different button, so the entry is erased just when it still
    // points at this one.
    auto byName = m_ButtonsByName.find(button->getName());
    if (byName != m_ButtonsByName.end() && byName->second == button)
        m_ButtonsByName.erase(byName);
    delete button;
}

// Frees the kept slots that the new build did not need. After a list shrinks from 40 recipes to
// 25, from is 25 and slots 25 to 39 go, 75 buttons in all. If the list grew or stayed the same,
// the loop does not run.
void c_MenuCreation::DeleteSlots(const std::vector<s_Slot>& spare, size_t from)
{
    for (size_t n = from; n < spare.size(); ++n)
    {
        const s_Slot& slot = spare[n];
        for (c_InterfaceTouch* part : {slot.m_Case, slot.m_Item, slot.m_Diamond, slot.m_New, slot.m_Equipped})
            DeleteButton(part);
    }
}

c_InterfaceTouch* c_MenuCreation::NewButton(const std::string& name, const char* action, const char* resource, int x,
                                            int y, int parameter)
{
    CreateButton("backpack_clipper", name.c_str(), action, resource, x, y, 2, 2, parameter, 0, nullptr, nullptr, 0,
                 false, false, false, true);
    // CreateButton puts the new button at the end of m_ButtonList. Recording it here in the same
    // order is what lets TakeOutOfButtonList recognise the tail.
    m_Appended.push_back(m_ButtonList.back());
    return m_ButtonList.back();
}

// A kept button back in the window at (x, y) as CreateButton places a new one
// (centred codes, scale 1 in a window, fully opaque); its name, word and
// parameter are those of its number already.
void c_MenuCreation::PutBack(c_InterfaceTouch* button, int x, int y)
{
    c_ClippingNode* window = FindClipping("backpack_clipper");
    eng::Node* container = window ? static_cast<eng::Node*>(window) : this;
    // Inside the clipping window positions are used unscaled; without a window the button hangs on
    // the menu itself and takes the interface scale.
    int s = window ? 1 : g_GlobalScalingInterface;
    button->setScale(static_cast<float>(s));
    button->m_ClipOffsetX = window ? static_cast<int>(window->getPositionX()) : 0;
    button->m_ClipOffsetY =
        window ? static_cast<int>(getContentSize().height - static_cast<int>(window->getPositionY())) : 0;
    // ShowSlot dims and tints buttons, so a kept one still carries the look of its former recipe
    // until it is reset here.
    button->SetOpacity(1.0f);
    button->setColor(eng::Color3B(255, 255, 255));
    button->setVisible(true);
    container->addChild(button);
    const eng::Size& size = container->getContentSize();
    // The coordinates count from the middle of the container, so (0, 0) is its centre.
    button->setPosition(size.width / 2.0f + static_cast<float>(x * s), size.height / 2.0f + static_cast<float>(y * s));
    // Both lists must grow together, as in NewButton, or the next rebuild loses the quick way of
    // removing the tail.
    m_ButtonList.push_back(button);
    m_Appended.push_back(button);
}

// Slot n is reused only as slot n, because its names end in n and its case passes n to
// MenuItemClick. Both branches add the five parts in the same order, which keeps the button order
// equal to that of a fresh build.
void c_MenuCreation::CreateSlot(int n, int x, int y, const std::vector<s_Slot>& spare)
{
    s_Slot slot;
    if (static_cast<size_t>(n) < spare.size())
    {
        slot = spare[static_cast<size_t>(n)];
        PutBack(slot.m_Case, x, y);
        PutBack(slot.m_Item, x, y);
        PutBack(slot.m_Diamond, x + 22, y + 25);
        PutBack(slot.m_New, x + 25, y - 20);
        PutBack(slot.m_Equipped, x - 25, y - 20);
    }
    else
    {
        slot.m_Case = NewButton(Named("InterfaceSlot_", n), "MenuItemClick", "inventory_case", x, y, n);
        slot.m_Item = NewButton(Named("SlotItem_", n), nullptr, "item_transparent", x, y, 0);
        slot.m_Diamond = NewButton(Named("Diamond_", n), nullptr, "small_diamond", x + 22, y + 25, 0);
        slot.m_New = NewButton(Named("NewItem_", n), nullptr, "smallexclamation", x + 25, y - 20, 0);
        slot.m_Equipped = NewButton(Named("Equipped_", n), nullptr, "background_small_shield", x - 25, y - 20, 0);
    }
    // PutBack sets the scale to 1, so the icon's double size has to be applied after either
    // branch.
    slot.m_Item->setScale(2.0f);
    // The marks stay hidden until ShowSlot decides on them; for a recipe that cannot be found it
    // returns before doing so.
    for (c_InterfaceTouch* mark : {slot.m_Diamond, slot.m_New, slot.m_Equipped})
        mark->setVisible(false);
    m_Slots.push_back(slot);
}

// A header is made for an empty category too. Separator and label both go into m_Headers so that
// scrolling moves them with the slots.
void c_MenuCreation::CreateHeader(int category, int y)
{
    bool small = village_screen::SmallScreen();
    m_Headers.push_back(NewButton(Named("BackgroundCategory_", category), nullptr,
                                  small ? "craft_separator_line_small" : "craft_separator_line", small ? -11 : -50,
                                  y - 20, 0));
    CreateLabel("backpack_clipper", Named("CategoryName_", category).c_str(), m_CategoryName[category],
                "font_extra_small", small ? 65 : 43, y - 2, 500, 2, 2, 0, 51, 27, 0, 255, false);
    m_Headers.push_back(m_LabelList.back());
}

void c_MenuCreation::CreateEmptySlots()
{
    std::vector<s_Slot> spare = TakeSlots();
    // Centre of the first column, chosen so that the row is centred. Six columns give -3 * 70 + 35
    // = -175, and the last centre is at 175. Five columns give -140, which the small screen shifts
    // to -151.
    int x0 = static_cast<int>(-static_cast<float>(m_Columns) / 2.0f * k_Pitch + 35.0f);
    if (village_screen::SmallScreen())
        x0 -= 11;
    int count = static_cast<int>(m_RecipeList.size());
    if (!Headers())
    {
        // Starting from the scroll offset keeps the list where the player left it when a craft
        // causes a rebuild.
        int y = static_cast<int>(m_ScrollOffset - 132.0f);
        int x = x0;
        for (int n = 0; n < count; ++n)
        {
            CreateSlot(n, x, y, spare);
            m_SlotCount++;
            // TakeSlots has set m_SlotCount to 0, so it counts the slots of this build. With six
            // columns the sixth slot ends the row: x returns to x0 and y grows by one pitch.
            bool rowDone = m_SlotCount % m_Columns == 0;
            x = rowDone ? x0 : x + k_Pitch;
            y += rowDone ? k_Pitch : 0;
        }
        // The surplus can be told only once the new slots are in place, since m_Slots.size() is
        // the first number left over.
        DeleteSlots(spare, m_Slots.size());
        ShowItems();
        return;
    }
    int y = static_cast<int>(m_ScrollOffset - 152.0f);
    int n = 0;
    for (int k = 0; k < k_NbCategories; ++k)
    {
        CreateHeader(k, y);
        y += k_HeaderStep;
        // Rounds up to whole rows: 13 recipes in six columns give (13 + 5) / 6 = 3 rows, and an
        // empty category gives 0, so the next header follows after the header step alone.
        int rows = (m_CategoryCount[k] + m_Columns - 1) / m_Columns;
        // The index n runs on across the categories, so m_RecipeList must be grouped in category
        // order with sizes equal to m_CategoryCount. The test against count stops the loop if the
        // sizes add up to more than the list holds. Within a category of six columns, i = 7 lands
        // in column 1 of row 1.
        for (int i = 0; i < m_CategoryCount[k] && n < count; ++i, ++n)
        {
            CreateSlot(n, x0 + (i % m_Columns) * k_Pitch, y + (i / m_Columns) * k_Pitch, spare);
            m_SlotCount++;
        }
        y += rows * k_Pitch;
    }
    DeleteSlots(spare, m_Slots.size());
    ShowItems();
}

void c_MenuCreation::ShowSlot(int n)
{
    const s_Slot& slot = m_Slots[n];
    const char* frame = n == m_Selected ? "inventory_case_selected" : "inventory_case";
    c_RecipeList* recipe = craft_rules::FindRecipe(m_RecipeList[n]);
    if (!recipe)
    {
        // As made: a kept slot may show an earlier recipe.
        ShowStill(slot.m_Case, "inventory_case");
        ShowStill(slot.m_Item, "item_transparent");
        return;
    }
    c_ObjectList* result = craft_rules::Result(*recipe);
    if (result)
        slot.m_Item->SetImage(result->GetIconResource(), false, true);
    else
        ShowStill(slot.m_Item, "item_transparent");
    // A recipe that is not available yet shows its result as a black, half transparent shape.
    bool available = recipe->CheckForAvailablerecipe(false);
    slot.m_Item->SetOpacity(available ? 1.0f : 0.5f);
    ShowStill(slot.m_Case, frame);
    int price = craft_rules::DiamondPrice(*recipe, 1);
    eng::Color3B colour(100, 100, 100);
    // The tint of the case tells why a craft may fail. White means it can be made or has a diamond
    // price, whatever the player's balance; light grey means something is missing; dark red means
    // no workbench is near; the darker grey set above stays for a recipe not yet available.
    if (available && craft_rules::WorkbenchNearby(craft_rules::WorkbenchKind(*recipe), false))
        colour = price > 0 || recipe->CanCreate(1) ? eng::Color3B(255, 255, 255) : eng::Color3B(200, 200, 200);
    else if (available)
        colour = eng::Color3B(128, 0, 0);
    slot.m_Case->setColor(colour);
    slot.m_Item->setColor(available ? eng::Color3B(255, 255, 255) : eng::Color3B(0, 0, 0));
    slot.m_Diamond->setVisible(price > 0);
    slot.m_New->setVisible(RecipeMarkedNew(m_RecipeList[n]));
    slot.m_Equipped->setVisible(Equipped(recipe->m_Create));
}

void c_MenuCreation::ShowItems()
{
    // The list and the slots can differ in length between GenerateList and CreateEmptySlots, so
    // the loop stops at the shortest of the three counts.
    for (int n = 0; n < m_SlotCount && n < static_cast<int>(m_RecipeList.size()) && n < static_cast<int>(m_Slots.size());
         ++n)
        ShowSlot(n);
    // An empty list says why it is empty.
    SetElementVisible("empty", m_RecipeList.empty());
}

void c_MenuCreation::InitiateScroll(float delta)
{
    // The drag arrives in screen units and the slots sit in layout units.
    float d = delta / Scale();
    float lowest = 300.0f - static_cast<float>(k_Pitch * m_Rows);
    if (m_Rows <= k_MinScrollRows)
        return;
    if (m_ScrollOffset + d > 0.0f)
        d = -m_ScrollOffset;
    // Keeps the offset between lowest and 0. With 10 rows lowest is 300 - 700 = -400, so at -390 a
    // move of -30 is cut to -10.
    if (m_ScrollOffset + d < lowest)
        d = lowest - m_ScrollOffset;
    bool applied = (d > 0.0f && m_ScrollOffset < 0.0f) || (d < 0.0f && m_ScrollOffset > lowest);
    if (!applied)
        return;
    // The offset must change by exactly what the nodes move, since the next rebuild places the
    // slots from it.
    m_ScrollOffset += d;
    auto move = [d](eng::Node* node) { node->setPosition(node->getPositionX(), node->getPositionY() + d); };
    for (const s_Slot& slot : m_Slots)
        for (c_InterfaceTouch* part : {slot.m_Case, slot.m_Item, slot.m_Diamond, slot.m_New, slot.m_Equipped})
            move(part);
    for (eng::Node* header : m_Headers)
        move(header);
}

void c_MenuCreation::update(float dt)
{
    // Just the base class update depends on the menu being active; scrolling, the diamond count
    // and the marks go on when it is not.
    if (m_Active)
        c_Menu::update(dt);
    int drag = screen_measures::DragY();
    // A drag that began on a button which forbids scrolling leaves the list alone.
    if (Dragging() && drag != 0 && (!m_LastTouchItem || m_LastTouchItem->m_AllowScroll))
        InitiateScroll(static_cast<float>(drag));
    village_screen::SetText(*this, "Diamond_amount", "%i", Diamonds());
    ShowItemInfo();
    ShowExclamations();
}

void c_MenuCreation::ShowItemInfo()
{
    c_RecipeList* recipe = nullptr;
    // A selection of -1, or one beyond a shortened list, leaves recipe null and hides the name.
    if (m_Selected >= 0 && m_Selected < static_cast<int>(m_RecipeList.size()))
        recipe = craft_rules::FindRecipe(m_RecipeList[m_Selected]);
    c_ObjectList* result = recipe ? craft_rules::Result(*recipe) : nullptr;
    SetElementVisible("ItemName", result != nullptr);
    if (result)
        village_screen::SetText(*this, "ItemName", "%s", village_screen::Localized(result->m_Label));
}

void c_MenuCreation::ShowExclamations() { tab_marks::Show(*this); }

// --- actions ---

void c_MenuCreation::MenuItemClick(int slot)
{
    // The end of a drag must not count as a click on the slot beneath it.
    if (Dragging() || slot < 0 || slot >= static_cast<int>(m_RecipeList.size()))
        return;
    c_Menu::MenuItemClick(slot);
    m_Selected = slot;
    // Takes the frame off the former selection and puts it on the new one at once; ShowStill makes
    // the unchanged slots cheap.
    for (int n = 0; n < static_cast<int>(m_Slots.size()); ++n)
        ShowStill(m_Slots[n].m_Case, n == slot ? "inventory_case_selected" : "inventory_case");
    if (g_SceneManager)
    {
        c_Scene* top = g_SceneManager->GetTopScene();
        // An open detail page is closed first, so that clicking through recipes replaces it
        // instead of stacking one page per click.
        if (top && top->getName() == "detailcreation")
            g_SceneManager->PopMenu(1);
        g_SceneManager->PushMenu("detailcreation", m_RecipeList[slot], true, true, nullptr);
    }
    village_screen::Click();
}

void c_MenuCreation::MenuItemInfo(int slot)
{
    if (Dragging() || slot < 0 || slot >= static_cast<int>(m_RecipeList.size()))
        return;
    c_Menu::MenuItemInfo(slot);
    c_RecipeList* recipe = craft_rules::FindRecipe(m_RecipeList[slot]);
    if (!recipe)
        return;
    action_words::OpenItemDetail(recipe->m_Create, 9);
    village_screen::Click();
}

void c_MenuCreation::ToggleDone(bool on, const char* button, const char* onImage, const char* offImage,
                                const char* onKey, const char* offKey)
{
    SetImage(*this, button, on ? onImage : offImage);
    SetExplanation(village_screen::Localized(on ? onKey : offKey), k_ToggleTipSeconds, false);
    // The toggled list may be much shorter, and the old offset could leave it scrolled out of
    // view.
    m_ScrollOffset = 0.0f;
    // The callers flip their flag before this point, because CreateEmptySlots reads it through
    // Headers() to choose the layout.
    GenerateList();
    CreateEmptySlots();
    if (c_MenuCreationDetail* detail = action_words::FindMenu<c_MenuCreationDetail>("detailcreation"))
        detail->CreateBottomList();
}

void c_MenuCreation::ChangeCraftFilter()
{
    if (Dragging() || !g_GamePlayerData)
        return;
    // The rebuilt list may put another recipe at the selected number, so the selection is dropped.
    m_Selected = -1;
    g_GamePlayerData->m_CraftFilter = !g_GamePlayerData->m_CraftFilter;
    ToggleDone(g_GamePlayerData->m_CraftFilter, "Craft_filter", "craft_filter_on", "craft_filter_off", "code_38",
               "code_39");
}

void c_MenuCreation::ChangeCraftShowAll()
{
    if (Dragging() || !g_GamePlayerData)
        return;
    m_Selected = -1;
    g_GamePlayerData->m_CraftShowAll = !g_GamePlayerData->m_CraftShowAll;
    ToggleDone(g_GamePlayerData->m_CraftShowAll, "Craft_showall", "craft_showall_on", "craft_showall_off", "code_36",
               "code_35");
}

// --- the rules for one craft ---

int c_MenuCreation::GetTotalAmountItemInHouse(int objectID) { return craft_rules::Available(objectID); }

bool c_MenuCreation::CanCraftItemHere(int recipeID)
{
    c_RecipeList* recipe = craft_rules::FindRecipe(recipeID);
    return recipe && craft_rules::WorkbenchNearby(craft_rules::WorkbenchKind(*recipe), false);
}

int c_MenuCreation::HowManyDiamondRequired(int recipeID)
{
    // An unknown recipe gives 0, which callers cannot tell from a recipe without a price.
    c_RecipeList* recipe = craft_rules::FindRecipe(recipeID);
    return recipe ? craft_rules::DiamondPrice(*recipe, 1) : 0;
}

void c_MenuCreation::quickSort(int lo, int hi) { recipe_rank_sort::quickSort(m_RecipeList, lo, hi); }
