/*
 * Holds the user's settings, look and currencies and keeps them in row 1 of the UserData table,
 * beside the statistics of g_GlobalStats. Saving validates the record, opens the database, creates
 * the table if needed and replaces the row. Loading adds a missing stats column, parses both
 * columns and falls back to a save when nothing was read. Members should be set, as Init does,
 * before LoadUserData, since some keep their value when the text lacks them and the fallback
 * writes them as they are. Setters that call SaveUserData write the whole record, other unsaved
 * changes included.
 */
#include "records/user_data.h"

#include <cstdio>
#include <cstring>
#include <sqlite3.h>

#include "app/firebase_event.h"
#include "app/hollowmere.h"
#include "app/save_schema.h"
#include "engine/clock.h"
#include "game/game.h"
#include "inventory/main_interface.h"
#include "records/game_player_data.h"
#include "records/global_stats.h"
#include "records/record_row.h"
#include "records/random_id.h"
#include "records/record_validation.h"
#include "records/record_xml.h"
#include "ui/scene_manager.h"

using namespace RecordXml;

c_UserData* g_UserData = nullptr;

namespace
{
// The account ID that Init sets, in place until a loaded record or SetUniqueAccountID gives
// another.
const char* const k_NoAccount = "00000000000000000000000000000000";

// "UUnableToOpenDB" and "CouldNotSaveAfterMultipleRetry" share one report a run.
bool s_SaveFailureReported = false;

void PushPopup(const char* name)
{
    if (g_SceneManager)
        g_SceneManager->PushMenu(name, 0, true, false, nullptr);
}

void ReportSaveFailure(const char* stat, int code)
{
    // Only the statistic is limited; the popup is asked for on each failure. Nothing sets the flag
    // back, so a later failure under the other name is not sent either.
    if (!s_SaveFailureReported)
    {
        s_SaveFailureReported = true;
        ReportStat(stat, code);
    }
    PushPopup("popupwarningunabletosave");
}

// The release-note version of the app, as Hollowmere::GetVersionInt counts it.
int ReleaseNoteVersion()
{
    if (!g_Hollowmere)
        return 0;
    // At most 19 characters of the text count.
    char version[20];
    // Stopping at 19 leaves the twentieth byte for the terminator.
    size_t length = strnlen(g_Hollowmere->m_LastReleaseNoteVersion, sizeof(version) - 1);
    memcpy(version, g_Hollowmere->m_LastReleaseNoteVersion, length);
    version[length] = 0;
    return Hollowmere::GetVersionInt(version);
}

using s_IntField = s_Field<c_UserData, int>;

// "%i" attributes in writing order up to "LastTipShown"; absent reads 0.
const s_IntField k_LookAndMore[] = {
    {&c_UserData::m_Sexe, "Sexe"},
    {&c_UserData::m_Body, "Body"},
    {&c_UserData::m_Pants, "Pants"},
    {&c_UserData::m_PantsColor, "PantsColor"},
    {&c_UserData::m_Shirt, "Shirt"},
    {&c_UserData::m_ShirtColor, "ShirtColor"},
    {&c_UserData::m_Hair, "Hair"},
    {&c_UserData::m_HairColor, "HairColor"},
    {&c_UserData::m_LastReadReleaseNoteVersion, "LastReadReleaseNoteVersion"},
    {&c_UserData::m_Diamonds, "Diamonds"},
    {&c_UserData::m_Language, "Language"},
    {&c_UserData::m_FullHealPotions, "FullHealPotions"},
};

// Kept apart from k_LookAndMore so that UniqueID can be written between the two groups.
const s_IntField k_Prompts[] = {
    {&c_UserData::m_FirstLaunch, "FirstLaunch"},
    {&c_UserData::m_RateState, "RateState"},
    {&c_UserData::m_LastTipShown, "LastTipShown"},
};

// The attribute names must match those in ReadUserData letter for letter; one that differs reads
// as absent.
void WriteUserData(Document& doc, Node* root, c_UserData& u)
{
    Node* node = AddElement(doc, root, "UserData");
    AddText(doc, node, "UserName", u.m_UserName);
    AddFields(doc, node, u, k_LookAndMore);
    AddText(doc, node, "UniqueID", u.m_UniqueID);
    AddFields(doc, node, u, k_Prompts);
    AddU64(doc, node, "LastBackup", (uint64_t)u.m_LastBackup);
    AddU64(doc, node, "LastFreeGift", (uint64_t)u.m_LastFreeGift);
    AddInt(doc, node, "Energy", u.m_Energy);
    AddU64(doc, node, "LastEnergyGen", (uint64_t)u.m_LastEnergyGen);
    AddDouble(doc, node, "TimeToMovie", u.m_TimeToMovie);
    AddText(doc, node, "AccountID", u.m_AccountID.c_str());
    AddFlag(doc, node, "SoundOn", u.m_SoundOn);
    AddFlag(doc, node, "ShowMovieScreen", u.m_ShowMovieScreen);
    AddFlag(doc, node, "FaceBookLiked", u.m_FaceBookLiked);
    AddFlag(doc, node, "IntroCompleted", u.m_IntroCompleted);
    AddFlag(doc, node, "ShowCaveElements", u.m_ShowCaveElements);
    AddFlag(doc, node, "ControlSwapped", u.m_ControlSwapped);
    AddFlag(doc, node, "HasWeather", u.m_HasWeather);
    AddFlag(doc, node, "AskedForShowingCaveElements", u.m_AskedForShowingCaveElements);
    AddFlag(doc, node, "MusicOn", u.m_MusicOn);
    AddFlag(doc, node, "Use360Movement", u.m_Use360Movement);
    AddFlag(doc, node, "NeverShowRate", u.m_NeverShowRate);
    AddFlag(doc, node, "MinimapTutorialIcon", u.m_MinimapTutorialIcon);
}

// UserName, UniqueID, Energy, LastEnergyGen and AccountID stay as they are when their attribute is
// missing, so u must already hold usable values for them. The other members take a fixed fallback.
void ReadUserData(Node* node, c_UserData& u)
{
    ReadText(node, "UserName", u.m_UserName, sizeof(u.m_UserName));
    ReadFields(node, u, k_LookAndMore);
    ReadText(node, "UniqueID", u.m_UniqueID, sizeof(u.m_UniqueID));
    ReadFields(node, u, k_Prompts);
    u.m_LastBackup = ReadInt64(node, "LastBackup", 0);
    u.m_LastFreeGift = ReadInt64(node, "LastFreeGift", 0);
    u.m_Energy = ReadInt(node, "Energy", u.m_Energy);
    u.m_LastEnergyGen = ReadInt64(node, "LastEnergyGen", u.m_LastEnergyGen);
    u.m_TimeToMovie = ReadDouble(node, "TimeToMovie", 0);
    const char* account = Value(node, "AccountID");
    if (account)
        u.m_AccountID = account;
    u.m_SoundOn = ReadTrue(node, "SoundOn", false);
    // On unless the text is exactly "false", so a record without the attribute matches Init;
    // HasWeather below works the same way.
    u.m_ShowMovieScreen = ReadNotFalse(node, "ShowMovieScreen", true);
    u.m_FaceBookLiked = ReadTrue(node, "FaceBookLiked", false);
    u.m_IntroCompleted = ReadTrue(node, "IntroCompleted", false);
    u.m_ShowCaveElements = ReadTrue(node, "ShowCaveElements", false);
    u.m_ControlSwapped = ReadTrue(node, "ControlSwapped", false);
    u.m_HasWeather = ReadNotFalse(node, "HasWeather", true);
    u.m_AskedForShowingCaveElements = ReadTrue(node, "AskedForShowingCaveElements", false);
    u.m_MusicOn = ReadTrue(node, "MusicOn", false);
    u.m_Use360Movement = ReadTrue(node, "Use360Movement", false);
    u.m_NeverShowRate = ReadTrue(node, "NeverShowRate", false);
    // Has to come after the k_Prompts read, which would otherwise put the stored RateState back
    // over the 2.
    if (u.m_NeverShowRate)
        u.m_RateState = 2;
    u.m_MinimapTutorialIcon = ReadTrue(node, "MinimapTutorialIcon", false);
}

// Writes row 1 on the open connection; false (with its report made) on failure.
bool ReplaceRow(sqlite3* db, c_UserData& user)
{
    const char* sql = "REPLACE into UserData (id,data,date,stats) values(1,?,DateTime('now'),?);";
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK)
    {
        int dataLength = 0;
        int statsLength = 0;
        // The texts are built only once the statement is prepared. Without g_GlobalStats, stats
        // stays null with length 0.
        char* data = user.GenerateXML(dataLength);
        char* stats = g_GlobalStats ? g_GlobalStats->GenerateXML(statsLength) : nullptr;
        if (RecordRow::StepWithDocuments(statement, 1, data, dataLength, stats, statsLength))
        {
            sqlite3_finalize(statement);
            return true;
        }
    }
    // After a failed step, finalize returns that step's error code while it frees the statement,
    // so one call serves both.
    ReportSaveFailure("CouldNotSaveAfterMultipleRetry", sqlite3_finalize(statement));
    return false;
}

