/*
 * Shows one recipe's page and lets the player move on from it. Opening the page settles
 * m_RecipeID, gathers candidate recipes for the bottom strip, fills in the recipe, shifts the
 * layout into place and builds the strip last. Prices and the craft button's look depend on
 * m_Quantity, so that has to be set before either is worked out. Strip buttons are found again by
 * name and index, which makes m_UsedForCount and m_ScrollOffset the link between building,
 * scrolling and removing them. Each frame turns horizontal drags into scrolling, and a tap on an
 * ingredient or strip case replaces the page with another.
 */
#include "village/menu_creation_detail.h"

#include <algorithm>
#include <climits>
#include <set>
#include <string>

#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "app/input.h"
#include "game/game.h"
#include "game/game_records.h"
#include "game/object_list.h"
#include "game/recipe_list.h"
#include "records/game_player_data.h"
#include "records/user_data.h"
#include "screens/screen_measures.h"
#include "ui/action_word_handlers.h"
#include "ui/clipping_node.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"
#include "ui/menu_factory.h"
#include "village/craft_rules.h"
#include "village/menu_creation.h"
#include "village/recipe_rank_sort.h"
#include "village/village_screen.h"

using screen_measures::Numbered;
using village_screen::MoveBy;
using village_screen::SetImage;

namespace
{
// Everything MovePage shifts as one block. An element left out stays behind when the page moves;
// the numbered ingredient parts are in k_PerIngredient.
const char* const k_Moved[] = {
    "crafting_background", "menuclose", "ResultIcon", "ResultIconBackground", "plus", "minus", "Max", "menucreate",
    "DiamondNeeded", "DiamondRequiredBackground", "LineSeparator", "craft_scroll_background", "menu_Qte_number",
    "MaxText", "menu_create", "menu_Title", "DiamondRequired", "bottom_clipper"};
const char* const k_PerIngredient[] = {"IngredientBackground%i", "Ingredient%i", "menu_itemNb%i"};
const char* const k_Price[] = {"DiamondNeeded", "DiamondRequiredBackground", "DiamondRequired"};
const char* const k_Quantity[] = {"plus", "minus", "Max", "menu_Qte_number", "MaxText"};
const int k_HouseType = 10;
const int k_MaxQuantity = 999999999;
const int k_StripPitch = 75;
const int k_StripView = 300;
// Four cases of 75 fill the view of 300 exactly, so scrolling starts with the fifth. This has to
// follow k_StripView and k_StripPitch if they change.
const int k_MinScrollCases = 4;
const int k_FirstMissingIngredient = 11;
const int k_FilterTutorial = 42;
const size_t k_FilterListLength = 6;
// The tooltip object describing each workbench kind 0 to 4.
const int k_BenchDescriptions[] = {2602, 2603, 2604, 2605, 2607};
const eng::Color3B k_Lacking(81, 75, 65);
const eng::Color3B k_Enough(62, 122, 82);
const eng::Color3B k_TooDear(204, 10, 0);

float Scale() { return screen_measures::Scale(); }

bool Dragging() { return screen_measures::Dragging(); }

int Diamonds() { return g_UserData ? g_UserData->m_Diamonds : 0; }

bool ShowAll() { return g_GamePlayerData && g_GamePlayerData->m_CraftShowAll; }

// Accepts the same types as IsEquipmentType on the list page: 4 to 6 and 22 to 27. Change both
// together, or the list and the strip will group equipment differently.
bool Equipment(int type)
{
    return type == 4 || type == 6 || (type >= 22 && type <= 27) || type == 5;
}

// The used-for strip's groups, in order; every group wants a rank and (but
// for the two houses) an available recipe or the show-all setting.
bool InGroup(int group, const c_ObjectList& result)
{
    int type = result.m_Type;
    int id = result.m_ID;
    switch (group)
    {
    case 0:
        return type == 17 || type == 16;
    case 1:
        return type == 13 || type == 12;
    case 2:
        return type == 14 || type == 30;
    case 3:
        // Object 506 is decided by its id before its type is looked at, so within this group only
        // knowing 8003 counts.
        if (id == 506)
            return craft_rules::Known(8003);
        return type == 7 || type == 8 || type == 20 || type == 15;
    case 4:
        return Equipment(type);
    case 5:
        return type == 35 && id != 8301 && id != 8305;
    case 6:
        if (id == 2018 || id == 2019)
            return type == k_HouseType && craft_rules::Known(8004);
        return type == k_HouseType;
    default:
        return type == 9;
    }
}

// Groups 0 to 6 have their own case and group 7 falls to the default. A higher count without a new
// case would add the type 9 recipes a second time.
const int k_NbGroups = 8;

bool HouseWithoutRecipe(int group, int id) { return group == 6 && (id == 2018 || id == 2019); }

// The result's known flag is set while the strip is worked out, so that the
// recipes using it count as available; put back after. Written directly: the
// record's setter would mark a tutorial read and save the account.
class c_KnownForAWhile
{
public:
    explicit c_KnownForAWhile(int objectID) : m_ID(objectID)
    {
        // GenerateList passes -1 when no recipe is shown. A rejected id leaves m_Valid false, and
        // the destructor then touches nothing.
        if (!g_GamePlayerData || !c_GamePlayerData::ValidObjectID(objectID))
            return;
        m_Valid = true;
        // The old value is kept, not assumed false, so an object the player already knows stays
        // known afterwards.
        m_Was = g_GamePlayerData->m_ObjectsFound[objectID];
        g_GamePlayerData->m_ObjectsFound[objectID] = true;
    }
    ~c_KnownForAWhile()
    {
        if (m_Valid && g_GamePlayerData)
            g_GamePlayerData->m_ObjectsFound[m_ID] = m_Was;
    }
    // A copy would put the flag back when it ended, while the original still relied on it being
    // set.
    c_KnownForAWhile(const c_KnownForAWhile&) = delete;
    c_KnownForAWhile& operator=(const c_KnownForAWhile&) = delete;

private:
    int m_ID;
    bool m_Valid = false;
    bool m_Was = false;
};
}

