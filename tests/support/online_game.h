#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/hollowmere.h"
#include "app/settings.h"
#include "engine/file_utils.h"
#include "engine/http_client.h"
#include "engine/log.h"
#include "game/game.h"
#include "online/game_network_listener.h"
#include "online/message_ids.h"
#include "online/network.h"
#include "records/game_player_data.h"
#include "records/user_data.h"
#include "support/harness.h"
#include "support/loopback_server.h"

// A running game with both online links, a login server and a leaderboard
// server on loopback: the online tests and the hostile-server tests.
namespace online_game
{
const char k_NoAccount[] = "00000000000000000000000000000000";
const char k_Account[] = "Acc0untIdOfThirtyTwoCharacters42";
const char k_OtherAccount[] = "AnotherAccountIdOf32Characters99";
const int64_t k_Ticket = 918273645501;
const char k_Token[] = "t0ken-of-the-leaderboard-login";
const int64_t k_ServerPlayerID = 4242424242;
const int64_t k_OwnPlayerID = 5151515151;

// What the login server hands out and how it answers.
struct s_LoginScript
{
    bool answer = true;
    bool sendPlayerID = true;  // the reply carries the player id field
    std::string accountID = k_Account;
    std::string host = "127.0.0.1";
    int port = 0;  // 0: the leaderboard server's own port
};

// A login reply in push order: [account id], [player id], port, host, ticket, token.
inline Message LoginReply(uint16_t id, const s_LoginScript& script, uint16_t leaderboardPort)
{
    Message reply = Frame(id);
    if (id == MessageID::SC_REGISTER_SUCCEED)
        reply.PushString(script.accountID);
    if (script.sendPlayerID)
        reply.PushLong(k_ServerPlayerID);
    PushShort(reply, static_cast<int16_t>(script.port ? script.port : leaderboardPort));
    reply.PushString(script.host);
    reply.PushLong(k_Ticket);
    reply.PushString(k_Token);
    return reply;
}

// Both links' frames go to the game's listener; the ids are kept for the test.
class RecordingGameListener : public GameNetworkListener
{
public:
    void OnMessage(std::shared_ptr<owned_message> message) override
    {
        ids.push_back(message->msg.GetID());
        GameNetworkListener::OnMessage(message);
    }
    std::vector<uint16_t> ids;
};

// The running game with both links, a login server and a leaderboard server on
// loopback. Simulated time moves only through Advance; waits for the network
// run frames of zero length in real time.
class OnlineGameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        eng::LogSink::setEcho(false);
        eng::LogSink::clear();
        const char* name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        eng::FileUtils::getInstance()->setWritablePath(test_support::FreshWritableFolder(name));
        eng::FileUtils::getInstance()->setPackageRoot(test_support::ContentPack());
        test_support::KeepRequestsLocal();
        m_Shell.m_IsConnectedToInternet = true;
        g_Hollowmere = &m_Shell;
        m_User.Init();
        m_User.m_AccountID = k_NoAccount;
        g_UserData = &m_User;
        m_Player.reset(new c_GamePlayerData());
        m_Player->Init();
        g_GamePlayerData = m_Player.get();
        m_Game.reset(new c_Game("game"));
        m_Game->m_Active = true;
        g_Game = m_Game.get();
        g_Network = new Network();
        g_LeaderboardNetwork = new Network();
        g_Network->SetListener(&m_Listener);
        g_LeaderboardNetwork->SetListener(&m_Listener);
    }

    void TearDown() override
    {
        m_Game.reset();
        delete g_Network;
        delete g_LeaderboardNetwork;
        g_Network = g_LeaderboardNetwork = nullptr;
        g_GamePlayerData = nullptr;
        m_Player.reset();
        g_UserData = nullptr;
        g_Hollowmere = nullptr;
        Settings::Reset();
        eng::HttpClient::destroyInstance();
    }

    // Servers for this test; the login host setting points at the login server.
    void StartServers(const s_LoginScript& script = s_LoginScript(), bool leaderboardAnswers = true)
    {
        m_Leaderboard.reset(new LoopbackServer([leaderboardAnswers](LoopbackServer& server, Message& frame) {
            if (leaderboardAnswers && frame.GetID() == MessageID::CS_LOGIN_GAME_SERVER)
                server.Send(Frame(MessageID::SC_LOGIN_TOKEN_ACCEPTED));
        }));
        uint16_t leaderboardPort = m_Leaderboard->Port();
        m_Login.reset(new LoopbackServer([script, leaderboardPort](LoopbackServer& server, Message& frame) {
            if (!script.answer)
                return;
            if (frame.GetID() == MessageID::CS_REGISTER)
                server.Send(LoginReply(MessageID::SC_REGISTER_SUCCEED, script, leaderboardPort));
            if (frame.GetID() == MessageID::CS_LOGIN_BY_ACCOUNT || frame.GetID() == MessageID::CS_LOGIN_BY_PLAYER_ID)
                server.Send(LoginReply(MessageID::SC_LOGIN_SUCCEED, script, leaderboardPort));
        }));
        PointLoginAt(m_Login->Port());
    }

    static void PointLoginAt(uint16_t port)
    {
        ASSERT_TRUE(Settings::Override("login", "127.0.0.1"));
        ASSERT_TRUE(Settings::Override("login-port", std::to_string(port)));
    }

    void Step(float dt)
    {
        g_Network->Update(dt);
        g_LeaderboardNetwork->Update(dt);
        m_Game->UpdateConnection(dt);
        m_Elapsed += dt;
    }

    // Zero-length frames until the condition holds (at most 5 s of real time).
    bool RunUntil(const std::function<bool()>& condition)
    {
        return WaitUntil([&] {
            Step(0.0f);
            return condition();
        });
    }

    // Simulated seconds in frames of dt; stops early when the condition holds.
    void Advance(float seconds, float dt = 0.25f, const std::function<bool()>& until = nullptr)
    {
        for (float spent = 0.0f; spent < seconds; spent += dt)
        {
            Step(dt);
            if (until && until())
                return;
        }
    }

    bool LoggedIn()
    {
        return g_LeaderboardNetwork->IsReady() && !m_Game->IsLinkPending() && m_Game->m_ReconnectTimer == 0.0f &&
               m_Game->m_LoginMode == 4;
    }

    void LogInByPlayerID()
    {
        m_User.m_AccountID = k_Account;
        m_Player->m_NetworkPlayerID = k_OwnPlayerID;
        s_LoginScript script;
        script.sendPlayerID = false;
        StartServers(script);
        m_Game->Reconnect();
        ASSERT_TRUE(RunUntil([&] { return LoggedIn(); }));
    }

    std::vector<Message> Frames(LoopbackServer& server, uint16_t id)
    {
        std::vector<Message> found;
        for (const Message& frame : server.Received())
            if (frame.GetID() == id)
                found.push_back(frame);
        return found;
    }

    Hollowmere m_Shell;
    c_UserData m_User;
    std::unique_ptr<c_GamePlayerData> m_Player;
    std::unique_ptr<c_Game> m_Game;
    RecordingGameListener m_Listener;
    std::unique_ptr<LoopbackServer> m_Leaderboard;
    std::unique_ptr<LoopbackServer> m_Login;
    float m_Elapsed = 0.0f;
};
}