// Reads one column of row 1 as a record blob; an empty column counts as read.
template <typename Parse>
bool ReadColumn(sqlite3* db, const char* sql, Parse parse)
{
    int length = 0;
    bool rowFound = false;
    char* text = RecordRow::ReadColumn(db, sql, nullptr, nullptr, length, rowFound);
    if (text && length > 0)
        parse(text, length);
    // Freed as soon as parse has run, so parse must not keep the pointer; delete[] accepts null.
    delete[] text;
    // The row and not the text decides: a row with an empty column must not look like a missing
    // one, or LoadUserData could save over it.
    return rowFound;
}

// A file made before the stats column existed gains it.
bool BringUpToDate(sqlite3* db)
{
    sqlite3_stmt* statement = nullptr;
    // SQLite compares table names without regard to case, so 'userdata' finds the table called
    // UserData elsewhere.
    const char* sql = "SELECT COUNT(*) AS CNTREC FROM pragma_table_info('userdata') WHERE name='stats'";
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK || sqlite3_step(statement) != SQLITE_ROW)
    {
        sqlite3_finalize(statement);
        return false;
    }
    // Must be read before finalize, which ends the statement and its result row.
    int count = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    if (count == 0)
        sqlite3_exec(db, "ALTER TABLE userdata ADD COLUMN stats BLOB NULL;", nullptr, nullptr, nullptr);
    return true;
}

