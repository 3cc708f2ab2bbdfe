// The two crafting pages: which recipes the list shows in which order and
// how its grid scrolls; what the detail page shows and how its strip of the
// recipes using the result scrolls.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/localization.h"
#include "game/game.h"
#include "game/recipe_list.h"
#include "records/stats.h"
#include "screen_fixture.h"
#include "ui/clipping_node.h"
#include "village/menu_creation.h"
#include "village/menu_creation_detail.h"
#include "village/recipe_rank_sort.h"

namespace
{
// One result of each of the eleven categories (the bag 9109 known: already crafted).
const int k_OnePerCategory[] = {20, 22, 24, 26, 28, 30, 31, 34, 35, 37, 29};

// Puts what can differ between two nodes into one line of text, so that whole lists compare with a
// plain equality and a failure prints readably. Nodes that are no button or no sprite get "-" or 0
// in those places, as do buttons whose resource or action is null.
std::string Describe(eng::Node* node)
{
    char text[400];
    c_InterfaceTouch* button = dynamic_cast<c_InterfaceTouch*>(node);
    eng::Sprite* sprite = dynamic_cast<eng::Sprite*>(node);
    const eng::Color3B& colour = node->getColor();
    snprintf(text, sizeof(text), "%s in %s at %g,%g scale %g,%g anchor %g,%g %s rgb %d,%d,%d alpha %d frame %s %s %s %d,%d",
             node->getName().c_str(), node->getParent() ? node->getParent()->getName().c_str() : "-",
             node->getPositionX(), node->getPositionY(), node->getScaleX(), node->getScaleY(), node->getAnchorPoint().x,
             node->getAnchorPoint().y, node->isVisible() ? "shown" : "hidden", colour.r, colour.g, colour.b,
             node->getOpacity(), sprite ? sprite->getSpriteFrameName().c_str() : "-",
             button && button->m_ResourceName ? button->m_ResourceName : "-",
             button && button->m_Action ? button->m_Action : "-", button ? button->m_Parameter1 : 0,
             button ? button->m_ClipOffsetY * 10000 + button->m_ClipOffsetX : 0);
    return text;
}

// What a person and the touch routing see of the list: its buttons in routing
// order, the names they are found by, and the window's children in drawing
// order (of the screen's other elements only their names and order).
std::vector<std::string> Picture(c_MenuCreation* list)
{
    // The window must exist, since its children are read below without a test. Nodes outside it
    // are given by name alone, so a change to the rest of the screen does not count as a
    // difference in the list.
    eng::Node* window = list->FindClipping("backpack_clipper");
    auto seen = [window](eng::Node* node) { return node->getParent() == window ? Describe(node) : node->getName(); };
    std::vector<std::string> picture;
    for (c_InterfaceTouch* button : list->m_ButtonList)
        picture.push_back(seen(button));
    std::vector<std::string> found;
    for (auto& named : list->m_ButtonsByName)
        found.push_back(named.first + " finds " + seen(named.second));
    // The index has no order of its own.
    std::sort(found.begin(), found.end());
    picture.insert(picture.end(), found.begin(), found.end());
    for (c_InterfaceLabel* label : list->m_LabelList)
        picture.push_back("label " + seen(label));
    for (eng::Node* child : window->getChildren())
        picture.push_back("drawn " + Describe(child));
    return picture;
}
}

