// The support download's reply as the settings screen reads it: the body's
// modified Base64, the packed save image it decodes to, and the checked
// replace of save.db, in a save folder of the target's own.
//
// Input: the reply body.
#include <cstdint>
#include <string>
#include <vector>

#include "app/base64.h"
#include "app/save_image.h"
#include "fuzz_target.h"
#include "support/fuzz_shell.h"

HM_FUZZ_TARGET(support_download)
{
    fuzz::BeginRun();
    fuzz::c_SaveFolder folder("support_download");
    std::vector<unsigned char> packed;
    if (Base64::DecodeModified(fuzz::AsText(data, size), packed) &&
        packed.size() <= static_cast<size_t>(SaveImage::MaxPackedLength()))
    {
        int length = 0;
        char* file =
            SaveImage::Unpack(reinterpret_cast<const char*>(packed.data()), static_cast<int>(packed.size()), length);
        if (file)
            SaveImage::ReplaceDatabase(file, length);
        delete[] file;
    }
    fuzz::EndRun();
}
