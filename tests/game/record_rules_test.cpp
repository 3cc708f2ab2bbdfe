/*
 * Checks rules whose results depend on the running game's records as well as on the loaded
 * definitions: lessons, items carried or found, chests placed, objects made or received, world
 * type and difficulty. The fixture puts fresh records behind the global pointers around each test.
 * A test sets the record fields it needs, loads definitions and asks the object, recipe or
 * monster. Where a rule is applied during loading, as with world type and monster speed, the
 * record must be set before the load.
 */
#include "content_fixture.h"
#include "game/monster_list.h"
#include "game/object_list.h"
#include "game/recipe_list.h"
#include "inventory/chest.h"
#include "player/player.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/stats.h"
#include "world/map.h"

// The content rules that read the world and player records, the backpack,
// the placed chests and the per-game statistics.
class RecordRules : public ContentTest
{
protected:
    void SetUp() override
    {
        ContentTest::SetUp();
        g_GameData = new c_GameData();
        g_GameData->Init();
        g_GamePlayerData = new c_GamePlayerData();
        g_GamePlayerData->Init();
        g_Stats = new c_Stats();
    }

    void TearDown() override
    {
        // The game goes first, while the records it was using still exist. The pointers are then
        // cleared because they are global and would otherwise lead the next test to deleted
        // records.
        m_Game.reset();
        delete g_Stats;
        delete g_GamePlayerData;
        delete g_GameData;
        g_Stats = nullptr;
        g_GamePlayerData = nullptr;
        g_GameData = nullptr;
        ContentTest::TearDown();
    }

    // Replaces the current map and sets its template by hand, so the same zone name can be entered
    // as a cave or as a house. A current map of null needs no check, since delete accepts it.
    void EnterMap(const char* name, int templateID)
    {
        delete m_Game->m_CurrentMap;
        m_Game->m_CurrentMap = new c_Map(name);
        m_Game->m_CurrentMap->m_TemplateID = templateID;
    }

    c_Chest* Backpack() { return g_GamePlayerData->GetBackpack(); }
};

namespace
{
std::string Object(int id, const std::string& attributes = "")
{
    return "<Object id=\"" + std::to_string(id) + "\" Resource=\"r\" Label=\"l\" " + attributes + "/>";
}

std::string Plan(int id, int create, const std::string& ingredients)
{
    return "<plan id=\"" + std::to_string(id) + "\" name=\"p\" create=\"" + std::to_string(create) + "\">" +
           ingredients + "</plan>";
}

std::string Ingredient(int id, int nb)
{
    return "<ingredient id=\"" + std::to_string(id) + "\" Nb=\"" + std::to_string(nb) + "\"/>";
}
}

TEST_F(RecordRules, LessonsRaiseDurabilityAndHealing)
{
    LoadObjects(Object(1, "HP=\"50\"") + Object(2, "HP=\"7\"") + Object(3, "heal=\"20\""));
    // A lesson is worth a twentieth, multiplied before dividing in whole numbers. For 7 points and
    // three lessons 7 x 3 / 20 gives 1; dividing first would give 0 and lose the bonus.
    g_GamePlayerData->m_LessonToolHP = 4;
    EXPECT_EQ(60, m_Game->m_Objects[1]->GetHP()) << "50 + 200 / 20";
    g_GamePlayerData->m_LessonToolHP = 3;
    EXPECT_EQ(8, m_Game->m_Objects[2]->GetHP()) << "7 + 21 / 20";
    // Healing follows the same sum: 20 + 20 x 2 / 20 = 22.
    g_GamePlayerData->m_LessonFoodHeal = 2;
    EXPECT_EQ(22, m_Game->m_Objects[3]->GetHealValue());
}

TEST_F(RecordRules, ToolsMustBeHeldAndCarried)
{
    // Written out in full because the Object builder here closes its element at once and cannot
    // hold a tool list.
    LoadObjects("<Object id=\"1\" Resource=\"r\" Label=\"l\"><ToolPossible id=\"50\"/></Object>" + Object(2) +
                Object(50, "Max=\"-1\""));
    const c_ObjectList* rock = m_Game->m_Objects[1];
    g_GamePlayerData->m_CurrentItem = 50;
    EXPECT_FALSE(rock->HasTool()) << "held but not in the backpack";
    Backpack()->AddItem(50, 1, -1, -1, false);
    EXPECT_TRUE(rock->HasTool());
    EXPECT_FALSE(m_Game->m_Objects[2]->HasTool()) << "no tool list";
    // Tool 50 is still in the backpack, so this fails because the item in hand is not on the
    // rock's list.
    g_GamePlayerData->m_CurrentItem = 2;
    EXPECT_FALSE(rock->HasTool());
}

