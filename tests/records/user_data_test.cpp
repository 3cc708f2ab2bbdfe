/*
 * Takes the account record through its first save, an older table layout, a round trip of its
 * document, validation, its setters and saves that fail. Row 1 of the UserData table holds both
 * the account and the account-wide statistics, in the columns data and stats, so both records are
 * published through their globals before a load or save. Results are read back with separate SQL,
 * which checks the file apart from the record's own loader. A save that is refused or fails shows
 * up as a menu name in the scene manager, and reports are looked up by name and value.
 */
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "app/blob_packing.h"
#include "app/save_schema.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "records/global_stats.h"
#include "records/user_data.h"
#include "records_fixture.h"

namespace
{
class AccountRecord : public RecordsTest
{
protected:
    void SetUp() override
    {
        RecordsTest::SetUp();
        // The version the account starts from. As a number it is 1 * 1000000 + 4 * 1000 + 2 =
        // 1004002, which the first-start test expects in the document.
        snprintf(m_Shell.m_LastReleaseNoteVersion, sizeof(m_Shell.m_LastReleaseNoteVersion), "%s", "1.4.2");
        m_User.Init();
        g_UserData = &m_User;
        g_GlobalStats = &m_Stats;
    }
    void TearDown() override
    {
        g_UserData = nullptr;
        g_GlobalStats = nullptr;
        RecordsTest::TearDown();
    }

    // A document with the given attributes in "UserData" (and an optional TutorialsRead).
    static std::string Document(const std::string& attributes, const std::string& tutorials = "")
    {
        // The attributes go in as they are, so a test must quote and escape them itself. That also
        // lets it pass odd or broken values on purpose.
        return "<?xml version=\"1.0\"?><root><UserData " + attributes + "/>" + tutorials + "</root>";
    }
    // Takes the record as an argument because several tests read into one of their own and not
    // into the fixture's. The text is a copy, so the parser works on its own buffer.
    void Parse(c_UserData& user, std::string text) { user.ParseXML(&text[0], (int)text.size()); }

    c_UserData m_User;
    c_GlobalStats m_Stats;
};

TEST_F(AccountRecord, FirstStartWritesRowOneWithTheDefaults)
{
    // There is no UserData table yet, so the load itself has to create it and write the first row.
    m_User.LoadUserData();
    ASSERT_EQ(1, QueryInt("SELECT COUNT(*) FROM UserData WHERE id = 1"));
    std::string doc = ReadRecordBlob("SELECT data FROM UserData WHERE id = 1");
    // A match at position 0 pins the exact opening: the declaration, the line breaks, the tab and
    // the order of the first attributes.
    EXPECT_EQ(0u, doc.find("<?xml version=\"1.0\"?>\n<root>\n\t<UserData UserName=\"\" Sexe=\"0\""));
    EXPECT_EQ("00000000000000000000000000000000", AttributeOf(doc, "UserData", "AccountID"));
    // This ID differs from run to run, so just its length and its character set can be checked.
    std::string id = AttributeOf(doc, "UserData", "UniqueID");
    ASSERT_EQ(31u, id.size());
    // The cast matters: isalnum is undefined for negative values, which a plain char can have.
    for (char c : id)
        EXPECT_TRUE(isalnum((unsigned char)c)) << id;
    EXPECT_EQ("25", AttributeOf(doc, "UserData", "Energy"));
    EXPECT_EQ("25", AttributeOf(doc, "UserData", "Diamonds"));
    EXPECT_EQ("-1", AttributeOf(doc, "UserData", "Language"));
    // Fractional numbers are written with six decimals, even when they are whole.
    EXPECT_EQ("150.000000", AttributeOf(doc, "UserData", "TimeToMovie"));
    EXPECT_EQ("1004002", AttributeOf(doc, "UserData", "LastReadReleaseNoteVersion"));
    // Settings are written as the word true, while the tutorial flags below are written as 0 or 1.
    for (const char* flag : {"SoundOn", "MusicOn", "ShowMovieScreen", "HasWeather", "Use360Movement"})
        EXPECT_EQ("true", AttributeOf(doc, "UserData", flag)) << flag;
    // The flags run from T0 to T249. The check on T250 makes sure that the list stops there.
    for (int i = 0; i < 250; i++)
        EXPECT_EQ("0", AttributeOf(doc, "TutorialsRead", "T" + std::to_string(i)));
    EXPECT_EQ("<no attribute>", AttributeOf(doc, "TutorialsRead", "T250"));
    // The account-wide statistics sit beside it.
    EXPECT_NE(std::string::npos, ReadRecordBlob("SELECT stats FROM UserData").find("<MainStats "));
}

TEST_F(AccountRecord, OldFileWithoutStatsColumnGainsIt)
{
    ASSERT_TRUE(Exec("CREATE TABLE 'UserData' ('id' INTEGER NOT NULL,'data' BLOB NULL,'date' DATETIME NULL, "
                     "PRIMARY KEY('id'));"));
    std::string doc = Document("UserName=\"Old\" Diamonds=\"77\" SoundOn=\"true\"");
    int length = 0;
    // Packs the document in the form the data column holds. The buffer comes from new[] and
    // belongs to this test.
    char* blob = BlobPacking::MakeRecord(doc.c_str(), (int)doc.size(), length);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_prepare_v2(Db(), "INSERT INTO UserData (id, data) VALUES (1, ?)", -1, &statement,
                                            nullptr));
    // SQLITE_TRANSIENT makes SQLite copy the bytes while binding, so the statement does not depend
    // on how long the buffer lives.
    sqlite3_bind_blob(statement, 1, blob, length, SQLITE_TRANSIENT);
    ASSERT_EQ(SQLITE_DONE, sqlite3_step(statement));
    sqlite3_finalize(statement);
    delete[] blob;
    // A marker: had the empty stats column been read as a document of zeros, this 12 would be
    // lost.
    m_Stats.m_NbWalkedTile = 12;

