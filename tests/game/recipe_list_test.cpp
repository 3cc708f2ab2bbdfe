/*
 * Loads recipes from XML plan elements and checks the fields read, then which recipes are
 * available to a player. Availability is asked in two ways: recipe by recipe with true, which
 * changes nothing, and then through the game, which marks what has been learned in m_NewRecipes.
 * The order matters, as the first check expects that set to be empty.
 */
#include "content_fixture.h"
#include "game/object_list.h"
#include "game/recipe_list.h"
#include "player/player.h"

using RecipeDefinitions = ContentTest;

namespace
{
// The name is left to the caller, who passes it in extra; writing one here as well would repeat
// the attribute within the element.
std::string Plan(int id, int create, const std::string& extra, const std::string& ingredients = "")
{
    return "<plan id=\"" + std::to_string(id) + "\" create=\"" + std::to_string(create) + "\" " + extra + ">" +
           ingredients + "</plan>";
}
}

TEST_F(RecipeDefinitions, AmountsNamesAndDuplicates)
{
    std::string name49(49, 'n');
    std::string name50(50, 'm');
    // An amount of 0 or none becomes 1, while -2 is kept as written. A name of 49 characters fits,
    // but one of 50 is cut to 48 and reported under its recipe id. The second plan 3 is dropped
    // whole, so nothing makes item 9.
    LoadObjects("", Plan(1, 5, "name=\"a\" createAmount=\"0\"") + Plan(2, 5, "name=\"b\" createAmount=\"1\"") +
                        Plan(3, 5, "name=\"c\" createAmount=\"3\"") + Plan(4, 5, "name=\"d\" createAmount=\"-2\"") +
                        Plan(5, 5, "name=\"d\"") + Plan(6, 5, "name=\"" + name49 + "\"") +
                        Plan(7, 5, "name=\"" + name50 + "\"") + Plan(3, 9, "name=\"again\""));
    EXPECT_EQ(1, m_Game->GetRecipe(1)->m_CreateAmount);
    EXPECT_EQ(1, m_Game->GetRecipe(2)->m_CreateAmount);
    EXPECT_EQ(3, m_Game->GetRecipe(3)->m_CreateAmount);
    EXPECT_EQ(-2, m_Game->GetRecipe(4)->m_CreateAmount);
    EXPECT_EQ(1, m_Game->GetRecipe(5)->m_CreateAmount);
    EXPECT_EQ(name49, m_Game->GetRecipe(6)->m_Name);
    EXPECT_EQ(name50.substr(0, 48), m_Game->GetRecipe(7)->m_Name);
    EXPECT_EQ(1, StatCount("RecipeLabelTooLong", "7"));
    EXPECT_EQ(5, m_Game->GetRecipe(3)->m_Create) << "the first definition of an id stands";
    EXPECT_EQ(nullptr, m_Game->GetRecipe(8));
    EXPECT_TRUE(m_Game->RecipeExistsToCreateItem(5));
    EXPECT_FALSE(m_Game->RecipeExistsToCreateItem(9));
}

TEST_F(RecipeDefinitions, IngredientsFromTheFirstOneOn)
{
    LoadObjects("", Plan(1, 5, "name=\"a\"",
                         "<note/><ingredient id=\"7\" Nb=\"2\"/>text<other id=\"8\" Nb=\"1\"/><ingredient/>"));
    const c_RecipeList* recipe = m_Game->GetRecipe(1);
    // The note before the first ingredient is skipped, but after it the element name no longer
    // matters, so other counts too. Both lists keep the same length and order, and an empty
    // element adds 0 to each.
    EXPECT_EQ((std::vector<int32_t>{7, 8, 0}), recipe->m_Ingredients);
    EXPECT_EQ((std::vector<int32_t>{2, 1, 0}), recipe->m_Nb);
}

TEST_F(RecipeDefinitions, AvailabilityAndLearning)
{
    g_Player = new c_Player();  // the scene deletes it
    // Item 99 has no definition and does not hold a recipe back. Item 30 does because of its
    // price, and 32 because no recipe makes it; 31 is just as unpriced but comes from recipe 3, so
    // recipe 4 is available.
    LoadObjects("<Object id=\"30\" Resource=\"a\" Label=\"a\" Diamond=\"4\"/>"
                "<Object id=\"31\" Resource=\"b\" Label=\"b\"/><Object id=\"32\" Resource=\"c\" Label=\"c\"/>"
                "<Object id=\"2822\" Resource=\"d\" Label=\"d\"/><Object id=\"506\" Resource=\"e\" Label=\"e\"/>",
                Plan(1, 40, "name=\"free\"", "<ingredient id=\"99\" Nb=\"1\"/>") +
                    Plan(2, 41, "name=\"priced\"", "<ingredient id=\"30\" Nb=\"1\"/>") +
                    Plan(3, 31, "name=\"makes31\"", "<ingredient id=\"99\" Nb=\"1\"/>") +
                    Plan(4, 42, "name=\"crafted\"", "<ingredient id=\"31\" Nb=\"1\"/>") +
                    Plan(5, 43, "name=\"uncraftable\"", "<ingredient id=\"32\" Nb=\"1\"/>") +
                    Plan(6, 44, "name=\"blocked\"", "<ingredient id=\"2822\" Nb=\"1\"/>") +
                    Plan(7, 506, "name=\"balloon\"", "<ingredient id=\"99\" Nb=\"1\"/>") +
                    Plan(2500, 45, "name=\"outside\"", "<ingredient id=\"99\" Nb=\"1\"/>"));
    struct Case
    {
        int recipe;
        bool available;
    } cases[] = {{1, true}, {2, false}, {3, true}, {4, true}, {5, false}, {6, false}, {7, true}, {2500, true}};
    for (const Case& c : cases)
        EXPECT_EQ(c.available, m_Game->GetRecipe(c.recipe)->CheckForAvailablerecipe(true)) << c.recipe;
    EXPECT_TRUE(m_Game->m_NewRecipes.none()) << "only checking learns nothing";

    m_Game->CheckForAvailablerecipe();
    EXPECT_TRUE(m_Game->m_NewRecipes.test(1));
    EXPECT_TRUE(m_Game->m_NewRecipes.test(4));
    EXPECT_FALSE(m_Game->m_NewRecipes.test(2));
    EXPECT_FALSE(m_Game->m_NewRecipes.test(7)) << "the balloon recipe is never learned";
    // The three are 1, 3 and 4. Recipe 2500 was available in the check above but is not recorded
    // here.
    EXPECT_EQ(3u, m_Game->m_NewRecipes.count());
    EXPECT_TRUE(m_Game->m_HasNewRecipe);
}
