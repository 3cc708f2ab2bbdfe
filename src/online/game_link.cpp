// The game scene's online link: the two-stage login (login server, then the
// leaderboard server) and the per-frame link step with its supervision,
// retry and keep-alive timers.
#include <memory>

#include "app/hollowmere.h"
#include "app/settings.h"
#include "game/game.h"
#include "online/message_ids.h"
#include "online/network.h"
#include "records/game_player_data.h"
#include "records/user_data.h"

namespace
{
// A stage is given this long; one that has not finished 60 s after its start
// is closed and the next login comes 4 s later.
constexpr float k_StageSeconds = 120.0f;
constexpr float k_StageGiveUpBelow = 60.0f;
constexpr float k_RetryDelay = 4.0f;
constexpr float k_ForegroundRetry = 62.0f;
constexpr float k_KeepAliveSeconds = 300.0f;
const char k_NoAccountID[] = "00000000000000000000000000000000";

bool HasAccountID()
{
    if (!g_UserData)
        return false;
    const std::string& id = g_UserData->m_AccountID;
    // sizeof counts the terminating zero, hence the minus one. An id of another length, the empty
    // one included, counts as no account.
    return id.size() == sizeof(k_NoAccountID) - 1 && id != k_NoAccountID;
}

std::string AccountID() { return g_UserData ? std::string(g_UserData->m_AccountID) : std::string(); }

uint64_t NetworkPlayerID() { return g_GamePlayerData ? g_GamePlayerData->m_NetworkPlayerID : 0; }

std::shared_ptr<Message> NewMessage(uint16_t id)
{
    auto message = std::make_shared<Message>();
    message->SetID(id);
    return message;
}
}

// All four flags down and the timer at exactly 0 is the idle state that UpdateConnection tests
// for.
void c_Game::ClearLinkState()
{
    m_LoginConnecting = false;
    m_GameServerConnecting = false;
    m_LoginSent = false;
    m_GameServerLoginSent = false;
    m_ReconnectTimer = 0.0f;
}

// Each stage has two flags in turn: connecting until its link is ready, then sent until the reply
// or the timeout.
bool c_Game::IsLinkPending() const
{
    return m_LoginConnecting || m_GameServerConnecting || m_LoginSent || m_GameServerLoginSent;
}

void c_Game::Reconnect()
{
    // When this returns for lack of internet after a timeout, the timer stays at 0; with both
    // links down, UpdateConnection then starts a new wait of 120 s, so the next attempt follows by
    // itself.
    if (!g_Hollowmere || !g_Hollowmere->m_IsConnectedToInternet || IsLinkPending())
        return;
    // Mode 0 registers, 1 logs in by account id alone, 2 by player id and account id. A full
    // account id with a player id of 0 gives mode 1.
    if (!HasAccountID())
        m_LoginMode = 0;
    else
        m_LoginMode = NetworkPlayerID() != 0 ? 2 : 1;
    SetupConnection();
}

void c_Game::SetupConnection()
{
    // Only the connect starts here. The login message waits until SuperviseStage finds the link
    // ready.
    m_LoginConnecting = true;
    m_ReconnectTimer = k_StageSeconds;
    if (g_Network)
        g_Network->Start(Settings::Get(Settings::Address::LoginHost), static_cast<uint16_t>(Settings::LoginPort()));
}

// Sends the one message that fits m_LoginMode. Mode 4 alone goes over the leaderboard link; a mode
// without a case sends nothing but still restarts the timer.
void c_Game::DoLogin()
{
    std::shared_ptr<Message> message;
    Network* link = g_Network;
    switch (m_LoginMode)
    {
    case 0: message = NewMessage(MessageID::CS_REGISTER); break;
    case 1:
        message = NewMessage(MessageID::CS_LOGIN_BY_ACCOUNT);
        message->PushString(AccountID());
        break;
    case 2:
        message = NewMessage(MessageID::CS_LOGIN_BY_PLAYER_ID);
        message->PushLong(static_cast<int64_t>(NetworkPlayerID()));
        message->PushString(AccountID());
        break;
    case 4:
        message = NewMessage(MessageID::CS_LOGIN_GAME_SERVER);
        message->PushLong(m_GameServerTicket);
        message->PushString(m_GameServerToken);
        message->PushLong(static_cast<int64_t>(NetworkPlayerID()));
        message->PushString(AccountID());
        link = g_LeaderboardNetwork;
        break;
    default: break;
    }
    if (message && link)
        link->Send(message);
    // The reply gets a full period of its own: a link that took 50 s to connect still has 60 s to
    // be answered.
    m_ReconnectTimer = k_StageSeconds;
}