bool ReadRow(sqlite3* db, c_UserData& user)
{
    // BringUpToDate has to run before the second SELECT below, which cannot be prepared while the
    // stats column does not exist.
    if (!SaveSchema::HasTable(db, "UserData") || !BringUpToDate(db))
        return false;
    bool read = ReadColumn(db, "SELECT data FROM UserData;", [&](char* text, int length) { user.ParseXML(text, length); });
    bool statsRead = ReadColumn(db, "SELECT stats FROM UserData;", [](char* text, int length) {
        if (g_GlobalStats)
            g_GlobalStats->ParseXML(text, length);
    });
    return read || statsRead;
}
}

// Sets the starting values in memory only; nothing is saved here. They lie inside the limits of
// ValidUserData, so a fresh record can be stored: hair colour 6 of 0 to 9, for instance, or 25
// diamonds of at most 20000. Values changed here have to stay within those limits.
void c_UserData::Init()
{
    memset(m_TutorialsRead, 0, sizeof(m_TutorialsRead));
    m_Sexe = 0;
    m_Body = 0;
    m_Pants = 0;
    m_PantsColor = 1;
    m_Shirt = 0;
    m_ShirtColor = 3;
    m_Hair = 4;
    m_HairColor = 6;
    m_MusicOn = m_ShowMovieScreen = m_SoundOn = true;
    m_FaceBookLiked = false;
    m_FirstLaunch = 0;
    m_LastBackup = 0;
    m_LastFreeGift = 0;
    m_Language = -1;
    m_LastTipShown = 0;
    m_IntroCompleted = false;
    m_ShowCaveElements = m_ControlSwapped = m_AskedForShowingCaveElements = m_MinimapTutorialIcon = false;
    m_HasWeather = true;
    m_AccountID = k_NoAccount;
    m_Energy = 25;
    m_LastEnergyGen = 0;
    // Starts level with the app's current release-note version, or at 0 while g_Hollowmere is
    // null.
    m_LastReadReleaseNoteVersion = ReleaseNoteVersion();
    m_RateState = 0;
    m_Diamonds = 25;
    m_FullHealPotions = 0;
    m_TimeToMovie = 150.0;
    random_id::Draw(m_UniqueID, 31);
    m_NeverShowRate = false;
    m_Use360Movement = true;
}

char* c_UserData::GenerateXML(int& length)
{
    Document doc;
    Node* root = StartDocument(doc);
    WriteUserData(doc, root, *this);
    Node* tutorials = AddElement(doc, root, "TutorialsRead");
    // The position is the stored key: T5 stands for m_TutorialsRead[5]. Reordering the array would
    // give the flags in existing records another meaning.
    for (int i = 0; i < k_NbTutorials; i++)
    {
        char name[16];
        snprintf(name, sizeof(name), "T%i", i);
        // Attribute names are not copied by the printer's tree: keep them in the document.
        tutorials->append_attribute(doc.allocate_attribute(doc.allocate_string(name), m_TutorialsRead[i] ? "1" : "0"));
    }
    return Print(doc, length);
}

void c_UserData::ParseXML(char* text, int length)
{
    c_Reader reader(text, length);
    Node* root = reader.Root();
    if (!root)
        return;
    // The two elements are read independently: without UserData the tutorials are still read, and
    // without TutorialsRead the array keeps its values.
    Node* user = Child(root, "UserData");
    if (user)
        ReadUserData(user, *this);
    Node* tutorials = Child(root, "TutorialsRead");
    if (!tutorials)
        return;
    for (int i = 0; i < k_NbTutorials; i++)
    {
        char name[16];
        snprintf(name, sizeof(name), "T%i", i);
        // An index the stored record lacks reads 0 and comes out as unread, so the array can grow
        // at its end; any nonzero number counts as read.
        m_TutorialsRead[i] = ReadInt(tutorials, name, 0) != 0;
    }
}

