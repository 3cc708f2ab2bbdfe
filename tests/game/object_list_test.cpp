/*
 * Checks what object records hold and compute once definitions have been read from XML text. The
 * builders write one element each; a test joins them, passes objects and recipes to LoadObjects
 * and then asks the records, found by id in m_Game->m_Objects, for values, costs, levels and image
 * names. An object without a price or level of its own can take one from the ingredients of a
 * recipe that makes it. Values refused while reading are checked through the statistics sent.
 */
#include "app/display_scale.h"
#include "content_fixture.h"
#include "game/object_list.h"
#include "game/recipe_list.h"

using ObjectDefinitions = ContentTest;

namespace
{
std::string Object(int id, const std::string& attributes = "", const std::string& children = "")
{
    std::string resource = " Resource=\"res_" + std::to_string(id) + "\"";
    // An XML element may not carry the same attribute twice, so the default name gives way when
    // the caller brings a Resource. ResourceIcon alone does not match and keeps the default.
    if (attributes.find("Resource=") == 0 || attributes.find(" Resource=") != std::string::npos)
        resource.clear();
    return "<Object id=\"" + std::to_string(id) + "\"" + resource + " Label=\"label\" " + attributes + ">" +
           children + "</Object>";
}

std::string Plan(int id, int create, const std::string& ingredients, const std::string& extra = "")
{
    return "<plan id=\"" + std::to_string(id) + "\" name=\"plan\" create=\"" + std::to_string(create) + "\" " +
           extra + ">" + ingredients + "</plan>";
}

std::string Ingredient(int id, int nb)
{
    return "<ingredient id=\"" + std::to_string(id) + "\" Nb=\"" + std::to_string(nb) + "\"/>";
}
}

TEST_F(ObjectDefinitions, CoinValueOfObjectsWithADiamondPrice)
{
    // At level 3 both arguments give price times level, 10 x 3 = 30. At level 4 they part into 45
    // and 60, and object 4, with a price but no level, is worth 0.
    LoadObjects(Object(1, "Diamond=\"10\" MinLevel=\"3\"") + Object(2, "Diamond=\"10\" MinLevel=\"4\"") +
                Object(3, "Diamond=\"10\" MinLevel=\"10\"") + Object(4, "Diamond=\"10\""));
    struct Case
    {
        int id;
        int flat;
        int steep;
    } cases[] = {{1, 30, 30}, {2, 45, 60}, {3, 125, 199}, {4, 0, 0}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.flat, m_Game->m_Objects[c.id]->GetValue(false)) << c.id;
        EXPECT_EQ(c.steep, m_Game->m_Objects[c.id]->GetValue(true)) << c.id;
    }
}

TEST_F(ObjectDefinitions, DiamondPriceAndValueOfCraftedObjects)
{
    std::string twelve;
    for (int i = 0; i < 12; ++i)
        twelve += Ingredient(20, 1);
    // Object 10 needs two of 11, and 11 needs one of 12 at 5 diamonds, so the chain costs 2 x 5 =
    // 10. Recipe 5 also makes 10 and would cost 50, but it comes later.
    LoadObjects(Object(10) + Object(11) + Object(12, "Diamond=\"5\" MinLevel=\"2\"") + Object(13) + Object(14) +
                    Object(20, "Diamond=\"1\" MinLevel=\"1\"") + Object(21),
                Plan(1, 10, Ingredient(11, 2)) + Plan(2, 11, Ingredient(12, 1)) + Plan(3, 13, Ingredient(14, 3) + Ingredient(99, 2)) +
                    Plan(4, 21, twelve) + Plan(5, 10, Ingredient(20, 50)) +
                    Plan(6, 14, "", "createAmount=\"2\""));
    const c_ObjectList* crafted = m_Game->m_Objects[10];
    EXPECT_EQ(10, crafted->GetDiamondCost(false)) << "2 x (1 x 5), the first recipe that makes it";
    EXPECT_EQ(0, crafted->GetDiamondCost(true));
    EXPECT_EQ(20, crafted->GetValue(false)) << "2 x (1 x 5 x 2)";
    // The recipe for 14 is empty and 99 has no definition, so both lines cost 0. Both then add 1
    // whatever their number: 1 + 1 = 2, not 3 + 2 = 5.
    EXPECT_EQ(2, m_Game->m_Objects[13]->GetDiamondCost(false)) << "an ingredient of cost 0 adds 1 a line";
    EXPECT_EQ(10, m_Game->m_Objects[21]->GetDiamondCost(false)) << "only the first ten ingredients count";
    EXPECT_EQ(10, m_Game->m_Objects[21]->GetValue(false));
    EXPECT_EQ(0, m_Game->m_Objects[14]->GetValue(false)) << "a recipe without ingredients is worth nothing";
}

