// The village played from outside: the built host enters the fixture game
// with its house of villagers, lets their clocks run, or faces a bench or a
// villager and works its screens by keys and taps, and quits; save.db is
// read back after each run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "inventory/chest.h"
#include "program_run.h"
#include "records/game_player_data.h"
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

// The fixture game with its village, the player standing on that cell of
// the house (facing down, as every loaded game starts); `more` changes the
// options further.
bool WriteVillage(const std::string& folder, int x = P::k_HouseStandX, int y = P::k_HouseStandY,
                  const std::function<void(test_support::s_FixtureGameOptions&)>& more = nullptr)
{
    test_support::s_FixtureGameOptions options;
    options.village = true;
    options.currentMap = P::k_House;
    options.posX = x;
    options.posY = y;
    if (more)
        more(options);
    return test_support::WriteFixtureGame(folder, options);
}

// The village's villagers row (chain, rich stocks, tokens, lessons), then `more`.
std::function<void(test_support::s_FixtureGameOptions&)> WithVillagersRow(
    const std::function<void(test_support::s_FixtureGameOptions&)>& more = nullptr)
{
    return [more](test_support::s_FixtureGameOptions& o) {
        o.villagersRow = true;
        if (more)
            more(o);
    };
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

const int k_RopeBundle = 9100;    // three of the chest item, at no bench
const int k_Bread = 9104;         // two of the bench ingredient make two, at a bench of kind 0
const int k_LanternFrame = 9106;  // an iron ingot and a candle, at a wall bench (kind 2)
const int k_IronIngot = 9101;
const int k_Candle = 4002;
const int k_TokenPotion = 37;  // the token shop's first row (the tower's attack bonus)

// Below the villager of that type, which the first key up only turns the
// avatar towards (its cell is taken).
int BelowVillagerX(int type) { return 2 + type; }
const int k_BelowVillagerY = P::k_VillagerRow + 1;
const std::string k_FaceUp = "key up\nwait 10\n";

// Checks that each screen opened and prints where its picture went, for a
// person to look at.
void ShowPictures(const s_ProgramRun& run, const std::string& folder, std::initializer_list<const char*> screens)
{
    for (const char* screen : screens)
    {
        EXPECT_TRUE(run.Has("menu " + std::string(screen) + " opened")) << screen;
        std::cout << "picture of " << screen << ": " << folder << screen << ".png\n";
    }
}

// A screen listed by show-menu had that title.
bool TitleShown(const s_ProgramRun& run, const std::string& title)
{
    for (size_t at = run.At("label menu_Title "); at != std::string::npos; at = run.out.find("label menu_Title ", at + 1))
        if (run.out.substr(at, run.out.find('\n', at) - at).find("text=\"" + title + "\"") != std::string::npos)
            return true;
    return false;
}

// What no act of a run may say.
void ExpectCleanRun(const s_ProgramRun& run)
{
    EXPECT_FALSE(run.Has("removing_item_negatif"));
    EXPECT_FALSE(run.Has("popupwarningunabletosave"));
}

// The stored player stands where the run placed it.
void ExpectStillAt(const std::string& player, int x, int y)
{
    EXPECT_EQ(P::k_House, Attribute(player, "CurrentMap"));
    EXPECT_EQ(std::to_string(x), Attribute(player, "PlayerPosX"));
    EXPECT_EQ(std::to_string(y), Attribute(player, "PlayerPosY"));
}
}