// Opens the list and the detail page together on recipes and knowledge the tests choose. The list
// is filled when the pair opens or a filter is switched, so changes to known objects, recipes or
// ranks have to come before OpenPair to be seen.
class CraftingPagesTest : public VillageScreenTest
{
protected:
    void KnowEverything()
    {
        for (auto& entry : m_Game->m_Objects)
            m_Player.m_ObjectsFound[entry.first] = true;
    }
    // Only these recipes stay in the game.
    void KeepRecipes(std::initializer_list<int> kept)
    {
        // The loop header does not advance, because erase already returns the next entry. The
        // recipe is deleted before its entry goes, as the map holds plain pointers. Removed
        // recipes do not come back, so a second call in the same test can only narrow the choice.
        for (auto it = m_Game->m_Recipes.begin(); it != m_Game->m_Recipes.end();)
        {
            if (std::find(kept.begin(), kept.end(), it->first) != kept.end())
            {
                ++it;
                continue;
            }
            delete it->second;
            it = m_Game->m_Recipes.erase(it);
        }
    }
    // Closes the pair on screen and opens a new one; the value is the recipe for the detail page,
    // or -1 for none. Pointers got from List() or Detail() before the call belong to the closed
    // pair and must be fetched again.
    void OpenPair(long value)
    {
        m_SceneManager.RemoveAllMenus();
        m_SceneManager.update(0.0f);
        Open("menucreation", value, "detailcreation");
    }
    c_MenuCreation* List() { return Screen<c_MenuCreation>("menucreation"); }
    c_MenuCreationDetail* Detail() { return Screen<c_MenuCreationDetail>("detailcreation"); }
};

TEST_F(CraftingPagesTest, ElevenCategoriesFlowOnInFiveColumnsButScrollByWholeRows)
{
    ScreenSize(900, 540);
    KeepRecipes({20, 22, 24, 26, 28, 30, 31, 34, 35, 37, 29});
    KnowEverything();
    // Recipe 30 makes 9110. With that unknown again, the recipe is expected at its own place in
    // the order, sixth, and not behind the others with the crafted bag.
    m_Player.m_ObjectsFound[9110] = false;
    OpenPair(-1);
    c_MenuCreation* list = List();
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(5, list->m_Columns);
    std::vector<unsigned int> order(std::begin(k_OnePerCategory), std::end(k_OnePerCategory));
    EXPECT_EQ(order, list->m_RecipeList);
    // Rows are counted per category, so eleven categories of one recipe make 11 rows, although
    // five columns need only three rows for eleven slots (5 + 5 + 1). Slot 10 is therefore two
    // rows of 70 below slot 0.
    EXPECT_EQ(11, list->m_Rows);
    EXPECT_EQ(11, list->m_SlotCount);
    EXPECT_EQ(YOf(list, "InterfaceSlot_0") + 140.0f, YOf(list, "InterfaceSlot_10")) << "the slots fill three rows";
    EXPECT_EQ(XOf(list, "InterfaceSlot_0"), XOf(list, "InterfaceSlot_5"));
    // Read before scrolling, because the offset is added to the slots' own positions.
    float first = YOf(list, "SlotItem_0");
    list->InitiateScroll(-10000.0f);
    // The scroll stops at a limit taken from the 11 counted rows; the three rows really filled
    // would not scroll at all. A scroll back past the top stops at 0.
    EXPECT_EQ(-470.0f, list->m_ScrollOffset);
    EXPECT_EQ(first - 470.0f, YOf(list, "SlotItem_0"));
    list->InitiateScroll(10000.0f);
    EXPECT_EQ(0.0f, list->m_ScrollOffset);

    // Four rows or fewer never scroll.
    KeepRecipes({20, 22, 24, 26});
    // The second choice is a subset of the first and needs a new pair to show. Four categories of
    // one recipe give 4 rows, the highest count that stays still.
    OpenPair(-1);
    List()->InitiateScroll(-100.0f);
    EXPECT_EQ(4, List()->m_Rows);
    EXPECT_EQ(0.0f, List()->m_ScrollOffset);
}

