// The per-game statistics document (Players stats): read, summed as the screens
// show it, printed as the next save does.
#include "fuzz_target.h"
#include "records/stats.h"
#include "support/fuzz_shell.h"

HM_FUZZ_TARGET(record_stats)
{
    fuzz::BeginRun();
    std::string text = fuzz::AsText(data, size);
    c_Stats record;
    record.ParseXML(&text[0], static_cast<int>(text.size()));
    record.GetNbMonsterKilled();
    record.GetNbCreated();
    record.GetNbObjectReceived();
    record.GetNbFoodconsumed();
    record.GetNbSeedPlanted();
    int length = -1;
    char* printed = record.GenerateXML(length);
    fuzz::Expect(printed && length >= 0 && printed[length] == '\0', "the statistics document prints whole");
    delete[] printed;
    fuzz::EndRun();
}