TEST(VillageProgram, CraftsAtBothBenchesOpenedByTheActionKeyAreSavedAsTheyAreMade)
{
    std::string folder = test_support::FreshWritableFolder("village-crafts");
    // What the lantern frame takes, known, beside what the village gives.
    ASSERT_TRUE(WriteVillage(folder, P::k_HouseStandX, P::k_HouseStandY, [](test_support::s_FixtureGameOptions& o) {
        o.player = [](c_GamePlayerData& player) {
            for (int item : {k_IronIngot, k_Candle})
            {
                player.GetBackpack()->AddItem(item, 1, -1, -1, true);
                player.m_ObjectsFound[item] = true;
            }
        };
    }));
    // Facing the bench below, the action key opens the crafts: two rope
    // bundles take six of the seven pieces, the backpack's two first, then
    // four of the house chest's five; the bread wants that bench (kind 0).
    // Turned left to the wall bench, the key opens them again for the
    // lantern frame, which wants the wall bench (kind 2). The list: the
    // materials (the rope bundle), the tools the iron ingot makes known (a
    // hammer, a shovel), the food (the bread), the others (the frame).
    std::string shot = "snapshot " + folder;
    std::string script =
        k_Enter + "wait 30\n"
        "key space\nwait 2\nexpect-menu menucreation\n" + shot + "menucreation.png\n"
        "tap InterfaceSlot_0\nwait 2\ntap plus\nwait 2\nshow-menu detailcreation\n" + shot +
        "detailcreation.png\ntap menucreate\nwait 30\n"
        "tap InterfaceSlot_3\nwait 2\nshow-menu detailcreation\ntap menucreate\nwait 30\nkey back\nwait 5\n"
        "key left\nwait 10\nkey space\nwait 2\nexpect-menu menucreation\n"
        "tap InterfaceSlot_4\nwait 2\nshow-menu detailcreation\n" + shot + "detailcreation-wall.png\n"
        "tap menucreate\nwait 30\nkey back\nwait 5\nquit\n";
    s_ProgramRun run = Play(folder, script);
    ASSERT_EQ(0, run.status) << run.out;
    ShowPictures(run, folder, {"menucreation", "detailcreation"});
    std::cout << "picture of detailcreation at the wall bench: " << folder << "detailcreation-wall.png\n";
    EXPECT_EQ(2, run.Count("menu menucreation opened")) << run.out;
    for (const char* title : {"Rope bundle", "Bread (x2)", "Lantern frame"})
        EXPECT_TRUE(TitleShown(run, title)) << title;
    EXPECT_FALSE(run.Has("player Zone3 ")) << "the avatar never left its cell";
    ExpectCleanRun(run);
    // A save for each craft.
    size_t craft = 0;
    for (int i = 0; i < 3; ++i)
    {
        craft = run.out.find("tap menucreate", craft);
        ASSERT_NE(std::string::npos, craft) << i;
        EXPECT_NE(std::string::npos, run.out.find("save save.db", craft)) << i;
        ++craft;
    }

    SaveDatabase db(folder);
    std::string player = db.Record("SELECT data FROM Players");
    ExpectStillAt(player, P::k_HouseStandX, P::k_HouseStandY);
    EXPECT_EQ(2, Pieces(player, k_RopeBundle)) << player;
    EXPECT_EQ(0, Pieces(player, P::k_ChestItem));
    EXPECT_EQ(2, Pieces(player, k_Bread));
    EXPECT_EQ(0, Pieces(player, P::k_BenchIngredient));
    EXPECT_EQ(1, Pieces(player, k_LanternFrame));
    EXPECT_EQ(0, Pieces(player, k_IronIngot));
    EXPECT_EQ(0, Pieces(player, k_Candle));
    std::string world = db.Record("SELECT data FROM Games");
    EXPECT_EQ(1, Pieces(ChestOn(world, P::k_House), P::k_ChestItem)) << world;
    EXPECT_EQ(10, Pieces(ChestOn(world, "Zone1"), P::k_ChestItem)) << "another map's chest is never used";
    EXPECT_EQ("5", Attribute(db.Record("SELECT stats FROM UserData"), "NbCreatedItem"));
}

