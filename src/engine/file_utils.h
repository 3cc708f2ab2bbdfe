#pragma once
#include <string>
#include <vector>

// The app package (read-only) and the writable folder.
namespace eng
{
using Bytes = std::vector<unsigned char>;

class FileUtils
{
public:
    static FileUtils* getInstance();

    // Package root: "data/" by default; relative paths resolve inside it.
    void setPackageRoot(const std::string& root);
    const std::string& getPackageRoot() const { return m_PackageRoot; }

    // The writable folder always ends in '/'; it is created when set.
    void setWritablePath(const std::string& path);
    const std::string& getWritablePath() const { return m_WritablePath; }

    // Absolute paths stand as they are; relative ones resolve in the package.
    std::string fullPathForFilename(const std::string& path) const;

    // Whole file, or empty when it cannot be read.
    Bytes getDataFromFile(const std::string& path) const;
    // The package files asked for that could not be opened, each once, in
    // the order first asked for (a probe through isFileExist does not count).
    const std::vector<std::string>& missingFiles() const { return m_Missing; }
    std::string getStringFromFile(const std::string& path) const;
    bool isFileExist(const std::string& path) const;

    // Writes go to absolute paths or into the writable folder.
    bool writeDataToFile(const Bytes& data, const std::string& path) const;
    bool writeDataToFile(const unsigned char* data, size_t size, const std::string& path) const;
    bool removeFile(const std::string& path) const;
    // Replaces to by from so that a crash leaves one or the other whole: from
    // is flushed to the disk, renamed over to, then their folder is flushed.
    // Paths as for writes; both must lie in one folder's file system.
    bool renameFile(const std::string& from, const std::string& to) const;
    // Starts writing a written file's pages to the disk without waiting for
    // them, so that the flush of a later renameFile finds less left to do
    // while the caller works on. It promises nothing on its own.
    void startFlush(const std::string& path) const;

    // A relative path that stays below its folder: not absolute, no "..",
    // no backslash. Names read from data files are checked with it.
    static bool isSafeRelativePath(const std::string& path);
    // "a/b/c.png" -> "a/b/"; "" when there is no folder.
    static std::string folderOf(const std::string& path);

private:
    FileUtils();
    std::string writablePathFor(const std::string& path) const;

    std::string m_PackageRoot;
    std::string m_WritablePath;
    mutable std::vector<std::string> m_Missing;
};
}
