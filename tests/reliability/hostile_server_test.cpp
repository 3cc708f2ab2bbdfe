// Servers on loopback that send what no honest server would, each in a test,
// against the running game's links: the link closes or the stage times out and
// is tried again, nothing half-read reaches the records, and the game goes on.
// Leaks show at the end of the run (LeakSanitizer).
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "support/online_game.h"

namespace
{
using namespace online_game;
using Bytes = std::vector<uint8_t>;

Bytes Wire(const Message& frame)
{
    Bytes bytes(frame.HeaderBytes(), frame.HeaderBytes() + Message::k_HeaderSize);
    bytes.insert(bytes.end(), frame.Body().begin(), frame.Body().end());
    return bytes;
}

class HostileServer : public OnlineGameTest
{
protected:
    // A login server that answers the register request with these bytes, then
    // closes when told to; the leaderboard server is an honest one.
    void StartLoginServer(const Bytes& answer, bool thenClose)
    {
        StartServers();
        m_Login.reset(new LoopbackServer([answer, thenClose](LoopbackServer& server, Message& frame) {
            if (frame.GetID() != MessageID::CS_REGISTER)
                return;
            server.SendRaw(answer);
            if (thenClose)
                server.CloseClient();
        }));
        PointLoginAt(m_Login->Port());
    }

    // The register reply an honest login server gives this game.
    Message HonestReply() { return LoginReply(MessageID::SC_REGISTER_SUCCEED, s_LoginScript(), m_Leaderboard->Port()); }

    // Nothing of a reply was taken: no account id, no player id, no stage.
    void ExpectNothingTaken()
    {
        EXPECT_EQ(k_NoAccount, m_User.m_AccountID);
        EXPECT_EQ(0u, m_Player->m_NetworkPlayerID);
        EXPECT_FALSE(g_LeaderboardNetwork->IsConnected());
        EXPECT_EQ(0, m_Game->m_GameServerPort);
    }

