// The save cipher as the shell offers it, and the reader of shipped data files.
#include <cstring>
#include <string>

#include "app/blob_packing.h"
#include "app/hollowmere.h"
#include "engine/file_utils.h"

void Hollowmere::Encrypt(char* buffer, long count, int salt)
{
    if (!buffer || count <= 0)
        return;
    BlobPacking::ApplyCipher(reinterpret_cast<unsigned char*>(buffer), count, salt);
}

void Hollowmere::DecryptData(char* buffer, int length)
{
    BlobPacking::Decipher(reinterpret_cast<unsigned char*>(buffer), length);
}

namespace
{
char* CopyAsText(const eng::Bytes& bytes)
{
    char* text = new char[bytes.size() + 1];
    if (!bytes.empty())
        memcpy(text, bytes.data(), bytes.size());
    text[bytes.size()] = '\0';
    return text;
}
}

char* Hollowmere::LoadDataFile(const char* path)
{
    if (!path)
        return new char[1]{'\0'};
    eng::FileUtils* files = eng::FileUtils::getInstance();
    std::string packed = std::string(path) + "c";
    if (files->isFileExist(packed))
    {
        eng::Bytes bytes = files->getDataFromFile(packed);
        int length = 0;
        // A damaged packed file falls back to the plain one.
        char* text = bytes.size() <= static_cast<size_t>(BlobPacking::k_MaxRawLength)
                         ? BlobPacking::Unpack(bytes.data(), static_cast<int>(bytes.size()), length)
                         : nullptr;
        if (text)
            return text;
    }
    // Read even when it is missing, so that the file utilities note the miss.
    return CopyAsText(files->getDataFromFile(path));
}