TEST_F(ObjectDefinitions, MinimumLevelThroughFirstIngredients)
{
    // Object 2 must ignore its second ingredient, whose level is 7. Object 7 shows that the floor
    // of 1 belongs to levels derived through a recipe: its own -3 comes back unchanged.
    LoadObjects(Object(1) + Object(2) + Object(3) + Object(4) + Object(5, "MinLevel=\"7\"") + Object(6) +
                    Object(7, "MinLevel=\"-3\""),
                Plan(1, 2, Ingredient(3, 1) + Ingredient(5, 1)) + Plan(2, 4, "") + Plan(3, 4, Ingredient(5, 1)) +
                    Plan(4, 6, Ingredient(7, 1)));
    EXPECT_EQ(0, m_Game->m_Objects[1]->GetMinLevel()) << "no level, no recipe";
    EXPECT_EQ(1, m_Game->m_Objects[2]->GetMinLevel()) << "made from an object without level or recipe";
    EXPECT_EQ(7, m_Game->m_Objects[4]->GetMinLevel()) << "a recipe without ingredients is passed over";
    EXPECT_EQ(7, m_Game->m_Objects[5]->GetMinLevel());
    EXPECT_EQ(1, m_Game->m_Objects[6]->GetMinLevel()) << "a chain's level is at least 1";
    EXPECT_EQ(-3, m_Game->m_Objects[7]->GetMinLevel());
}

TEST_F(ObjectDefinitions, RecipeLoopsEndAndAreReportedOnce)
{
    LoadObjects(Object(1) + Object(2) + Object(3),
                Plan(1, 1, Ingredient(2, 1)) + Plan(2, 2, Ingredient(3, 2)) + Plan(3, 3, Ingredient(1, 1)));
    // Indexed by object id, so entry 0 is filler. From 1 the walk reaches 3, whose ingredient 1 is
    // cut to 0 and adds 1; two of 3 make 2, and so 1 costs 2. From 3 the cut falls on the line
    // asking for two of 3, which adds just 1.
    const int costCutWhereTheLoopCloses[4] = {0, 2, 2, 1};
    for (int id = 1; id <= 3; ++id)
    {
        EXPECT_EQ(1, m_Game->m_Objects[id]->GetMinLevel());
        EXPECT_EQ(costCutWhereTheLoopCloses[id], m_Game->m_Objects[id]->GetDiamondCost(false));
        EXPECT_EQ(0, m_Game->m_Objects[id]->GetValue(true));
    }
    EXPECT_FALSE(m_Game->GetRecipe(1)->CheckForAvailablerecipe(true)) << "a loop makes nothing available";
    // The loop above asked nine questions of the same cycle, yet one statistic goes out. The
    // availability check has its own, counted separately.
    EXPECT_EQ(1, StatCount("RecipeChainCycle"));
    EXPECT_EQ(1, StatCount("RecipeAvailabilityCycle"));
}

TEST_F(ObjectDefinitions, AttributesAsRead)
{
    std::string longName(60, 'r');
    // Rotate without NbOfRotate does not make an object rotate, "no" still reads as true for
    // Random, and an empty icon name falls back on Resource. The last element reuses id 1 and must
    // change nothing.
    LoadObjects(Object(1, "ResourceIcon=\"\" Rotate=\"true\" Random=\"no\" sound=\"" + std::string(300, 's') +
                              "\" tooltip=\"tip\" Rank=\"4\"",
                          "<tilePossible id=\"2\" WallLevel=\"3\"/><tilePossible/><ToolPossible id=\"50\"/>") +
                Object(2, "ResourceIcon=\"icon\" Rotate=\"true\" NbOfRotate=\"4\" Random=\"false\" Tiles=\"900\"") +
                Object(3, "Resource=\"" + longName + "\" MapTemplateID=\"11\" ZoneSizeX=\"20\" bbL=\"8\" bbR=\"8\"") +
                Object(1, "Type=\"4\""));
    const c_ObjectList* first = m_Game->m_Objects[1];
    EXPECT_STREQ("res_1", first->GetIconResource());
    EXPECT_FALSE(first->m_Rotate);
    EXPECT_TRUE(first->m_Random);
    EXPECT_EQ(300u, strlen(first->m_Sound));
    EXPECT_STREQ("tip", first->m_Tooltip);
    EXPECT_EQ(4, first->m_Rank);
    EXPECT_EQ(0, first->m_Type) << "the first definition of an id stands";
    EXPECT_EQ(-1, first->m_WorkbenchTool);
    EXPECT_EQ(60, first->m_SpawnTimer);
    EXPECT_EQ(1, first->m_MaxStack);
    EXPECT_EQ(-1, first->m_Tiles);
    ASSERT_EQ(2u, first->m_TilePossible.size());
    EXPECT_EQ(3, first->m_TilePossible[0].m_WallLevel);
    EXPECT_EQ(0, first->m_TilePossible[1].m_ID);
    EXPECT_EQ(-1, first->m_TilePossible[1].m_WallLevel);
    EXPECT_TRUE(first->ContainTile(2));
    EXPECT_FALSE(first->ContainTile(3));
    EXPECT_EQ(std::vector<int32_t>{50}, first->m_ToolPossible);

    const c_ObjectList* second = m_Game->m_Objects[2];
    EXPECT_STREQ("icon", second->GetIconResource());
    EXPECT_TRUE(second->m_Rotate);
    EXPECT_EQ(4, second->m_NbOfRotate);
    EXPECT_FALSE(second->m_Random);
    EXPECT_EQ(900, second->m_Tiles);
    EXPECT_EQ(0, second->m_SizeX);

    const c_ObjectList* third = m_Game->m_Objects[3];
    EXPECT_EQ(longName.substr(0, 49), third->m_Resource);
    EXPECT_EQ(11, third->m_MapTemplateID);
    EXPECT_EQ(20, third->m_ZoneSizeX);
    float tile = (float)(g_TileSize * g_GlobalScalingGame);
    // The box is centred on the tile. Insets of 8 on the left and right move the left edge from
    // -tile/2 to -tile/4 and halve the width, so the attributes count in thirty-seconds of a tile.
    EXPECT_FLOAT_EQ(-tile / 4, third->m_BoundingBox.origin.x);
    EXPECT_FLOAT_EQ(-tile / 2, third->m_BoundingBox.origin.y);
    EXPECT_FLOAT_EQ(tile / 2, third->m_BoundingBox.size.width);
    EXPECT_FLOAT_EQ(tile, third->m_BoundingBox.size.height);
    EXPECT_FLOAT_EQ(-tile / 2, first->m_BoundingBox.origin.x) << "without bbL the box is the tile";
    EXPECT_EQ(0, StatPrefixCount("Wrong"));
}

