/*
 * Writes a small saved game that a test can load. WriteFixtureGame has WriteFixtureSave lay down
 * the database, replaces the account, world and player documents in it with ones generated by the
 * real record classes, and then stores the map files. Those parts refer to each other by ids and
 * coordinates from s_FixtureGamePlaces, so an option such as village has to be applied alike in
 * Account, World, Player and StoreMaps. HoldGameLoading is separate and works on the running
 * g_Game.
 */
#include "support/fixture_game.h"

#include <sqlite3.h>

#include <cstdio>

#include "game/game.h"
#include "inventory/chest.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/global_stats.h"
#include "records/record_row.h"
#include "records/user_data.h"
#include "village/npc.h"
#include "support/fixture_map.h"
#include "support/save_fixture.h"
#include "world/map.h"

namespace test_support
{
namespace
{
using P = s_FixtureGamePlaces;
const int k_CropField = 110000020;

// Runs one UPDATE with the packed document as its first parameter and the text, if there is one,
// as its second, so the statement must place its question marks in that order. SQLite also reports
// SQLITE_DONE when no row matches, so true means that the statement ran, not that a row changed.
bool Run(sqlite3* db, const char* sql, const char* text, const std::string& blob)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
    {
        sqlite3_finalize(statement);
        return false;
    }
    RecordRow::c_Blob packed(blob.data(), static_cast<int>(blob.size()));
    packed.Bind(statement, 1);
    if (text)
        sqlite3_bind_text(statement, 2, text, -1, SQLITE_TRANSIENT);
    bool done = sqlite3_step(statement) == SQLITE_DONE;
    // The finalize stands before done in the expression, so the statement is freed even when the
    // step failed.
    return sqlite3_finalize(statement) == SQLITE_OK && done;
}

// GenerateXML returns a new[] array, which the caller must delete, and sets its length by
// reference. The string copies exactly that many bytes before the array goes.
template <class Record>
std::string DocumentOf(Record& record)
{
    int length = 0;
    char* text = record.GenerateXML(length);
    std::string document(text, static_cast<size_t>(length));
    delete[] text;
    return document;
}

std::string Account(const s_FixtureGameOptions& options)
{
    c_UserData user;
    user.Init();
    snprintf(user.m_UserName, sizeof(user.m_UserName), "%s", "Ada");
    snprintf(user.m_UniqueID, sizeof(user.m_UniqueID), "%s", k_FixtureUniqueID);
    user.m_AccountID = k_FixtureAccountID;
    user.m_LastReadReleaseNoteVersion = 999999999;
    user.m_FirstLaunch = 1;
    user.m_Language = 0;
    user.m_Sexe = 1;
    user.m_IntroCompleted = true;
    // Every tutorial counts as read except those the options list. Ids outside the range are
    // passed over, so they cannot write beyond the array.
    for (bool& read : user.m_TutorialsRead)
        read = true;
    for (int unread : options.unreadTutorials)
        if (unread >= 0 && unread < c_UserData::k_NbTutorials)
            user.m_TutorialsRead[unread] = false;
    if (options.village)
        user.m_Diamonds = 20;
    return DocumentOf(user);
}

std::string AccountStats(const s_FixtureGameOptions& options)
{
    c_GlobalStats stats;
    stats.m_NbMonsterKilled = options.monstersKilled;
    return DocumentOf(stats);
}

std::string World(const s_FixtureGameOptions& options)
{
    c_GameData world;
    world.Init();
    world.SetGameName("Fixture world");
    world.SetTime(28800);
    // Slots 0 to 2 stand for the world map, Zone1 and Zone2; the house and the rock cave take one
    // more each. With both, lastSlot is 2 + 1 + 1 = 4 and the next zone gets number 5. StoreMaps
    // must number its zones the same way.
    int lastSlot = 2 + (options.village ? 1 : 0) + (options.rockCave ? 1 : 0);
    for (int slot = 0; slot <= lastSlot; ++slot)
        world.SetMapSpawnIDUsed(slot, true);
    world.SetNextZoneIDName(lastSlot + 1);
    if (options.village)
    {
        // The villagers take one id per type from k_FirstVillagerID on, so the next free id lies
        // just past the last of them.
        world.SetNextNPCID(P::k_FirstVillagerID + c_NPC::k_NbTypes);
        if (options.villagersRow)
            world.SetNextQuestID(P::k_ChainFirstQuest + 4);
        // The house chest gets 5 of the item, the one in Zone1 gets 10 and the backpack gets 2 in
        // Player, so the amount tells which holder a test is looking at.
        c_Chest* house = world.CreateNewChest(420, 8, 6, P::k_House, 1, 10);
        house->AddItem(P::k_ChestItem, 5, -1, 0, true);
        c_Chest* cave = world.CreateNewChest(420, 3, 3, "Zone1", 1, 10);
        cave->AddItem(P::k_ChestItem, 10, -1, 0, true);
    }
    // Runs last, so the test's own changes win over what is set above.
    if (options.world)
        options.world(world);
    return DocumentOf(world);
}

const int k_PortalDecoration = 103000895;

void AddMapScreenHoldings(c_GamePlayerData& player)
{
    player.m_TreasureMaps.push_back(new s_TreasureMap{5, 30, 30, 4, 2});
    c_Chest& equipment = *player.GetEquipments();
    equipment.m_ItemID[11] = 2829;
    equipment.m_Nb[11] = 1;
    equipment.m_ItemID[12] = 5014;
    equipment.m_Nb[12] = 2;
    player.m_BatteryTimeLeft = 60;
    player.m_MiniMapPins.push_back(new s_MiniMapPin{40, 40, 9, "nine"});
    // This pin lies far beyond the world's edge, while the one before it lies inside, so the map
    // screens meet both.
    player.m_MiniMapPins.push_back(new s_MiniMapPin{214749, 5, 1, "far off"});
}

void AddMapScreenPlaces(c_FixtureMap& world)
{
    world.Cell(P::k_Portal0X, P::k_Portal0Y).deco = k_PortalDecoration;
    world.Cell(P::k_Portal1X, P::k_Portal1Y).deco = k_PortalDecoration;
    world.m_Discovered.assign(c_Map::k_DiscoveredSize, '\0');
    // Marks the first k_ExploredBitmapRows rows of the bitmap, each k_DiscoveredSide long; the
    // rest stays at zero.
    for (int i = 0; i < P::k_ExploredBitmapRows * c_Map::k_DiscoveredSide; ++i)
        world.m_Discovered[i] = 1;
    char npcs[400];
    // The giver offers one quest, already started, with 1 of its 4 kills done.
    snprintf(npcs, sizeof(npcs),
             "<Npcs><NPC id=\"1\" NPCType=\"0\" OutsidePosX=\"%d\" OutsidePosY=\"%d\"><Quest id=\"%d\"/></NPC></Npcs>"
             "<Quests><Quest id=\"%d\" Text=\"quest_1_0\" Next=\"-1\" Started=\"true\">"
             "<Condition Type=\"MonsterKilled\" Value=\"1\" Quantity=\"4\" Progress=\"1\"/>"
             "<Reward Exp=\"10\" Coin=\"5\"/></Quest></Quests>",
             P::k_GiverX, P::k_GiverY, P::k_QuestID, P::k_QuestID);
    // Replaces the whole NPC and quest text that StoreMaps set before, including any villagers.
    world.m_NPCs = npcs;
}

std::string Player(const s_FixtureGameOptions& options)
{
    c_GamePlayerData player;
    player.Init();
    player.SetMap(options.currentMap.c_str());
    player.SetPos(options.posX, options.posY);
    player.m_RespawnPositionX = P::k_RespawnX;
    player.m_RespawnPositionY = P::k_RespawnY;
    snprintf(player.m_RespawnMap, sizeof(player.m_RespawnMap), "%s", "worldmap");
    player.m_Level = options.level;
    // A negative option keeps the value that Init gave.
    if (options.bonusHeart >= 0)
        player.m_BonusHeart = options.bonusHeart;
    player.m_Pet = -1;
    // A negative hp stands for full health, while 0 is stored as it is.
    player.m_Hp = options.hp < 0 ? player.m_MaxHP : options.hp;
    if (c_Chest* backpack = player.GetBackpack())
    {
        backpack->m_Coin = options.coins;
        if (options.village)
        {
            backpack->AddItem(P::k_ChestItem, 2, -1, 0, true);
            backpack->AddItem(P::k_BenchIngredient, 2, -1, 1, true);
        }
    }
    if (options.village)
    {
        player.m_InfernoToken = options.villagersRow ? P::k_VillagersRowTokens : 100;
        if (options.villagersRow)
            player.m_LessonShopRebate = P::k_ShopLessons;
        player.m_ObjectsFound[P::k_ChestItem] = true;
        player.m_ObjectsFound[P::k_BenchIngredient] = true;
    }
    if (options.mapScreens)
        AddMapScreenHoldings(player);
    // The hot bar stores only item ids, so one of each item goes into the backpack as well.
    // Entries beyond k_NbHotBarSlots are ignored.
    for (size_t slot = 0; slot < options.hotBar.size() && slot < c_GamePlayerData::k_NbHotBarSlots; ++slot)
    {
        player.GetBackpack()->AddItem(options.hotBar[slot], 1, -1, -1, true);
        player.m_HotBarItems[slot] = options.hotBar[slot];
    }
    if (!options.hotBar.empty())
        player.m_CurrentItem = options.hotBar.front();
    // As with the world, the test's changes come last and win.
    if (options.player)
        options.player(player);
    return DocumentOf(player);
}

// Builds one door: (x, y) lies on the map that holds the element, and the leadTo pair is the
// arrival place on the map called name. The text is cut at 199 characters, so the name has to stay
// short.
std::string Transition(const char* name, int x, int y, int leadToX, int leadToY)
{
    char text[200];
    snprintf(text, sizeof(text),
             "<transition name=\"%s\" x=\"%d\" y=\"%d\" leadToX=\"%d\" leadToY=\"%d\" TemplateID=\"10\"/>", name, x,
             y, leadToX, leadToY);
    return text;
}

void StoreRockCave(const std::string& folder, int number)
{
    // Despite the variable's name, the cave is Zone4 when the village is stored too, because the
    // house is then Zone3.
    c_FixtureMap zone3 = c_FixtureMap::Zone(number, 20, 20, 98);
    zone3.m_TemplateID = 24;
    zone3.m_MapInfoAttributes = " Lit=\"true\" Dungeon=\"true\"";
    zone3.Cell(P::k_RockX, P::k_RockY).wall = 306;
    // Only the way out is stored here; StoreMaps itself gives the world map no door to the cave.
    zone3.m_Transitions = Transition("worldmap", P::k_Zone3ExitX, P::k_Zone3ExitY, 30, 20);
    zone3.Store(folder, k_FixtureGameID);
}

// Below the largest clock the save accepts (10,000 s), far beyond any run.
const char* const k_FarRestock = "10000";

struct s_StockRow
{
    int item, cost, amount;
};

// The villagers row's stock of a villager type (none for the others).
std::vector<s_StockRow> StoredStock(int type, const s_FixtureGameOptions& options)
{
    // The stock option changes the amount of the first row only; 0 or less gives 5.
    if (type == 1)
        return {{P::k_StockedItem, P::k_DearPrice, options.generalShopStock > 0 ? options.generalShopStock : 5},
                {P::k_ChestItem, P::k_ManyLeftPrice, P::k_ManyLeft},
                {P::k_Scroll, P::k_ScrollPrice, P::k_ScrollsLeft}};
    if (type == 6)
        return {{37, 1, -1}, {38, 2, -1}};
    if (type == 7)
        return {{3000, 2, -1}, {3003, 5, 40}, {3103, 3, -1}, {3109, 8, 10}};
    return {};
}

// What a villager holds beyond its looks: its clock, quests and stock
// (attributes and children of its element).
std::string VillagerContent(int type, const s_FixtureGameOptions& options)
{
    std::vector<s_StockRow> stock;
    // With villagersRow the stock comes from the table. Otherwise only type 1 can have any: a
    // single row, at another price, and only if the stock option is above 0.
    if (options.villagersRow)
        stock = StoredStock(type, options);
    else if (type == 1 && options.generalShopStock > 0)
        stock = {{P::k_StockedItem, P::k_StockedPrice, options.generalShopStock}};
    bool chain = options.villagersRow && type == 0;
    // Villagers leaves the NPC start tag open. This either closes it as an empty element or,
    // further down, adds the clock, closes the tag and ends with the NPC end tag.
    if (stock.empty() && !chain)
        return "/>";
    std::string content = std::string(" Timer=\"") + k_FarRestock + "\">";
    // Lists the four quests that ChainQuests writes out, so both must cover the same ids. With
    // chain false the loop does not run at all.
    for (int id = P::k_ChainFirstQuest; chain && id < P::k_ChainFirstQuest + 4; ++id)
        content += "<Quest id=\"" + std::to_string(id) + "\"/>";
    for (const s_StockRow& row : stock)
    {
        char shop[100];
        snprintf(shop, sizeof(shop), "<Shop item=\"%d\" cost=\"%d\" amount=\"%d\"/>", row.item, row.cost, row.amount);
        content += shop;
    }
    return content + "</NPC>";
}

// The village's villagers: one of each type, looks varied, nothing listed or
// stocked but what the options ask for.
std::string Villagers(const s_FixtureGameOptions& options)
{
    std::string npcs;
    for (int type = 0; type < c_NPC::k_NbTypes; ++type)
    {
        char row[200];
        // The looks follow from the type: type 7 gets Sexe 1, Body 7 % 5 = 2 and Hair 7. The tag
        // is left open for VillagerContent to finish.
        snprintf(row, sizeof(row),
                 "<NPC id=\"%d\" Sexe=\"%d\" Body=\"%d\" Hair=\"%d\" NPCType=\"%d\" OutsidePosX=\"-1\" "
                 "OutsidePosY=\"-1\"",
                 P::k_FirstVillagerID + type, type % 2, type % 5, type, type);
        npcs += row + VillagerContent(type, options);
    }
    return npcs;
}

// The quest giver's chain: the offer, owning two of the chest item (its
// follow-up next), the follow-up that pays once the task is done, small talk.
std::string ChainQuests()
{
    const int first = P::k_ChainFirstQuest;
    char quests[1200];
    // The two middle quests point at each other: first + 1 names first + 2 as its Next, and first
    // + 2 has the completion of first + 1 as its condition. The arguments follow the order of the
    // text, so a new placeholder needs its argument at the same position.
    snprintf(quests, sizeof(quests),
             "<Quests>"
             "<Quest id=\"%d\" Text=\"quest_1_0\" Next=\"-1\" GivingQuest=\"true\"></Quest>"
             "<Quest id=\"%d\" Text=\"quest_7_0\" name=\"quest_name_1\" Next=\"%d\">"
             "<Condition Type=\"OwnItem\" Value=\"%d\" Quantity=\"%d\" Progress=\"0\"/>"
             "</Quest>"
             "<Quest id=\"%d\" Text=\"quest_6_0\" Next=\"-1\">"
             "<Condition Type=\"QuestCompleted\" Value=\"%d\" Quantity=\"0\" Progress=\"0\"/>"
             "<Reward Exp=\"%d\" Coin=\"%d\"/></Quest>"
             "<Quest id=\"%d\" Text=\"quest_4_0\" Next=\"-1\" Repeat=\"true\"></Quest>"
             "</Quests>",
             first, first + 1, first + 2, P::k_ChestItem, P::k_ChainOwnedAmount, first + 2, first + 1,
             P::k_ChainExperience, P::k_ChainCoins, first + 3);
    return quests;
}

void StoreHouse(const std::string& folder)
{
    // World reserves slot 3 for the house whenever the village is on, and the name and spawn id
    // here must agree with it.
    c_FixtureMap house("Zone3", 12, 10, 2);
    house.m_TemplateID = 70;
    house.m_SpawnID = 3;
    house.m_MapInfoAttributes = " Lit=\"true\"";
    // The door on the world map leads in to (6, 8), one tile before this exit at (6, 9). The way
    // back ends one tile past the house door, so neither arrival is on a door.
    house.m_Transitions = Transition("worldmap", 6, 9, P::k_HouseDoorX, P::k_HouseDoorY + 1);
    // The villagers stand side by side from x = 2, with the ids that Villagers gives them. The map
    // is 12 wide, so the row has room for ten types.
    for (int type = 0; type < c_NPC::k_NbTypes; ++type)
        house.Cell(2 + type, P::k_VillagerRow).npc = P::k_FirstVillagerID + type;
    house.Cell(P::k_BenchX, P::k_BenchY).deco = 110000090;
    house.Cell(P::k_WallBenchX, P::k_WallBenchY).wall = 110000073;
    house.Store(folder, k_FixtureGameID);
}

void StoreMaps(const std::string& folder, const s_FixtureGameOptions& options)
{
    const char* game = k_FixtureGameID;
    // The map screens draw the world at the scale of its size (1: 248 tiles).
    int side = options.mapScreens ? P::k_MapScreensWorldSide : 48;
    c_FixtureMap world("worldmap", side, side);
    world.m_MapInfoAttributes = " Lit=\"true\" Weather=\"true\" RespawnMap=\"worldmap\"";
    world.m_Transitions = Transition("Zone1", P::k_Zone1DoorX, P::k_Zone1DoorY, P::k_Zone1ArrivalX, P::k_Zone1ArrivalY) +
                          Transition("Zone2", P::k_Zone2DoorX, P::k_Zone2DoorY, 5, 5);
    if (options.village)
        world.m_Transitions += Transition(P::k_House, P::k_HouseDoorX, P::k_HouseDoorY, 6, 8);
    world.FixedMonster(100001, P::k_MonsterID, P::k_MonsterX, P::k_MonsterY, 60).extra = " NoMove=\"true\"";
    world.FixedObject(100002, 4201, 30, 30, 90);
    // The field and the seed must share the cell (20, 28), as the seed is sown on that field.
    world.Cell(20, 28).wall = k_CropField;
    world.Seed(20, 28, -1, "0.000000", true);
    // The quest block follows the NPC block. It holds the chain only if village and villagersRow
    // are both set, since the giver who lists those quests exists only then; otherwise it is an
    // empty element.
    world.m_NPCs = "<Npcs><NPC id=\"1\" NPCType=\"5\" OutsidePosX=\"-1\" OutsidePosY=\"-1\"/>" +
                   std::string(options.village ? Villagers(options) : "") + "</Npcs>" +
                   (options.village && options.villagersRow ? ChainQuests() : "<Quests/>");
    if (options.mapScreens)
        AddMapScreenPlaces(world);
    // Runs after the options have been applied and just before the map is stored, so that the
    // test's changes reach the file.
    if (options.worldMap)
        options.worldMap(world);
    world.Store(folder, game);

    c_FixtureMap zone1 = c_FixtureMap::Zone(1, 20, 20);
    zone1.m_MapInfoAttributes = " Lit=\"true\"";
    zone1.m_Transitions = Transition("worldmap", P::k_Zone1ExitX, P::k_Zone1ExitY, P::k_Zone1ReturnX, P::k_Zone1ReturnY);
    zone1.Store(folder, game);

    c_FixtureMap zone2 = c_FixtureMap::Zone(2, 10, 10);
    char light[160];
    snprintf(light, sizeof(light), " LightRespawnMap=\"worldmap\" LightRespawnX=\"%d\" LightRespawnY=\"%d\"",
             P::k_LightRespawnX, P::k_LightRespawnY);
    // Zone2 is the one map here without the Lit attribute; it names a respawn place on the world
    // map instead.
    zone2.m_MapInfoAttributes = light;
    // Leads back to the tile beside the Zone2 door, not onto the door itself.
    zone2.m_Transitions = Transition("worldmap", 5, 6, P::k_Zone2DoorX + 1, P::k_Zone2DoorY);
    zone2.Store(folder, game);
    // The number must match the slot that World reserved: 4 after the house, otherwise 3.
    if (options.rockCave)
        StoreRockCave(folder, options.village ? 4 : 3);
    if (options.village)
        StoreHouse(folder);
}
}

