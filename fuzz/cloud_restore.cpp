// A backup read back from the cloud: the metadata slot and its chunks go
// through the backup reader, and the file they unpack to through the checked
// replace of save.db, in a scratch folder of the fuzzer's own.
//
// Input: a 16-bit little-endian metadata length, the metadata, then each chunk
// as a 32-bit little-endian length and its bytes (a length past the end takes
// what is left).
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <new>
#include <string>

#include "app/save_image.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "online/backup_reader.h"

namespace
{
bool ScratchFolder()
{
    eng::LogSink::setEcho(false);
    eng::FileUtils::getInstance()->setWritablePath("/tmp/hollowmere-fuzz-cloud-restore-" + std::to_string(getpid()) + "/");
    return true;
}

uint32_t Little(const uint8_t* at, int bytes)
{
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | at[i];
    return value;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = ScratchFolder();
    (void)ready;
    if (size < 2)
        return 0;
    size_t metadataLength = Little(data, 2);
    size_t at = 2;
    if (metadataLength > size - at)
        return 0;
    c_BackupReader reader;
    if (reader.ReadMetadata(reinterpret_cast<const char*>(data + at), static_cast<int>(metadataLength)) !=
        SaveImage::e_Refusal::None)
        return 0;
    at += metadataLength;
    char* image = new (std::nothrow) char[reader.m_TotalSize];
    if (!image)
        return 0;
    bool whole = true;
    for (int chunk = 0; chunk < reader.m_NbChunk && whole; ++chunk)
    {
        if (size - at < 4)
        {
            whole = false;
            break;
        }
        size_t length = Little(data + at, 4);
        at += 4;
        if (length > size - at)
            length = size - at;
        whole = reader.CheckChunk(chunk, static_cast<int>(length)) == SaveImage::e_Refusal::None;
        if (whole)
            memcpy(image + reader.ChunkOffset(chunk), data + at, length);
        at += length;
    }
    if (whole)
    {
        int fileLength = 0;
        SaveImage::e_Refusal refusal = SaveImage::e_Refusal::None;
        char* file = reader.Unpack(image, fileLength, refusal);
        if (file)
            SaveImage::ReplaceDatabase(file, fileLength);
        delete[] file;
    }
    delete[] image;
    return 0;
}
