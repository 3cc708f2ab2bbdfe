#pragma once
#include <cstdint>

// Ids of the online messages: CS_ client to server, SC_ server to client. In a
// namespace of their own, since the handlers carry the same names.
namespace MessageID
{
enum e_ID : uint16_t
{
    CS_REGISTER = 1,
    CS_LOGIN_BY_PLAYER_ID = 2,
    CS_LOGIN_GAME_SERVER = 3,
    CS_LOGIN_BY_ACCOUNT = 4,
    CS_KEEP_ALIVE = 50,
    UNABLE_CO_CONNECT = 51,  // made locally by a link whose connect failed
    SC_REGISTER_SUCCEED = 100,
    SC_LOGIN_SUCCEED = 101,
    SC_LOGIN_FAILED = 102,
    SC_LOGIN_TOKEN_ACCEPTED = 103,
    SC_LOGIN_TOKEN_REFUSED = 104,
    SC_LOGIN_TOO_EARLY = 105,
    CS_INFERNO_SCORE = 1000,
    SEND_CURRENT_RANK = 2000,
};
}
