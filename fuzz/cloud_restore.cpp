// A backup read back from the cloud: the metadata slot and its chunks go
// through the backup reader, and the file they unpack to through the checked
// replace of save.db, in the writable folder of the fuzz shell.
//
// Input: a 16-bit little-endian metadata length, the metadata, then each chunk
// as a 32-bit little-endian length and its bytes (a length past the end takes
// what is left).
#include <cstdint>
#include <cstring>
#include <new>
#include <string>

#include "app/save_image.h"
#include "fuzz_target.h"
#include "online/backup_reader.h"
#include "support/fuzz_shell.h"

namespace
{
uint32_t Little(const uint8_t* at, int bytes)
{
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | at[i];
    return value;
}

// The chunks read into the image, then the file they unpack to put in place.
void Restore(const c_BackupReader& reader, const uint8_t* data, size_t size, size_t at)
{
    char* image = new (std::nothrow) char[reader.m_TotalSize];
    if (!image)
        return;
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
}
}

HM_FUZZ_TARGET(cloud_restore)
{
    if (size < 2)
        return;
    fuzz::BeginRun();
    fuzz::c_SaveFolder folder("cloud_restore");
    size_t metadataLength = Little(data, 2);
    size_t at = 2;
    c_BackupReader reader;
    if (metadataLength <= size - at &&
        reader.ReadMetadata(reinterpret_cast<const char*>(data + at), static_cast<int>(metadataLength)) ==
            SaveImage::e_Refusal::None)
        Restore(reader, data, size, at + metadataLength);
    fuzz::EndRun();
}