c_MenuCreationDetail::c_MenuCreationDetail(const char* name) : c_Menu(name) {}

c_MenuCreationDetail* c_MenuCreationDetail::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_MenuCreationDetail>(name, value, flag);
}

// Looks the recipe up afresh on each call and gives null when none is shown, so callers have to
// test the result.
c_RecipeList* c_MenuCreationDetail::Recipe() { return m_RecipeID == -1 ? nullptr : craft_rules::FindRecipe(m_RecipeID); }

bool c_MenuCreationDetail::init(long value, bool flag)
{
    c_MenuCreation* list = action_words::FindMenu<c_MenuCreation>("menucreation");
    bool filterTaught = g_UserData && g_UserData->m_TutorialsRead[k_FilterTutorial];
    // Until tutorial 42 is read, opening a detail page beside a list of six or more recipes
    // switches the filter on. Once it is read, the player's own setting is left alone.
    if (list && !filterTaught && list->m_RecipeList.size() >= k_FilterListLength && g_GamePlayerData)
        g_GamePlayerData->m_CraftFilter = true;
    // Has to be zero before Setup and AddStripCase, which both place the strip by it.
    m_ScrollOffset = 0.0f;
    c_RecipeList* shown = craft_rules::FindRecipe(value);
    // A value without a recipe becomes -1 here, so the rest of the page has one "nothing shown"
    // state to handle.
    m_RecipeID = shown ? shown->m_ID : -1;
    c_Menu::init(value, flag);
    GenerateList();
    Setup();
    // Comes after Setup because the price is worked out for m_Quantity, which Setup has just set.
    if (m_RecipeID != -1 && HowManyDiamondRequired(m_RecipeID) > 0 && g_Hollowmere)
        g_Hollowmere->CheckForTutorial(k_FirstMissingIngredient, 0, 0, nullptr);
    // The move is relative, so a second call on the same page would shift everything twice.
    // PlaceCraftButton follows because it sets the button's height from the screen centre,
    // replacing the one the shift gave.
    MovePage();
    if (c_InterfaceLabel* craft = FindLabel("menu_create"))
        craft->setLineSpacing(-10.0f);
    SetElementVisible("CreatedObject", false);
    SetElementVisible("NumberCreatedObject", false);
    PlaceCraftButton();
    CreateBottomList();
    return true;
}