bool c_UserData::ValidUserData(c_UserData* r)
{
    // The lowest 32-bit int, so Language has in effect only an upper limit and Init's -1 passes.
    // The LL keeps the literal signed; as an unsigned int, its negation would be positive.
    const long long none = -0x80000000LL;
    // Pants and Shirt accept 0 alone. The run stops at the first failure, so a record with both a
    // bad Body and a bad Hair sends only WrongBody.
    if (!CheckRanges({
            {"WrongSexe", r->m_Sexe, 0, 2},
            {"WrongBody", r->m_Body, 0, 4},
            {"WrongPants", r->m_Pants, 0, 0},
            {"WrongPantsColor", r->m_PantsColor, 0, 5},
            {"WrongShirt", r->m_Shirt, 0, 0},
            {"WrongShirtColor", r->m_ShirtColor, 0, 4},
            {"WrongHair", r->m_Hair, 0, 7},
            {"WrongHairColor", r->m_HairColor, 0, 9},
        }))
        return false;
    // The currencies fail without a statistic.
    if (r->m_Diamonds > 20000 || r->m_FullHealPotions > 1000)
        return false;
    return CheckRanges({{"WrongLanguage", r->m_Language, none, 30}});
}

void c_UserData::SaveUserData()
{
    // Checked before the database is opened, so a refused record leaves the stored row as it was.
    if (!ValidUserData(this))
    {
        PushPopup("popupwarningdatacorrupted");
        return;
    }
    sqlite3* db = nullptr;
    int result = SaveSchema::Open(&db);
    if (result != SQLITE_OK)
    {
        ReportSaveFailure("UUnableToOpenDB", result);
        // SQLite can leave a handle behind even when opening fails, and it has to be closed;
        // closing null does nothing.
        sqlite3_close(db);
        return;
    }
    // A database without the table gets it here, since the replace below needs it to exist.
    if (!SaveSchema::HasTable(db, "UserData"))
    {
        result = sqlite3_exec(db, SaveSchema::k_CreateUserData, nullptr, nullptr, nullptr);
        // Without the table nothing can be saved: say so, like any other failed save.
        if (result != SQLITE_OK)
        {
            ReportSaveFailure("CouldNotSaveAfterMultipleRetry", result);
            sqlite3_close(db);
            return;
        }
    }
    // The result needs no check here, because ReplaceRow reports its own failure.
    ReplaceRow(db, *this);
    sqlite3_close(db);
}

void c_UserData::LoadUserData()
{
    sqlite3* db = nullptr;
    bool read = false;
    if (SaveSchema::Open(&db) == SQLITE_OK)
        read = ReadRow(db, *this);
    // Closed before the fallback save, which opens a connection of its own.
    sqlite3_close(db);
    if (!read)
        SaveUserData();
}

// 25 is the ceiling unless forced: 30 is stored as 25, or as 30 when forced. This changes memory
// only, so the caller has to save.
void c_UserData::SetAmountOfEnergy(int amount, bool forced) { m_Energy = amount <= 25 || forced ? amount : 25; }

void c_UserData::SetSexe(int sexe)
{
    // Stored before the test, so a 3 is kept as well as reported, and ValidUserData then refuses
    // the next save.
    m_Sexe = sexe;
    if (sexe != 1 && sexe != 2)
        ReportStat("Sexe", sexe);
}

void c_UserData::SetControlSwapped(bool swapped)
{
    m_ControlSwapped = swapped;
    SaveUserData();
}

void c_UserData::SetMustShowCaveElement(bool show)
{
    // Set for true and false alike, which tells a choice of false from the false that Init gives
    // m_ShowCaveElements.
    m_AskedForShowingCaveElements = true;
    m_ShowCaveElements = show;
    FirebaseEvent::SendEventCustom("CaveInfo", show ? "true" : "false");
    SaveUserData();
}

void c_UserData::SetUniqueAccountID(std::string accountID)
{
    m_AccountID = accountID;
    SaveUserData();
}

void c_UserData::LikeFacebook()
{
    m_FaceBookLiked = true;
    // Saved before the player record is looked at, so the flag is kept also when g_GamePlayerData
    // is null.
    SaveUserData();
    if (!g_GamePlayerData)
        return;
    // The same reward as the player record's own, HUD refresh included.
    g_GamePlayerData->LikeFacebook();
}
