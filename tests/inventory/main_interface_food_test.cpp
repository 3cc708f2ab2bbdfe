/*
 * Checks the HUD's food button and its food and seed selectors. The food list is built from the
 * backpack and from the potions kept in the account; Eat uses up the player's current food item,
 * raises the health and starts a cooldown, and the selectors show the lists slot by slot. The
 * tests set the records directly and call the HUD's methods without running frames, so timers keep
 * the value a call gave them. The last test reads the results back from the save database.
 */
#include <string>
#include <vector>

#include <sqlite3.h>

#include "app/save_schema.h"
#include "hud_fixture.h"

namespace
{
const int k_Bread = 3020;  // heal 20
const int k_Fish = 3022;   // heal 35
const int k_Potion = 10;   // the account's full-heal potions, heal 240
}

class HudFoodTest : public HudTest
{
protected:
    // Counts the recorded play calls whose path contains the name. The record is not cleared here,
    // so tests take the count before an action and compare it with the count after.
    int Sounds(const std::string& name) const
    {
        int count = 0;
        for (const eng::AudioCall& call : eng::AudioEngine::calls())
            count += call.op == "play" && call.path.find(name) != std::string::npos;
        return count;
    }
};

TEST_F(HudFoodTest, TheFoodListHoldsEachFoodOnceBestFirst)
{
    // Two separate bread stacks and a fish, between other items.
    Backpack().AddItem(k_Bread, 1, -1, 0, true);
    Backpack().AddItem(3002, 1, -1, 1, true);
    Backpack().AddItem(k_Fish, 1, -1, 2, true);
    Backpack().AddItem(k_Bread, 2, -1, 3, true);
    m_Hud->GenerateFoodItems();
    EXPECT_EQ((std::vector<int>{k_Fish, k_Bread}), m_Hud->m_FoodItems);

    // The potions come in by their own heal value: first here.
    g_UserData->m_FullHealPotions = 3;
    m_Hud->GenerateFoodItems();
    EXPECT_EQ((std::vector<int>{k_Potion, k_Fish, k_Bread}), m_Hud->m_FoodItems);
    // The list starts with the potion, but SetFood(false) passes over it to the best real food,
    // while SetFood(true) takes it.
    m_Hud->SetFood(false);
    EXPECT_EQ(k_Fish, Player().m_FoodItem) << "real food before the potions";
    m_Hud->SetFood(true);
    EXPECT_EQ(k_Potion, Player().m_FoodItem);

    // Many foods of the same and of different heal values sort highest first.
    const int heals[] = {5, 40, 40, 1, 30, 5, 60, 0};
    // The values include two equal pairs, 5 and 40, and a 0, so the sort has to cope with ties and
    // with a food that heals nothing.
    for (int i = 0; i < 8; ++i)
    {
        c_ObjectList* food = m_Game->AddItem(9200 + i, 99, 0);
        food->m_Type = 14;
        food->m_Heal = heals[i];
        Backpack().AddItem(9200 + i, 1, -1, 10 + i, true);
    }
    m_Hud->GenerateFoodItems();
    for (size_t i = 1; i < m_Hud->m_FoodItems.size(); ++i)
    {
        c_ObjectList* before = FindObjectDefinition(m_Hud->m_FoodItems[i - 1]);
        c_ObjectList* after = FindObjectDefinition(m_Hud->m_FoodItems[i]);
        EXPECT_GE(before->GetHealValue(), after->GetHealValue()) << i;
    }
    // The 3 foods from before and the 8 new ones: equal heal values are not merged, and the food
    // that heals 0 stays in the list.
    EXPECT_EQ(11u, m_Hud->m_FoodItems.size());
}

TEST_F(HudFoodTest, EatingHealsAndTheLastFoodHandsTheButtonOn)
{
    Backpack().AddItem(k_Fish, 1, -1, -1, false);
    g_UserData->m_FullHealPotions = 2;
    Player().m_FoodItem = k_Fish;
    Player().m_Hp = 100;
    int sounds = Sounds("sound_eat");
    m_Hud->Eat();
    EXPECT_EQ(135, Player().m_Hp);
    EXPECT_EQ(0, Backpack().GetItemAmountTotal(k_Fish));
    EXPECT_FLOAT_EQ(4.0f, m_Hud->m_FoodCooldown);
    EXPECT_EQ(sounds + 1, Sounds("sound_eat"));
    EXPECT_EQ(k_Potion, Player().m_FoodItem) << "the fish is gone; potions are left";

    // Eating a potion takes it from the account, counts it, and saves the account.
    m_Hud->Eat();
    // 135 + 240 would be 375, but health stops at 240. The cooldown from the fish was still
    // running, so Eat itself does not wait for it; whoever calls it has to.
    EXPECT_EQ(240, Player().m_Hp);
    EXPECT_EQ(1, g_UserData->m_FullHealPotions);
    EXPECT_EQ(1, g_GlobalStats->m_NbPotionUsed);
    EXPECT_TRUE(std::filesystem::exists(m_Writable + "save.db"));
}