void c_MenuCreationDetail::MovePage()
{
    float s = Scale();
    bool small = village_screen::SmallScreen();
    // The width is compared in interface units, not pixels: 1900 pixels at scale 2 is 950, under
    // 1000, so the page moves 236 * 2 = 472 pixels.
    float d = small ? 213.0f * s : (GetVisibleWidth() / s < 1000.0f ? 236.0f * s : 216.0f * s);
    float dy = village_screen::MediumScreen() ? -25.0f * s : 0.0f;
    for (const char* name : k_Moved)
        MoveBy(*this, name, d, dy);
    for (int i = 0; i < craft_rules::k_MaxIngredients; ++i)
        for (const char* part : k_PerIngredient)
            MoveBy(*this, Numbered(part, i).c_str(), d, dy);
    if (small)
    {
        // This comes on top of the shift above, so on a small screen the close button ends up 213
        // - 35 = 178 units to the right.
        MoveBy(*this, "menuclose", -35.0f * s, 0.0f);
        SetImage(*this, "LineSeparator", "craft_separator_line_small");
        SetImage(*this, "crafting_background", "crafting_background_small");
    }
    else if (village_screen::MediumScreen())
        SetImage(*this, "crafting_background", "crafting_background_medium");
}

void c_MenuCreationDetail::PlaceCraftButton()
{
    int s = g_GlobalScalingInterface;
    int o = village_screen::MediumScreen() ? -25 : 0;
    int half = GetVisibleHeight() / 2;
    c_RecipeList* recipe = Recipe();
    c_ObjectList* result = recipe ? craft_rules::Result(*recipe) : nullptr;
    bool house = result && result->m_Type == k_HouseType;
    SetElementVisible("LineSeparator", !house);
    SetElementVisible("craft_scroll_background", !house);
    // Measured up from the middle of the screen. With a height of 1080 and a scaling of 2, the
    // button sits at 130 * 2 + 540 = 800, or at 920 for a house. The -25 repeats MovePage's shift
    // for medium screens.
    float y = static_cast<float>((o + (house ? 190 : 130)) * s + half);
    village_screen::PlaceY(*this, "menucreate", y);
    village_screen::PlaceY(*this, "menu_create", y);
    if (house)
        return;
    // Without a house the strip takes the room of the slots from 5 up. Setup shows every slot the
    // recipe uses, so these have to be hidden after it.
    for (int i = 5; i < craft_rules::k_MaxIngredients; ++i)
        for (const char* part : k_PerIngredient)
            SetElementVisible(Numbered(part, i).c_str(), false);
}

// --- the recipe shown ---