TEST_F(CraftingPagesTest, HeadersAddARowEachAndShowTheirCategory)
{
    KeepRecipes({20, 21, 22});
    KnowEverything();
    m_Player.m_CraftFilter = true;
    OpenPair(-1);
    c_MenuCreation* list = List();
    ASSERT_NE(nullptr, list);
    // Recipes 20 and 21 share the materials row and 22 has the tools row. The headers of the nine
    // empty categories are counted too, which makes 13.
    EXPECT_EQ(1 + 1 + 11, list->m_Rows) << "materials, tools, and the eleven headers";
    EXPECT_EQ("Materials", TextOf(list, "CategoryName_0"));
    EXPECT_EQ("Already crafted", TextOf(list, "CategoryName_10"));
    // A category's header takes 50 and its single row of slots 70, so the next header lies 120
    // lower; Y grows downwards here.
    EXPECT_EQ(YOf(list, "CategoryName_0") + 50.0f + 70.0f, YOf(list, "CategoryName_1") + 0.0f);
    // The switch changes the player's setting and rebuilds the list at once. The header labels are
    // then gone, not merely hidden, so looking one up gives null.
    list->ChangeCraftFilter();
    EXPECT_FALSE(m_Player.m_CraftFilter);
    EXPECT_EQ(nullptr, list->FindLabel("CategoryName_0"));
    EXPECT_EQ("craft_filter_off", ImageOf(list, "Craft_filter"));
    EXPECT_EQ("Categories hidden.", TextOf(list, "Explanation"));
}

TEST_F(CraftingPagesTest, ShowAllListsUnavailableRecipesDarkAndHouses2018Follow8004)
{
    // Recipe 20 needs only 3000, so knowing that makes it available. Recipe 21 stays unavailable
    // through the whole test, and 33 is the house that waits for 8004.
    KeepRecipes({20, 21, 33});
    m_Player.m_ObjectsFound[3000] = true;
    OpenPair(-1);
    EXPECT_EQ(std::vector<unsigned int>({20}), List()->m_RecipeList) << "only the available one";
    m_Player.m_ObjectsFound[8004] = true;
    OpenPair(-1);
    EXPECT_EQ(std::vector<unsigned int>({20, 33}), List()->m_RecipeList) << "the house shows once 8004 is known";
    List()->ChangeCraftShowAll();
    c_MenuCreation* list = List();
    EXPECT_EQ(std::vector<unsigned int>({20, 21, 33}), list->m_RecipeList);
    // Slot 1 holds recipe 21, the one still unavailable: its case is dimmed and its item drawn as
    // a half-transparent black shape. Slot 0 keeps full opacity, which shows that the tint goes by
    // recipe and not by list.
    EXPECT_EQ(eng::Color3B(100, 100, 100), Button(list, "InterfaceSlot_1")->getColor());
    EXPECT_EQ(eng::Color3B(0, 0, 0), Button(list, "SlotItem_1")->getColor());
    EXPECT_NEAR(0.5f, OpacityOf(list, "SlotItem_1"), 0.01f);
    EXPECT_NEAR(1.0f, OpacityOf(list, "SlotItem_0"), 0.01f);
    EXPECT_EQ("Every recipe is shown.", TextOf(list, "Explanation"));
}

TEST_F(CraftingPagesTest, AOneTimeResultMovesToAlreadyCraftedOnceKnown)
{
    KeepRecipes({7});
    KnowEverything();
    m_Player.m_ObjectsFound[504] = false;
    // Recipe 7 makes 504. The rank is set by hand in both halves: 2 lets the recipe into its
    // ordinary category, and -1 later shows that the crafted category takes it whatever its rank.
    m_Game->m_Objects[504]->m_Rank = 2;
    OpenPair(-1);
    EXPECT_EQ(1, List()->m_CategoryCount[3]) << "other";
    m_Player.m_ObjectsFound[504] = true;
    m_Game->m_Objects[504]->m_Rank = -1;
    OpenPair(-1);
    EXPECT_EQ(0, List()->m_CategoryCount[3]);
    EXPECT_EQ(1, List()->m_CategoryCount[10]) << "already crafted, without the rank test";
}

