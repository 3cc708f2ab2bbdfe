// The server's replies as the game's listener takes them during a game: the
// register and login replies (with the player id popped or not, as the player
// record decides), the token acceptance, the rank, and every other id. The
// input is a whole frame: 8 header bytes, then the body; bit 0 of the first
// reserved header byte gives the player record a network player id.
#include <algorithm>
#include <memory>

#include "fuzz_target.h"
#include "game/game.h"
#include "online/game_network_listener.h"
#include "online/owned_message.h"
#include "records/game_player_data.h"
#include "records/user_data.h"
#include "support/content_game.h"
#include "support/fuzz_shell.h"

namespace
{
// The player record of a running game, made once (the shell holds the account).
c_GamePlayerData* Player()
{
    static c_GamePlayerData* player = nullptr;
    if (player)
        return player;
    fuzz::Boot();
    player = new c_GamePlayerData();
    player->Init();
    return player;
}
}

HM_FUZZ_TARGET(online_replies)
{
    if (size < Message::k_HeaderSize)
        return;
    fuzz::BeginRun();
    fuzz::c_SaveFolder folder("online_replies");
    c_GamePlayerData* previous = g_GamePlayerData;
    g_GamePlayerData = Player();
    fuzz::c_ContentGameScope game;
    g_GamePlayerData->m_NetworkPlayerID = (data[2] & 1) ? 4242 : 0;
    g_UserData->m_AccountID = "00000000000000000000000000000000";
    auto received = std::make_shared<owned_message>();
    std::copy(data, data + Message::k_HeaderSize, received->msg.HeaderBytes());
    received->msg.Body().assign(data + Message::k_HeaderSize, data + size);
    GameNetworkListener listener;
    listener.OnMessage(received);
    game.Game()->ClearLinkState();
    g_GamePlayerData = previous;
    fuzz::EndRun();
}