    m_User.LoadUserData();
    // SQLite compares table names without regard to case, so the lower-case spelling finds the
    // same table. A count of 1 means that the load added the column.
    EXPECT_EQ(1, QueryInt("SELECT COUNT(*) FROM pragma_table_info('userdata') WHERE name='stats'"));
    EXPECT_STREQ("Old", m_User.m_UserName);
    EXPECT_EQ(77, m_User.m_Diamonds);
    // The empty stats column changes nothing and the load saved nothing.
    EXPECT_EQ(12, m_Stats.m_NbWalkedTile);
    EXPECT_EQ(1, QueryInt("SELECT COUNT(*) FROM UserData WHERE stats IS NULL"));
}

TEST_F(AccountRecord, DocumentRoundTripsEveryField)
{
    c_UserData& u = m_User;
    // Holds the characters XML treats specially, both kinds of quotes among them, and one letter
    // that takes two bytes in UTF-8.
    snprintf(u.m_UserName, sizeof(u.m_UserName), "%s", "Zoë \"the\" <Brave> & O'Neil");
    u.m_Sexe = 2;
    u.m_Body = 4;
    u.m_PantsColor = 5;
    u.m_ShirtColor = 2;
    u.m_Hair = 7;
    u.m_HairColor = 9;
    u.m_LastReadReleaseNoteVersion = 2003004;
    u.m_Diamonds = 123;
    u.m_FullHealPotions = 4;
    u.m_FirstLaunch = 1;
    u.m_Language = 3;
    u.m_LastTipShown = 24;
    u.m_RateState = 1;
    u.m_LastBackup = 1790000000;
    // Above 4294967295, the largest unsigned 32-bit number, so the value survives only if it is 64
    // bits wide all the way through the text and back.
    u.m_LastFreeGift = 5000000000LL;
    u.m_Energy = 30;
    u.m_LastEnergyGen = 1790000900;
    u.m_AccountID = "0123456789abcdef0123456789abcdef";
    // Six decimals are kept, so this comes back rounded, as 12.345679.
    u.m_TimeToMovie = 12.3456789;
    // The flags are a mix of on and off, so a reader that gave them all the same value would be
    // caught.
    u.m_ShowMovieScreen = false;
    u.m_SoundOn = false;
    u.m_FaceBookLiked = true;
    u.m_MusicOn = false;
    u.m_Use360Movement = false;
    u.m_IntroCompleted = true;
    // The first flag, the last one and one in between, to catch an index that is off by one at
    // either end.
    u.m_TutorialsRead[0] = u.m_TutorialsRead[249] = u.m_TutorialsRead[61] = true;
    u.m_ShowCaveElements = u.m_ControlSwapped = u.m_AskedForShowingCaveElements = u.m_MinimapTutorialIcon = true;
    u.m_HasWeather = false;
    int length = 0;
    char* text = u.GenerateXML(length);
    // The length leaves out the terminator, but the text has one.
    ASSERT_EQ(strlen(text), (size_t)length);

    c_UserData back;
    // The text is freed before the comparisons, so the record must hold copies of what it read and
    // no pointers into the buffer.
    back.ParseXML(text, length);
    delete[] text;
    EXPECT_STREQ(u.m_UserName, back.m_UserName);
    EXPECT_STREQ(u.m_UniqueID, back.m_UniqueID);
    EXPECT_EQ(u.m_AccountID, back.m_AccountID);
    // Pairs of the written and the read value. A failure prints the two numbers and not the field,
    // so the value set above is the clue to which one it was.
    int fields[][2] = {{u.m_Sexe, back.m_Sexe},
                       {u.m_Body, back.m_Body},
                       {u.m_PantsColor, back.m_PantsColor},
                       {u.m_ShirtColor, back.m_ShirtColor},
                       {u.m_Hair, back.m_Hair},
                       {u.m_HairColor, back.m_HairColor},
                       {u.m_LastReadReleaseNoteVersion, back.m_LastReadReleaseNoteVersion},
                       {u.m_Diamonds, back.m_Diamonds},
                       {u.m_FullHealPotions, back.m_FullHealPotions},
                       {u.m_FirstLaunch, back.m_FirstLaunch},
                       {u.m_Language, back.m_Language},
                       {u.m_LastTipShown, back.m_LastTipShown},
                       {u.m_RateState, back.m_RateState},
                       {u.m_Energy, back.m_Energy}};
    for (auto& pair : fields)
        EXPECT_EQ(pair[0], pair[1]);
    // Compared one by one, because times such as 5000000000 do not fit the int table above.
    EXPECT_EQ(u.m_LastBackup, back.m_LastBackup);
    EXPECT_EQ(u.m_LastFreeGift, back.m_LastFreeGift);
    EXPECT_EQ(u.m_LastEnergyGen, back.m_LastEnergyGen);
    EXPECT_DOUBLE_EQ(12.345679, back.m_TimeToMovie);
    bool flags[][2] = {{u.m_ShowMovieScreen, back.m_ShowMovieScreen},
                       {u.m_SoundOn, back.m_SoundOn},
                       {u.m_FaceBookLiked, back.m_FaceBookLiked},
                       {u.m_MusicOn, back.m_MusicOn},
                       {u.m_Use360Movement, back.m_Use360Movement},
                       {u.m_IntroCompleted, back.m_IntroCompleted},
                       {u.m_ShowCaveElements, back.m_ShowCaveElements},
                       {u.m_ControlSwapped, back.m_ControlSwapped},
                       {u.m_AskedForShowingCaveElements, back.m_AskedForShowingCaveElements},
                       {u.m_MinimapTutorialIcon, back.m_MinimapTutorialIcon},
                       {u.m_HasWeather, back.m_HasWeather}};
    for (auto& pair : flags)
        EXPECT_EQ(pair[0], pair[1]);
    // Compares the whole array, so a flag that was switched on by mistake fails the test too.
    EXPECT_EQ(0, memcmp(u.m_TutorialsRead, back.m_TutorialsRead, sizeof(u.m_TutorialsRead)));
}

