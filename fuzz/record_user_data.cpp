// The account document (UserData data): read, then checked and printed as the
// next account save does.
#include "fuzz_target.h"
#include "records/user_data.h"
#include "support/fuzz_shell.h"

HM_FUZZ_TARGET(record_user_data)
{
    fuzz::BeginRun();
    std::string text = fuzz::AsText(data, size);
    c_UserData record;
    record.Init();
    record.ParseXML(&text[0], static_cast<int>(text.size()));
    record.ValidUserData(&record);
    int length = -1;
    char* printed = record.GenerateXML(length);
    fuzz::Expect(printed && length >= 0 && printed[length] == '\0', "the account document prints whole");
    delete[] printed;
    fuzz::EndRun();
}