TEST_F(HudFoodTest, AtFullHealthATapDoesNothing)
{
    Backpack().AddItem(k_Bread, 2, -1, -1, false);
    // Health is left at its starting value, which is full, so Eat must return before it takes a
    // bread, plays the sound or starts the cooldown.
    Player().m_FoodItem = k_Bread;
    int sounds = Sounds("sound_eat");
    m_Hud->Eat();
    EXPECT_EQ(2, Backpack().GetItemAmountTotal(k_Bread));
    EXPECT_EQ(0.0f, m_Hud->m_FoodCooldown);
    EXPECT_EQ(sounds, Sounds("sound_eat"));
}

TEST_F(HudFoodTest, EatingInCombatStillHealsAndStartsTheCooldown)
{
    Backpack().AddItem(k_Bread, 2, -1, -1, false);
    Player().m_FoodItem = k_Bread;
    // 200 + 20 stays below the limit of 240, so the full heal of the bread can be seen.
    Player().m_Hp = 200;
    g_Player->m_CombatTimer = 1.0f;
    ASSERT_TRUE(g_Player->IsInCombat());
    m_Hud->Eat();
    EXPECT_EQ(220, Player().m_Hp);
    EXPECT_FLOAT_EQ(4.0f, m_Hud->m_FoodCooldown);
}

TEST_F(HudFoodTest, NothingToEatHealsNothing)
{
    // The callers check the count; the HUD still eats nothing it does not have.
    Player().m_Hp = 100;
    Player().m_FoodItem = k_Bread;
    m_Hud->Eat();
    EXPECT_EQ(100, Player().m_Hp);
    Player().m_FoodItem = k_Potion;
    m_Hud->Eat();
    EXPECT_EQ(100, Player().m_Hp) << "no potions in the account";
    EXPECT_EQ(0, g_UserData->m_FullHealPotions);
    // Taken after the two earlier attempts, so the difference below belongs to the call with no
    // food item alone.
    int before = test_support::StatsSent("removing_item_negatif");
    Player().m_FoodItem = -1;
    m_Hud->Eat();
    EXPECT_EQ(100, Player().m_Hp);
    EXPECT_EQ(before + 1, test_support::StatsSent("removing_item_negatif"));
    EXPECT_FLOAT_EQ(4.0f, m_Hud->m_FoodCooldown) << "the cooldown and redraw still follow";
}

TEST_F(HudFoodTest, TheFoodSelectorListsUpToNineFoodsWithTheirCounts)
{
    Backpack().AddItem(k_Bread, 3, -1, -1, false);
    Backpack().AddItem(k_Fish, 1, -1, -1, false);
    g_UserData->m_FullHealPotions = 2;
    EXPECT_FALSE(m_Hud->FoodSelectorActif());
    m_Hud->ShowFoodSelector();
    EXPECT_TRUE(m_Hud->FoodSelectorActif());
    EXPECT_FALSE(g_Game->m_Paused) << "the food selector does not pause";
    // The slots follow the order of the food list: potion 240, fish 35, bread 20. The bread is
    // therefore in slot 2, and slot 3 is the first empty one.
    EXPECT_EQ("potion_fullheal", PictureOf("food0"));
    EXPECT_EQ("2", TextOf("foodamount0"));
    EXPECT_EQ("bread", PictureOf("food2"));
    EXPECT_EQ("3", TextOf("foodamount2"));
    EXPECT_FLOAT_EQ(2.0f, Button("food2").getScale());
    EXPECT_EQ("emptyfood", PictureOf("food3"));
    EXPECT_NEAR(0.6f, Button("food3").GetOpacity(), 0.01f);
    EXPECT_FALSE(Label("foodamount3").isVisible());

    // The highlight pages over the listed foods only.
    m_Hud->NextFood(1);
    EXPECT_EQ(1, m_Hud->m_FoodPage);
    EXPECT_TRUE(Shown("foodselector1"));
    // Page 1 + 2 gives 3, past the last listed food in slot 2, so the highlight goes back to the
    // first slot instead of resting on an empty one.
    m_Hud->NextFood(2);
    EXPECT_EQ(0, m_Hud->m_FoodPage) << "slot 3 is empty";
    m_Hud->NextFood(-1);
    EXPECT_EQ(0, m_Hud->m_FoodPage) << "wrapped to 8, which is empty";

    m_Hud->CloseFoodSelector();
    EXPECT_FALSE(m_Hud->FoodSelectorActif());
    EXPECT_FALSE(Shown("food0"));
    EXPECT_FALSE(Shown("foodselector0"));
}

