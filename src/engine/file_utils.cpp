#include "engine/file_utils.h"

#include <cstdio>
#include <sys/stat.h>

#include <filesystem>

namespace eng
{
namespace
{
std::string WithSlash(std::string path)
{
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

bool IsAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }
}

FileUtils* FileUtils::getInstance()
{
    static FileUtils instance;
    return &instance;
}

FileUtils::FileUtils() : m_PackageRoot("data/"), m_WritablePath("./") {}

void FileUtils::setPackageRoot(const std::string& root) { m_PackageRoot = WithSlash(root); }

void FileUtils::setWritablePath(const std::string& path)
{
    m_WritablePath = WithSlash(path);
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
        return data;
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
    return stat(fullPathForFilename(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool FileUtils::writeDataToFile(const Bytes& data, const std::string& path) const
{
    FILE* file = fopen(writablePathFor(path).c_str(), "wb");
    if (!file)
        return false;
    bool ok = data.empty() || fwrite(data.data(), 1, data.size(), file) == data.size();
    ok = (fclose(file) == 0) && ok;
    return ok;
}

bool FileUtils::removeFile(const std::string& path) const
{
    return std::remove(writablePathFor(path).c_str()) == 0;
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
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
}