TEST(VillageProgram, AShopkeeperFacedSellsFromItsStockAndTheStockLeftIsSaved)
{
    std::string folder = test_support::FreshWritableFolder("village-shop");
    const int stock = 5;
    ASSERT_TRUE(WriteVillage(folder, BelowVillagerX(1), k_BelowVillagerY,
                             [stock](test_support::s_FixtureGameOptions& o) { o.generalShopStock = stock; }));
    std::string account = SaveDatabase(folder).Record("SELECT data FROM UserData");
    int diamonds = atoi(Attribute(account, "Diamonds").c_str());
    std::string shot = "snapshot " + folder;
    std::string script = k_Enter + "wait 30\n" + k_FaceUp + "key space\nwait 2\nexpect-menu menunpcshop\n" + shot +
                         "menunpcshop.png\ntap menutextitem1\nwait 2\ntap plus\nwait 2\nshow-menu buyquantity\n" +
                         shot + "buyquantity.png\ntap menubuy\nwait 10\nkey back\nwait 5\nquit\n";
    s_ProgramRun run = Play(folder, script);
    ASSERT_EQ(0, run.status) << run.out;
    ShowPictures(run, folder, {"menunpcshop", "buyquantity"});
    ExpectCleanRun(run);
    EXPECT_NE(std::string::npos, run.out.find("save save.db", run.At("menu buyquantity closed"))) << run.out;

    SaveDatabase db(folder);
    std::string player = db.Record("SELECT data FROM Players");
    ExpectStillAt(player, BelowVillagerX(1), k_BelowVillagerY);
    EXPECT_EQ(2, Pieces(player, P::k_StockedItem)) << player;
    // The arrows cost a coin each; with an empty purse the diamonds paid.
    account = db.Record("SELECT data FROM UserData");
    EXPECT_EQ(std::to_string(diamonds - 2 * P::k_StockedPrice), Attribute(account, "Diamonds"));
    EXPECT_EQ("0", Attribute(player, "Coin"));
    // The row is still the first, with two fewer left.
    std::string shop = Villager(NPCsRow(folder), 1);
    std::vector<int> items = Values(shop, "Shop", "item");
    ASSERT_FALSE(items.empty()) << shop;
    EXPECT_EQ(P::k_StockedItem, items[0]);
    EXPECT_EQ(stock - 2, Values(shop, "Shop", "amount")[0]) << shop;
}

TEST(VillageProgram, RowsPastThePackedValueSellWhatTheyShowAndABoughtScrollIsShownOwned)
{
    std::string folder = test_support::FreshWritableFolder("village-dear-rows");
    // Enough for the scroll and a branch, then all but the shortfall of two
    // dear arrows (prices less 5 % a lesson).
    auto shown = [](int cost) { return cost - cost * P::k_ShopLessons / 20; };
    const int dearPrice = shown(P::k_DearPrice);
    const int purse = shown(P::k_ScrollPrice) + shown(P::k_ManyLeftPrice) + 10000;
    ASSERT_TRUE(WriteVillage(folder, BelowVillagerX(1), k_BelowVillagerY, WithVillagersRow([purse](auto& o) {
        o.coins = purse;
    })));
    std::string account = SaveDatabase(folder).Record("SELECT data FROM UserData");
    int diamonds = atoi(Attribute(account, "Diamonds").c_str());
    // The scroll (the third row), then the shop closed and opened again, then
    // a branch of the row with 150 left (its packed value would read as price
    // 26, 50 left) and two of the first row: arrows at 12,345 coins less three
    // lessons, whose packed value would read as torches at 494 with 5 left. The talk's half
    // second of cool-down runs only once the shop is closed: the key waits.
    std::string shot = "snapshot " + folder;
    std::string open = k_FaceUp + "key space\nwait 2\nexpect-menu menunpcshop\n";
    std::string script = k_Enter + "wait 30\n" + open + shot + "menunpcshop-rows.png\n"
                         "tap menutextitem3\nwait 2\nexpect-menu buyquantity\nshow-menu buyquantity\n" + shot +
                         "buyquantity-scroll.png\ntap menubuy\nwait 10\nkey back\nwait 30\n"
                         "key space\nwait 2\nexpect-menu menunpcshop\nshow-menu menunpcshop\n" + shot +
                         "menunpcshop-owned.png\ntap menutextitem2\nwait 2\nexpect-menu buyquantity\n"
                         "tap menubuy\nwait 10\ntap menutextitem1\nwait 2\ntap plus\nwait 2\nshow-menu buyquantity\n" +
                         shot + "buyquantity-dear.png\ntap menubuy\nwait 10\nkey back\nwait 5\nquit\n";
    s_ProgramRun run = Play(folder, script);
    ASSERT_EQ(0, run.status) << run.out;
    for (const char* picture : {"menunpcshop-rows", "buyquantity-scroll", "menunpcshop-owned", "buyquantity-dear"})
        std::cout << "picture of " << picture << ": " << folder << picture << ".png\n";
    ExpectCleanRun(run);
    EXPECT_EQ(2, run.Count("menu menunpcshop opened")) << run.out;
    EXPECT_EQ(3, run.Count("menu buyquantity closed")) << run.out;
    size_t reopened = run.out.find("expect-menu menunpcshop", run.At("menu buyquantity closed"));
    ASSERT_NE(std::string::npos, reopened) << run.out;
    EXPECT_NE(std::string::npos, run.out.find("text=\"Collection scroll 1 (Owned)\"", reopened)) << run.out;
    for (size_t closed = run.At("menu buyquantity closed"); closed != std::string::npos;
         closed = run.out.find("menu buyquantity closed", closed + 1))
        EXPECT_NE(std::string::npos, run.out.find("save save.db", closed)) << run.out;

    SaveDatabase db(folder);
    std::string player = db.Record("SELECT data FROM Players");
    ExpectStillAt(player, BelowVillagerX(1), k_BelowVillagerY);
    // The arrows were bought, never the torches their value reads as; the
    // branch joined the two held; the scroll went to the collection, not the
    // backpack.
    EXPECT_EQ(2, Pieces(player, P::k_StockedItem)) << player;
    EXPECT_EQ(3, Pieces(player, P::k_ChestItem));
    EXPECT_EQ(0, Pieces(player, 4001));
    EXPECT_EQ(0, Pieces(player, P::k_Scroll));
    std::string stats = db.Record("SELECT stats FROM UserData");
    std::string scrolls = stats.substr(std::min(stats.find("<ScrollsFound"), stats.size()));
    EXPECT_EQ(std::to_string(P::k_Scroll), Attribute(scrolls.substr(0, scrolls.find("</ScrollsFound>")), "ID")) << stats;
    // 10,000 coins cover 47 % of 2 x dearPrice: the arrows' two diamonds pay
    // the rest, and the purse is empty.
    ASSERT_LT(10000, 2 * dearPrice);
    EXPECT_EQ("0", Attribute(player, "Coin"));
    account = db.Record("SELECT data FROM UserData");
    EXPECT_EQ(std::to_string(diamonds - 2), Attribute(account, "Diamonds"));
    // The rows taken from, in their places: 3 arrows, 149 branches and 1
    // scroll left.
    std::string shop = Villager(NPCsRow(folder), 1);
    EXPECT_EQ((std::vector<int>{P::k_StockedItem, P::k_ChestItem, P::k_Scroll}), Values(shop, "Shop", "item")) << shop;
    EXPECT_EQ((std::vector<int>{3, P::k_ManyLeft - 1, P::k_ScrollsLeft - 1}), Values(shop, "Shop", "amount")) << shop;
    EXPECT_EQ((std::vector<int>{P::k_DearPrice, P::k_ManyLeftPrice, P::k_ScrollPrice}), Values(shop, "Shop", "cost"));
}

