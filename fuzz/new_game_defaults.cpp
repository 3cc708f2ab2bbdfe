// The new-game defaults "kvol_scenes/game.data" as the world and player
// records read them when a game is made.
#include "fuzz_target.h"
#include "records/game_data.h"
#include "records/game_player_data.h"
#include "support/fuzz_shell.h"

HM_FUZZ_TARGET(new_game_defaults)
{
    fuzz::BeginRun();
    {
        fuzz::c_PackageFile file("kvol_scenes/game.data", data, size);
        c_GameData* world = new c_GameData();
        world->Init();
        world->ValidGameData(world);
        c_GamePlayerData* player = new c_GamePlayerData();
        player->Init();
        player->ValidGameData(player);
        delete player;
        delete world;
    }
    fuzz::EndRun();
}