TEST_F(AccountRecord, ReadingRules)
{
    c_UserData u;
    u.Init();
    // These three are missing from the document below and must keep what they hold. Missing
    // settings follow another rule and become false, as Use360Movement shows.
    u.m_Energy = 7;
    u.m_LastEnergyGen = 99;
    u.m_AccountID = "kept";
    Parse(u, Document("UserName=\"a\" SoundOn=\"True\" HasWeather=\"FALSE\" ShowMovieScreen=\"0\" RateState=\"1\" "
                      "NeverShowRate=\"true\" Diamonds=\" -12xyz\" MusicOn=\"1\"",
                      "<TutorialsRead T5=\"2\" T250=\"1\"/>"));
    EXPECT_EQ(7, u.m_Energy);
    EXPECT_EQ(99, u.m_LastEnergyGen);
    EXPECT_EQ("kept", u.m_AccountID);
    EXPECT_FALSE(u.m_Use360Movement);  // absent: false, although Init sets it
    // Sound and music need the exact word true: "True" and "1" both read as false.
    EXPECT_FALSE(u.m_SoundOn);
    EXPECT_FALSE(u.m_MusicOn);
    // Weather and the movie screen work the other way round: "FALSE" and "0" are not the word
    // false, so both stay on.
    EXPECT_TRUE(u.m_HasWeather);
    EXPECT_TRUE(u.m_ShowMovieScreen);
    // NeverShowRate overrides the RateState of the same element: 2 and not the 1 that was written.
    EXPECT_EQ(2, u.m_RateState);
    // The number is read the way atoi does it: the leading space is skipped and reading stops at
    // the first character that is not a digit.
    EXPECT_EQ(-12, u.m_Diamonds);
    // A tutorial flag is a number, and 2 counts as set just as 1 does.
    EXPECT_TRUE(u.m_TutorialsRead[5]);

    // Once a TutorialsRead element is present it replaces the whole list, so a flag it does not
    // mention is cleared.
    u.m_TutorialsRead[7] = true;
    Parse(u, Document("UserName=\"b\"", "<TutorialsRead T5=\"1\"/>"));
    EXPECT_FALSE(u.m_TutorialsRead[7]);
    // No "TutorialsRead" keeps the flags; no "root" changes nothing at all.
    Parse(u, Document("UserName=\"c\""));
    EXPECT_TRUE(u.m_TutorialsRead[5]);
    Parse(u, "<other><UserData UserName=\"d\"/></other>");
    Parse(u, "<root><UserData UserName=\"unclosed\"");
    // Neither "d" nor "unclosed" has arrived. A broken document must be recognised before the
    // first field is changed, or the record would end up half old and half new.
    EXPECT_STREQ("c", u.m_UserName);
    // Over-long texts stay inside their fields.
    Parse(u, Document("UserName=\"" + std::string(300, 'n') + "\" UniqueID=\"" + std::string(80, 'u') + "\""));
    // 300 letters are cut to 99 and 80 to 45, each with a terminator behind them, as strlen needs
    // one to stop at.
    EXPECT_EQ(99u, strlen(u.m_UserName));
    EXPECT_EQ(45u, strlen(u.m_UniqueID));
}