TEST(VillageProgram, TheTokenShopFacedRaisesTheTowerBonusByWhatWasPaid)
{
    std::string folder = test_support::FreshWritableFolder("village-tokens");
    ASSERT_TRUE(WriteVillage(folder, BelowVillagerX(6), k_BelowVillagerY, WithVillagersRow()));
    std::string script = k_Enter + "wait 30\n" + k_FaceUp + "key space\nwait 2\nexpect-menu menunpcshop\n"
                         "tap menutextitem1\nwait 2\nexpect-menu buyquantitytoken\ntap plus\nwait 2\n"
                         "snapshot " + folder + "buyquantitytoken.png\ntap menubuy\nwait 10\nkey back\nwait 5\nquit\n";
    s_ProgramRun run = Play(folder, script);
    ASSERT_EQ(0, run.status) << run.out;
    ShowPictures(run, folder, {"buyquantitytoken"});
    ExpectCleanRun(run);
    EXPECT_NE(std::string::npos, run.out.find("save save.db", run.At("menu buyquantitytoken closed"))) << run.out;

    std::string player = SaveDatabase(folder).Record("SELECT data FROM Players");
    ExpectStillAt(player, BelowVillagerX(6), k_BelowVillagerY);
    // The token potion is no piece: it raises the tower bonus by what was paid.
    EXPECT_EQ(0, Pieces(player, k_TokenPotion));
    int bonus = atoi(Attribute(player, "TowerExtraBonusAttack").c_str());
    EXPECT_EQ(2, bonus) << player;
    EXPECT_EQ(std::to_string(P::k_VillagersRowTokens - bonus), Attribute(player, "InfernoToken"));
}

