// The player document (Players data): read into a fresh record that is the
// game's g_GamePlayerData (as entering a game makes it), the values the game
// derives from it on demand, then checked and printed as the next whole-game
// save does.
#include "fuzz_target.h"
#include "records/game_player_data.h"
#include "support/content_game.h"
#include "support/fuzz_shell.h"

HM_FUZZ_TARGET(record_game_player_data)
{
    fuzz::BeginRun();
    fuzz::c_ContentGameScope game;
    std::string text = fuzz::AsText(data, size);
    c_GamePlayerData* record = new c_GamePlayerData();
    c_GamePlayerData* previous = g_GamePlayerData;
    g_GamePlayerData = record;
    record->Init();
    record->ParseXML(&text[0], static_cast<int>(text.size()));
    record->GetExpRequiredForNextLevel();
    record->GetDamage(false);
    record->GetDamageReduction(false, false);
    record->GetSpeedIncrease();
    record->GetAttackSpeedIncrease();
    record->GetCandleTimeLeft();
    record->GetCandleLife();
    record->GetInfernoScore();
    record->ValidGameData(record);
    int length = -1;
    char* printed = record->GenerateXML(length);
    fuzz::Expect(printed && length >= 0 && printed[length] == '\0', "the player document prints whole");
    delete[] printed;
    g_GamePlayerData = previous;
    delete record;
    fuzz::EndRun();
}
