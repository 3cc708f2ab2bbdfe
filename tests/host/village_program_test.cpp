// The village played from outside: the built host enters the fixture game
// with its house of villagers, lets their clocks run and quits; the villagers'
// row is read back from save.db.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "program_run.h"
#include "save_reading.h"
#include "support/fixture_game.h"
#include "support/harness.h"
#include "support/save_fixture.h"

namespace
{
using P = test_support::s_FixtureGamePlaces;

s_ProgramRun Play(const std::string& folder, const std::string& script)
{
    return PlayScript(folder, "--keyboard", script);
}

const std::string k_Enter = EnterFixtureGame();

// The villager of that type in the NPCs row's text: its element up to the next one.
std::string Villager(const std::string& row, int type)
{
    std::string start = "<NPC id=\"" + std::to_string(P::k_FirstVillagerID + type) + "\"";
    size_t at = row.find(start);
    if (at == std::string::npos)
        return "";
    size_t end = row.find("<NPC ", at + 1);
    size_t list = row.find("</Npcs>", at);
    return row.substr(at, std::min(end, list) - at);
}

// The values of one attribute over every child element of that name.
std::vector<int> Values(const std::string& element, const std::string& child, const std::string& name)
{
    std::vector<int> values;
    for (size_t at = element.find("<" + child + " "); at != std::string::npos;
         at = element.find("<" + child + " ", at + 1))
    {
        std::string value = Attribute(element.substr(at, element.find('>', at) - at), name);
        values.push_back(atoi(value.c_str()));
    }
    return values;
}

double Timer(const std::string& element) { return atof(Attribute(element, "Timer").c_str()); }

// The fixture game with its village, the player standing in the house.
bool WriteVillage(const std::string& folder)
{
    test_support::s_FixtureGameOptions options;
    options.village = true;
    options.currentMap = P::k_House;
    options.posX = P::k_HouseStandX;
    options.posY = P::k_HouseStandY;
    return test_support::WriteFixtureGame(folder, options);
}

std::string NPCsRow(const std::string& folder) { return SaveDatabase(folder).Packed("SELECT Data FROM NPCs"); }
}

TEST(VillageProgram, TheVillagersFillTheirListsAndShopsThenOnlyTheQuickShopRestocks)
{
    std::string folder = test_support::FreshWritableFolder("village-program");
    ASSERT_TRUE(WriteVillage(folder));

    s_ProgramRun first = Play(folder, k_Enter + "wait 30\nquit\n");
    ASSERT_EQ(0, first.status) << first.out;
    EXPECT_NE(std::string::npos, first.out.find("save save.db", first.At("scene game"))) << first.out;
    EXPECT_FALSE(first.Has("popupwarningunabletosave"));
    std::string row = NPCsRow(folder);
    ASSERT_NE("", row);

    // The quest giver: a chain of four consecutive quests.
    std::vector<int> chain = Values(Villager(row, 0), "Quest", "id");
    ASSERT_EQ(4u, chain.size()) << row;
    for (size_t i = 1; i < chain.size(); ++i)
        EXPECT_EQ(chain[0] + static_cast<int>(i), chain[i]);
    for (int id : chain)
        EXPECT_NE(std::string::npos, row.find("<Quest id=\"" + std::to_string(id) + "\" ")) << id;
    // The shops' first stock: their fixed rows first, then drawn ones.
    const struct
    {
        int type;
        std::vector<int> first;
        size_t least;
    } shops[] = {
        {1, {4000}, 2}, {2, {}, 1}, {3, {5018}, 2}, {4, {}, 1}, {6, {37, 38}, 2}, {7, {3000, 3003, 3103, 3109}, 4},
    };
    for (const auto& shop : shops)
    {
        SCOPED_TRACE(shop.type);
        std::vector<int> items = Values(Villager(row, shop.type), "Shop", "item");
        ASSERT_LE(shop.least, items.size()) << Villager(row, shop.type);
        for (size_t i = 0; i < shop.first.size(); ++i)
            EXPECT_EQ(shop.first[i], items[i]);
        for (int item : items)
            EXPECT_GT(item, 0);
    }
    EXPECT_TRUE(Values(Villager(row, 5), "Shop", "item").empty());
    EXPECT_NEAR(240.0, Timer(Villager(row, 1)), 1.0);
    EXPECT_NEAR(360.0, Timer(Villager(row, 2)), 1.0);
    EXPECT_NEAR(300.0, Timer(Villager(row, 0)), 1.0);

    // 241 s later: the four-minute shop has restocked (its clock starts again),
    // the six-minute one has not.
    s_ProgramRun second = Play(folder, k_Enter + "wait 14460\nquit\n");
    ASSERT_EQ(0, second.status) << second.out;
    EXPECT_FALSE(second.Has("popupwarningunabletosave"));
    std::string later = NPCsRow(folder);
    EXPECT_NEAR(240.0, Timer(Villager(later, 1)), 2.0) << later;
    double slow = Timer(Villager(later, 2));
    EXPECT_LT(slow, 360.0 - 230.0) << later;
    EXPECT_GT(slow, 0.0);
    EXPECT_EQ(chain, Values(Villager(later, 0), "Quest", "id"));
}

