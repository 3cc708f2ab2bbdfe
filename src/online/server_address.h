#pragma once
#include <string>

// The leaderboard server's address comes from the login server's reply: only a
// plain host name or an IP literal, and a positive port, is connected to.
bool IsValidServerHost(const std::string& host);
bool IsValidServerPort(int port);