// The folder is put directly in front of the file name, so it must end with a separator. After a
// failed step the later documents are not built, no map is stored, and the result is false.
bool WriteFixtureGame(const std::string& folder, const s_FixtureGameOptions& options)
{
    if (!WriteFixtureSave(folder))
        return false;
    sqlite3* db = nullptr;
    bool done = sqlite3_open((folder + "save.db").c_str(), &db) == SQLITE_OK;
    done = done && Run(db, "UPDATE UserData SET data=? WHERE id=1;", nullptr, Account(options));
    // With no kills asked for, the statistics stay as WriteFixtureSave left them.
    if (options.monstersKilled != 0)
        done = done && Run(db, "UPDATE UserData SET stats=? WHERE id=1;", nullptr, AccountStats(options));
    done = done && Run(db, "UPDATE Games SET data=? WHERE id=?;", k_FixtureGameID, World(options));
    done = done && Run(db, "UPDATE Players SET data=? WHERE GameID=?;", k_FixtureGameID, Player(options));
    // The close stands first in the expression, so the database is closed even after a failure;
    // SQLite needs that also when the open itself failed.
    done = sqlite3_close(db) == SQLITE_OK && done;
    if (done)
        StoreMaps(folder, options);
    return done;
}
}

namespace test_support
{
// Stops the game's loading and removes its world map, leaving g_Game without a map. Without a game
// it does nothing.
void HoldGameLoading()
{
    if (!g_Game)
        return;
    g_Game->StopLoading();
    g_Game->m_Loading = false;
    g_Game->m_Generating = false;
    c_Map* own = g_Game->m_WorldMap;
    // The map leaves its parent before it is deleted, or the parent would keep a child that no
    // longer exists.
    if (own && own->getParent())
        own->getParent()->removeChild(own, false);
    // Both pointers are cleared before the delete, so that nothing can reach the map through
    // g_Game while it is being destroyed.
    g_Game->m_WorldMap = g_Game->m_CurrentMap = nullptr;
    delete own;
}
}
