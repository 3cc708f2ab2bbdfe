// The support download's reply as the settings screen reads it: the body's
// modified Base64, the packed save image it decodes to, and the checked
// replace of save.db in a scratch folder of the fuzzer's own.
//
// Input: the reply body.
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/base64.h"
#include "app/save_image.h"
#include "engine/file_utils.h"
#include "engine/log.h"

namespace
{
bool ScratchFolder()
{
    eng::LogSink::setEcho(false);
    eng::FileUtils::getInstance()->setWritablePath("/tmp/hollowmere-fuzz-support-download-" + std::to_string(getpid()) +
                                                   "/");
    return true;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = ScratchFolder();
    (void)ready;
    std::vector<unsigned char> packed;
    if (!Base64::DecodeModified(std::string(reinterpret_cast<const char*>(data), size), packed) ||
        packed.size() > static_cast<size_t>(SaveImage::MaxPackedLength()))
        return 0;
    int length = 0;
    char* file = SaveImage::Unpack(reinterpret_cast<const char*>(packed.data()), static_cast<int>(packed.size()), length);
    if (file)
        SaveImage::ReplaceDatabase(file, length);
    delete[] file;
    return 0;
}