// A rebuild keeps the slots of the last build: after a selection, a scroll
// and a toggle (more slots, fewer, headers gone and back; slots then show
// other recipes), the list must be the list built anew.
TEST_F(CraftingPagesTest, ARebuiltListIsTheListBuiltAnew)
{
    KnowEverything();
    struct s_Step
    {
        const char* what;
        bool showAll;
        bool headers;
    };
    // Starting from both settings on, each step differs from the one before in exactly one
    // setting, so each step causes one rebuild and the order of the steps matters.
    const s_Step steps[] = {
        {"fewer slots", false, true}, {"more slots", true, true},    {"headers gone", true, false},
        {"fewer again", false, false}, {"headers back", false, true}, {"all again", true, true},
    };
    m_Player.m_CraftShowAll = true;
    m_Player.m_CraftFilter = true;
    OpenPair(-1);
    for (const s_Step& step : steps)
    {
        c_MenuCreation* list = List();
        ASSERT_NE(nullptr, list);
        // Enough recipes for slot 3 to exist and be selected in every state.
        ASSERT_GE(list->m_RecipeList.size(), 9u);
        // The selection and the scroll leave a marked case and moved slots behind. The new list
        // has neither, so the comparison fails if the rebuild carries one of them over.
        list->MenuItemClick(3);
        list->InitiateScroll(-200.0f);
        if (m_Player.m_CraftShowAll != step.showAll)
            list->ChangeCraftShowAll();
        if (m_Player.m_CraftFilter != step.headers)
            list->ChangeCraftFilter();
        Frames(1);
        // The picture is taken as text before OpenPair, since the rebuilt list is closed there.
        // The new pair then reads the same two settings from the player.
        std::vector<std::string> rebuilt = Picture(List());
        OpenPair(-1);
        EXPECT_EQ(Picture(List()), rebuilt) << step.what;
    }
}

// The sort is not stable, and the order of equal ranks is visible in the list. A stable sort would
// turn 22, 23, 30 into 30, 22, 23 and fail the first case. Both bounds are inclusive indices, so 0
// to 2 covers three recipes.
TEST_F(CraftingPagesTest, EqualRanksKeepTheOrderTheQuicksortGives)
{
    // Ranks 3, 3, 1 in that order: the last comes first, the two 3s swap.
    std::vector<unsigned int> recipes = {22, 23, 30};
    recipe_rank_sort::quickSort(recipes, 0, 2);
    EXPECT_EQ(std::vector<unsigned int>({30, 23, 22}), recipes);
    // Ranks 3, 1, 3: the 3s keep their order.
    recipes = {22, 30, 23};
    recipe_rank_sort::quickSort(recipes, 0, 2);
    EXPECT_EQ(std::vector<unsigned int>({30, 22, 23}), recipes);
    // Index 5 lies past the last one, 2, so the call must return without reading beyond the
    // vector.
    recipe_rank_sort::quickSort(recipes, 0, 5);
    EXPECT_EQ(std::vector<unsigned int>({30, 22, 23}), recipes) << "a range past the list sorts nothing";
}

TEST_F(CraftingPagesTest, ASlotShowsItsRecipeOnTheDetailPageAndDragsAreIgnored)
{
    KnowEverything();
    OpenPair(-1);
    c_MenuCreation* list = List();
    ASSERT_GE(list->m_RecipeList.size(), 9u);
    list->MenuItemClick(7);
    Frames(1);
    EXPECT_EQ("inventory_case_selected", ImageOf(List(), "InterfaceSlot_7"));
    ASSERT_NE(nullptr, Detail());
    // The click on the list also changes the detail page beside it: the page shows the recipe
    // standing at that index of the list, not the index itself.
    EXPECT_EQ(static_cast<int>(list->m_RecipeList[7]), Detail()->m_RecipeID);
    EXPECT_EQ(std::vector<std::string>({"menucreation", "detailcreation"}), MenuNames());
    // A click during a drag is dropped completely, so neither the selection nor the detail page
    // moves to slot 8 until the drag ends and the click is repeated.
    m_Input->m_Dragging[0] = true;
    List()->MenuItemClick(8);
    Frames(1);
    EXPECT_EQ(7, List()->m_Selected) << "a drag under way";
    m_Input->m_Dragging[0] = false;
    List()->MenuItemClick(8);
    Frames(1);
    EXPECT_EQ("inventory_case", ImageOf(List(), "InterfaceSlot_7"));
    EXPECT_EQ("inventory_case_selected", ImageOf(List(), "InterfaceSlot_8"));
    EXPECT_EQ(static_cast<int>(List()->m_RecipeList[8]), Detail()->m_RecipeID);
    // The list's size is the first index past its end. Together with -1 it covers both sides of
    // the range, and the earlier selection has to survive both.
    List()->MenuItemClick(static_cast<int>(List()->m_RecipeList.size()));
    List()->MenuItemClick(-1);
    EXPECT_EQ(8, List()->m_Selected) << "a slot past the list does nothing";
}

