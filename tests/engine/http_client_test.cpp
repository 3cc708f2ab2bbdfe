/*
 * Drives the HTTP client against a small local server and checks how replies, failures and
 * shutdown reach the caller. Requests are worked on away from the main thread, and a target hears
 * of its reply only when the test pumps the posted main-thread work. References decide lifetimes:
 * the client keeps a sent request and the request keeps its target, so a test can release its own
 * references early. The client is one shared instance, destroyed after each test, and destroying
 * it drops what has not been delivered.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/http_client.h"
#include "engine/main_thread.h"
#include "support/blocked_lookup.h"

using eng::HttpClient;
using eng::HttpRequest;
using eng::HttpResponse;

namespace
{
// Serves on 127.0.0.1 at a free port for the lifetime of the test.
class LoopbackServer
{
public:
    // The port is bound before the thread starts, so url() is valid as soon as the constructor
    // ends. The wait for the server to run lasts about 500 × 2 ms = 1 s at most.
    LoopbackServer()
    {
        m_Server.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hi", "text/plain"); });
        m_Server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.set_content("late", "text/plain");
        });
        // Answers with the content type and body it received, joined by a bar, so a test can see
        // the request as it arrived. Status 201 instead of 200 shows that the real code is passed
        // through.
        m_Server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.status = 201;
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        m_Port = m_Server.bind_to_any_port("127.0.0.1");
        m_Thread = std::thread([this] { m_Server.listen_after_bind(); });
        for (int i = 0; i < 500 && !m_Server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Stopping makes the listening call return, without which the join would never end. The join
    // is needed because destroying a thread that is still joinable ends the program.
    ~LoopbackServer()
    {
        m_Server.stop();
        m_Thread.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_Port) + path; }
    int port() const { return m_Port; }

private:
    httplib::Server m_Server;
    int m_Port = 0;
    std::thread m_Thread;
};

// Keeps the latest reply for the test to look at. Where it lives on the stack, the requests must
// have given back their references before it goes out of scope, which a successful PumpReplies
// ensures.
struct Target : eng::Ref
{
    explicit Target(bool* destroyed = nullptr) : m_Destroyed(destroyed) {}
    ~Target() override
    {
        if (m_Destroyed)
            *m_Destroyed = true;
    }
    void onReply(HttpClient*, HttpResponse* response)
    {
        ++calls;
        ++s_AllCalls;
        onMainThread = eng::MainThread::isMainThread();
        succeed = response->isSucceed();
        status = response->getResponseCode();
        body.assign(response->getResponseData()->begin(), response->getResponseData()->end());
    }
    // Counted over all targets, so a test can still tell whether a callback ran after the target
    // itself has been deleted.
    static int s_AllCalls;
    bool* m_Destroyed;
    int calls = 0;
    bool onMainThread = false;
    bool succeed = false;
    // Before any reply this is -1, which differs from the 0 that a missing reply reports.
    int status = -1;
    std::string body;
};

int Target::s_AllCalls = 0;

// Runs posted main-thread work until every request has been handled (5 s at most).
bool PumpReplies()
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline)
    {
        // Work is run before the count is read, because a request stays in flight until its reply
        // has been handled here on the main thread.
        eng::MainThread::runPending();
        if (HttpClient::getInstance()->inFlight() == 0)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

// The caller owns the returned request and releases it after sending. Setting the callback takes a
// reference to the target, so the target may be released even before the send.
HttpRequest* MakeRequest(HttpRequest::Type type, const std::string& url, Target* target)
{
    auto* request = new HttpRequest;
    request->setRequestType(type);
    request->setUrl(url);
    request->setResponseCallback(target, &Target::onReply);
    return request;
}

class HttpClientTest : public ::testing::Test
{
protected:
    void SetUp() { eng::MainThread::runPending(); }
    void TearDown() { HttpClient::destroyInstance(); }
};
}

TEST_F(HttpClientTest, RepliesArriveOnTheMainThreadInsideThePump)
{
    LoopbackServer server;
    Target get;
    Target post;
    HttpRequest* request = MakeRequest(HttpRequest::Type::Get, server.url("/hello"), &get);
    HttpClient::getInstance()->send(request);
    request->release();
    request = MakeRequest(HttpRequest::Type::Post, server.url("/echo"), &post);
    // The length is that of the text alone, 9 characters without the closing null.
    request->setRequestData("data=a_b-", 9);
    HttpClient::getInstance()->send(request);
    request->release();

    // Nothing is delivered behind the main thread's back.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The pause gives a local reply ample time to come in, so a count of 0 means that it is
    // waiting for the pump.
    EXPECT_EQ(0, get.calls);
    ASSERT_TRUE(PumpReplies());

    EXPECT_EQ(1, get.calls);
    EXPECT_TRUE(get.onMainThread);
    EXPECT_TRUE(get.succeed);
    EXPECT_EQ(200, get.status);
    EXPECT_EQ("hi", get.body);
    EXPECT_EQ(1, post.calls);
    EXPECT_EQ(201, post.status);
    // No content type was set on the request, so this is the one the client sends for a post by
    // default.
    EXPECT_EQ("application/x-www-form-urlencoded|data=a_b-", post.body);

    std::vector<eng::HttpSentRequest> sent = HttpClient::getInstance()->sentRequests();
    ASSERT_EQ(2u, sent.size());
    EXPECT_EQ(HttpRequest::Type::Post, sent[1].type);
    EXPECT_EQ(server.url("/echo"), sent[1].url);
    EXPECT_EQ(std::string("data=a_b-"), std::string(sent[1].body.begin(), sent[1].body.end()));
}

TEST_F(HttpClientTest, TargetLetGoByItsOwnerIsKeptAliveButNotCalled)
{
    LoopbackServer server;
    bool destroyed = false;
    auto* target = new Target(&destroyed);
    HttpRequest* request = MakeRequest(HttpRequest::Type::Get, server.url("/hello"), target);
    HttpClient::getInstance()->send(request);
    request->release();
    // From here the request holds the last reference. The client takes that as a sign that nobody
    // wants the reply, skips the callback and lets the target die with the request.
    target->release();
    EXPECT_FALSE(destroyed);

    int callsBefore = Target::s_AllCalls;
    ASSERT_TRUE(PumpReplies());
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(callsBefore, Target::s_AllCalls);
}

TEST_F(HttpClientTest, NoReplyIsReportedAsMissing)
{
    int closedPort = 0;
    {
        LoopbackServer server;
        // The server is gone at the end of this block, which leaves a port number where nothing
        // listens.
        closedPort = server.port();
    }
    const std::string urls[] = {
        "http://127.0.0.1:" + std::to_string(closedPort) + "/x", // refused
        "https://127.0.0.1:" + std::to_string(closedPort) + "/x",
        "ftp://127.0.0.1/x",
        "http:///x",
        "http://127.0.0.1/a b",
        "no scheme",
    };
    for (const std::string& url : urls)
    {
        Target target;
        HttpRequest* request = MakeRequest(HttpRequest::Type::Get, url, &target);
        HttpClient::getInstance()->send(request);
        request->release();
        // Pumping inside the loop finishes each request before its stack target goes out of scope.
        ASSERT_TRUE(PumpReplies()) << url;
        // Addresses that cannot be used at all are reported in the same way as a refused
        // connection: one callback, with status 0 and no body.
        EXPECT_EQ(1, target.calls) << url;
        EXPECT_FALSE(target.succeed) << url;
        EXPECT_EQ(0, target.status) << url;
        EXPECT_TRUE(target.body.empty()) << url;
    }
}

TEST_F(HttpClientTest, ResponderAnswersInsteadOfTheNetworkAndShutdownDropsTheRest)
{
    HttpClient::getInstance()->setResponder([](const eng::HttpSentRequest& sent, int& status, std::vector<char>& body) {
        // Returning false makes this a missing reply; true delivers the status and body filled in
        // below, here the address itself.
        if (sent.url.find("down") != std::string::npos)
            return false;
        status = 200;
        body.assign(sent.url.begin(), sent.url.end());
        return true;
    });
    Target up;
    Target down;
    for (Target* target : {&up, &down})
    {
        HttpRequest* request = MakeRequest(HttpRequest::Type::Get, target == &up ? "http://up/" : "http://down/", target);
        HttpClient::getInstance()->send(request);
        request->release();
    }
    ASSERT_TRUE(PumpReplies());
    EXPECT_EQ("http://up/", up.body);
    EXPECT_FALSE(down.succeed);

    // Requests still undelivered at shutdown give their references back.
    bool destroyed = false;
    auto* target = new Target(&destroyed);
    HttpRequest* request = MakeRequest(HttpRequest::Type::Get, "http://up/", target);
    target->release();
    HttpClient::getInstance()->send(request);
    request->release();
    // Nothing was pumped since the send, so the reply cannot have been delivered. The target has
    // to be freed within this call, not by later main-thread work.
    HttpClient::destroyInstance();
    EXPECT_TRUE(destroyed);
    // Work posted for the dropped request may still be queued, and running it must not need the
    // destroyed client.
    eng::MainThread::runPending();
}

TEST_F(HttpClientTest, AReplyLaterThanTheReadTimeOutIsMissing)
{
    LoopbackServer server;
    // Both limits end well before /slow answers at 1.5 s, so the request is given up while the
    // server is still sleeping.
    HttpClient::getInstance()->setTimeouts(1, 1);
    Target target;
    HttpRequest* request = MakeRequest(HttpRequest::Type::Get, server.url("/slow"), &target);
    HttpClient::getInstance()->send(request);
    request->release();
    ASSERT_TRUE(PumpReplies());
    EXPECT_EQ(1, target.calls);
    EXPECT_FALSE(target.succeed);
}

// Names are looked up apart from the transfer: a name found is connected to at
// its address, one not found is a missing reply, and a lookup that never ends
// (a name server that does not answer) is left behind by the shutdown, which
// gives its request back without waiting.
TEST_F(HttpClientTest, ALookupUnderWayDoesNotHoldTheShutdown)
{
    LoopbackServer server;
    // Looking up "stuck.test" blocks until Release, "game.test" leads to the local server, and
    // "nowhere.test" is not found.
    test_support::c_BlockedLookup lookup("stuck.test", "game.test");
    Target found;
    Target missing;
    for (Target* target : {&found, &missing})
    {
        std::string url = target == &found ? "http://game.test:" + std::to_string(server.port()) + "/hello"
                                           : "http://nowhere.test/hello";
        HttpRequest* request = MakeRequest(HttpRequest::Type::Get, url, target);
        HttpClient::getInstance()->send(request);
        request->release();
    }
    ASSERT_TRUE(PumpReplies());
    EXPECT_EQ("hi", found.body);
    EXPECT_EQ(1, missing.calls);
    EXPECT_FALSE(missing.succeed);

    bool destroyed = false;
    auto* target = new Target(&destroyed);
    HttpRequest* request = MakeRequest(HttpRequest::Type::Get, "http://stuck.test/x", target);
    target->release();
    HttpClient::getInstance()->send(request);
    request->release();
    // Without this wait the shutdown could come before the lookup had begun, and the checks below
    // would prove nothing.
    ASSERT_TRUE(lookup.WaitUntilBlocked(30));
    int callsBefore = Target::s_AllCalls;
    HttpClient::destroyInstance();
    // Has to be read before Release: a lookup still blocked at this point shows that
    // destroyInstance returned without it.
    EXPECT_TRUE(lookup.StillBlocked()) << "the shutdown waited for the lookup";
    EXPECT_TRUE(destroyed);
    lookup.Release();
    // The lookup can finish now, after its client has gone; whatever it posts must not call a
    // target, which the shared count confirms.
    eng::MainThread::runPending();
    EXPECT_EQ(callsBefore, Target::s_AllCalls);
}