void c_MenuCreationDetail::Setup()
{
    m_Quantity = 1;
    c_RecipeList* recipe = Recipe();
    if (!recipe)
    {
        for (const char* name : {"ResultIcon", "menu_Qte_number", "plus", "minus", "menu_Title", "Max", "MaxText",
                                 "DiamondNeeded", "DiamondRequiredBackground", "DiamondRequired"})
            SetElementVisible(name, false);
        for (int i = 0; i < craft_rules::k_MaxIngredients; ++i)
        {
            SetElementVisible(Numbered("Ingredient%i", i).c_str(), false);
            SetElementVisible(Numbered("menu_itemNb%i", i).c_str(), false);
        }
        // With no recipe the craft button stays on the page, only faded.
        SetElementOpacity("menucreate", 0.5f);
        return;
    }
    float s = Scale();
    c_ObjectList* result = craft_rules::Result(*recipe);
    if (result)
        SetImage(*this, "ResultIcon", result->GetIconResource());
    SetElementVisible("ResultIcon", true);
    village_screen::SetScale(*this, "ResultIcon", 3.0f * s);
    // A recipe not yet available is shown as a black shape on grey, so the player sees its outline
    // but not the picture.
    if (!recipe->CheckForAvailablerecipe(false))
    {
        village_screen::SetColour(*this, "ResultIconBackground", eng::Color3B(100, 100, 100));
        village_screen::SetColour(*this, "ResultIcon", eng::Color3B(0, 0, 0));
    }
    // The mark is cleared before CheckForNewRecipe and the list's ShowItems run, so both work from
    // the updated marks. The range test keeps ids without a mark away from m_NewRecipes.
    if (g_Game && m_RecipeID >= 0 && m_RecipeID < c_Game::k_NbRecipeMarks)
        g_Game->m_NewRecipes.reset(m_RecipeID);
    if (g_Game)
        g_Game->CheckForNewRecipe();
    if (c_MenuCreation* list = action_words::FindMenu<c_MenuCreation>("menucreation"))
        list->ShowItems();
    const char* name = village_screen::Localized(recipe->m_Name);
    if (craft_rules::CraftAmount(*recipe) > 1)
        village_screen::SetText(*this, "menu_Title", "%s (x%i)", name, craft_rules::CraftAmount(*recipe));
    else
        village_screen::SetText(*this, "menu_Title", "%s", name);
    SetElementVisible("menu_Title", true);

    // Starts at the ceiling and is lowered by each ingredient in turn; a recipe without
    // ingredients keeps the ceiling.
    long long byIngredients = k_MaxQuantity;
    for (int i = 0; i < craft_rules::k_MaxIngredients; ++i)
    {
        std::string icon = Numbered("Ingredient%i", i);
        if (i >= craft_rules::IngredientCount(*recipe))
        {
            SetElementVisible(icon.c_str(), false);
            continue;
        }
        int id = recipe->m_Ingredients[i];
        c_ObjectList* ingredient = FindObjectDefinition(id);
        if (ingredient)
            SetImage(*this, icon.c_str(), ingredient->GetIconResource());
        SetElementVisible(icon.c_str(), true);
        village_screen::SetScale(*this, icon.c_str(), 2.0f * s);
        if (!craft_rules::Known(id))
        {
            village_screen::SetColour(*this, icon.c_str(), eng::Color3B(0, 0, 0));
            village_screen::SetColour(*this, Numbered("IngredientBackground%i", i).c_str(), eng::Color3B(100, 100, 100));
        }
        int nb = craft_rules::Nb(*recipe, i);
        int have = craft_rules::Available(id);
        // The scarcest ingredient decides: having 7 with 3 needed allows 2 crafts, having 4 with 1
        // needed allows 4, so the result is 2. A need of 0 counts as 0 crafts instead of dividing
        // by zero.
        byIngredients = std::min<long long>(byIngredients, nb == 0 ? 0 : have / nb);
    }
    ShowIngredients(*recipe, 1);
    ShowCraftLabel(*recipe);

    if (recipe->GotMax())
    {
        m_Quantity = 0;
        for (const char* element : k_Price)
            SetElementVisible(element, false);
    }
    else
    {
        long long maxCraft = byIngredients;
        // An m_Max of -1 means no limit. Otherwise what has been created so far is taken off: a
        // limit of 5 with 3 made leaves 2.
        if (result && result->m_Max != -1)
            maxCraft = std::min<long long>(maxCraft, (long long)result->m_Max - GameRecords::ObjectsCreated(recipe->m_Create));
        m_Quantity = 1;
        // Only whether maxCraft is zero matters here. If one craft is possible the price passed is
        // 0, which hides the diamond elements; otherwise the price is worked out for the quantity
        // of 1 set just above.
        ShowPrice(maxCraft != 0 ? 0 : HowManyDiamondRequired(m_RecipeID));
    }
    village_screen::SetText(*this, "menu_Qte_number", "%d", m_Quantity);
    // A result that may exist only once leaves no quantity to choose.
    bool single = result && result->m_Max == 1;
    for (const char* element : {"menu_Qte_number", "plus", "minus"})
        SetElementVisible(element, !single);
    SetElementVisible("Max", false);
    SetElementVisible("MaxText", false);
    // Reads m_Quantity, so it has to wait until the branches above have settled it.
    ShowCraftButton(*recipe, HasRequiredWorkBench());
    // Has to follow the loop above, which shows these controls again for a house that is not
    // limited to one.
    if (result && result->m_Type == k_HouseType)
        for (const char* element : k_Quantity)
            SetElementVisible(element, false);
    // The strip keeps its place (the offset is in interface units, the delta in pixels).
    float old = m_ScrollOffset;
    // InitiateScroll adds to the offset, so starting from zero makes it check the whole distance
    // against the strip's limits. At scale 2 an old offset of -150 goes in as -300 pixels and
    // comes out as -150 again.
    m_ScrollOffset = 0.0f;
    InitiateScroll(old * Scale());
}

