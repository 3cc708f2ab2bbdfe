#pragma once
#include <functional>
#include <string>
#include <vector>

class c_GameData;
class c_GamePlayerData;

// One whole game written into a folder's save.db without the game running
// (k_FixtureGameID), ready to be entered and walked:
// - the account: FirstLaunch 1, every tutorial read but T2 (nothing pauses a
//   run, a death respawns at once);
// - the Games and Players rows: the player on the world map at its centre
//   (24, 24), facing down, full hit points, respawning at (22, 24);
// - "worldmap", 48 x 48 grass over the tutorial's 41 x 41 scan: an entrance
//   at (26, 24) to "Zone1" (arriving at (10, 17)), an entrance at (24, 26) to
//   "Zone2" (arriving at (5, 5)), a NoMove monster (slime) at (22, 21) beside
//   the path (22, 22), an object spawn point, a seed and a villager row;
// - "Zone1", a lit 20 x 20 cave (slot 1) with its exit at (10, 18) back to
//   (25, 24) beside the entrance;
// - "Zone2", an unlit 10 x 10 cave (slot 2) whose light respawn point is
//   (24, 25) of the world map.
// Later needs grow it through options, leaving this default game as it is.
namespace test_support
{
class c_FixtureMap;

struct s_FixtureGameOptions
{
    // Where the saved player stands (a sub-map loads at step 13).
    std::string currentMap = "worldmap";
    int posX = 24;
    int posY = 24;
    // Items in the backpack, each also on the hot bar in this order (slot 0
    // first); the first one is held. None by default.
    std::vector<int> hotBar;
    // A lit 20 x 20 cave of template 24 (rock 306) with a rock 306 at
    // (11, 10) and its exit at (10, 16) back to (30, 20) of the world map:
    // "Zone3" in slot 3 ("Zone4" in slot 4 beside the village's house); the
    // zone counter starts after it.
    bool rockCave = false;
    // The account's unread tutorials (every other one is read).
    std::vector<int> unreadTutorials = {2};
    // The player's level, bonus hearts (-1: a new player's), purse and hit
    // points (-1: full).
    int level = 1;
    int bonusHeart = -1;
    int coins = 0;
    int hp = -1;
    // The account's monsters killed (achievement row 0 passes its first step at 500).
    int monstersKilled = 0;
    // The village: a house "Zone3" (door at the world's (28, 27)) with one
    // villager of each type 0-7 (ids 2-9, empty lists and stock) on its row 2,
    // a bench (kind 0) and a wall bench (kind 2) beside (5, 6), a chest in the
    // house and one in Zone1; the backpack holds what its crafts and shops need.
    bool village = false;
    // With the village: the general shopkeeper (type 1) opens with one row,
    // the arrows (k_StockedItem at k_StockedPrice) with this many left, its
    // restock clock far off. 0: its shop is empty, filled on the first frame.
    int generalShopStock = 0;
    // With the village: the villagers row the screens are played on. The
    // quest giver (type 0) lists the chain 1-4: an offer, owning 2 of
    // k_ChestItem, the follow-up paying 25 coins and 10 experience, small
    // talk. The general shop (type 1) sells k_StockedItem at k_DearPrice
    // (generalShopStock left, 5 when 0), k_ChestItem at 25 with 150 left and
    // two of the scroll k_Scroll at 750; the token shop (type 6) both potions,
    // the seed shop (type 7) its four rows. Every clock at the largest the
    // save accepts (10,000 s); 5 tower tokens and 3 shop lessons (Diamonds
    // stays 20). Rows past 9,999 coins or 99 pieces do not fit the shop's
    // packed row value.
    bool villagersRow = false;
    // What the map screens read: in the player record a treasure map (level 5
    // at 30, 30, part 2 of 4), a detector (2829) in equipment slot 11 and two
    // batteries (5014) in slot 12 with 60 s left, a pin of colour 9 at
    // (40, 40) labelled "nine" and one far off the map (214749, 5); the world
    // as large as its size says (248 x 248, the places above kept), two
    // portals, its upper half explored (bitmap rows 0 to 61), and villager 1
    // at its OutsidePos giving quest 3.
    bool mapScreens = false;
    // Changes to the default game before it is stored: the world record, the
    // player's record (after the position above), the world map's cells,
    // objects and transitions. Unset: the game as described above.
    std::function<void(c_GameData&)> world;
    std::function<void(c_GamePlayerData&)> player;
    std::function<void(c_FixtureMap&)> worldMap;
};

// The cells of the fixture's paths and places, for tests and scripts.
struct s_FixtureGamePlaces
{
    static constexpr int k_Centre = 24;
    static constexpr int k_Zone1DoorX = 26, k_Zone1DoorY = 24;
    static constexpr int k_Zone1ArrivalX = 10, k_Zone1ArrivalY = 17;
    static constexpr int k_Zone1ExitX = 10, k_Zone1ExitY = 18;
    static constexpr int k_Zone1ReturnX = 25, k_Zone1ReturnY = 24;
    static constexpr int k_Zone2DoorX = 24, k_Zone2DoorY = 26;
    static constexpr int k_MonsterX = 22, k_MonsterY = 21;
    static constexpr int k_MonsterID = 1;
    static constexpr int k_RespawnX = 22, k_RespawnY = 24;
    static constexpr int k_LightRespawnX = 24, k_LightRespawnY = 25;
    static constexpr int k_RockX = 11, k_RockY = 10;
    static constexpr int k_Zone3ExitX = 10, k_Zone3ExitY = 16;
    // The village option's house and its places.
    static constexpr const char* k_House = "Zone3";
    static constexpr int k_HouseDoorX = 28, k_HouseDoorY = 27;
    static constexpr int k_HouseStandX = 5, k_HouseStandY = 6;
    static constexpr int k_BenchX = 5, k_BenchY = 7;
    static constexpr int k_WallBenchX = 4, k_WallBenchY = 6;
    static constexpr int k_FirstVillagerID = 2;  // type t is id 2 + t, at (2 + t, 2)
    static constexpr int k_VillagerRow = 2;
    static constexpr int k_ChestItem = 3000;
    // Two in the backpack: one craft at the bench (kind 0).
    static constexpr int k_BenchIngredient = 3004;
    // The general shop's stocked row (generalShopStock).
    static constexpr int k_StockedItem = 4000;
    static constexpr int k_StockedPrice = 1;
    // The villagers row (villagersRow): the general shop's rows in order,
    // the quest chain's first id, the player's tokens and shop lessons.
    static constexpr int k_DearPrice = 12345;
    static constexpr int k_ManyLeftPrice = 25, k_ManyLeft = 150;
    static constexpr int k_Scroll = 8800;
    static constexpr int k_ScrollPrice = 750, k_ScrollsLeft = 2;
    static constexpr int k_ChainFirstQuest = 1;
    static constexpr int k_ChainOwnedAmount = 2;
    static constexpr int k_ChainCoins = 25, k_ChainExperience = 10;
    static constexpr int k_VillagersRowTokens = 5;
    static constexpr int k_ShopLessons = 3;
    // With the map screens' option: the world's side, the portals in the
    // order the portal map lists them (column by column), the quest giver and
    // the quest.
    static constexpr int k_MapScreensWorldSide = 248;
    static constexpr int k_Portal0X = 60, k_Portal0Y = 60;
    static constexpr int k_Portal1X = 200, k_Portal1Y = 180;
    static constexpr int k_GiverX = 100, k_GiverY = 120;
    static constexpr int k_QuestID = 3;
    static constexpr int k_ExploredBitmapRows = 62;
};

// Writes folder + "save.db" afresh with the fixture game; false when a row
// could not be written.
bool WriteFixtureGame(const std::string& folder, const s_FixtureGameOptions& options = s_FixtureGameOptions());
}

namespace test_support
{
// For tests that drive the maps of an entered game by hand: the game scene's
// own loading stops and the world map its set-up made is deleted (the
// definitions, the records and the avatar stay). Call it in the frame the
// game scene appears.
void HoldGameLoading();
}

#include <functional>
#include <vector>

#include "generator/map_generator.h"

namespace test_support
{
// A generator that stores nothing itself: each call is recorded and answered
// with m_Result (after m_Store, when set, has written what the map needs).
class c_FixtureGenerator : public c_MapGenerator
{
public:
    bool GenerateMap(const char* name, c_Tile* door, int step) override
    {
        m_Calls.push_back(std::string(name ? name : "") + ":" + std::to_string(step));
        m_Doors.push_back(door);
        if (m_Store)
            m_Store(name ? name : "", step);
        return m_Result;
    }

    bool m_Result = true;
    std::function<void(const std::string& name, int step)> m_Store;
    std::vector<std::string> m_Calls;
    std::vector<c_Tile*> m_Doors;
};
}
