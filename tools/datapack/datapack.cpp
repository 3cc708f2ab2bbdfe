// datapack: writes the packed form of a data file (its name with "c" appended),
// made with the game's cipher key, and turns a packed file back into its text
// so that shipped content can be checked.
//
//   datapack pack FILE [OUT]     OUT defaults to FILE followed by "c"
//   datapack unpack FILE [OUT]   OUT defaults to FILE without its final "c"; "-" prints it
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/blob_packing.h"
#include "engine/clock.h"
#include "engine/file_utils.h"

namespace
{
int Usage()
{
    fprintf(stderr, "usage: datapack pack FILE [OUT]\n       datapack unpack FILE [OUT]\n");
    return 2;
}

// Paths are taken as the shell gives them, not inside the game's package.
std::string Absolute(const std::string& path) { return std::filesystem::absolute(path).string(); }

bool Read(const std::string& path, eng::Bytes& bytes)
{
    if (!eng::FileUtils::getInstance()->isFileExist(Absolute(path)))
        return false;
    bytes = eng::FileUtils::getInstance()->getDataFromFile(Absolute(path));
    return bytes.size() <= static_cast<size_t>(BlobPacking::k_MaxRawLength);
}

bool Write(const std::string& path, const char* bytes, int length)
{
    if (path == "-")
        return fwrite(bytes, 1, length, stdout) == static_cast<size_t>(length);
    eng::Bytes data(bytes, bytes + length);
    return eng::FileUtils::getInstance()->writeDataToFile(data, Absolute(path));
}

int Pack(const std::string& in, const std::string& out)
{
    eng::Bytes raw;
    if (!Read(in, raw))
    {
        fprintf(stderr, "datapack: cannot read %s\n", in.c_str());
        return 1;
    }
    int length = 0;
    char* blob = BlobPacking::Pack(reinterpret_cast<const char*>(raw.data()), static_cast<int>(raw.size()), length);
    bool written = blob && Write(out, blob, length);
    delete[] blob;
    if (!written)
    {
        fprintf(stderr, "datapack: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}

int Unpack(const std::string& in, const std::string& out)
{
    eng::Bytes packed;
    if (!Read(in, packed))
    {
        fprintf(stderr, "datapack: cannot read %s\n", in.c_str());
        return 1;
    }
    int length = 0;
    char* text = BlobPacking::Unpack(packed.data(), static_cast<int>(packed.size()), length);
    if (!text)
    {
        fprintf(stderr, "datapack: %s is not a packed data file (or was made with another key)\n", in.c_str());
        return 1;
    }
    bool written = Write(out, text, length);
    delete[] text;
    if (!written)
    {
        fprintf(stderr, "datapack: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
}

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4)
        return Usage();
    std::string command = argv[1];
    std::string in = argv[2];
    // Salts are stored in clear; a fixed seed keeps packed content reproducible.
    eng::Random::seed(1);
    if (command == "pack")
        return Pack(in, argc == 4 ? argv[3] : in + "c");
    if (command == "unpack")
    {
        if (argc == 4)
            return Unpack(in, argv[3]);
        if (in.size() < 2 || in.back() != 'c')
            return Usage();
        return Unpack(in, in.substr(0, in.size() - 1));
    }
    return Usage();
}