void c_MenuCreationDetail::ShowIngredients(c_RecipeList& recipe, long long quantity)
{
    for (int i = 0; i < craft_rules::IngredientCount(recipe); ++i)
    {
        std::string count = Numbered("menu_itemNb%i", i);
        // Kept in long long because a quantity near k_MaxQuantity times a need of 3 is almost
        // 3000000000, past the range of int.
        long long need = quantity * craft_rules::Nb(recipe, i);
        int have = craft_rules::Available(recipe.m_Ingredients[i]);
        SetElementVisible(count.c_str(), true);
        village_screen::SetText(*this, count.c_str(), "%d/%lld", have, need);
        // Having exactly the needed amount counts as enough, so 3/3 gets k_Enough.
        village_screen::SetColour(*this, count.c_str(), have < need ? k_Lacking : k_Enough);
    }
}

// Price 0 or less hides the diamond elements.
void c_MenuCreationDetail::ShowPrice(int price)
{
    for (const char* element : k_Price)
        SetElementVisible(element, price >= 1);
    if (price < 1)
        return;
    village_screen::SetText(*this, "DiamondRequired", "%i", price);
    // A price the player cannot pay is still shown, only in another colour. A price equal to the
    // diamonds owned is payable, as in ShowCraftButton.
    village_screen::SetColour(*this, "DiamondRequired", Diamonds() < price ? k_TooDear : village_screen::k_Brown);
}

void c_MenuCreationDetail::ShowCraftLabel(c_RecipeList& recipe)
{
    float s = Scale();
    c_InterfaceLabel* label = FindLabel("menu_create");
    if (!label)
        return;
    // A recipe at its maximum reads "Maxed" even away from its workbench, because GotMax is asked
    // first both here and in the text choice.
    if (recipe.GotMax() || HasRequiredWorkBench())
    {
        label->setString(village_screen::Localized(recipe.GotMax() ? "Maxed" : "Craft"));
        label->setScale(s);
        return;
    }
    label->setScale(0.6f * s);
    int kind = craft_rules::WorkbenchKind(recipe);
    // The kind is used as an index, so kind 4 names object 2607. A kind outside the table leaves
    // the label's text as it was, though already at the smaller scale.
    if (kind < 0 || kind >= static_cast<int>(sizeof(k_BenchDescriptions) / sizeof(k_BenchDescriptions[0])))
        return;
    const c_ObjectList* bench = FindObjectDefinition(k_BenchDescriptions[kind]);
    if (bench)
        label->setString(village_screen::Localized(bench->m_Tooltip));
}

void c_MenuCreationDetail::ShowCraftButton(c_RecipeList& recipe, bool atWorkbench)
{
    int price = HowManyDiamondRequired(m_RecipeID);
    // A price of 0 means there is nothing to buy, not that the craft is free, so it does not count
    // as affordable. With 10 diamonds a price of 12 fades the button unless the ingredients are
    // there.
    bool affordable = price >= 1 && price <= Diamonds();
    // The workbench is needed in either case; diamonds stand in for missing ingredients, never for
    // the bench.
    bool ready = atWorkbench && (recipe.CanCreate(m_Quantity) || affordable);
    SetElementOpacity("menucreate", ready ? 1.0f : 0.5f);
}

// --- the used-for strip ---

void c_MenuCreationDetail::GenerateList()
{
    m_UsedForCandidates.clear();
    if (!g_Game)
        return;
    c_RecipeList* shown = Recipe();
    // Has to exist before the availability checks below and last until they are done; otherwise
    // recipes needing an undiscovered result would count as unavailable.
    c_KnownForAWhile known(shown ? shown->m_Create : -1);
    std::vector<std::pair<c_RecipeList*, bool>> recipes;
    recipes.reserve(g_Game->m_Recipes.size());
    // Availability is asked once per recipe and remembered, since the loop below goes through all
    // the recipes again for every group.
    for (auto& entry : g_Game->m_Recipes)
        recipes.emplace_back(entry.second, entry.second->CheckForAvailablerecipe(true));
    for (int group = 0; group < k_NbGroups; ++group)
    {
        int first = static_cast<int>(m_UsedForCandidates.size());
        for (auto& recipe : recipes)
        {
            const c_ObjectList* result = craft_rules::Result(*recipe.first);
            if (!result || result->m_Rank == -1 || !InGroup(group, *result))
                continue;
            if (!recipe.second && !ShowAll() && !HouseWithoutRecipe(group, result->m_ID))
                continue;
            m_UsedForCandidates.push_back(static_cast<unsigned int>(recipe.first->m_ID));
        }
        // Sorts only the part this group added, which keeps the groups in order. If three
        // candidates exist and a group adds none, the call is quickSort(3, 2), an empty range.
        quickSort(first, static_cast<int>(m_UsedForCandidates.size()) - 1);
    }
}

