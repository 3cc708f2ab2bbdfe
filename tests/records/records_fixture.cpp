/*
 * Gives each records test its own writable folder, an initialised shell and helpers to look at
 * what was saved or sent. SetUp prepares the paths before the shell starts, and the SQL helpers
 * share one connection that Db opens on first use. Statistics are checked by searching the URLs of
 * the recorded requests.
 */
#include "records_fixture.h"

#include "app/save_schema.h"
#include "engine/file_utils.h"
#include "engine/http_client.h"
#include "engine/log.h"
#include "support/harness.h"
#include "support/save_fixture.h"

void RecordsTest::SetUp()
{
    eng::LogSink::setEcho(false);
    ClearStats();
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Suite and test name form the folder name, for example "Progression-LevelUps", so tests do
    // not share a save.
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    eng::FileUtils::getInstance()->setWritablePath(test_support::FreshWritableFolder(name));
    eng::FileUtils::getInstance()->setPackageRoot(test_support::ContentPack());
    g_SceneManager = &m_SceneManager;
    ASSERT_TRUE(m_Shell.init());
}

// The test's own connection is closed before the shell's open transaction is rolled back.
void RecordsTest::TearDown()
{
    if (m_Db)
        sqlite3_close(m_Db);
    if (m_Shell.m_Database)
        m_Shell.RollbackDBTransaction();
    g_SceneManager = nullptr;
}

sqlite3* RecordsTest::Db()
{
    if (!m_Db)
    {
        // EXPECT is used because ASSERT cannot return from a function with a result.
        EXPECT_EQ(SQLITE_OK, SaveSchema::Open(&m_Db));
    }
    return m_Db;
}

bool RecordsTest::Exec(const std::string& sql)
{
    return sqlite3_exec(Db(), sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

int RecordsTest::QueryInt(const std::string& sql) { return test_support::QueryInt(Db(), sql); }

void RecordsTest::CreateGameTables()
{
    ASSERT_TRUE(Exec(SaveSchema::k_CreateGames));
    ASSERT_TRUE(Exec(SaveSchema::k_CreatePlayers));
    ASSERT_TRUE(m_Shell.CreateDatabaseTables(Db()));
}

std::string RecordsTest::ReadRecordBlob(const std::string& sql)
{
    // Whatever this test's own connection holds is committed before reading.
    return test_support::ReadRecordBlob(eng::FileUtils::getInstance()->getWritablePath() + "save.db", sql);
}

void RecordsTest::ClearStats()
{
    test_support::KeepRequestsLocal();
}

bool RecordsTest::StatSent(const std::string& name, const std::string& value)
{
    for (const eng::HttpSentRequest& request : eng::HttpClient::getInstance()->sentRequests())
        if (request.url.find("statname=" + name + "&statvalue=" + value + "&") != std::string::npos)
            return true;
    return false;
}

int RecordsTest::StatCount(const std::string& name)
{
    int count = 0;
    for (const eng::HttpSentRequest& request : eng::HttpClient::getInstance()->sentRequests())
        count += request.url.find("statname=" + name) != std::string::npos;
    return count;
}

std::string AttributeOf(const std::string& document, const std::string& element, const std::string& name)
{
    // The trailing space keeps "item" from matching "items". Only the first such element is looked
    // at.
    size_t at = document.find("<" + element + " ");
    if (at == std::string::npos)
        return "<no element>";
    size_t end = document.find('>', at);
    std::string tag = document.substr(at, end - at);
    size_t found = tag.find(" " + name + "=");
    if (found == std::string::npos)
        return "<no attribute>";
    // Skips the space, the equals sign and the quote: in <item min="3" the match is at 5, so the
    // value starts at 5 + 3 + 3 = 11 and the quote is at 10.
    size_t start = found + name.size() + 3;
    char quote = tag[start - 1];
    return tag.substr(start, tag.find(quote, start) - start);
}
