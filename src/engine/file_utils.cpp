/*
 * Reads and writes whole files under two roots: relative names are read from the package root but
 * written, renamed and removed under the writable path. Absolute paths bypass both. A file written
 * under a relative name is therefore found by the reading methods only through its full path,
 * unless the roots coincide.
 */
#include "engine/file_utils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include <filesystem>

namespace eng
{
namespace
{
// Both roots are joined to names by plain concatenation, so "data" has to become "data/".
std::string WithSlash(std::string path)
{
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

bool IsAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

// fsync of a file or folder opened read-only.
bool Flush(const std::string& path, int flags)
{
    int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | flags);
    if (descriptor < 0)
        return false;
    bool flushed = fsync(descriptor) == 0;
    // close() stands first so that the descriptor is released even when fsync failed.
    return close(descriptor) == 0 && flushed;
}
}

FileUtils* FileUtils::getInstance()
{
    static FileUtils instance;
    return &instance;
}

FileUtils::FileUtils() : m_PackageRoot("data/"), m_WritablePath("./") {}

void FileUtils::setPackageRoot(const std::string& root)
{
    m_PackageRoot = WithSlash(root);
    // The recorded names were missing under the old root and say nothing about the new one.
    m_Missing.clear();
}

void FileUtils::setWritablePath(const std::string& path)
{
    m_WritablePath = WithSlash(path);
    // With an error_code, a folder that can't be made does not throw; the failure shows up when a
    // later write returns false.
    std::error_code error;
    std::filesystem::create_directories(m_WritablePath, error);
}

std::string FileUtils::fullPathForFilename(const std::string& path) const
{
    if (IsAbsolute(path))
        return path;
    return m_PackageRoot + path;
}

std::string FileUtils::writablePathFor(const std::string& path) const
{
    if (IsAbsolute(path))
        return path;
    return m_WritablePath + path;
}

Bytes FileUtils::getDataFromFile(const std::string& path) const
{
    Bytes data;
    if (path.empty())
        return data;
    FILE* file = fopen(fullPathForFilename(path).c_str(), "rb");
    if (!file)
    {
        // Each relative name is noted once, however often it is asked for; absolute paths are not
        // noted.
        if (!IsAbsolute(path) && std::find(m_Missing.begin(), m_Missing.end(), path) == m_Missing.end())
            m_Missing.push_back(path);
        return data;
    }
    unsigned char chunk[65536];
    size_t got;
    while ((got = fread(chunk, 1, sizeof(chunk), file)) > 0)
        data.insert(data.end(), chunk, chunk + got);
    fclose(file);
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& path) const
{
    Bytes data = getDataFromFile(path);
    return std::string(data.begin(), data.end());
}

bool FileUtils::isFileExist(const std::string& path) const
{
    if (path.empty())
        return false;
    struct stat info;
    // A folder or device under that name does not count as a file.
    return stat(fullPathForFilename(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool FileUtils::writeDataToFile(const Bytes& data, const std::string& path) const
{
    return writeDataToFile(data.data(), data.size(), path);
}

bool FileUtils::writeDataToFile(const unsigned char* data, size_t size, const std::string& path) const
{
    if (size > 0 && !data)
        return false;
    FILE* file = fopen(writablePathFor(path).c_str(), "wb");
    if (!file)
        return false;
    bool ok = size == 0 || fwrite(data, 1, size, file) == size;
    // fclose() writes out what is still buffered, so a full disk may show only here. It comes
    // first in the expression to run even after a short write.
    ok = (fclose(file) == 0) && ok;
    return ok;
}

bool FileUtils::removeFile(const std::string& path) const
{
    return std::remove(writablePathFor(path).c_str()) == 0;
}

bool FileUtils::renameFile(const std::string& from, const std::string& to) const
{
    std::string source = writablePathFor(from);
    std::string target = writablePathFor(to);
    // The contents must reach the disk before the name changes, or a power cut could leave the
    // target name on incomplete data. Flushing the folder afterwards makes the rename itself last.
    // If only that last step fails, the result is false although the file already has its new
    // name.
    if (!Flush(source, 0))
        return false;
    if (std::rename(source.c_str(), target.c_str()) != 0)
        return false;
    std::string folder = folderOf(target);
    return Flush(folder.empty() ? "." : folder, O_DIRECTORY);
}

void FileUtils::startFlush(const std::string& path) const
{
    int descriptor = open(writablePathFor(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return;
#ifdef __linux__
    // Offset 0 and length 0 cover the whole file. This starts the writing without waiting for it,
    // so a later fsync has less left to do; it gives no guarantee that the data is on disk.
    sync_file_range(descriptor, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
    close(descriptor);
}

bool FileUtils::isSafeRelativePath(const std::string& path)
{
    if (path.empty() || path[0] == '/' || path.find('\\') != std::string::npos)
        return false;
    size_t start = 0;
    while (start <= path.size())
    {
        size_t slash = path.find('/', start);
        size_t end = slash == std::string::npos ? path.size() : slash;
        // Compares whole segments: "a/../b" is refused, while "a..b/c" passes. After a trailing
        // slash start equals the size, and the empty last segment is compared harmlessly.
        if (path.compare(start, end - start, "..") == 0)
            return false;
        if (slash == std::string::npos)
            break;
        start = slash + 1;
    }
    return true;
}

std::string FileUtils::folderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    // Keeps the slash: "a/b.txt" gives "a/", and a bare "b.txt" gives an empty string.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
}