TEST_F(CraftingPagesTest, AResultUsedBySixRecipesGivesSixCasesScrollingOver150)
{
    KnowEverything();
    m_Player.m_CraftShowAll = true;
    // Recipe 21 makes 9101, the ingot whose uses the strip lists.
    OpenPair(21);
    c_MenuCreationDetail* detail = Detail();
    ASSERT_NE(nullptr, detail);
    EXPECT_EQ(6, detail->m_UsedForCount) << "iron ingots go into six recipes";
    float first = XOf(detail, "Toward_0");
    detail->InitiateScroll(-1000.0f);
    EXPECT_EQ(-150.0f, detail->m_ScrollOffset);
    EXPECT_EQ(first - 150.0f, XOf(detail, "Toward_0"));
    EXPECT_EQ("ShowTowardItem", std::string(Button(detail, "Toward_Item_2")->m_Action));
    // After a craft the page rebuilds and the strip stays where it was.
    detail->InitiateScroll(75.0f);
    // Exactly the stock for one craft: two of 4200 and one of 9121 become one 9101.
    Backpack().AddItem(4200, 2, -1, -1, false);
    Backpack().AddItem(9121, 1, -1, -1, false);
    detail->MenuItemClick(0);
    EXPECT_EQ(1, Backpack().GetItemAmountTotal(9101));
    EXPECT_EQ(-75.0f, detail->m_ScrollOffset);
    EXPECT_EQ(first - 75.0f, XOf(detail, "Toward_0"));
    // The candidates are recipe ids, so the one passed here is the recipe the detail page shows
    // next.
    detail->ShowTowardItem(static_cast<int>(detail->m_UsedForCandidates.front()));
    Frames(1);
    ASSERT_NE(nullptr, Detail());
    EXPECT_EQ(static_cast<int>(detail->m_UsedForCandidates.front()), Detail()->m_RecipeID);
}

TEST_F(CraftingPagesTest, AHouseRecipeHasNoQuantityNorStripAndItsButtonLower)
{
    KnowEverything();
    OpenPair(34);
    c_MenuCreationDetail* house = Detail();
    ASSERT_NE(nullptr, house);
    // Read before the next OpenPair, which closes the house's page. The button of recipe 20 is
    // then expected 60 higher.
    float houseY = YOf(house, "menucreate");
    for (const char* name : {"plus", "minus", "menu_Qte_number", "LineSeparator", "craft_scroll_background"})
        EXPECT_FALSE(Visible(house, name)) << name;
    OpenPair(20);
    EXPECT_TRUE(Visible(Detail(), "plus"));
    EXPECT_TRUE(Visible(Detail(), "LineSeparator"));
    EXPECT_FALSE(Visible(Detail(), "Ingredient5")) << "five ingredient cases outside houses";
    EXPECT_EQ(60.0f, houseY - YOf(Detail(), "menucreate"));
}

