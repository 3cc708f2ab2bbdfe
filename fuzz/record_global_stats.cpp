// The account-wide statistics document (UserData stats): read, the achievement
// rows worked out as after every change, printed as the next account save does.
#include "fuzz_target.h"
#include "records/global_stats.h"
#include "support/fuzz_shell.h"

HM_FUZZ_TARGET(record_global_stats)
{
    fuzz::BeginRun();
    std::string text = fuzz::AsText(data, size);
    c_GlobalStats record;
    record.ParseXML(&text[0], static_cast<int>(text.size()));
    record.CheckForCompletion();
    for (int row = 0; row < c_GlobalStats::k_NbAchievements; ++row)
        record.RowCounter(row);
    record.FindNewCollectionAmulet();
    record.FindNewCollectionWeapon();
    int length = -1;
    char* printed = record.GenerateXML(length);
    fuzz::Expect(printed && length >= 0 && printed[length] == '\0', "the account statistics print whole");
    delete[] printed;
    fuzz::EndRun();
}
