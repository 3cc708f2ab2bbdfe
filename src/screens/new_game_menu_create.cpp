// Making a new game: the per-game tables, a fresh game id, the first records
// and their first save.
#include <sqlite3.h>

#include <cstdio>
#include <cstring>

#include "app/hollowmere.h"
#include "app/save_schema.h"
#include "inventory/chest.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "records/random_id.h"
#include "records/stats.h"
#include "records/user_data.h"
#include "screens/new_game_menu.h"
#include "ui/scene_manager.h"

namespace
{
// Without the terminator; the buffers add one byte and hold 32.
const int k_GameIDLength = 31;
// Draws of an id that is already stored before the creation gives up; with
// 62^31 ids a second clash is already beyond belief.
const int k_IDDraws = 100;

struct s_BagSize
{
    int type;
    int slots;
};

// The full slot count of each backpack container type.
const s_BagSize k_BagSizes[] = {{400, 50}, {401, 64}, {402, 80}, {403, 100}, {404, 120}};

void WarnUnableToSave()
{
    if (g_SceneManager)
        g_SceneManager->PushMenu("popupwarningunabletosave", 0, true, false, nullptr);
}

// Sends the failure once per run of the program. The flag is set only when there is a shell to
// send through, so an earlier failure without one does not use up the report.
void ReportOpenFailure(int result)
{
    static bool s_Reported = false;
    if (s_Reported || !g_Hollowmere)
        return;
    s_Reported = true;
    g_Hollowmere->SendStat("UnableToOpenDB", result, nullptr);
}

// 1 when Games holds the id, 0 when not, -1 when the question fails.
int IDStored(sqlite3* db, const char* id)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM Games WHERE id = ?;", -1, &statement, nullptr) != SQLITE_OK)
    {
        sqlite3_finalize(statement);
        return -1;
    }
    // SQLITE_TRANSIENT makes SQLite take its own copy of the id, and -1 reads it up to the
    // terminator.
    sqlite3_bind_text(statement, 1, id, -1, SQLITE_TRANSIENT);
    int step = sqlite3_step(statement);
    sqlite3_finalize(statement);
    if (step == SQLITE_ROW)
        return 1;
    // Only SQLITE_DONE proves that no row has the id. Any other result, such as a busy database,
    // counts as a failed question and not as a free id.
    return step == SQLITE_DONE ? 0 : -1;
}

// Redraws only on a clash. A failed question ends the search at once, since no id could then be
// shown to be new.
bool DrawFreshID(sqlite3* db, char (&id)[k_GameIDLength + 1])
{
    for (int draw = 0; draw < k_IDDraws; draw++)
    {
        random_id::Draw(id, k_GameIDLength);
        int stored = IDStored(db, id);
        if (stored == 0)
            return true;
        if (stored < 0)
            return false;
    }
    return false;
}

// The tables are in place and the id is new; false has told the player.
bool PrepareDatabase(char (&id)[k_GameIDLength + 1])
{
    sqlite3* db = nullptr;
    int result = SaveSchema::Open(&db);
    if (result != SQLITE_OK)
    {
        ReportOpenFailure(result);
        // SQLite can hand out a connection even when opening fails, and it has to be closed as
        // well.
        sqlite3_close(db);
        WarnUnableToSave();
        return false;
    }
    // The tables come first because the id query reads Games and would fail on a new file without
    // it.
    bool ready = Hollowmere::CreateDatabaseTables(db) && DrawFreshID(db, id);
    sqlite3_close(db);
    if (!ready)
        WarnUnableToSave();
    return ready;
}

// The caller must have checked g_Hollowmere. Init runs before the setters so that its starting
// values cannot overwrite the choices. The monster level comes from the shell and not from
// difficulty, which keeps a level set apart from it.
void FillWorldRecord(c_GameData& world, const char* name, int size, int type, int difficulty)
{
    world.Init();
    world.SetGameName(name);
    world.SetWorldSize(size);
    world.SetWorldType(type);
    world.SetDifficulty(difficulty);
    world.SetMountainLevel(g_Hollowmere->GetMountainLevel());
    world.SetRiverLevel(g_Hollowmere->GetRiverLevel());
    world.SetIslandLevel(g_Hollowmere->GetIslandLevel());
    world.SetForestLevel(g_Hollowmere->GetForestLevel());
    world.SetMonsterLevel(g_Hollowmere->GetMonsterLevel());
    world.SetForceDino(g_Hollowmere->GetForceDino());
    world.SetForceDesert(g_Hollowmere->GetForceDesert());
    world.SetForceSnow(g_Hollowmere->GetForceSnow());
    world.SetRandomArea(g_Hollowmere->GetRandomArea());
    world.SetHardcore(g_Hollowmere->GetHardcore());
    world.SetGameVersion(Hollowmere::GetVersionInt(g_Hollowmere->m_Version));
}

void FillBackpack(c_Chest* backpack)
{
    if (!backpack)
        return;
    for (const s_BagSize& bag : k_BagSizes)
    {
        // Only ever adds slots: a type 402 bag with 50 slots gets 30 more to reach 80, while a bag
        // already at its full count, or of a type not listed, stays as it is.
        if (bag.type == backpack->m_BagItemID && bag.slots > backpack->m_BagSize)
            backpack->AddSlots(bag.slots - backpack->m_BagSize);
    }
}

// The player record and the statistics are globals and not arguments of SaveGameData, so they must
// be in place before it runs. Records still held from another game are deleted here, and pointers
// to them become invalid.
void MakePlayerRecords()
{
    delete g_GamePlayerData;
    g_GamePlayerData = new c_GamePlayerData();
    g_GamePlayerData->Init();
    delete g_Stats;
    g_Stats = new c_Stats();
    if (g_UserData && g_UserData->m_FaceBookLiked)
        g_GamePlayerData->LikeFacebook();
    FillBackpack(g_GamePlayerData->GetBackpack());
    if (g_UserData)
        g_UserData->SaveUserData();
}

// The null pointers let later checks see that no game is loaded and make another delete harmless.
void DropPlayerRecords()
{
    delete g_GamePlayerData;
    g_GamePlayerData = nullptr;
    delete g_Stats;
    g_Stats = nullptr;
}
}

bool CreateSavedGame(const char* name, int size, int type, int difficulty)
{
    if (!g_Hollowmere || !name)
        return false;
    char id[k_GameIDLength + 1] = {};
    if (!PrepareDatabase(id))
        return false;
    c_GameData* world = new c_GameData();
    FillWorldRecord(*world, name, size, type, difficulty);
    MakePlayerRecords();
    // The save shows its own warning when it fails.
    bool saved = world->SaveGameData(id, false);
    delete world;
    // Runs whether or not the save worked, so the first records never stay loaded after this
    // function.
    DropPlayerRecords();
    if (!saved)
        return false;
    // Set only after a successful save, so a failed creation leaves the earlier current game in
    // place.
    snprintf(g_Hollowmere->m_CurrentGameID, sizeof(g_Hollowmere->m_CurrentGameID), "%s", id);
    return true;
}