void c_Game::LoginGameServer(const std::string& host, int port, int64_t ticket, const std::string& token)
{
    // Kept in members because the ticket and token are not sent until the link is ready, in a
    // later link step.
    m_GameServerHost = host;
    m_GameServerPort = port;
    m_GameServerTicket = ticket;
    m_GameServerToken = token;
    DoLoginGameServer();
}

void c_Game::DoLoginGameServer()
{
    m_LoginConnecting = false;
    m_ReconnectTimer = k_StageSeconds;
    if (g_LeaderboardNetwork)
        g_LeaderboardNetwork->Start(m_GameServerHost, static_cast<uint16_t>(m_GameServerPort));
    m_GameServerConnecting = true;
    // Both stages end in the same DoLogin, and this mode makes it send the ticket and token.
    m_LoginMode = 4;
}

void c_Game::RetryConnect()
{
    // A connect under way keeps its own timer and is not cut short.
    if (m_LoginConnecting || m_GameServerConnecting)
        return;
    // Two seconds from now the link step closes both links and the next login
    // follows 4 s later.
    m_ReconnectTimer = k_ForegroundRetry;
    // No connect has started, yet both flags go up: they make SuperviseStage close both links once
    // the timer is below 60, and until then they keep IsLinkPending true, so that no other login
    // starts.
    m_LoginConnecting = true;
    m_GameServerConnecting = true;
    m_LoginSent = false;
    m_GameServerLoginSent = false;
}

void c_Game::UpdateConnection(float dt)
{
    if (!g_Network || !g_LeaderboardNetwork)
        return;
    m_KeepAliveTimer += dt;
    if (m_KeepAliveTimer > k_KeepAliveSeconds)
    {
        if (g_LeaderboardNetwork->IsReady())
            g_LeaderboardNetwork->Send(NewMessage(MessageID::CS_KEEP_ALIVE));
        // Reset even if the link was not ready; the next attempt then comes a full 300 s later.
        m_KeepAliveTimer = 0.0f;
    }
    // Logged-in link lost: close what is left and wait before the next login.
    if (!g_Network->IsReady() && !g_LeaderboardNetwork->IsReady() && !IsLinkPending() && m_ReconnectTimer == 0.0f)
    {
        g_Network->Close();
        g_LeaderboardNetwork->Close();
        // A timer above 0 also keeps this block from running again in the next frame. With no
        // stage pending it simply runs down, and Reconnect follows after 120 s.
        m_ReconnectTimer = k_StageSeconds;
    }
    if (m_ReconnectTimer > 0.0f)
        SuperviseStage(dt);
}

void c_Game::SuperviseStage(float dt)
{
    if (m_ReconnectTimer < k_StageGiveUpBelow)
    {
        if (m_LoginConnecting || m_LoginSent)
        {
            g_Network->Close();
            m_LoginConnecting = false;
            m_LoginSent = false;
            // With its flags down the stage does not enter this branch again, so the 4 s run out
            // undisturbed and end in Reconnect.
            m_ReconnectTimer = k_RetryDelay;
        }
        if (m_GameServerConnecting || m_GameServerLoginSent)
        {
            g_LeaderboardNetwork->Close();
            m_GameServerConnecting = false;
            m_GameServerLoginSent = false;
            m_ReconnectTimer = k_RetryDelay;
        }
    }
    if (m_LoginConnecting && g_Network->IsReady())
    {
        // The stage moves from connecting to sent before DoLogin, so one connect sends one login.
        // The return leaves the freshly set timer at its full 120 s for this frame.
        m_LoginConnecting = false;
        m_LoginSent = true;
        DoLogin();
        return;
    }
    if (m_GameServerConnecting && g_LeaderboardNetwork->IsReady())
    {
        m_GameServerConnecting = false;
        m_GameServerLoginSent = true;
        DoLogin();
        return;
    }
    // A timer that lands on exactly 0 has run out too; left at 0 it would be
    // taken for the idle state and wait another 120 s.
    m_ReconnectTimer -= dt;
    if (m_ReconnectTimer > 0.0f)
        return;
    // Cleared first, because Reconnect does nothing while a flag is up. A long frame can bring one
    // here: with 61 s left and a dt of 70 the timer runs out without passing through the branch
    // below 60.
    ClearLinkState();
    Reconnect();
}