void c_MenuCreationDetail::quickSort(int lo, int hi) { recipe_rank_sort::quickSort(m_UsedForCandidates, lo, hi); }

void c_MenuCreationDetail::RemoveStrip()
{
    for (c_ClippingNode* window : m_ClipperList)
        window->removeAllChildrenWithCleanup(true);
    // The names are rebuilt from the count, so it may be reset only after the loop; otherwise the
    // buttons could no longer be found.
    for (int i = 0; i < m_UsedForCount; ++i)
    {
        RemoveButton(Numbered("Toward_%i", i).c_str());
        RemoveButton(Numbered("Toward_Item_%i", i).c_str());
    }
    m_UsedForCount = 0;
}

void c_MenuCreationDetail::AddStripCase(unsigned int recipeID)
{
    c_RecipeList* recipe = craft_rules::FindRecipe(recipeID);
    if (!recipe)
        return;
    int x0 = village_screen::SmallScreen() ? -138 : -173;
    // Cases made after a craft stand where the strip was scrolled to.
    int x = x0 + k_StripPitch * m_UsedForCount + static_cast<int>(m_ScrollOffset);
    int id = static_cast<int>(recipeID);
    std::string frame = Numbered("Toward_%i", m_UsedForCount);
    std::string item = Numbered("Toward_Item_%i", m_UsedForCount);
    c_ObjectList* result = craft_rules::Result(*recipe);
    // Frame and icon both carry the recipe's id and the same action, so a tap on either opens that
    // recipe.
    CreateButton("bottom_clipper", frame.c_str(), "ShowTowardItem", "craft_case", x, 0, 2, 2, id, 1, "detailcreation",
                 nullptr, 0, false, false, false, true);
    CreateButton("bottom_clipper", item.c_str(), "ShowTowardItem", result ? result->GetIconResource() : "",
                 x, 0, 2, 2, id, 1, "detailcreation", nullptr, 0, false, false, false, true);
    village_screen::SetScale(*this, item.c_str(), 2.0f);
    // Relies on CreateBottomList's temporary known flag still being in force; without it a recipe
    // using an undiscovered result could be drawn as unavailable.
    if (recipe->CheckForAvailablerecipe(true))
    {
        bool white = HowManyDiamondRequired(id) > 0 || recipe->CanCreate(1);
        SetElementOpacity(item.c_str(), 1.0f);
        village_screen::SetColour(*this, frame.c_str(), white ? eng::Color3B(255, 255, 255) : eng::Color3B(200, 200, 200));
    }
    else
    {
        SetElementOpacity(item.c_str(), 0.5f);
        village_screen::SetColour(*this, item.c_str(), eng::Color3B(0, 0, 0));
        village_screen::SetColour(*this, frame.c_str(), eng::Color3B(100, 100, 100));
    }
    // Counted only once both buttons exist. A candidate without a recipe returns earlier, so the
    // numbers have no gaps for InitiateScroll and RemoveStrip to trip over.
    m_UsedForCount++;
}

void c_MenuCreationDetail::CreateBottomList()
{
    // The last touched item may be one of the strip buttons about to be removed, and update reads
    // through this pointer.
    m_LastTouchItem = nullptr;
    m_didSetLastTouchToNullThisRound = true;
    c_RecipeList* shown = Recipe();
    if (!shown)
        return;
    RemoveStrip();
    c_KnownForAWhile known(shown->m_Create);
    for (unsigned int candidate : m_UsedForCandidates)
    {
        c_RecipeList* recipe = craft_rules::FindRecipe(candidate);
        if (!recipe || (!ShowAll() && !recipe->CheckForAvailablerecipe(true)))
            continue;
        // The search does not stop at the first match, so a recipe listing the result in two slots
        // gets two cases.
        for (int i = 0; i < craft_rules::IngredientCount(*recipe); ++i)
        {
            if (recipe->m_Ingredients[i] == shown->m_Create)
                AddStripCase(candidate);
        }
    }
}