TEST_F(ObjectDefinitions, ValuesThatSizeOrIndexAreBounded)
{
    // A refused size also resets the field that depends on it: Tiles goes back to -1 with a bad
    // SizeX, and the map template with a bad ZoneSizeX. NbOfRotate given as 0 is reported, whereas
    // leaving it out, as in the test above, is not.
    LoadObjects(Object(1, "Tiles=\"900\" SizeX=\"1000\" SizeY=\"2\"") +
                Object(2, "MapTemplateID=\"11\" ZoneSizeX=\"-5\" ZoneSizeY=\"20\"") + Object(3, "BagSize=\"100000\"") +
                Object(4, "MaxStack=\"0\"") + Object(5, "Rotate=\"true\" NbOfRotate=\"0\"") + Object(10000) +
                Object(-1));
    EXPECT_EQ(-1, m_Game->m_Objects[1]->m_Tiles);
    EXPECT_EQ(0, m_Game->m_Objects[1]->m_SizeX);
    EXPECT_EQ(-1, m_Game->m_Objects[2]->m_MapTemplateID);
    EXPECT_EQ(0, m_Game->m_Objects[3]->m_BagSize);
    EXPECT_EQ(1, m_Game->m_Objects[4]->m_MaxStack);
    EXPECT_FALSE(m_Game->m_Objects[5]->m_Rotate);
    EXPECT_EQ(5u, m_Game->m_Objects.size()) << "ids outside the known-item flags are not kept";
    EXPECT_EQ(1, StatCount("WrongObjectTileSize", "1"));
    EXPECT_EQ(1, StatCount("WrongObjectZoneSize", "2"));
    EXPECT_EQ(1, StatCount("WrongObjectBagSize", "3"));
    EXPECT_EQ(1, StatCount("WrongObjectMaxStack", "4"));
    EXPECT_EQ(1, StatCount("WrongObjectRotation", "5"));
    EXPECT_EQ(1, StatCount("WrongObjectID", "10000"));
    EXPECT_EQ(1, StatCount("WrongObjectID", "-1"));
}

TEST_F(ObjectDefinitions, GarbledImageNamesAreReportedOncePerFunction)
{
    LoadObjects(Object(1, "Resource=\"~bad\" ResourceIcon=\"icon\"") + Object(2, "Resource=\"{also\""));
    EXPECT_STREQ("~bad", m_Game->m_Objects[1]->GetResource());
    EXPECT_STREQ("{also", m_Game->m_Objects[2]->GetResource());
    EXPECT_STREQ("icon", m_Game->m_Objects[1]->GetIconResource());
    EXPECT_STREQ("{also", m_Game->m_Objects[2]->GetIconResource());
    // GetResource met two garbled names and GetIconResource one, the second object having no icon
    // of its own. Still there is one report under each number, and the names themselves are
    // returned unchanged.
    EXPECT_EQ(1, StatCount("ImageCorrupted", "4"));
    EXPECT_EQ(1, StatCount("ImageCorrupted", "6"));
    EXPECT_EQ(0, StatCount("ImageCorrupted", "5"));
}
