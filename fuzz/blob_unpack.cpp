// Packed blobs as the save database and the packed data files hold them.
#include "app/blob_packing.h"
#include "fuzz_target.h"
#include "support/fuzz_shell.h"

HM_FUZZ_TARGET(blob_unpack)
{
    fuzz::BeginRun();
    int length = -1;
    char* text = BlobPacking::Unpack(data, static_cast<int>(size), length);
    // What comes back is read to its end as the callers do.
    fuzz::Expect(!text || (length >= 0 && text[length] == '\0'), "an unpacked text ends at its length");
    delete[] text;
    fuzz::EndRun();
}
