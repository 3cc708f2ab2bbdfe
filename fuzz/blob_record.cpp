// Record blobs of the UserData, Games and Players rows.
#include "app/blob_packing.h"
#include "fuzz_target.h"
#include "support/fuzz_shell.h"

HM_FUZZ_TARGET(blob_record)
{
    fuzz::BeginRun();
    int length = -1;
    char* text = BlobPacking::ReadRecord(data, static_cast<int>(size), length);
    fuzz::Expect(!text || (length >= 0 && text[length] == '\0'), "a record text ends at its length");
    delete[] text;
    fuzz::EndRun();
}