namespace
{
// The pieces of an item over a chest element's Item children.
int Pieces(const std::string& chest, int item)
{
    int total = 0;
    std::string id = "ItemID=\"" + std::to_string(item) + "\"";
    for (size_t at = chest.find(id); at != std::string::npos; at = chest.find(id, at + 1))
        total += atoi(Attribute(chest.substr(at, chest.find('>', at) - at), "Nb").c_str());
    return total;
}

// The chest element of the record whose Map is that map (the first one, with
// its items), or "".
std::string ChestOn(const std::string& record, const std::string& map)
{
    size_t at = record.find("Map=\"" + map + "\"");
    if (at == std::string::npos)
        return "";
    size_t start = record.rfind('<', at);
    return record.substr(start, record.find("</", at) - start);
}

// The element of the quest of that id in the NPCs row.
std::string QuestElement(const std::string& row, int id)
{
    size_t at = row.find("<Quest id=\"" + std::to_string(id) + "\" ");
    return at == std::string::npos ? "" : row.substr(at, row.find('>', at) - at);
}

const int k_RopeBundle = 9100;  // three of the chest item, at no bench
const int k_Bread = 9104;       // two of the bench ingredient make two, at a bench of kind 0
const int k_Arrows = 4000;      // the general shop's first row
const int k_TokenPotion = 37;   // the token shop's first row (the tower's attack bonus)
}