TEST(VillageProgram, TheQuestGiversStoredChainIsAcceptedThenItsFollowUpPaysOnceTheTaskIsDone)
{
    std::string folder = test_support::FreshWritableFolder("village-quest");
    ASSERT_TRUE(WriteVillage(folder, BelowVillagerX(0), k_BelowVillagerY, WithVillagersRow()));
    std::string shot = "snapshot " + folder;
    std::string script = k_Enter + "wait 30\n" + k_FaceUp + "key space\nwait 2\nexpect-menu dialog\n"
                         "tap menubackground_small\nwait 40\n" + shot + "dialog.png\n"
                         "tap menuAccept\nwait 2\nkey c\nwait 2\ntap menu_tab_quest\nwait 2\n" + shot +
                         "menuquest.png\ntap menutextitem1\nwait 2\nexpect-menu detailquest\nshow-menu detailquest\n" +
                         shot + "detailquest.png\nquit\n";
    s_ProgramRun run = Play(folder, script);
    ASSERT_EQ(0, run.status) << run.out;
    ShowPictures(run, folder, {"dialog", "menuquest", "detailquest"});
    ExpectCleanRun(run);
    EXPECT_NE(std::string::npos, run.out.find("save save.db", run.At("tap menuAccept"))) << run.out;

    SaveDatabase db(folder);
    ExpectStillAt(db.Record("SELECT data FROM Players"), BelowVillagerX(0), k_BelowVillagerY);
    std::string row = db.Packed("SELECT Data FROM NPCs");
    // The stored chain: the offer done, the task started, the follow-up not
    // yet paid.
    const int offer = P::k_ChainFirstQuest;
    EXPECT_EQ("true", Attribute(QuestElement(row, offer), "Completed")) << row;
    EXPECT_EQ("true", Attribute(QuestElement(row, offer + 1), "Started"));
    EXPECT_EQ("false", Attribute(QuestElement(row, offer + 1), "Completed"));
    EXPECT_EQ("false", Attribute(QuestElement(row, offer + 2), "Completed"));
    EXPECT_EQ((std::vector<int>{offer, offer + 1, offer + 2, offer + 3}), Values(Villager(row, 0), "Quest", "id"));
    std::string player = db.Record("SELECT data FROM Players");
    EXPECT_EQ("0", Attribute(player, "Coin"));
    EXPECT_EQ(P::k_ChainOwnedAmount, Pieces(player, P::k_ChestItem));
    int experience = atoi(Attribute(player, "Exp").c_str());

    // The next talk, the game loaded again: the two branches held complete
    // the task ("Complete"), the follow-up pays at its page, once, whatever
    // is tapped after it.
    std::string pay = k_Enter + "wait 30\n" + k_FaceUp + "key space\nwait 2\nexpect-menu dialog\n"
                      "tap menubackground_small\nwait 40\ntap menuAccept\nwait 40\n"
                      "tap menubackground_small\nwait 40\n" + shot + "dialog-paid.png\ntap menubackground_small\nwait 10\ntap menuclose\nwait 30\nquit\n";
    s_ProgramRun paid = Play(folder, pay);
    ASSERT_EQ(0, paid.status) << paid.out;
    std::cout << "picture of the follow-up paid: " << folder << "dialog-paid.png\n";
    ExpectCleanRun(paid);
    EXPECT_NE(std::string::npos, paid.out.find("save save.db", paid.At("menu dialog closed"))) << paid.out;
    SaveDatabase after(folder);
    // The chain done, the giver makes small talk: one filler quest, under the
    // next free id, in place of the four.
    row = after.Packed("SELECT Data FROM NPCs");
    EXPECT_EQ(std::vector<int>{offer + 4}, Values(Villager(row, 0), "Quest", "id")) << row;
    EXPECT_EQ(0u, Attribute(QuestElement(row, offer + 4), "Text").find("quest_5_")) << row;
    EXPECT_EQ("", QuestElement(row, offer + 2));
    player = after.Record("SELECT data FROM Players");
    EXPECT_EQ(std::to_string(P::k_ChainCoins), Attribute(player, "Coin")) << player;
    EXPECT_EQ(std::to_string(experience + P::k_ChainExperience), Attribute(player, "Exp"));
    EXPECT_EQ(0, Pieces(player, P::k_ChestItem)) << "the task takes what it asked for";
    EXPECT_EQ("1", Attribute(after.Record("SELECT stats FROM Players"), "NbQuestCompleted")) << "the paying quest";
}