TEST_F(AccountRecord, ValidatorBoundaries)
{
    struct s_Case
    {
        // A pointer to a member lets one loop spoil a different field for each case.
        int c_UserData::*field;
        int value;
        bool valid;
        // The report expected with the refused value, or null when no report may be sent. Too many
        // diamonds or potions are refused without one.
        const char* stat;
    } cases[] = {
        {&c_UserData::m_Sexe, 2, true, nullptr},        {&c_UserData::m_Sexe, -1, false, "WrongSexe"},
        {&c_UserData::m_Body, 5, false, "WrongBody"},   {&c_UserData::m_Pants, 1, false, "WrongPants"},
        {&c_UserData::m_PantsColor, 6, false, "WrongPantsColor"},
        {&c_UserData::m_Shirt, -1, false, "WrongShirt"}, {&c_UserData::m_ShirtColor, 5, false, "WrongShirtColor"},
        {&c_UserData::m_Hair, 8, false, "WrongHair"},   {&c_UserData::m_HairColor, 10, false, "WrongHairColor"},
        {&c_UserData::m_Diamonds, 20000, true, nullptr}, {&c_UserData::m_Diamonds, 20001, false, nullptr},
        {&c_UserData::m_Diamonds, -5, true, nullptr},   {&c_UserData::m_FullHealPotions, 1001, false, nullptr},
        {&c_UserData::m_Language, 30, true, nullptr},   {&c_UserData::m_Language, 31, false, "WrongLanguage"},
        {&c_UserData::m_Language, -7, true, nullptr},
    };
    // The pairs mark the limits: 20000 diamonds pass and 20001 do not, language 30 passes and 31
    // does not. Neither field has a lower limit at these values, as -5 and -7 pass.
    for (const s_Case& c : cases)
    {
        // Reports add up, so without this a case that expects none would trip over those of the
        // case before.
        ClearStats();
        c_UserData u;
        // A record straight from Init is valid, so the one field changed next is the sole reason
        // for a refusal.
        u.Init();
        u.*c.field = c.value;
        EXPECT_EQ(c.valid, u.ValidUserData(&u)) << c.value;
        if (c.stat)
        {
            EXPECT_TRUE(StatSent(c.stat, std::to_string(c.value))) << c.stat;
        }
        else
        {
            EXPECT_EQ(0, StatCount("Wrong")) << c.value;
        }
    }
}

