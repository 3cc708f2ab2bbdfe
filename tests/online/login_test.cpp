/*
 * Plays the game's login against loopback servers in two stages: the login server's reply gives
 * the player's ids, a token and the leaderboard's address, and the game then presents these to the
 * leaderboard server. The tests set the stored account and player id, start a scripted server,
 * call Reconnect and compare what the servers received with the game's flags and timers. Advance
 * moves the game's timers in frames of a chosen length, while WaitUntil waits for something to
 * show at the servers. Cases in a loop share one game, so each ends by closing its links and
 * clearing the link state.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support/online_game.h"

namespace
{
using namespace online_game;

// Adds nothing to the shared fixture; it just gives these tests a suite name of their own.
class OnlineLogin : public OnlineGameTest
{
};
}

TEST_F(OnlineLogin, EachLoginModeReachesTheLeaderboard)
{
    struct s_Case
    {
        const char* name;
        const char* accountID;
        int64_t ownPlayerID;
        std::vector<int> towerScores;
        uint16_t request;
        int mode;
        int64_t expectedPlayerID;  // stored once logged in
        int64_t sentTotal;         // 0: no score goes out after the token is accepted
    };
    // The stored record decides the mode. Without a full account id the game registers, so "ABC"
    // counts as none; with one it logs in by account while the player id is 0, and by player id
    // otherwise. The sent total is not the plain sum of the scores: {0, 500} goes out as 525, {10}
    // as 10.
    const s_Case cases[] = {
        {"register", k_NoAccount, 0, {0, 500}, MessageID::CS_REGISTER, 0, k_ServerPlayerID, 525},
        {"short account id registers", "ABC", 0, {0}, MessageID::CS_REGISTER, 0, k_ServerPlayerID, 0},
        {"by account", k_OtherAccount, 0, {0}, MessageID::CS_LOGIN_BY_ACCOUNT, 1, k_ServerPlayerID, 0},
        {"by player id", k_OtherAccount, k_OwnPlayerID, {10}, MessageID::CS_LOGIN_BY_PLAYER_ID, 2, k_OwnPlayerID, 10},
    };
    for (const s_Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_User.m_AccountID = c.accountID;
        m_Player->m_NetworkPlayerID = static_cast<uint64_t>(c.ownPlayerID);
        m_Player->m_InfernoScores = c.towerScores;
        s_LoginScript script;
        // The reply must hold a player id exactly when our record has none, since the game reads
        // the reply's layout by its own record.
        script.sendPlayerID = c.ownPlayerID == 0;
        StartServers(script);
        m_Game->Reconnect();
        EXPECT_EQ(c.mode, m_Game->m_LoginMode);
        ASSERT_TRUE(RunUntil([&] { return LoggedIn(); }));

        std::vector<Message> requests = m_Login->Received();
        ASSERT_EQ(1u, requests.size());
        // Reading takes fields off the front of the message, so the reads below must follow the
        // order in which they were written: account first, then player id. The empty body at the
        // end proves that nothing else was sent, and for a registration that nothing was sent at
        // all.
        Message& request = requests[0];
        EXPECT_EQ(c.request, request.GetID());
        if (c.mode != 0)
        {
            EXPECT_EQ(c.accountID, request.GetString());
        }
        if (c.mode == 2)
        {
            EXPECT_EQ(c.ownPlayerID, request.GetLong());
        }
        EXPECT_TRUE(request.Body().empty());
        // The login link is let go once its reply is in.
        EXPECT_TRUE(WaitUntil([&] { return m_Login->ClientGone(); }));
        EXPECT_FALSE(g_Network->IsConnected());

        // A registration stores the account the server gave; the other modes keep the one they
        // logged in with.
        const std::string account = c.mode == 0 ? k_Account : c.accountID;
        EXPECT_EQ(account, m_User.m_AccountID);
        EXPECT_EQ(static_cast<uint64_t>(c.expectedPlayerID), m_Player->m_NetworkPlayerID);
        // The leaderboard login carries account, player id, token and ticket in this order,
        // whatever the login mode was.
        std::vector<Message> logins = Frames(*m_Leaderboard, MessageID::CS_LOGIN_GAME_SERVER);
        ASSERT_EQ(1u, logins.size());
        EXPECT_EQ(account, logins[0].GetString());
        EXPECT_EQ(c.expectedPlayerID, logins[0].GetLong());
        EXPECT_EQ(k_Token, logins[0].GetString());
        EXPECT_EQ(k_Ticket, logins[0].GetLong());
        EXPECT_TRUE(logins[0].Body().empty());
        EXPECT_EQ("127.0.0.1", m_Game->m_GameServerHost);
        EXPECT_EQ(m_Leaderboard->Port(), m_Game->m_GameServerPort);

        // A keep-alive sent after the score shows the score's turn has passed.
        g_LeaderboardNetwork->Send(std::make_shared<Message>(Frame(MessageID::CS_KEEP_ALIVE)));
        ASSERT_TRUE(WaitUntil([&] { return !Frames(*m_Leaderboard, MessageID::CS_KEEP_ALIVE).empty(); }));
        std::vector<Message> scores = Frames(*m_Leaderboard, MessageID::CS_INFERNO_SCORE);
        ASSERT_EQ(c.sentTotal != 0 ? 1u : 0u, scores.size());
        if (c.sentTotal != 0)
        {
            EXPECT_EQ(c.sentTotal, scores[0].GetLong());
        }

        // Nothing that identifies the player reaches the log or the statistics.
        const std::string secrets[] = {k_Account, c.accountID, k_Token, std::to_string(k_Ticket),
                                       std::to_string(c.expectedPlayerID)};
        for (const std::string& secret : secrets)
        {
            // Very short values such as "ABC" could turn up in a log or an address by chance, so
            // they prove nothing.
            if (secret.size() < 4)
                continue;
            EXPECT_FALSE(eng::LogSink::contains(secret)) << secret;
            for (const eng::HttpSentRequest& sent : eng::HttpClient::getInstance()->sentRequests())
                EXPECT_EQ(std::string::npos, sent.url.find(secret)) << secret;
        }
        g_Network->Close();
        g_LeaderboardNetwork->Close();
        m_Game->ClearLinkState();
    }
}

TEST_F(OnlineLogin, ReplyLaidOutAgainstOurRecordIsRefused)
{
    struct s_Case
    {
        const char* name;
        const char* accountID;
        int64_t ownPlayerID;
        bool replyHasPlayerID;
        uint16_t reply;
    };
    // Each row breaks the rule that a reply holds a player id just when our record is 0: two leave
    // out an id we lack, two send one we have.
    const s_Case cases[] = {
        // Read as if it held one, the account field's lengths would become our player id.
        {"register reply without the id we lack", k_NoAccount, 0, false, MessageID::SC_REGISTER_SUCCEED},
        {"register reply with an id we have", k_NoAccount, k_OwnPlayerID, true, MessageID::SC_REGISTER_SUCCEED},
        {"login reply without the id we lack", k_Account, 0, false, MessageID::SC_LOGIN_SUCCEED},
        {"login reply with an id we have", k_Account, k_OwnPlayerID, true, MessageID::SC_LOGIN_SUCCEED},
    };
    for (const s_Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_User.m_AccountID = c.accountID;
        m_Player->m_NetworkPlayerID = static_cast<uint64_t>(c.ownPlayerID);
        s_LoginScript script;
        script.sendPlayerID = c.replyHasPlayerID;
        StartServers(script);
        m_Game->Reconnect();
        // Waits for the listener to hear the reply, so the checks below show that it was refused
        // and not merely late.
        ASSERT_TRUE(RunUntil([&] { return m_Listener.ids.size() == 1; }));
        EXPECT_EQ(c.reply, m_Listener.ids[0]);
        // Nothing is taken from it: the stage stays open until its time runs out.
        EXPECT_TRUE(m_Game->m_LoginSent);
        EXPECT_TRUE(g_Network->IsConnected());
        EXPECT_FALSE(g_LeaderboardNetwork->IsConnected());
        EXPECT_EQ(static_cast<uint64_t>(c.ownPlayerID), m_Player->m_NetworkPlayerID);
        EXPECT_EQ(c.accountID, m_User.m_AccountID);
        // Port 0 shows that no leaderboard address was taken from the reply.
        EXPECT_EQ(0, m_Game->m_GameServerPort);
        // The wait above expects exactly one id, so an id left from this case would upset the
        // next.
        m_Listener.ids.clear();
        g_Network->Close();
        m_Game->ClearLinkState();
    }
}

TEST_F(OnlineLogin, ReplyThatGivesNoUsableLeaderboardStartsNoStage)
{
    struct s_Case
    {
        const char* name;
        std::string accountID;
        std::string host;
        int port;
    };
    // Each row spoils one field of an otherwise usable reply. Carried in 16 bits and read as
    // signed, the port 40000 becomes -25536.
    const s_Case cases[] = {
        {"account id of 31 characters", std::string(31, 'a'), "127.0.0.1", 0},
        {"empty host", k_Account, "", 0},
        {"host that is no host name", k_Account, "127.0.0.1; rm -rf", 0},
        {"host over 255 bytes", k_Account, std::string(300, 'h'), 0},
        {"port above what 16 bits carry as positive", k_Account, "127.0.0.1", 40000},
    };
    for (const s_Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_User.m_AccountID = k_NoAccount;
        m_Player->m_NetworkPlayerID = 0;
        s_LoginScript script;
        script.accountID = c.accountID;
        script.host = c.host;
        script.port = c.port;
        StartServers(script);
        m_Game->Reconnect();
        ASSERT_TRUE(RunUntil([&] { return m_Login->ClientGone() && m_Login->Accepted() == 1; }));
        RunUntil([&] { return !g_Network->IsConnected(); });
        EXPECT_FALSE(m_Game->IsLinkPending());
        EXPECT_FALSE(g_LeaderboardNetwork->IsConnected());
        EXPECT_EQ(static_cast<uint64_t>(k_ServerPlayerID), m_Player->m_NetworkPlayerID);
        // An account id is stored only at exactly 32 characters, so the one with 31 leaves
        // k_NoAccount in place. The player id from the same reply is kept all the same, even when
        // the leaderboard address is refused.
        EXPECT_EQ(c.accountID.size() == 32 ? c.accountID : std::string(k_NoAccount), m_User.m_AccountID);
        // Both links down, nothing pending: the next login comes 120 s later.
        Step(0.0f);
        EXPECT_FLOAT_EQ(120.0f, m_Game->m_ReconnectTimer);
        // After 119 s one second is still left and no second login has come; the next 1.5 s carry
        // the timer past 120.
        Advance(119.0f, 0.5f);
        EXPECT_EQ(1, m_Login->Accepted());
        Advance(1.5f, 0.5f);
        // The next login has begun; on a quick link it may be past connecting.
        EXPECT_TRUE(m_Game->m_LoginConnecting || m_Game->m_LoginSent || m_Login->Accepted() == 2);
        EXPECT_TRUE(WaitUntil([&] { return m_Login->Accepted() == 2; }));
        g_Network->Close();
        m_Game->ClearLinkState();
    }
}

TEST_F(OnlineLogin, SilentServerIsClosedAfter60SecondsAndTriedAgain4SecondsLater)
{
    s_LoginScript script;
    script.answer = false;
    StartServers(script);
    m_Game->Reconnect();
    ASSERT_TRUE(RunUntil([&] { return m_Game->m_LoginSent; }));
    EXPECT_FLOAT_EQ(120.0f, m_Game->m_ReconnectTimer);
    ASSERT_TRUE(WaitUntil([&] { return m_Login->Received().size() == 1; }));

    m_Elapsed = 0.0f;
    // The frame compares the timer before it subtracts. From 120, 241 frames of 0.25 s leave
    // 59.75; frame 242, at 60.5 s, finds it below 60, closes the link, sets 4 and takes off its
    // own 0.25.
    Advance(100.0f, 0.25f, [&] { return !m_Game->m_LoginSent; });
    EXPECT_NEAR(60.5f, m_Elapsed, 0.01f);  // the first frame below 60
    EXPECT_FLOAT_EQ(3.75f, m_Game->m_ReconnectTimer);  // 4, less that frame
    EXPECT_FALSE(g_Network->IsConnected());
    EXPECT_TRUE(WaitUntil([&] { return m_Login->ClientGone(); }));

    m_Elapsed = 0.0f;
    Advance(10.0f, 0.25f, [&] { return m_Game->m_LoginConnecting; });
    // Fifteen frames of 0.25 s bring 3.75 down to 0, and the new connect starts within the last of
    // them.
    EXPECT_NEAR(3.75f, m_Elapsed, 0.01f);
    ASSERT_TRUE(RunUntil([&] { return m_Login->Received().size() == 2; }));
    EXPECT_EQ(2, m_Login->Accepted());
}

TEST_F(OnlineLogin, RefusedConnectIsNotedAndRetried)
{
    // Nothing listens on this port, so the connect is refused at once instead of being left to
    // time out.
    PointLoginAt(LoopbackServer::ClosedPort());
    m_Game->Reconnect();
    ASSERT_TRUE(RunUntil([&] { return !m_Listener.ids.empty(); }));
    EXPECT_EQ((std::vector<uint16_t>{MessageID::UNABLE_CO_CONNECT}), m_Listener.ids);
    // The refusal is reported but does not end the stage. The timer does that, after the same 60.5
    // s as with a silent server, which keeps the game from hammering a dead port.
    EXPECT_TRUE(m_Game->m_LoginConnecting);
    EXPECT_FALSE(g_Network->IsConnected());

    m_Elapsed = 0.0f;
    Advance(100.0f, 0.25f, [&] { return !m_Game->m_LoginConnecting; });
    EXPECT_NEAR(60.5f, m_Elapsed, 0.01f);
    Advance(10.0f, 0.25f, [&] { return m_Game->m_LoginConnecting; });
    ASSERT_TRUE(RunUntil([&] { return m_Listener.ids.size() == 2; }));
    EXPECT_EQ(MessageID::UNABLE_CO_CONNECT, m_Listener.ids[1]);
}

TEST_F(OnlineLogin, LostLeaderboardLinkWaits120SecondsBeforeTheNextLogin)
{
    struct s_Case
    {
        const char* name;
        std::vector<uint8_t> raw;  // sent by the leaderboard server, then it closes unless oversized
    };
    const s_Case cases[] = {
        {"server closes", {}},
        {"oversized body length", {0x07, 0xD0, 0, 0, 0x00, 0x03, 0x0D, 0x40}},
    };
    for (const s_Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogInByPlayerID();
        // In the first case the server closes the link. In the second it sends a header and leaves
        // the closing to the game, which is what ClientGone confirms further down.
        if (c.raw.empty())
            m_Leaderboard->CloseClient();
        else
            m_Leaderboard->SendRaw(c.raw);
        // The timer rests at 0 while logged in, so a value above 0 marks the moment the game
        // notices the loss.
        ASSERT_TRUE(RunUntil([&] { return m_Game->m_ReconnectTimer > 0.0f; }));
        EXPECT_FLOAT_EQ(120.0f, m_Game->m_ReconnectTimer);
        EXPECT_FALSE(g_LeaderboardNetwork->IsConnected());
        EXPECT_TRUE(WaitUntil([&] { return m_Leaderboard->ClientGone(); }));
        Advance(119.5f, 0.5f);
        EXPECT_FALSE(m_Game->m_LoginConnecting);
        // Together with the 119.5 s before, this makes 120.5 s, just past the wait.
        Advance(1.0f, 0.5f);
        EXPECT_TRUE(m_Game->m_LoginConnecting);
        ASSERT_TRUE(RunUntil([&] { return LoggedIn(); }));
        EXPECT_EQ(2, m_Login->Accepted());
        EXPECT_EQ(2, m_Leaderboard->Accepted());
        g_Network->Close();
        g_LeaderboardNetwork->Close();
        m_Game->ClearLinkState();
    }
}

TEST_F(OnlineLogin, LoggedInLinkOnlySendsKeepAliveEvery300Seconds)
{
    LogInByPlayerID();
    m_Elapsed = 0.0f;
    // Starting from 0 makes the count predictable. Three periods need 900 s, or 903 if each
    // restart comes one frame of 1 s late, so 905 s hold three keep-alives and no fourth.
    m_Game->m_KeepAliveTimer = 0.0f;
    Advance(905.0f, 1.0f);
    EXPECT_FLOAT_EQ(0.0f, m_Game->m_ReconnectTimer);
    EXPECT_FALSE(m_Game->IsLinkPending());
    ASSERT_TRUE(WaitUntil([&] { return Frames(*m_Leaderboard, MessageID::CS_KEEP_ALIVE).size() == 3; }));
    for (const Message& frame : Frames(*m_Leaderboard, MessageID::CS_KEEP_ALIVE))
        EXPECT_TRUE(frame.Body().empty());
    EXPECT_EQ(1, m_Login->Accepted());
    EXPECT_EQ(1, m_Leaderboard->Accepted());

    // With the link down the keep-alive is not sent, and its timer still restarts.
    g_LeaderboardNetwork->Close();
    // Set just past the 300 s limit, so that an update of zero length is enough to trigger the
    // keep-alive.
    m_Game->m_KeepAliveTimer = 300.5f;
    g_Network->Update(0.0f);
    m_Game->UpdateConnection(0.0f);
    EXPECT_FLOAT_EQ(0.0f, m_Game->m_KeepAliveTimer);
}

TEST_F(OnlineLogin, ServerMessagesAtAnyTimeAndUnknownOnesChangeNothing)
{
    LogInByPlayerID();
    Message rank = Frame(MessageID::SEND_CURRENT_RANK);
    rank.PushLong(17);
    m_Leaderboard->Send(rank);
    ASSERT_TRUE(RunUntil([&] { return m_Player->m_CurrentRank == 17; }));

    // The listener hears messages the game ignores too, so counting them tells when they have been
    // handled: five ignored ids and one short rank make before + 6. The rank goes last and the
    // link keeps the order, so once it is in, the others have been dealt with.
    size_t before = m_Listener.ids.size();
    const uint16_t ignored[] = {7777, MessageID::SC_LOGIN_FAILED, MessageID::SC_LOGIN_TOKEN_REFUSED,
                                MessageID::SC_LOGIN_TOO_EARLY, MessageID::CS_REGISTER};
    for (uint16_t id : ignored)
    {
        Message frame = Frame(id);
        frame.PushString("noise");
        m_Leaderboard->Send(frame);
    }
    m_Leaderboard->Send(Frame(MessageID::SEND_CURRENT_RANK));  // too short: rank 0
    ASSERT_TRUE(RunUntil([&] { return m_Listener.ids.size() == before + 6; }));
    EXPECT_EQ(0u, m_Player->m_CurrentRank);
    EXPECT_TRUE(LoggedIn());
    EXPECT_EQ(k_OwnPlayerID, static_cast<int64_t>(m_Player->m_NetworkPlayerID));

    // Without a player record the rank has nowhere to go.
    g_GamePlayerData = nullptr;
    m_Leaderboard->Send(rank);
    ASSERT_TRUE(RunUntil([&] { return m_Listener.ids.size() == before + 7; }));
    EXPECT_EQ(0u, m_Player->m_CurrentRank);
}

TEST_F(OnlineLogin, ForegroundSendsAnEmptyScoreAndRestartsDeadLinks)
{
    LogInByPlayerID();
    NetworkEnterForeground();
    ASSERT_TRUE(WaitUntil([&] { return !Frames(*m_Leaderboard, MessageID::CS_INFERNO_SCORE).empty(); }));
    // This score message has no body, unlike the one after a login, which carries the total.
    EXPECT_TRUE(Frames(*m_Leaderboard, MessageID::CS_INFERNO_SCORE)[0].Body().empty());
    EXPECT_FALSE(m_Game->IsLinkPending());  // links alive: nothing restarts

    // Both links down while the game runs: the next login comes about 6 s later.
    g_Network->Close();
    g_LeaderboardNetwork->Close();
    m_Game->m_ReconnectTimer = 100.0f;
    NetworkEnterForeground();
    EXPECT_TRUE(m_Game->m_LoginConnecting);
    EXPECT_TRUE(m_Game->m_GameServerConnecting);
    // Coming to the foreground puts 62 in place of the 100 set above, a little over the 60 at
    // which a stage is given up.
    EXPECT_FLOAT_EQ(62.0f, m_Game->m_ReconnectTimer);
    m_Elapsed = 0.0f;
    // Both connecting flags are set already, so the login flag alone would end the wait at once;
    // the new login shows by the leaderboard flag being off. From 62 the timer is found below 60
    // in the tenth frame, at 2.5 s, and the remaining 3.75 s make 6.25.
    Advance(20.0f, 0.25f, [&] { return m_Game->m_LoginConnecting && !m_Game->m_GameServerConnecting; });
    EXPECT_NEAR(6.25f, m_Elapsed, 0.01f);
    ASSERT_TRUE(RunUntil([&] { return LoggedIn() && m_Leaderboard->Accepted() == 2; }));

    // A game still loading starts its own login.
    g_Network->Close();
    g_LeaderboardNetwork->Close();
    m_Game->ClearLinkState();
    m_Game->m_Active = false;
    NetworkEnterForeground();
    // With m_Active false the call starts no login, although both links are down as before.
    EXPECT_FALSE(m_Game->IsLinkPending());
}

TEST_F(OnlineLogin, OfflineDeviceNeverConnects)
{
    StartServers();
    m_Shell.m_IsConnectedToInternet = false;
    m_Game->Reconnect();
    EXPECT_FALSE(m_Game->IsLinkPending());
    Step(0.0f);
    EXPECT_FLOAT_EQ(120.0f, m_Game->m_ReconnectTimer);
    // 250 s let the 120 s timer run out twice, so the retries too are shown to respect the missing
    // connection.
    Advance(250.0f, 0.5f);
    EXPECT_FALSE(m_Game->IsLinkPending());
    // Waits in real time, so that a connect begun in the background could still reach the server
    // before the count is read.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(0, m_Login->Accepted());
}