TEST(VillageProgram, CraftsPurchasesAndAQuestAreSavedAsTheyAreMade)
{
    std::string folder = test_support::FreshWritableFolder("village-acts");
    ASSERT_TRUE(WriteVillage(folder));
    std::string account = SaveDatabase(folder).Record("SELECT data FROM UserData");
    int diamonds = atoi(Attribute(account, "Diamonds").c_str());
    const int general = P::k_FirstVillagerID + 1;
    const int tokens = P::k_FirstVillagerID + 6;
    // Each villager's window opens by name, as talking to it would; the bench's
    // by the craft key. Two rope bundles take six of the seven pieces, the
    // backpack's two first, then four of the house chest's five; the bread
    // wants the bench beside the player.
    std::string shot = "snapshot " + folder;
    std::string script =
        k_Enter + "wait 30\n"
        "key c\nwait 2\ntap InterfaceSlot_0\nwait 2\ntap plus\nwait 2\nshow-menu detailcreation\n" + shot +
        "detailcreation.png\ntap menucreate\nwait 30\n"
        "tap InterfaceSlot_1\nwait 2\nshow-menu detailcreation\ntap menucreate\nwait 30\nkey back\nwait 5\n"
        "open-menu menunpcshop " + std::to_string(general) + "\nwait 2\n" + shot + "menunpcshop.png\n"
        "tap menutextitem1\nwait 2\ntap plus\nwait 2\nshow-menu buyquantity\n" + shot + "buyquantity.png\n"
        "tap menubuy\nwait 10\nkey back\nwait 5\n"
        "open-menu menunpcshop " + std::to_string(tokens) + "\nwait 2\ntap menutextitem1\nwait 2\n"
        "expect-menu buyquantitytoken\ntap plus\nwait 2\ntap menubuy\nwait 10\nkey back\nwait 5\n"
        "open-menu dialog 0\nwait 2\ntap menubackground_small\nwait 40\n" + shot + "dialog.png\n"
        "tap menuAccept\nwait 2\nkey c\nwait 2\ntap menu_tab_quest\nwait 2\n" + shot + "menuquest.png\n"
        "tap menutextitem1\nwait 2\nexpect-menu detailquest\nshow-menu detailquest\n" + shot + "detailquest.png\nquit\n";
    s_ProgramRun run = Play(folder, script);
    ASSERT_EQ(0, run.status) << run.out;
    for (const char* screen : {"detailcreation", "menunpcshop", "buyquantity", "dialog", "menuquest", "detailquest"})
    {
        EXPECT_TRUE(run.Has("menu " + std::string(screen) + " opened")) << screen;
        std::cout << "picture of " << screen << ": " << folder << screen << ".png\n";
    }
    EXPECT_FALSE(run.Has("removing_item_negatif"));
    EXPECT_FALSE(run.Has("popupwarningunabletosave"));
    // A save for each act: the craft, both purchases, the accepted offer.
    for (const char* act : {"tap menucreate", "menu buyquantity closed", "menu buyquantitytoken closed", "tap menuAccept"})
        EXPECT_NE(std::string::npos, run.out.find("save save.db", run.At(act))) << act;
    EXPECT_GE(run.Count("save save.db"), 5) << run.out;

    SaveDatabase db(folder);
    std::string player = db.Record("SELECT data FROM Players");
    EXPECT_EQ(P::k_House, Attribute(player, "CurrentMap"));
    EXPECT_EQ(std::to_string(P::k_HouseStandX), Attribute(player, "PlayerPosX"));
    EXPECT_EQ(std::to_string(P::k_HouseStandY), Attribute(player, "PlayerPosY"));
    EXPECT_EQ(2, Pieces(player, k_RopeBundle)) << player;
    EXPECT_EQ(0, Pieces(player, P::k_ChestItem));
    EXPECT_EQ(2, Pieces(player, k_Bread));
    EXPECT_EQ(0, Pieces(player, P::k_BenchIngredient));
    EXPECT_EQ(2, Pieces(player, k_Arrows));
    // The token potion is no piece: it raises the tower bonus by what was paid.
    EXPECT_EQ(0, Pieces(player, k_TokenPotion));
    int bonus = atoi(Attribute(player, "TowerExtraBonusAttack").c_str());
    EXPECT_EQ(2, bonus) << player;
    EXPECT_EQ(std::to_string(100 - bonus), Attribute(player, "InfernoToken"));
    std::string world = db.Record("SELECT data FROM Games");
    EXPECT_EQ(1, Pieces(ChestOn(world, P::k_House), P::k_ChestItem)) << world;
    EXPECT_EQ(10, Pieces(ChestOn(world, "Zone1"), P::k_ChestItem)) << "another map's chest is never used";
    // The arrows cost a coin each; with an empty purse the diamonds paid.
    account = db.Record("SELECT data FROM UserData");
    EXPECT_EQ(std::to_string(diamonds - 2), Attribute(account, "Diamonds"));
    EXPECT_EQ("0", Attribute(player, "Coin"));
    EXPECT_EQ("4", Attribute(db.Record("SELECT stats FROM UserData"), "NbCreatedItem"));
    std::string row = db.Packed("SELECT Data FROM NPCs");
    EXPECT_EQ("true", Attribute(QuestElement(row, 0), "Completed")) << row;
    EXPECT_EQ("true", Attribute(QuestElement(row, 1), "Started"));
}
