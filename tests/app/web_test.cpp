/*
 * Sends statistics and uploads through the real HTTP client to a local web server, then compares
 * what arrived with what was asked for. Requests are asynchronous, so a test first waits for the
 * expected number of arrivals and only then looks at them or at the reply object. The client also
 * keeps the addresses handed to it, which covers requests the server would refuse. Analytics
 * events take another route, over the Java bridge, and need no server.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/firebase_event.h"
#include "app/hollowmere.h"
#include "app/settings.h"
#include "engine/http_client.h"
#include "engine/file_utils.h"
#include "engine/java_bridge.h"
#include "engine/main_thread.h"
#include "records/game_data.h"
#include "records/user_data.h"
#include "support/harness.h"
#include "support/loopback_web_server.h"

namespace
{
using test_support::LoopbackWebServer;
using test_support::Param;
using test_support::s_Received;

// Lists the addresses in sending order and still encoded, whereas the server's record holds
// decoded parameters.
std::vector<std::string> SentUrls()
{
    std::vector<std::string> urls;
    for (const eng::HttpSentRequest& request : eng::HttpClient::getInstance()->sentRequests())
        urls.push_back(request.url);
    return urls;
}

// Receives replies for tests that pass their own callback. It is a counted object, as the client's
// callback target, and remembers the call count, the thread and the last body.
class Replies : public eng::Ref
{
public:
    void OnReply(eng::HttpClient*, eng::HttpResponse* response)
    {
        ++m_Calls;
        m_OnMainThread = eng::MainThread::isMainThread();
        m_Body.assign(response->getResponseData()->begin(), response->getResponseData()->end());
    }
    int m_Calls = 0;
    bool m_OnMainThread = false;
    std::string m_Body;
};

class WebRequests : public ::testing::Test
{
protected:
    void SetUp() override
    {
        eng::FileUtils::getInstance()->setPackageRoot(test_support::ContentPack());
        ASSERT_TRUE(m_Shell.init());
        // The client is shared by the whole process, so addresses recorded earlier would spoil the
        // comparisons.
        eng::HttpClient::getInstance()->clearSentRequests();
    }
    // Runs before the members are destroyed, so the client is gone while the server and the shell
    // still exist.
    void TearDown() override { eng::HttpClient::destroyInstance(); }

    // Declared before the shell, so the server is running before the shell is built and outlives
    // it.
    LoopbackWebServer m_Server;
    Hollowmere m_Shell;
};
}

TEST_F(WebRequests, NumberStatisticCarriesEveryValueInQueryOrder)
{
    // Two identical calls show that repeated statistics are not merged.
    m_Shell.SendStat("UnableToOpenDBForData", -14, nullptr);
    m_Shell.SendStat("UnableToOpenDBForData", -14, nullptr);
    std::vector<s_Received> received = m_Server.WaitFor(2);
    ASSERT_EQ(2u, received.size()) << "every call sends";
    EXPECT_EQ(std::vector<std::string>(2, m_Server.Base() +
                                              "sendstats2.php?statname=UnableToOpenDBForData&statvalue=-14"
                                              "&statos=Android&statversion=0.0.0&app=4&user=%20&gameversion=0"),
              SentUrls());
    EXPECT_EQ("GET", received[0].method);
    EXPECT_EQ("/sendstats2.php", received[0].path);
    EXPECT_EQ(" ", Param(received[0], "user")) << "no account yet: a single blank";
    EXPECT_EQ("0", Param(received[0], "gameversion")) << "no game loaded";
}

TEST_F(WebRequests, TextStatisticSanitisesItsValueAndEncodesTheRest)
{
    // Each byte that is not a letter or digit becomes an underscore. The comma, the two bytes of
    // the accented letter and the exclamation mark therefore give four in a row.
    char value[] = "a b/c,\xc3\xa9!9";
    strncpy(m_Shell.m_Version, "1.2.3 beta&x=1", sizeof(m_Shell.m_Version) - 1);
    m_Shell.SendStat("missing&string", value, "someone else");
    std::vector<s_Received> received = m_Server.WaitFor(1);
    ASSERT_EQ(1u, received.size());
    EXPECT_EQ("a b/c,\xc3\xa9!9", std::string(value)) << "the caller's text stays";
    EXPECT_EQ("a_b_c____9", Param(received[0], "statvalue"));
    EXPECT_EQ("missing&string", Param(received[0], "statname"));
    EXPECT_EQ("1.2.3 beta&x=1", Param(received[0], "statversion"));
    EXPECT_EQ("someone else", Param(received[0], "user"));
    // If the ampersand in the version were sent unescaped, it would start a parameter of its own
    // named x.
    EXPECT_EQ("(none)", Param(received[0], "x"));
    EXPECT_EQ(7u, received[0].params.size());
}

TEST_F(WebRequests, AddressesThatDoNotFitTheirBufferAreNotSent)
{
    std::string base = m_Server.Base() + "sendstats2.php?statname=&statvalue=0&statos=Android&statversion=0.0.0"
                                         "&app=4&user=%20&gameversion=0";
    // Pads the name until the whole address has 399 characters, the longest that is sent. One more
    // character and the request is dropped, not shortened.
    std::string fits(399 - base.size(), 'n');
    m_Shell.SendStat(fits.c_str(), 0, nullptr);
    m_Shell.SendStat((fits + "n").c_str(), 0, nullptr);
    // Text statistics have a larger limit: a value of 11000 characters goes out and one of 12000
    // does not.
    std::string longText(11000, 'v');
    m_Shell.SendStat("long", longText.c_str(), nullptr);
    m_Shell.SendStat("long", (longText + std::string(1000, 'v')).c_str(), nullptr);
    // The test server refuses request lines over 8 KiB, so the long one is
    // checked as it was handed to the web client.
    std::vector<s_Received> received = m_Server.WaitFor(1);
    std::vector<std::string> urls = SentUrls();
    ASSERT_EQ(2u, urls.size());
    EXPECT_EQ(399u, urls[0].size());
    EXPECT_EQ(fits, Param(received[0], "statname"));
    EXPECT_NE(std::string::npos, urls[1].find("statname=long&statvalue=" + longText + "&statos="));
}

TEST_F(WebRequests, UploadBodyIsModifiedBase64ThenFieldsInKeyOrder)
{
    // These bytes are chosen because ordinary Base64 would give +/+//w==. The plus becomes a minus
    // and the slash an underscore, while the padding stays.
    const unsigned char bytes[] = {0xfb, 0xff, 0xbf, 0xff};
    s_NetworkBinaryData upload;
    upload.m_Path = "support/upload.php";
    upload.m_Data = bytes;
    upload.m_Size = sizeof(bytes);
    m_Shell.SendBinaryRequest(upload, &m_Shell, &Hollowmere::HTTPRespondNotNeeded);
    // Keys are sorted by byte value, so OS comes before game although it is added later.
    upload.m_Fields["game"] = "my game!";
    upload.m_Fields["OS"] = "Android";
    m_Shell.SendBinaryRequest(upload, &m_Shell, &Hollowmere::HTTPRespondNotNeeded);
    std::vector<s_Received> received = m_Server.WaitFor(2);
    ASSERT_EQ(2u, received.size());
    EXPECT_EQ("POST", received[0].method);
    EXPECT_EQ("/support/upload.php", received[0].path);
    EXPECT_EQ("data=-_-__w==", received[0].body);
    EXPECT_EQ("data=-_-__w==&OS=Android&game=my%20game%21", received[1].body);
}

TEST_F(WebRequests, UploadWithoutBytesCarriesOneFieldOrNothing)
{
    s_NetworkBinaryData upload;
    upload.m_Path = "gettime.php";
    // One object serves both requests, so its call count must reach 2.
    Replies* replies = new Replies();
    m_Shell.SendBinaryRequest(upload, replies, &Replies::OnReply);
    // Without bytes only the first field in key order is sent, so zone is left out.
    upload.m_Fields["user"] = "ab/cd";
    upload.m_Fields["zone"] = "x";
    m_Shell.SendBinaryRequest(upload, replies, &Replies::OnReply);
    std::vector<s_Received> received = m_Server.WaitFor(2);
    ASSERT_EQ(2u, received.size());
    EXPECT_EQ("POST", received[0].method);
    EXPECT_EQ("", received[0].body);
    EXPECT_EQ("user=ab%2Fcd", received[1].body);
    EXPECT_EQ(2, replies->m_Calls);
    EXPECT_TRUE(replies->m_OnMainThread);
    EXPECT_EQ("ok", replies->m_Body);
    // Gives up the test's own reference once the last result has been read.
    replies->release();
}

TEST_F(WebRequests, FormValuesReachTheServerAsTheyAre)
{
    // The blank, the ampersand, the equals sign and the non-ASCII letter would each damage a form
    // body if sent as they are.
    const std::string name = "Zo\xc3\xa9 & Ann=1";
    const std::string email = "ann.b@mail.example";
    const unsigned char byte = 1;
    s_NetworkBinaryData upload;
    upload.m_Path = "vormak2.php";
    upload.m_Data = &byte;
    upload.m_Size = 1;
    upload.m_Fields["PlayerEmail"] = email;
    upload.m_Fields["PlayerGameName"] = name;
    upload.m_Fields["Version"] = "1.4.2";
    m_Shell.SendBinaryRequest(upload, &m_Shell, &Hollowmere::HTTPRespondNotNeeded);
    std::vector<s_Received> received = m_Server.WaitFor(1);
    ASSERT_EQ(1u, received.size());
    EXPECT_EQ("data=AQ==&PlayerEmail=ann.b%40mail.example&PlayerGameName=Zo%C3%A9%20%26%20Ann%3D1&Version=1.4.2",
              received[0].body);
    // Read back as a form body is read.
    httplib::Params form;
    httplib::detail::parse_query_text(received[0].body, form);
    // Four pairs are the data and the three fields. An unescaped ampersand would have produced a
    // fifth.
    ASSERT_EQ(4u, form.size());
    EXPECT_EQ(email, form.find("PlayerEmail")->second);
    EXPECT_EQ(name, form.find("PlayerGameName")->second);
    EXPECT_EQ("1.4.2", form.find("Version")->second);
}

TEST_F(WebRequests, OverlongFormFieldsAreCutAtTheBodyLimit)
{
    s_NetworkBinaryData upload;
    upload.m_Path = "p";
    // Long enough to pass the limit many times over, so the body length shows exactly where the
    // cut falls.
    upload.m_Fields["k"] = std::string(2000, 'v');
    m_Shell.SendBinaryRequest(upload, &m_Shell, &Hollowmere::HTTPRespondNotNeeded);
    const unsigned char byte = 1;
    upload.m_Data = &byte;
    upload.m_Size = 1;
    m_Shell.SendBinaryRequest(upload, &m_Shell, &Hollowmere::HTTPRespondNotNeeded);
    std::vector<s_Received> received = m_Server.WaitFor(2);
    ASSERT_EQ(2u, received.size());
    EXPECT_EQ(899u, received[0].body.size());
    // The limit of 899 does not include the encoded bytes: AQ== adds its four characters on top.
    EXPECT_EQ(4u + 899u, received[1].body.size());
    EXPECT_EQ(0u, received[1].body.find("data=AQ==&k=vvv"));
    // An escape that would be cut in two is left out whole.
    upload.m_Data = nullptr;
    upload.m_Size = 0;
    // The key, the equals sign and 895 letters make 897 characters. The escape %26 would need
    // three more and reach 900, so it is dropped.
    upload.m_Fields["k"] = std::string(895, 'v') + "&";
    m_Shell.SendBinaryRequest(upload, &m_Shell, &Hollowmere::HTTPRespondNotNeeded);
    // The server counts from the start of the test, so this waits for the third request overall.
    received = m_Server.WaitFor(3);
    ASSERT_EQ(3u, received.size());
    EXPECT_EQ("k=" + std::string(895, 'v'), received[2].body);
}

TEST(Analytics, CustomEventsReachTheJavaClassWhenItExists)
{
    eng::JavaBridge::reset();
    // No Java method is registered yet, so this event is dropped quietly and must not show up in
    // the list later.
    FirebaseEvent::SendEventCustom("CaveInfo", "true");
    std::vector<eng::JavaArgs> seen;
    // Class, method name and signature must all match what the sender looks up. The handler stores
    // a copy of the arguments for the checks below.
    eng::JavaBridge::registerStaticMethod("org/tessaly/cpp/FirebaseEvent/FirebaseEvent", "SendCustomEvent",
                                          "(Ljava/lang/String;Ljava/lang/String;)V", [&](const eng::JavaArgs& args) {
                                              seen.push_back(args);
                                              return eng::JavaValue();
                                          });
    FirebaseEvent::SendEventCustom("Watchvideo", "Revive");
    ASSERT_EQ(1u, seen.size());
    ASSERT_EQ(2u, seen[0].size());
    EXPECT_EQ("Watchvideo", seen[0][0].text);
    EXPECT_EQ("Revive", seen[0][1].text);
    // The Java strings made for the call must have been released again.
    EXPECT_EQ(0, eng::JavaBridge::liveLocalRefs());
}

TEST_F(WebRequests, StatisticsCarryTheAccountIdAndTheLoadedGamesVersion)
{
    c_UserData account;
    strncpy(account.m_UniqueID, "Abc123Def456Ghi789Jkl012Mno345P", sizeof(account.m_UniqueID) - 1);
    c_GameData world;
    world.m_GameVersion = 7;
    // The globals point at local objects here. They are cleared right after the call, before an
    // assertion can leave the test early and let them dangle.
    g_UserData = &account;
    g_GameData = &world;
    m_Shell.SendStat("Level", 5, nullptr);
    g_UserData = nullptr;
    g_GameData = nullptr;
    std::vector<s_Received> received = m_Server.WaitFor(1);
    ASSERT_EQ(1u, received.size());
    EXPECT_EQ("Abc123Def456Ghi789Jkl012Mno345P", Param(received[0], "user"));
    EXPECT_EQ("7", Param(received[0], "gameversion"));
}