void c_MenuCreationDetail::InitiateScroll(float delta)
{
    // With fewer than four cases the lower limit would turn positive, 150 for two cases, and
    // contradict the upper limit of 0.
    if (m_UsedForCount <= k_MinScrollCases)
        return;
    float d = delta / Scale();
    // The offset runs from 0 down to this value: six cases are 450 wide, so the strip can move 150
    // to the left.
    float lowest = static_cast<float>(k_StripView - k_StripPitch * m_UsedForCount);
    if (m_ScrollOffset + d > 0.0f)
        d = -m_ScrollOffset;
    // Shortens a step that would overshoot. From -140 with a limit of -150, a step of -30 becomes
    // -10.
    if (m_ScrollOffset + d < lowest)
        d = lowest - m_ScrollOffset;
    // At either end the limits above leave a step of 0, and then nothing needs moving.
    bool applied = (d > 0.0f && m_ScrollOffset < 0.0f) || (d < 0.0f && m_ScrollOffset > lowest);
    if (!applied)
        return;
    m_ScrollOffset += d;
    for (int i = 0; i < m_UsedForCount; ++i)
    {
        // The step is in interface units, like the positions AddStripCase gives, whereas MovePage
        // passes scaled pixels.
        MoveBy(*this, Numbered("Toward_%i", i).c_str(), d, 0.0f);
        MoveBy(*this, Numbered("Toward_Item_%i", i).c_str(), d, 0.0f);
    }
}

// --- the frame and the page's actions ---

void c_MenuCreationDetail::update(float dt)
{
    if (!m_Active)
        return;
    c_Menu::update(dt);
    int drag = g_Input ? g_Input->m_DeltaX[0] : 0;
    // A drag that began on another menu's button, or on one that does not allow scrolling, leaves
    // the strip still. A drag that began on no button scrolls it.
    bool ownButton = !m_LastTouchItem || (m_LastTouchItem->m_Interface == this && m_LastTouchItem->m_AllowScroll);
    if (Dragging() && drag != 0 && ownButton)
        InitiateScroll(static_cast<float>(drag));
    village_screen::AnimateCreated(*this, m_CreatedTimer, dt);
}

void c_MenuCreationDetail::MenuItemInfo(int ingredient)
{
    if (Dragging())
        return;
    c_Menu::MenuItemInfo(ingredient);
    c_RecipeList* recipe = Recipe();
    if (!recipe || ingredient < 0 || ingredient >= craft_rules::IngredientCount(*recipe))
        return;
    int id = recipe->m_Ingredients[ingredient];
    // An ingredient that can be crafted leads to its own recipe; anything else opens the plain
    // item detail.
    c_RecipeList* maker = g_Game ? g_Game->GetFirstRecipeCreating(id, false) : nullptr;
    if (maker)
        ShowTowardItem(maker->m_ID);
    else
    {
        action_words::OpenItemDetail(id, 1);
        village_screen::Click();
    }
}

void c_MenuCreationDetail::ShowTowardItem(int recipeID)
{
    if (Dragging() || !g_SceneManager)
        return;
    // The pop takes the current page off, so nothing after it reads a member: recipeID is a
    // parameter, and MenuItemInfo does nothing more after calling here.
    g_SceneManager->PopMenu(1);
    g_SceneManager->PushMenu("detailcreation", recipeID, true, true, nullptr);
    village_screen::Click();
}

// --- the rules for the shown recipe ---

bool c_MenuCreationDetail::HasRequiredWorkBench()
{
    c_RecipeList* recipe = Recipe();
    return recipe && craft_rules::WorkbenchNearby(craft_rules::WorkbenchKind(*recipe), true);
}

int c_MenuCreationDetail::GetTotalAmountItemInHouse(int objectID) { return craft_rules::Available(objectID); }

int c_MenuCreationDetail::HowManyDiamondRequired(int recipeID)
{
    c_RecipeList* recipe = craft_rules::FindRecipe(recipeID);
    // The price is for the page's current m_Quantity, whichever recipe is asked about. An unknown
    // recipe gives 0, which ShowPrice takes as nothing to show.
    return recipe ? craft_rules::DiamondPrice(*recipe, m_Quantity) : 0;
}