TEST_F(RecordRules, CraftingCountsTheBackpackAndTheChestsOfTheHouse)
{
    // The template's type decides whether a map's chests count, so the templates must be known
    // before a map is entered below.
    WriteData("mapstemplate.data", "<Template id=\"11\" Type=\"House\"/><Template id=\"1\" Type=\"Cave\"/>");
    m_Game->InitMapsTemplate();
    LoadObjects(Object(1, "MaxStack=\"99\" Max=\"-1\"") + Object(2, "Max=\"-1\"") + Object(51, "Max=\"-1\""),
                Plan(1, 2, Ingredient(1, 2)) + Plan(2, 2, "") + Plan(3, 2, Ingredient(51, 1)));
    c_RecipeList* recipe = m_Game->GetRecipe(1);
    // Three crafts at two each need 6 of item 1. Five are too few and the sixth is enough, while
    // asking for 0 crafts is refused even with the ingredients there.
    Backpack()->AddItem(1, 5, -1, -1, false);
    EXPECT_FALSE(recipe->CanCreate(3));
    Backpack()->AddItem(1, 1, -1, -1, false);
    EXPECT_TRUE(recipe->CanCreate(3));
    EXPECT_FALSE(recipe->CanCreate(0));
    EXPECT_TRUE(m_Game->GetRecipe(2)->CanCreate(1)) << "nothing to take";

    // Back to 5 carried, so that the missing one must come from a chest. The nine in Zone4 would
    // make a total of 15 if chests were not told apart by zone.
    Backpack()->RemoveItem(1, 1, -1, false);
    c_Chest* here = g_GameData->CreateNewChest(4010, 3, 3, "Zone3", 1, 10);
    c_Chest* elsewhere = g_GameData->CreateNewChest(4010, 3, 3, "Zone4", 1, 10);
    here->AddItem(1, 1, -1, -1, false);
    elsewhere->AddItem(1, 9, -1, -1, false);
    EnterMap("Zone3", 1);
    EXPECT_FALSE(recipe->CanCreate(3)) << "a cave's chests do not count";
    EnterMap("Zone3", 11);
    EXPECT_EQ(6u, recipe->GetTotalAmountItemInHouse(1)) << "5 carried and 1 in this house";
    EXPECT_TRUE(recipe->CanCreate(3));

    EXPECT_FALSE(m_Game->GetRecipe(3)->CanCreate(1));
    // Item 51 goes into the equipment and not the backpack, so the recipe can be made only if
    // equipped items are counted.
    g_GamePlayerData->GetEquipments()->AddItem(51, 1, -1, 0, false);
    EXPECT_TRUE(m_Game->GetRecipe(3)->CanCreate(1)) << "the weapon in hand counts";
}

TEST_F(RecordRules, CraftingLimitOfTheResult)
{
    LoadObjects(Object(1, "Max=\"-1\"") + Object(2, "Max=\"2\"") + Object(3),
                Plan(1, 1, "") + Plan(2, 2, "") + Plan(3, 3, ""));
    // A Max of -1 means no limit, even after 1000 made. With a Max of 2, one made leaves room for
    // a single craft and two made leave none. Object 3 has no Max and is at its limit with nothing
    // made.
    g_Stats->m_ObjectsCreated[1] = 1000;
    EXPECT_FALSE(m_Game->GetRecipe(1)->GotMax());
    g_Stats->m_ObjectsCreated[2] = 1;
    EXPECT_TRUE(m_Game->GetRecipe(2)->CanCreate(1));
    g_Stats->m_ObjectsCreated[2] = 2;
    EXPECT_TRUE(m_Game->GetRecipe(2)->GotMax());
    EXPECT_FALSE(m_Game->GetRecipe(2)->CanCreate(1));
    EXPECT_TRUE(m_Game->GetRecipe(3)->GotMax()) << "without Max it can never be made";
}

TEST_F(RecordRules, LearnedRecipesAreKnownAndMarkedNew)
{
    g_Player = new c_Player();
    LoadObjects(Object(30, "Diamond=\"4\"") + Object(8004),
                Plan(1, 40, Ingredient(30, 1)) + Plan(298, 8850, Ingredient(8004, 1)));
    EXPECT_FALSE(m_Game->GetRecipe(1)->CheckForAvailablerecipe(false)) << "an unknown ingredient with a price";
    // The price blocks the recipe until the item has been found. Called with false, the successful
    // check also records the recipe as known and new, which the checks with true in the recipe
    // tests do not.
    g_GamePlayerData->m_ObjectsFound[30] = true;
    EXPECT_TRUE(m_Game->GetRecipe(1)->CheckForAvailablerecipe(false));
    EXPECT_TRUE(g_GamePlayerData->m_RecipesKnown[1]);
    EXPECT_TRUE(m_Game->m_NewRecipes.test(1));

    // Both are cleared so that the flag can come only from recipe 298, set by hand next.
    m_Game->m_NewRecipes.reset();
    m_Game->m_HasNewRecipe = false;
    m_Game->m_NewRecipes.set(298);
    m_Game->CheckForNewRecipe();
    EXPECT_FALSE(m_Game->m_HasNewRecipe) << "298 counts only once recipe and item 8004 are known";
    g_GamePlayerData->m_RecipesKnown[298] = true;
    g_GamePlayerData->m_ObjectsFound[8004] = true;
    m_Game->CheckForNewRecipe();
    EXPECT_TRUE(m_Game->m_HasNewRecipe);
}