TEST_F(CraftingPagesTest, NothingInStockShowsThePriceRedWhenTheDiamondsFallShort)
{
    KnowEverything();
    // One craft of recipe 45 needs two of 9121 at 5 diamonds each. Nothing is in stock, so the
    // price is 10: more than 4 diamonds, but just covered by 10.
    m_User.m_Diamonds = 4;
    OpenPair(45);
    c_MenuCreationDetail* detail = Detail();
    ASSERT_NE(nullptr, detail);
    EXPECT_TRUE(Visible(detail, "DiamondNeeded"));
    EXPECT_EQ("10", TextOf(detail, "DiamondRequired"));
    EXPECT_EQ(eng::Color3B(204, 10, 0), Label(detail, "DiamondRequired")->getColor());
    EXPECT_EQ("0/2", TextOf(detail, "menu_itemNb0"));
    m_User.m_Diamonds = 10;
    // The page is opened anew so that its colours are worked out from the new number of diamonds.
    OpenPair(45);
    EXPECT_EQ(eng::Color3B(51, 27, 0), Label(Detail(), "DiamondRequired")->getColor());
    // Two crafts miss four pieces, which is 20 diamonds. The step is allowed although only 10 are
    // there, because the limit is tested with the quantity before the step.
    Detail()->AddCreationNumber(1, 0);
    EXPECT_EQ("20", TextOf(Detail(), "DiamondRequired")) << "the price follows the quantity";
    EXPECT_EQ("0/4", TextOf(Detail(), "menu_itemNb0"));
}

TEST_F(CraftingPagesTest, AfterTheOnlyCraftTheLabelSaysMaxed)
{
    KnowEverything();
    // Recipe 39 takes three of 9101 and one of 9121 for its 9118, so the stock is enough for the
    // one craft it allows.
    Backpack().AddItem(9101, 3, -1, -1, false);
    Backpack().AddItem(9121, 1, -1, -1, false);
    OpenPair(39);
    c_MenuCreationDetail* detail = Detail();
    ASSERT_NE(nullptr, detail);
    EXPECT_FALSE(Visible(detail, "plus"));
    detail->MenuItemClick(0);
    EXPECT_EQ(1, Backpack().GetItemAmountTotal(9118));
    EXPECT_EQ("Maxed", TextOf(detail, "menu_create"));
    // The same page is read after the craft: it has updated itself, the quantity drops from 1 to 0
    // and the button fades to half.
    EXPECT_EQ(0, detail->m_Quantity);
    EXPECT_NEAR(0.5f, OpacityOf(detail, "menucreate"), 0.01f);
}

TEST_F(CraftingPagesTest, AValueNamingNoRecipeShowsAnEmptyPage)
{
    // The last value is 2^32 + 20. Cut to 32 bits it would become 20, an existing recipe, so it
    // shows that the page checks the value before narrowing it.
    for (long value : {-1L, 123456L, 4294967296L + 20})
    {
        SCOPED_TRACE(value);
        OpenPair(value);
        c_MenuCreationDetail* detail = Detail();
        ASSERT_NE(nullptr, detail);
        EXPECT_EQ(-1, detail->m_RecipeID);
        EXPECT_FALSE(Visible(detail, "ResultIcon"));
        EXPECT_FALSE(Visible(detail, "menu_Title"));
        // With no recipe there is nothing to look up, so a craft, a quantity step and an item tap
        // all have to return without doing anything.
        detail->MenuItemClick(0);
        detail->AddCreationNumber(1, 0);
        detail->MenuItemInfo(0);
        EXPECT_EQ(0, detail->m_UsedForCount);
    }
}

TEST_F(CraftingPagesTest, EveryRecipeOfThePackIsTitledInEnglishAndFrench)
{
    // The detail page's title is the plan's name; a name without a text
    // leaves the page untitled.
    ASSERT_FALSE(m_Game->m_Recipes.empty());
    for (int language : {0, 2})
    {
        // A new table for each language, so a text missing in French cannot be found among the
        // English ones. The check for an empty pack above keeps the loop from passing without
        // testing a name.
        c_Localization texts;
        texts.Fill(language);
        for (auto& entry : m_Game->m_Recipes)
        {
            const char* name = entry.second->m_Name;
            EXPECT_NE(nullptr, texts.GetString(name, true))
                << "recipe " << entry.first << " (" << name << ") in " << c_Localization::LanguageElement(language);
        }
    }
}
