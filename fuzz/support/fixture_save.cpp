/*
 * Builds a complete save through the game's own code instead of writing rows by hand.
 * WriteFixtureSave first creates the tables, then fills five record objects with fixed values and
 * has the records save themselves. The savers work on shared state, namely the records' globals
 * and the shell's current game id, so both are swapped to the fixture's and put back before the
 * function returns. The account is saved before the world, player and statistics records are put
 * in place.
 */
#include "support/fixture_save.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstring>

#include "app/hollowmere.h"
#include "app/save_schema.h"
#include "inventory/chest.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/global_stats.h"
#include "records/stats.h"
#include "records/user_data.h"

namespace fuzz
{
const char k_FixtureGameID[] = "Fx7Kq2ZrW9aLm4Tb8NcY1pHd5SvE3gJ";
const char k_FixtureGameName[] = "Harbour Fen";

namespace
{
// The tables the new-game screen makes with the first game.
bool CreateTables()
{
    sqlite3* db = nullptr;
    // The chain stops at the first step that fails. The handle starts as null, so the close below
    // is harmless even when no connection was made.
    bool made = SaveSchema::Open(&db) == SQLITE_OK &&
                sqlite3_exec(db, SaveSchema::k_CreateGames, nullptr, nullptr, nullptr) == SQLITE_OK &&
                sqlite3_exec(db, SaveSchema::k_CreatePlayers, nullptr, nullptr, nullptr) == SQLITE_OK &&
                g_Hollowmere->CreateDatabaseTables(db);
    sqlite3_close(db);
    return made;
}

void FillAccount(c_UserData& user, c_GlobalStats& global)
{
    // Init comes before the assignments, so nothing it writes can replace the fixture's values.
    user.Init();
    snprintf(user.m_UserName, sizeof(user.m_UserName), "%s", "Wren");
    user.m_Sexe = 2;
    user.m_Body = 1;
    user.m_Hair = 3;
    user.m_HairColor = 4;
    user.m_Language = 0;
    user.m_Diamonds = 140;
    user.m_FullHealPotions = 2;
    user.m_Energy = 17;
    user.m_SoundOn = true;
    user.m_IntroCompleted = true;
    user.m_TutorialsRead[3] = user.m_TutorialsRead[61] = true;
    global.m_NbMonsterKilled = 54;
    global.m_NbWalkedTile = 9120;
    global.m_GoldCoinGathered = 733;
    global.m_NbQuestCompleted = 6;
    global.m_Collected[0][0] = true;
    global.m_MonstersFound.insert("slime");
    global.m_RareMonstersFound.insert("slime_gold");
    global.m_AmuletsFound.insert(8501);
    global.m_FishsFound.insert(8752);
}

void FillWorld(c_GameData& world)
{
    world.Init();
    world.SetGameName(k_FixtureGameName);
    world.SetWorldSize(1);
    world.SetWorldType(0);
    world.SetDifficulty(1);
    world.SetGameVersion(Hollowmere::GetVersionInt("1.4.2"));
    world.SetTime(43200);
    world.SetNextZoneIDName(4);
    world.SetNextNPCID(3);
    world.SetMapSpawnIDUsed(0, true);
    world.SetMapSpawnIDUsed(7, true);
    world.SetSpecialConditionCompleted(12, true);
    world.AddBossKilled("Zone2");
    world.AddZoneExplored("Zone1");
    world.AddZoneExplored("Zone2");
    world.SetFirstHousePlace();
    // The world creates the chest and hands back a pointer to it; it is filled here but not
    // deleted here.
    c_Chest* chest = world.CreateNewChest(420, 31, 44, "worldmap", 1, 10);
    chest->AddItem(50, 1, 31, 0, true);
    chest->AddItem(10, 5, -1, 3, true);
    chest->m_Coin = 12;
}

void FillPlayer(c_GamePlayerData& player, c_Stats& stats)
{
    player.Init();
    player.m_Level = 12;
    player.m_Exp = 3400;
    player.m_MaxHP = 130;
    player.m_Hp = 96;
    player.m_Hunger = 88.5;
    player.m_BonusHeart = 2;
    player.m_LessonAttack = 1;
    player.m_PlayerPosX = 40;
    player.m_PlayerPosY = 52;
    // Ids 50, 51 and 10 are the ones placed in the world's chest and in the backpack, and the hot
    // bar and current item below point at 51 too. Changing one of these items means changing its
    // other uses.
    player.m_ObjectsFound[50] = player.m_ObjectsFound[51] = player.m_ObjectsFound[10] = true;
    player.m_RecipesKnown[5] = true;
    player.m_HotBarItems[0] = 51;
    player.m_CurrentItem = 51;
    player.m_InfernoScores = {120, 80};
    player.m_InfernoBestTimes = {95, 140};
    player.AddMiniMapPin(2, 31, 44, "chest by the fen");
    player.GetBackpack()->AddItem(51, 1, 70, 0, true);
    player.GetBackpack()->AddItem(10, 3, -1, 1, true);
    player.GetEquipments()->AddItem(51, 1, 70, 0, true);
    player.GetEquipments()->AddItem(400, 1, -1, 9, true);
    stats.m_TimePlayed = 5421.25;
    stats.m_NbWalkedTile = 4000;
    stats.m_NbChestLooted = 3;
    stats.m_MonstersKilled[1] = 30;
    stats.m_MonstersKilled[2] = 4;
    stats.m_ObjectsCreated[51] = 1;
    stats.m_FoodsConsumed[10] = 2;
}

// The records' globals while the savers run, as they are while a game runs.
struct s_Globals
{
    // The member initialisers take the snapshot, so an object must be constructed before any of
    // the five globals is reassigned.
    c_UserData* m_User = g_UserData;
    c_GlobalStats* m_Global = g_GlobalStats;
    c_GameData* m_World = g_GameData;
    c_GamePlayerData* m_Player = g_GamePlayerData;
    c_Stats* m_Stats = g_Stats;

