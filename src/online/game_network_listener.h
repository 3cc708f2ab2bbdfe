#pragma once
#include <cstdint>
#include <memory>

#include "online/network.h"

// The listener of both links: hands each server message to its handler on the
// game thread. Ids it does not know are ignored. No state of its own.
class GameNetworkListener : public NetworkListener
{
public:
    void OnMessage(std::shared_ptr<owned_message> message) override;
};

// Server message handlers, named after their messages. Each takes the values
// off the received frame.
void SC_REGISTER_SUCCEED(Message& message);
void SC_LOGIN_SUCCEED(Message& message);
void SC_LOGIN_TOKEN_ACCEPTED(Message& message);
void SEND_CURRENT_RANK(Message& message);

// Message 1000 on the leaderboard link: the tower total, or an empty body when
// the app comes back to the foreground. Dropped while that link is down.
void SendInfernoScore(int64_t total);
void SendEmptyInfernoScore();

// The app's return to the foreground, for the online links: the empty 1000,
// then new login attempts when both links are down during a loaded game.
void NetworkEnterForeground();
