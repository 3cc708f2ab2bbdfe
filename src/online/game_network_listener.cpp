#include "online/game_network_listener.h"

#include <string>

#include "game/game.h"
#include "online/message_ids.h"
#include "online/server_address.h"
#include "records/game_player_data.h"
#include "records/user_data.h"

namespace
{
constexpr size_t k_AccountIDLength = 32;

// The values of a login reply, in the order the client takes them off.
struct s_LoginReply
{
    std::string token;
    int64_t ticket = 0;
    std::string host;
    int port = 0;
    bool hasPlayerID = false;
    uint64_t playerID = 0;
    std::string accountID;
};

// Pops that tell a missing or misplaced field from a real value: a text field
// always takes at least 9 bytes off the body, an integer its whole width.
bool PopString(Message& message, std::string& text)
{
    size_t before = message.Body().size();
    text = message.GetString();
    return message.Body().size() < before;
}

bool PopLong(Message& message, int64_t& value)
{
    if (message.Body().size() < 8)
        return false;
    value = message.GetLong();
    return true;
}

bool PopShort(Message& message, int& value)
{
    if (message.Body().size() < 2)
        return false;
    value = message.GetShort();
    return true;
}

// Whether the reply carries the player id is decided by our own record, not by
// the frame. A frame laid out otherwise would be read skewed, every later field
// wrong, so it must be taken whole and leave nothing behind.
bool ReadLoginReply(Message& message, bool withAccountID, s_LoginReply& reply)
{
    if (!PopString(message, reply.token) || !PopLong(message, reply.ticket) || !PopString(message, reply.host) ||
        !PopShort(message, reply.port))
        return false;
    reply.hasPlayerID = g_GamePlayerData && g_GamePlayerData->m_NetworkPlayerID == 0;
    int64_t playerID = 0;
    if (reply.hasPlayerID && !PopLong(message, playerID))
        return false;
    reply.playerID = static_cast<uint64_t>(playerID);
    if (withAccountID && !PopString(message, reply.accountID))
        return false;
    return message.Body().empty();
}

// The leaderboard stage, when the login server handed out an address we can use.
void StartLeaderboardStage(const s_LoginReply& reply)
{
    if (!IsValidServerHost(reply.host) || !IsValidServerPort(reply.port))
        return;
    g_Game->LoginGameServer(reply.host, reply.port, reply.ticket, reply.token);
}

// A register reply (with the account id) or a login reply (without): store
// what it hands us, let go of the login link, move on to the leaderboard.
void TakeLoginReply(Message& message, bool withAccountID)
{
    s_LoginReply reply;
    if (!ReadLoginReply(message, withAccountID, reply))
        return;
    if (reply.hasPlayerID)
        g_GamePlayerData->SetNetworkPlayerID(reply.playerID);
    // Without an account id of its full length there is nothing to log in with.
    bool canLogIn = !withAccountID || reply.accountID.size() == k_AccountIDLength;
    if (withAccountID && canLogIn && g_UserData)
        g_UserData->SetUniqueAccountID(reply.accountID);
    if (g_Network)
        g_Network->Close();
    if (!g_Game)
        return;
    g_Game->ClearLinkState();
    if (canLogIn)
        StartLeaderboardStage(reply);
}

void SendOnLeaderboard(std::shared_ptr<Message> message)
{
    if (g_LeaderboardNetwork)
        g_LeaderboardNetwork->Send(message);
}
}

void GameNetworkListener::OnMessage(std::shared_ptr<owned_message> message)
{
    if (!message)
        return;
    switch (message->msg.GetID())
    {
    case MessageID::SC_REGISTER_SUCCEED: SC_REGISTER_SUCCEED(message->msg); break;
    case MessageID::SC_LOGIN_SUCCEED: SC_LOGIN_SUCCEED(message->msg); break;
    case MessageID::SC_LOGIN_TOKEN_ACCEPTED: SC_LOGIN_TOKEN_ACCEPTED(message->msg); break;
    case MessageID::SEND_CURRENT_RANK: SEND_CURRENT_RANK(message->msg); break;
    // A failed connect or a refused login changes nothing: the link step's
    // timers close the stage and try again.
    default: break;
    }
}

void SC_REGISTER_SUCCEED(Message& message) { TakeLoginReply(message, true); }

void SC_LOGIN_SUCCEED(Message& message) { TakeLoginReply(message, false); }

void SC_LOGIN_TOKEN_ACCEPTED(Message&)
{
    if (g_Game)
        g_Game->ClearLinkState();
    if (!g_GamePlayerData)
        return;
    int64_t total = g_GamePlayerData->GetInfernoScore();
    if (total != 0)
        SendInfernoScore(total);
}

void SEND_CURRENT_RANK(Message& message)
{
    int64_t rank = message.GetLong();
    if (g_GamePlayerData)
        g_GamePlayerData->m_CurrentRank = static_cast<uint64_t>(rank);
}

void SendInfernoScore(int64_t total)
{
    auto message = std::make_shared<Message>();
    message->SetID(MessageID::CS_INFERNO_SCORE);
    message->PushLong(total);
    SendOnLeaderboard(message);
}

void SendEmptyInfernoScore()
{
    auto message = std::make_shared<Message>();
    message->SetID(MessageID::CS_INFERNO_SCORE);
    SendOnLeaderboard(message);
}

void NetworkEnterForeground()
{
    SendEmptyInfernoScore();
    // A game scene still loading starts its own login when it is done.
    if (!g_Network || !g_LeaderboardNetwork || !g_Game || !g_Game->m_Active)
        return;
    if (!g_Network->IsConnected() && !g_LeaderboardNetwork->IsConnected())
        g_Game->RetryConnect();
}
