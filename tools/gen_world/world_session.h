#pragma once
#include <string>

#include "app/hollowmere.h"

// The world options of a new game, as the new-game screens give them.
struct s_WorldOptions
{
    int size = 0;
    int type = 0;
    int river = 3;
    int island = 3;
    int mountain = 3;
    int forest = 3;
    int monsters = 1;
    int forceDesert = 0;
    int forceSnow = 0;
    int forceDino = 0;
    int hardcore = 0;
    unsigned int seed = 1;
};

// A new game without screens, for generating its world headless: the shell
// (statistics stay on the machine), a fresh save.db with the per-game tables
// in the writable folder, the game scene with the content pack's definitions,
// new world and player records for one game id and the account's collections.
class c_WorldSession
{
public:
    static const char k_GameID[];

    c_WorldSession() = default;
    ~c_WorldSession();
    c_WorldSession(const c_WorldSession&) = delete;
    c_WorldSession& operator=(const c_WorldSession&) = delete;

    // False when the folder already holds a save.db, or it cannot be made.
    bool Begin(const std::string& data, const std::string& folder, const s_WorldOptions& options);

    Hollowmere m_Shell;
};