    // Nothing calls this on destruction: a new early return after the globals are swapped must
    // call it first.
    void Restore() const
    {
        g_UserData = m_User;
        g_GlobalStats = m_Global;
        g_GameData = m_World;
        g_GamePlayerData = m_Player;
        g_Stats = m_Stats;
    }
};
}

bool WriteFixtureSave()
{
    // The shell is tested first because CreateTables calls through g_Hollowmere.
    if (!g_Hollowmere || !CreateTables())
        return false;
    s_Globals previous;
    // The game being made is the current one, as on the new-game screen: the
    // savers that run on the way save it and no other.
    char previousID[sizeof(g_Hollowmere->m_CurrentGameID)];
    // The whole buffer is copied, not just its text, so the later copy back restores every byte.
    memcpy(previousID, g_Hollowmere->m_CurrentGameID, sizeof(previousID));
    snprintf(g_Hollowmere->m_CurrentGameID, sizeof(g_Hollowmere->m_CurrentGameID), "%s", k_FixtureGameID);
    c_UserData* user = new c_UserData();
    c_GlobalStats* global = new c_GlobalStats();
    c_GameData* world = new c_GameData();
    c_GamePlayerData* player = new c_GamePlayerData();
    c_Stats* stats = new c_Stats();
    // SaveUserData takes no arguments, so the account's statistics can reach it only through
    // g_GlobalStats, which has to be set by then.
    g_UserData = user;
    g_GlobalStats = global;
    FillAccount(*user, *global);
    user->SaveUserData();
    g_GameData = world;
    g_GamePlayerData = player;
    g_Stats = stats;
    FillWorld(*world);
    FillPlayer(*player, *stats);
    // Only the world is named in this call; player and statistics are reachable through the
    // globals set above, so this must run before Restore.
    bool saved = world->SaveGameData(k_FixtureGameID, false);
    // The globals are put back before the records are deleted, so they never point at freed
    // objects.
    previous.Restore();
    memcpy(g_Hollowmere->m_CurrentGameID, previousID, sizeof(previousID));
    delete stats;
    delete player;
    delete world;
    delete global;
    delete user;
    return saved;
}
}
