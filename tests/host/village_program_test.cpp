// The village played from outside: the built host enters the fixture game
// with its house of villagers, lets their clocks run and quits; the villagers'
// row is read back from save.db.
#include <gtest/gtest.h>

#include <cstdlib>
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
    return RunHostProgram("--data " + test_support::ContentPack() + " --save " + folder + " --keyboard --script " +
                          WriteScript(folder, script));
}

const std::string k_Enter = "wait 200\nexpect-menu mainmenu\nenter-game " + std::string(test_support::k_FixtureGameID) +
                            "\nwait 80\nexpect-scene game\n";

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

std::string NPCsRow(const std::string& folder) { return SaveDatabase(folder).Packed("SELECT Data FROM NPCs"); }
}

TEST(VillageProgram, TheVillagersFillTheirListsAndShopsThenOnlyTheQuickShopRestocks)
{
    std::string folder = test_support::FreshWritableFolder("village-program");
    test_support::s_FixtureGameOptions options;
    options.village = true;
    options.currentMap = P::k_House;
    options.posX = P::k_HouseStandX;
    options.posY = P::k_HouseStandY;
    ASSERT_TRUE(test_support::WriteFixtureGame(folder, options));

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
