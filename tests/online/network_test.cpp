/*
 * Runs a Network link against a server on the loopback address and checks connecting, framing in
 * both directions and the ways a connection ends. The link works in the background, so the tests
 * wait for conditions with WaitUntil. Received frames stay queued until Update hands them to the
 * listener, so a test has to call Update before it looks there. Start may follow Close, and some
 * tests reuse one link that way.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/log.h"
#include "support/blocked_lookup.h"
#include "support/loopback_server.h"
#include "online/message_ids.h"
#include "online/network.h"

namespace
{
using Bytes = std::vector<uint8_t>;

class RecordingListener : public NetworkListener
{
public:
    void OnMessage(std::shared_ptr<owned_message> message) override
    {
        // Id and body are recorded as copies, and the same index in both vectors belongs to the
        // same frame.
        ids.push_back(message->msg.GetID());
        bodies.push_back(message->msg.Body());
        EXPECT_NE(nullptr, message->remote);
    }
    std::vector<uint16_t> ids;
    std::vector<Bytes> bodies;
};

struct NetworkLink : ::testing::Test
{
    NetworkLink() { link.SetListener(&listener); }

    bool ConnectTo(const LoopbackServer& server)
    {
        link.Start("127.0.0.1", server.Port());
        // Waits for both ends, since the link's own readiness does not prove that the server has
        // counted its accept yet.
        return WaitUntil([&] { return link.IsReady() && server.Accepted() > 0; });
    }

    // Updates until the listener has seen the count of frames (real time bound).
    bool DeliverUntil(size_t count)
    {
        return WaitUntil([&] {
            link.Update(0.0f);
            // With >= a surplus frame also ends the wait, and then fails the exact comparison of
            // ids in the test.
            return listener.ids.size() >= count;
        });
    }

    // Declared before the link so that it is destroyed after it: the link is given a pointer to
    // this listener.
    RecordingListener listener;
    Network link;
};

}

TEST_F(NetworkLink, CloseBeforeStartAndStartAgainAfterClose)
{
    auto before = std::chrono::steady_clock::now();
    link.Close();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(1));
    EXPECT_FALSE(link.IsConnected());
    link.Send(std::make_shared<Message>(Frame(MessageID::CS_KEEP_ALIVE)));  // no socket: dropped

    LoopbackServer server;
    ASSERT_TRUE(server.Listening());
    ASSERT_TRUE(ConnectTo(server));
    link.Close();
    EXPECT_FALSE(link.IsConnected());
    EXPECT_FALSE(link.IsReady());
    // The server learns at once that the link let go, not at the next Start.
    EXPECT_TRUE(WaitUntil([&] { return server.ClientGone(); }));

    // ConnectTo asks for Accepted() > 0, which the first connection already satisfies, so this
    // time it waits on IsReady alone.
    ASSERT_TRUE(ConnectTo(server));
    // The client can be ready before the server's accept has been counted.
    EXPECT_TRUE(WaitUntil([&] { return server.Accepted() == 2; }));
}

TEST_F(NetworkLink, FramesAreWrittenInOrderHeaderThenBody)
{
    LoopbackServer server;
    ASSERT_TRUE(ConnectTo(server));
    auto keepAlive = std::make_shared<Message>(Frame(MessageID::CS_KEEP_ALIVE));
    auto score = std::make_shared<Message>(Frame(MessageID::CS_INFERNO_SCORE));
    score->PushLong(1102);
    auto login = std::make_shared<Message>(Frame(MessageID::CS_LOGIN_BY_ACCOUNT));
    login->PushString("ab");
    link.Send(keepAlive);
    link.Send(score);
    link.Send(login);

    Bytes expected = {0x00, 0x32, 0, 0, 0, 0, 0, 0,                          // keep-alive, header only
                      0x03, 0xE8, 0, 0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0x04, 0x4E,  // score 1102
                      0x00, 0x04, 0, 0, 0, 0, 0, 11, 0x20, 'a', 'b', 2, 0, 0, 0, 3, 0, 0, 0};
    // The three frames take 8 + 16 + 19 = 43 bytes. TCP keeps no frame borders, so the wait is for
    // a byte count and not for arrivals.
    ASSERT_TRUE(WaitUntil([&] { return server.RawReceived().size() >= expected.size(); }));
    EXPECT_EQ(expected, server.RawReceived());
    std::vector<Message> frames = server.Received();
    ASSERT_EQ(3u, frames.size());
    EXPECT_EQ("ab", frames[2].GetString());
}

TEST_F(NetworkLink, ReceivedFramesReachTheListenerInOrder)
{
    LoopbackServer server;
    ASSERT_TRUE(ConnectTo(server));
    Message rank = Frame(MessageID::SEND_CURRENT_RANK);
    rank.PushLong(42);
    Message unknown = Frame(7777);
    unknown.PushString("text");
    server.Send(Frame(MessageID::SC_LOGIN_TOKEN_ACCEPTED));  // empty body
    server.Send(rank);
    server.Send(Frame(MessageID::SC_LOGIN_FAILED));
    server.Send(unknown);

    ASSERT_TRUE(DeliverUntil(4));
    EXPECT_EQ((std::vector<uint16_t>{103, 2000, 102, 7777}), listener.ids);
    EXPECT_TRUE(listener.bodies[0].empty());
    EXPECT_EQ(rank.Body(), listener.bodies[1]);
    EXPECT_TRUE(listener.bodies[2].empty());
    EXPECT_EQ(unknown.Body(), listener.bodies[3]);
    // A login failure and the id 7777 are passed on like other frames, and neither ends the link.
    EXPECT_TRUE(link.IsReady());
}

TEST_F(NetworkLink, RefusedConnectGivesOneLocalFailureFrame)
{
    link.Start("127.0.0.1", LoopbackServer::ClosedPort());
    ASSERT_TRUE(DeliverUntil(1));
    // No server took part, so frame 51 comes from the link itself, yet it reaches the listener
    // through Update like a received one.
    EXPECT_EQ((std::vector<uint16_t>{51}), listener.ids);
    EXPECT_TRUE(listener.bodies[0].empty());
    EXPECT_FALSE(link.IsConnected());
    EXPECT_FALSE(link.IsReady());
    // Leaves time for a second failure frame to turn up, which the count after the next Update
    // would show.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    link.Update(0.0f);
    EXPECT_EQ(1u, listener.ids.size());
}

TEST_F(NetworkLink, LinkDropsWhenTheServerGoesAwayOrOversteps)
{
    struct s_Case
    {
        const char* name;
        Bytes raw;  // sent before the server closes or not
        bool serverCloses;
    };
    // A header announcing 200,000 body bytes: more than any legal frame.
    const s_Case cases[] = {
        {"server closes", {}, true},
        {"oversized body length", {0x07, 0xD0, 0, 0, 0x00, 0x03, 0x0D, 0x40}, false},
        {"close inside a frame", {0x07, 0xD0, 0, 0, 0, 0, 0, 8, 0, 0}, true},
    };
    for (const s_Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LoopbackServer server;
        ASSERT_TRUE(ConnectTo(server));
        if (!c.raw.empty())
            server.SendRaw(c.raw);
        if (c.serverCloses)
            server.CloseClient();
        // With the oversized length the server keeps its side open, so the link has to let go by
        // itself. ClientGone then shows that the socket was really closed, beyond what IsConnected
        // reports.
        EXPECT_TRUE(WaitUntil([&] { return !link.IsConnected(); }));
        EXPECT_FALSE(link.IsReady());
        EXPECT_TRUE(WaitUntil([&] { return server.ClientGone(); }));
        link.Update(0.0f);
        // Losing an established connection gives no local failure frame, unlike a refused connect,
        // and a frame cut short is not delivered.
        EXPECT_TRUE(listener.ids.empty());
        link.Close();
    }
}

TEST_F(NetworkLink, FramesReceivedBeforeCloseAreDeliveredAfterIt)
{
    LoopbackServer server;
    ASSERT_TRUE(ConnectTo(server));
    Message rank = Frame(MessageID::SEND_CURRENT_RANK);
    rank.PushLong(9);
    server.Send(rank);
    server.Send(rank);
    // The close arrives after both frames, so once the link has seen it both
    // are queued, not yet handed over.
    server.CloseClient();
    // Without this wait Close could come while the frames are still on their way, and the test
    // would depend on timing.
    ASSERT_TRUE(WaitUntil([&] { return !link.IsConnected(); }));
    link.Close();
    EXPECT_TRUE(listener.ids.empty());
    link.Update(0.0f);
    EXPECT_EQ((std::vector<uint16_t>{2000, 2000}), listener.ids);
}

TEST_F(NetworkLink, FailedNameLookupIsLoggedAndMakesNoConnection)
{
    eng::LogSink::clear();
    // Names under .invalid are reserved so that they do not resolve.
    link.Start("nonexistent.invalid", 7000);
    EXPECT_TRUE(WaitUntil([] { return eng::LogSink::contains("DNS resolution failed: "); }, 6));
    EXPECT_FALSE(link.IsConnected());
    link.Update(0.0f);
    // A failed lookup shows in the log alone; the listener gets no frame 51 as it does for a
    // refused connect.
    EXPECT_TRUE(listener.ids.empty());
}

// A name is looked up on a thread of its own: found, the link connects to its
// address; still blocked (a name server that does not answer), it holds
// neither Close nor the end of the link.
TEST_F(NetworkLink, ANameLookupUnderWayDoesNotHoldClose)
{
    // The first name stays blocked until Release, while the second resolves, as the connect below
    // needs.
    test_support::c_BlockedLookup lookup("stuck.test", "game.test");
    LoopbackServer server;
    link.Start("game.test", server.Port());
    EXPECT_TRUE(WaitUntil([&] { return link.IsReady() && server.Accepted() > 0; }));
    link.Close();

    link.Start("stuck.test", server.Port());
    ASSERT_TRUE(lookup.WaitUntilBlocked(30));
    link.Close();
    EXPECT_TRUE(lookup.StillBlocked()) << "Close waited for the lookup";
    // The lookup is let go after Close, and its late answer must not bring the connection up.
    lookup.Release();
    link.Update(0.0f);
    EXPECT_FALSE(link.IsConnected());
}

// GoogleTest does not allow TEST and TEST_F in one suite, and the fixture's link would outlive the
// test body, so this test has a suite and a link of its own.
TEST(NetworkEnd, ALinkEndsWhileItsNameIsStillLookedUp)
{
    // Declared outside the inner scope so that it can still be asked once the link is gone.
    test_support::c_BlockedLookup lookup("stuck.test");
    {
        Network link;
        link.Start("stuck.test", 7000);
        ASSERT_TRUE(lookup.WaitUntilBlocked(30));
    }
    EXPECT_TRUE(lookup.StillBlocked()) << "the link's end waited for the lookup";
}