    // The open stage runs out 60 s after it began and the next login comes 4 s later.
    void ExpectTheStageTriedAgain(int accepted)
    {
        Advance(70.0f, 0.25f, [&] { return m_Game->m_LoginConnecting && !m_Game->m_LoginSent && m_Elapsed > 60.0f; });
        EXPECT_TRUE(m_Game->m_LoginConnecting);
        EXPECT_TRUE(RunUntil([&] { return m_Login->Accepted() == accepted + 1; }));
    }
};

TEST_F(HostileServer, FrameClaimingFourGiBClosesTheLinkAndTheLoginIsTriedAgain)
{
    StartLoginServer({0x00, 0x64, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 'h', 'i'}, false);
    m_Game->Reconnect();
    ASSERT_TRUE(RunUntil([&] { return m_Game->m_LoginSent && !g_Network->IsConnected(); }));
    EXPECT_TRUE(m_Listener.ids.empty());
    ExpectNothingTaken();
    m_Elapsed = 0.0f;
    ExpectTheStageTriedAgain(1);
}

TEST_F(HostileServer, ReplyCutAtEveryByteIsNeverTaken)
{
    StartServers();
    Bytes whole = Wire(HonestReply());
    for (size_t cut = 0; cut < whole.size(); ++cut)
    {
        SCOPED_TRACE("cut after " + std::to_string(cut) + " bytes");
        StartLoginServer(Bytes(whole.begin(), whole.begin() + static_cast<long>(cut)), true);
        m_Game->Reconnect();
        ASSERT_TRUE(RunUntil([&] { return m_Login->Accepted() == 1 && m_Login->ClientGone() && !g_Network->IsConnected(); }));
        Step(0.0f);
        EXPECT_TRUE(m_Listener.ids.empty());
        ExpectNothingTaken();
        EXPECT_TRUE(m_Game->m_LoginSent) << "the stage stays open until its time runs out";
        g_Network->Close();
        m_Game->ClearLinkState();
    }
}

TEST_F(HostileServer, RepliesWithFieldsMissingOrExtraTakeNothing)
{
    StartServers();
    uint16_t port = m_Leaderboard->Port();
    struct s_Case
    {
        const char* name;
        Message reply;
    };
    // Push order: account id, player id, port, host, ticket, token.
    std::vector<s_Case> cases;
    Message noToken = Frame(MessageID::SC_REGISTER_SUCCEED);
    noToken.PushString(k_Account);
    noToken.PushLong(k_ServerPlayerID);
    PushShort(noToken, static_cast<int16_t>(port));
    noToken.PushString("127.0.0.1");
    noToken.PushLong(k_Ticket);
    cases.push_back({"no token", noToken});
    Message extraLast = HonestReply();
    extraLast.PushLong(7);
    cases.push_back({"an extra number after the token", extraLast});
    Message extraFirst = Frame(MessageID::SC_REGISTER_SUCCEED);
    extraFirst.PushString("before everything");
    Message honest = HonestReply();
    extraFirst.Body().insert(extraFirst.Body().end(), honest.Body().begin(), honest.Body().end());
    extraFirst.SyncBodyLength();
    cases.push_back({"an extra text before the account id", extraFirst});
    cases.push_back({"an empty body", Frame(MessageID::SC_REGISTER_SUCCEED)});
    for (const s_Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        StartLoginServer(Wire(c.reply), false);
        m_Game->Reconnect();
        ASSERT_TRUE(RunUntil([&] { return m_Listener.ids.size() == 1; }));
        ExpectNothingTaken();
        EXPECT_TRUE(g_Network->IsConnected());
        m_Listener.ids.clear();
        g_Network->Close();
        m_Game->ClearLinkState();
    }
}

TEST_F(HostileServer, SlowDripOfOneByteAFrameIsReadWhole)
{
    StartServers();
    Bytes whole = Wire(HonestReply());
    std::atomic<bool> asked{false};
    m_Login.reset(new LoopbackServer([&asked](LoopbackServer&, Message& frame) {
        if (frame.GetID() == MessageID::CS_REGISTER)
            asked = true;
    }));
    PointLoginAt(m_Login->Port());
    m_Game->Reconnect();
    ASSERT_TRUE(RunUntil([&] { return asked.load(); }));
    for (uint8_t byte : whole)
    {
        m_Login->SendRaw({byte});
        Step(1.0f / 60.0f);
        EXPECT_TRUE(m_Listener.ids.empty() || m_Listener.ids.size() == 1);
    }
    ASSERT_TRUE(RunUntil([&] { return LoggedIn(); }));
    EXPECT_EQ(k_Account, m_User.m_AccountID);
    EXPECT_EQ(static_cast<uint64_t>(k_ServerPlayerID), m_Player->m_NetworkPlayerID);
}

TEST_F(HostileServer, LeaderboardClosingInsideAFrameDropsTheLinkAndLogsInAgainLater)
{
    LogInByPlayerID();
    m_Leaderboard->SendRaw({0x07, 0xD0, 0, 0, 0, 0, 0, 40, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    m_Leaderboard->CloseClient();
    ASSERT_TRUE(RunUntil([&] { return m_Game->m_ReconnectTimer > 0.0f; }));
    EXPECT_FALSE(g_LeaderboardNetwork->IsConnected());
    EXPECT_EQ(0u, m_Player->m_CurrentRank);
    Advance(121.0f, 0.5f);
    ASSERT_TRUE(RunUntil([&] { return LoggedIn(); }));
    EXPECT_EQ(2, m_Leaderboard->Accepted());
}

TEST_F(HostileServer, LeaderboardThatNeverAnswersIsClosedAndTheLoginIsTriedAgain)
{
    StartServers(s_LoginScript(), false);
    m_Game->Reconnect();
    ASSERT_TRUE(RunUntil([&] { return m_Game->m_GameServerLoginSent; }));
    m_Elapsed = 0.0f;
    Advance(100.0f, 0.25f, [&] { return !m_Game->m_GameServerLoginSent; });
    EXPECT_NEAR(60.5f, m_Elapsed, 0.01f);
    EXPECT_FALSE(g_LeaderboardNetwork->IsConnected());
    Advance(10.0f, 0.25f, [&] { return m_Game->m_LoginConnecting; });
    EXPECT_TRUE(m_Game->m_LoginConnecting);
    EXPECT_TRUE(RunUntil([&] { return m_Login->Accepted() == 2; }));
}
}
