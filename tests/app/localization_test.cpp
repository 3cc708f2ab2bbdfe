/*
 * Checks how a text table is filled from kvol_scenes/text.data and how keys are looked up in it.
 * The fixture writes a small table into a fresh folder, used as both writable path and package
 * root, and then starts the shell, which fills the shared g_Localization. A test either fills a
 * table of its own with a language code or reloads the shared one for the account in g_UserData.
 * Failed lookups are counted from the requests the HTTP client has kept.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/hollowmere.h"
#include "app/localization.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "records/user_data.h"
#include "support/harness.h"

namespace
{
// The oddities feed the checks: "twice" repeats under another element name, "blank" has no text
// attribute, and "onlyfrench" is absent from english.
const char k_Texts[] = R"(<?xml version="1.0"?>
<!-- a table without german -->
<root>
	<english>
		<text id="hello" text="Hello"/>
		<text id="twice" text="first"/>
		<other id="twice" text="second"/>
		<text id="blank"/>
		<text id="Interface_17" text="Back"/>
	</english>
	<french>
		<text id="hello" text="Bonjour"/>
		<text id="onlyfrench" text="Seulement"/>
	</french>
</root>)";

int Statistics(const std::string& name) { return test_support::StatsSent(name); }

// The ampersands on both sides make the value match whole: "only" is not found in a request for
// "onlyfrench".
bool StatValueSent(const std::string& value)
{
    for (const eng::HttpSentRequest& request : eng::HttpClient::getInstance()->sentRequests())
    {
        if (request.url.find("&statvalue=" + value + "&") != std::string::npos)
            return true;
    }
    return false;
}

class Localization : public ::testing::Test
{
protected:
    void SetUp() override
    {
        eng::LogSink::setEcho(false);
        const char* name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::string folder = test_support::FreshWritableFolder(name);
        eng::FileUtils::getInstance()->setWritablePath(folder);
        eng::FileUtils::getInstance()->setPackageRoot(folder);
        std::filesystem::create_directories(folder + "kvol_scenes");
        // The file must be in place before init, which fills the shared table from it.
        WriteTexts(k_Texts);
        test_support::KeepRequestsLocal();
        ASSERT_TRUE(m_Shell.init());
        // The start-up's loading title is not in this table.
        eng::HttpClient::getInstance()->clearSentRequests();
    }
    void WriteTexts(const std::string& text)
    {
        ASSERT_TRUE(eng::FileUtils::getInstance()->writeDataToFile(eng::Bytes(text.begin(), text.end()),
                                                                   "kvol_scenes/text.data"));
    }
    std::string Text(c_Localization& table, const char* key)
    {
        // With true as the second argument a failed lookup gives null, which "(null)" keeps apart
        // from an entry whose text is empty.
        const char* text = table.GetString(key, true);
        return text ? text : "(null)";
    }

    Hollowmere m_Shell;
};
}

TEST_F(Localization, CodesWithoutTheirLanguageReadEnglish)
{
    struct s_Case
    {
        int code;
        const char* hello;
    } cases[] = {{0, "Hello"}, {2, "Bonjour"}, {4, "Hello"}, {6, "Hello"}, {12, "Hello"}, {30, "Hello"}, {-1, "Hello"}};
    // Code 4 names german, which the table lacks, so english is read; of these codes only 2 finds
    // its own language.
    for (const s_Case& c : cases)
    {
        c_Localization table;
        table.Fill(c.code);
        EXPECT_EQ(c.hello, Text(table, "hello")) << "code " << c.code;
    }
    EXPECT_STREQ("german", c_Localization::LanguageElement(4));
    EXPECT_STREQ("indonesian", c_Localization::LanguageElement(21));
}

TEST_F(Localization, EntriesKeepFileOrderAndMissingTextIsEmpty)
{
    c_Localization table;
    table.Fill(0);
    // hello, both twice entries, blank and Interface_17 make five: a repeated id is stored again,
    // and a lookup takes the first.
    EXPECT_EQ(5u, table.m_Texts.size());
    EXPECT_EQ("first", Text(table, "twice"));
    EXPECT_EQ("", Text(table, "blank"));
    EXPECT_EQ("Back", Text(table, "Interface_17"));
    EXPECT_EQ("(null)", Text(table, "Interface_1")) << "keys match whole, not by prefix";
    EXPECT_EQ(0, Statistics("missingstring"));
}

TEST_F(Localization, MissingKeysGiveABlankAndOneStatisticPerLookup)
{
    c_Localization table;
    table.Fill(0);
    EXPECT_STREQ(" ", table.GetString("onlyfrench"));
    EXPECT_STREQ(" ", table.GetString("onlyfrench"));
    EXPECT_EQ(2, Statistics("missingstring"));
    EXPECT_TRUE(StatValueSent("onlyfrench"));
    // The quiet lookup returns null and leaves the count at 2.
    EXPECT_EQ(nullptr, table.GetString("onlyfrench", true));
    EXPECT_EQ(2, Statistics("missingstring"));
}

TEST_F(Localization, ShellInitFillsTheSharedTable)
{
    ASSERT_NE(nullptr, g_Localization);
    EXPECT_STREQ("Hello", g_Localization->GetString("hello"));
}

TEST_F(Localization, MissingOrMalformedFileLeavesTheTableEmpty)
{
    // In turn: no content, an unclosed element, a wrong root name, and a table with neither the
    // wanted language nor english.
    for (const char* text : {"", "<root><english><text id=\"a\" text=\"b\"></root>", "<top><english/></top>",
                             "<root><spanish><text id=\"a\" text=\"b\"/></spanish></root>"})
    {
        WriteTexts(text);
        c_Localization table;
        table.Fill(0);
        EXPECT_TRUE(table.m_Texts.empty()) << text;
        EXPECT_STREQ(" ", table.GetString("a"));
    }
}

TEST_F(Localization, LoadLanguageRefillsForTheAccountsLanguage)
{
    c_UserData account;
    account.m_Language = 2;
    g_UserData = &account;
    g_Localization->LoadLanguage();
    EXPECT_STREQ("Bonjour", g_Localization->GetString("hello"));
    EXPECT_STREQ("Seulement", g_Localization->GetString("onlyfrench"));
    EXPECT_EQ(nullptr, g_Localization->GetString("Interface_17", true)) << "nothing of the former language stays";
    account.m_Language = 4;
    g_Localization->LoadLanguage();
    EXPECT_STREQ("Hello", g_Localization->GetString("hello"));
    // The account lives on this test's stack, so the global pointer must be dropped before the
    // test ends.
    g_UserData = nullptr;
    g_Localization->LoadLanguage();
    EXPECT_STREQ("Hello", g_Localization->GetString("hello")) << "no account: english";
    EXPECT_EQ(5u, g_Localization->m_Texts.size());
}