TEST_F(RecordRules, CanoeTakesFurInsteadOfLeatherOnTwoWorldTypes)
{
    const int expected[3] = {5016, 5000, 5016};
    for (int type = 0; type < 3; ++type)
    {
        g_GameData->SetWorldType(type);
        // A new game is needed in each round, because the first definition of an id stands and
        // recipe 7 would otherwise keep the ingredients of the first world type. g_Game has to
        // follow, as the old game is deleted here.
        m_Game.reset(new c_Game("game"));
        g_Game = m_Game.get();
        LoadObjects("", Plan(7, 504, Ingredient(3002, 4) + Ingredient(5000, 2)) + Plan(8, 506, Ingredient(5000, 6)));
        EXPECT_EQ(expected[type], m_Game->GetRecipe(7)->m_Ingredients[1]) << "world type " << type;
        // Recipe 8 also uses 5000 but makes another item, so it stays as written in all three
        // worlds.
        EXPECT_EQ(5000, m_Game->GetRecipe(8)->m_Ingredients[0]);
    }
}

TEST_F(RecordRules, MonsterStrengthByLevelDifficultyAndHardcore)
{
    LoadMonsters("<Monster id=\"5\" Resource=\"m\" Label=\"l\" MinLevel=\"5\"/>"
                 "<Monster id=\"6\" Resource=\"m\" Label=\"l\" MinLevel=\"5\" boss=\"true\"/>"
                 "<Monster id=\"1\" Resource=\"m\" Label=\"l\" MinLevel=\"1\"/>");
    const c_MonsterList* ordinary = m_Game->m_Monsters[5];
    g_GamePlayerData->m_Level = 25;
    EXPECT_EQ(48, ordinary->GetExp());
    g_GamePlayerData->m_Level = 60;
    EXPECT_EQ(15, ordinary->GetExp()) << "48 / (sqrt(31) / 1.8)";
    g_GamePlayerData->m_Level = 99;
    EXPECT_EQ(15, ordinary->GetExp()) << "levels above 60 count as 60";

    g_GameData->SetDifficulty(3);
    EXPECT_EQ(161, m_Game->m_Monsters[1]->GetHP()) << "the curve alone at level 1";
    EXPECT_EQ(1109, ordinary->GetHP()) << "and at level 5";
    g_GameData->SetDifficulty(1);
    // The product is cut once, at the end: 1109 x 1.2 x 8 = 10646.4. Cutting after the first
    // factor would leave 1330 x 8 = 10640.
    EXPECT_EQ(10646, m_Game->m_Monsters[6]->GetHP()) << "1109 x 1.2 x 8";
    g_GameData->SetDifficulty(2);
    EXPECT_EQ(241, m_Game->m_Monsters[1]->GetHP()) << "161 x 1.5";
    // Difficulty is still 2 here. If its factor were applied as well, the result would be 161 x
    // 1.5 x 2 = 483.
    g_GameData->SetHardcore(1);
    EXPECT_EQ(322, m_Game->m_Monsters[1]->GetHP()) << "161 x 2, whatever the difficulty";
}

TEST_F(RecordRules, HardcoreMonstersMoveFasterButChickens)
{
    // Set before loading because the factor goes into m_Speed as the monster is read: 2 x 1.3 =
    // 2.6. A monster without a speed stays at 0.
    g_GameData->SetHardcore(1);
    LoadMonsters("<Monster id=\"1\" Resource=\"m\" Label=\"l\" Speed=\"2\"/>"
                 "<Monster id=\"2\" Resource=\"m\" Label=\"l\" Speed=\"2\" chicken=\"true\"/>"
                 "<Monster id=\"3\" Resource=\"m\" Label=\"l\"/>");
    EXPECT_FLOAT_EQ(2.6f, m_Game->m_Monsters[1]->m_Speed);
    EXPECT_FLOAT_EQ(2.0f, m_Game->m_Monsters[2]->m_Speed);
    EXPECT_FLOAT_EQ(0.0f, m_Game->m_Monsters[3]->m_Speed);
}

TEST_F(RecordRules, LootStopsAtItsReceivedLimit)
{
    LoadObjects(Object(1, "Max=\"3\""));
    LoadMonsters("<Monster id=\"1\" Resource=\"m\" Label=\"l\"><drop id=\"1\" chance=\"100\" Nb=\"1\"/></Monster>");
    FixDraws({0});
    // With the draw fixed at 0 the drop is hit both times, so only the count changes the result.
    // Two received is below the Max of 3 and yields item 1; three received yields -1. Loot reads
    // m_ObjectsReceived, where crafting reads m_ObjectsCreated.
    g_Stats->m_ObjectsReceived[1] = 2;
    EXPECT_EQ(1, m_Game->m_Monsters[1]->FindLoot(false));
    g_Stats->m_ObjectsReceived[1] = 3;
    EXPECT_EQ(-1, m_Game->m_Monsters[1]->FindLoot(false));
}
