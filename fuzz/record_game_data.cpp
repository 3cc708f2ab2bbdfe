// The world document (Games data) with its chests: read into a fresh record,
// then checked and printed as the next whole-game save does.
#include "fuzz_target.h"
#include "inventory/chest.h"
#include "records/game_data.h"
#include "support/content_game.h"
#include "support/fuzz_shell.h"

HM_FUZZ_TARGET(record_game_data)
{
    fuzz::BeginRun();
    fuzz::c_ContentGameScope game;
    std::string text = fuzz::AsText(data, size);
    c_GameData* record = new c_GameData();
    record->Init();
    record->ParseXML(&text[0], static_cast<int>(text.size()));
    record->ValidGameData(record);
    record->GetAvailableMapSpawnID();
    for (c_Chest* chest : record->GetChestList())
        record->GetChestPositionID(chest->m_Map, chest->m_PosX, chest->m_PosY);
    int length = -1;
    char* printed = record->GenerateXML(length);
    fuzz::Expect(printed && length >= 0 && printed[length] == '\0', "the world document prints whole");
    delete[] printed;
    delete record;
    fuzz::EndRun();
}