TEST_F(HudFoodTest, TheSeedSelectorListsTheSixHighestKnownSeedsAndPausesTheGame)
{
    // Fourteen known seeds: 9300 .. 9313, each growing plant 9400 + i.
    for (int i = 0; i < 14; ++i)
    {
        c_ObjectList* seed = m_Game->AddItem(9300 + i, 99, 0);
        seed->m_Type = 19;
        seed->m_Plant = 9400 + i;
        c_ObjectList* plant = m_Game->AddItem(9400 + i, 99, 0, "Settings");
        snprintf(plant->m_Resource, sizeof(plant->m_Resource), "plant_%d", i);
        // This flag makes a seed known, and the selector lists known seeds even when the backpack
        // holds none.
        Player().m_ObjectsFound[9300 + i] = true;
    }
    // These two seeds of the content are marked as unknown so that they cannot mix with the
    // fourteen made here.
    for (int content : {3104, 3114})
        Player().m_ObjectsFound[content] = false;
    Backpack().AddItem(9312, 4, -1, -1, false);
    m_Hud->ShowSeedSelector();
    EXPECT_TRUE(g_Game->m_Paused);
    EXPECT_TRUE(m_Hud->SeedSelectorActif());
    // The last six of 9300 .. 9313 are 9308 .. 9313, listed in rising order. Slot 4 is thus 9312,
    // the seed with 4 pieces in the backpack.
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(9308 + k, m_Hud->m_SeedItems[k]) << k;
    // The picture comes from the plant that the seed grows: slot 0 is seed 9308, whose plant 9408
    // has the resource "plant_8".
    EXPECT_EQ("plant_8", PictureOf("seed0"));
    EXPECT_EQ("0", TextOf("seedamount0")) << "known, but none in the backpack";
    EXPECT_EQ("4", TextOf("seedamount4"));
    EXPECT_TRUE(Label("seedamount0").isVisible());
    EXPECT_EQ("Settings", TextOf("seedtooltip4")) << "the plant's name";

    m_Hud->CloseSeedSelector();
    EXPECT_FALSE(g_Game->m_Paused);
    EXPECT_FALSE(m_Hud->SeedSelectorActif());
    EXPECT_FALSE(Shown("seed0"));

    // Fewer seeds leave the rest empty.
    for (int i = 0; i < 13; ++i)
        Player().m_ObjectsFound[9300 + i] = false;
    m_Hud->ShowSeedSelector();
    EXPECT_EQ(9313, m_Hud->m_SeedItems[0]);
    EXPECT_EQ(-1, m_Hud->m_SeedItems[1]);
    EXPECT_EQ("emptyseed", PictureOf("seed1"));
    EXPECT_EQ("", TextOf("seedtooltip1"));
    m_Hud->NextSeed(-1);
    EXPECT_EQ(0, m_Hud->m_SeedPage) << "wrapped to 5, which is empty";
}

TEST_F(HudFoodTest, WhatTheHudChangesIsInTheSaveAfterTheNextSave)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(SQLITE_OK, SaveSchema::Open(&db));
    // The tables must exist before the HUD saves: two come from the schema's own statements, the
    // others from the shell. This connection is closed before the game writes.
    for (const char* table : {SaveSchema::k_CreateGames, SaveSchema::k_CreatePlayers})
        ASSERT_EQ(SQLITE_OK, sqlite3_exec(db, table, nullptr, nullptr, nullptr));
    ASSERT_TRUE(m_Shell->CreateDatabaseTables(db));
    sqlite3_close(db);

    // Eat one of three fish, then take the table from the hot bar (which saves).
    Backpack().AddItem(k_Fish, 3, -1, -1, false);
    Backpack().AddItem(3010, 1, -1, -1, false);
    Player().m_FoodItem = k_Fish;
    Player().m_Hp = 150;
    Player().m_HotBarItems[3] = 3010;
    m_Hud->Eat();
    // Selecting slot 3 triggers the save, so it has to come after Eat; the eaten fish and the
    // health of 150 + 35 = 185 are written along with the selection.
    m_Hud->SetCurrentSelectedItem(m_Hud, 3, nullptr);

    // A fresh record is loaded from the database, so the checks see what was stored and not the
    // values still in memory.
    c_GamePlayerData stored;
    stored.Init();
    stored.LoadGameData(m_Shell->m_CurrentGameID);
    EXPECT_EQ(185, stored.m_Hp);
    EXPECT_EQ(2, stored.GetBackpack()->GetItemAmountTotal(k_Fish));
    EXPECT_EQ(k_Fish, stored.m_FoodItem);
    EXPECT_EQ(3010, stored.m_HotBarItems[3]);
    EXPECT_EQ(3010, stored.m_CurrentItem);
}