TEST_F(AccountRecord, SettersAndARefusedSave)
{
    // The cases run in order on one record. Energy is capped at 25 unless forced, so 30 becomes 25
    // at first and 30 when forced; -1 is stored as it is.
    struct
    {
        int amount;
        bool forced;
        int energy;
    } energy[] = {{30, false, 25}, {30, true, 30}, {-1, false, -1}, {25, false, 25}, {26, false, 25}};
    for (auto& c : energy)
    {
        m_User.SetAmountOfEnergy(c.amount, c.forced);
        EXPECT_EQ(c.energy, m_User.m_Energy);
    }
    // The setter accepts and reports a value that validation refuses. The range is checked when
    // the record is saved, which the next setter brings about.
    m_User.SetSexe(3);
    EXPECT_EQ(3, m_User.m_Sexe);
    EXPECT_TRUE(StatSent("Sexe", "3"));
    m_User.SetControlSwapped(true);
    EXPECT_TRUE(StatSent("WrongSexe", "3"));
    EXPECT_STREQ("popupwarningdatacorrupted", m_SceneManager.m_MenuName);
    // Validation comes before the file is touched: the refused save has not even created the
    // table.
    EXPECT_FALSE(SaveSchema::HasTable(Db(), "UserData"));

    // A valid value again, so the next save goes through. It also carries the swapped controls,
    // which stayed in memory when their own save was refused.
    m_User.SetSexe(1);
    m_User.SetUniqueAccountID("abcdefabcdefabcdefabcdefabcdefab");
    EXPECT_EQ("abcdefabcdefabcdefabcdefabcdefab",
              AttributeOf(ReadRecordBlob("SELECT data FROM UserData"), "UserData", "AccountID"));
    EXPECT_EQ("true", AttributeOf(ReadRecordBlob("SELECT data FROM UserData"), "UserData", "ControlSwapped"));
}

TEST_F(AccountRecord, FailedSavesReportOnceAndShowThePopupEachTime)
{
    // A folder where the file should be: the save file cannot be opened.
    std::string path = eng::FileUtils::getInstance()->getWritablePath() + "save.db";
    // The rest means nothing unless the folder is there, since a save would then simply succeed.
    ASSERT_EQ(0, mkdir(path.c_str(), 0755));
    m_User.SaveUserData();
    EXPECT_STREQ("popupwarningunabletosave", m_SceneManager.m_MenuName);
    // Cleared so that the second check sees a popup shown by the second save and not what the
    // first one left.
    m_SceneManager.m_MenuName[0] = 0;
    m_User.SaveUserData();
    EXPECT_STREQ("popupwarningunabletosave", m_SceneManager.m_MenuName);
    // The two names stand for different points of failure. One report in total after two failed
    // saves means that the second stayed silent.
    EXPECT_EQ(1, StatCount("UUnableToOpenDB") + StatCount("CouldNotSaveAfterMultipleRetry"));
}

TEST_F(AccountRecord, TableThatCannotBeCreatedIsReported)
{
    // Something else holds the table's name: the CREATE fails.
    ASSERT_TRUE(Exec("CREATE VIEW UserData AS SELECT 1 AS id"));
    // SQLite keeps tables and views under one set of names, so the view blocks the table. The
    // player sees the same popup as when the file cannot be opened.
    m_User.SaveUserData();
    EXPECT_STREQ("popupwarningunabletosave", m_SceneManager.m_MenuName);
}

TEST_F(AccountRecord, LikeRewardOutsideAGameOnlySavesTheFlag)
{
    // No save is called here, so the value found in the file shows that the call saves the account
    // itself.
    m_User.LikeFacebook();
    EXPECT_TRUE(m_User.m_FaceBookLiked);
    EXPECT_EQ("true", AttributeOf(ReadRecordBlob("SELECT data FROM UserData"), "UserData", "FaceBookLiked"));
}
}
