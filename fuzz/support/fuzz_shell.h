#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// What every fuzz target stands on: the app shell as the screens see it (the
// Hollowmere scene running on a headless view, with its text table, resource
// registry and input) on a package folder of the process's own under the build
// tree. The package links the content pack and holds the files a target writes;
// the writable folder beside it holds save.db. Web requests are answered "no
// reply" at once and never leave the machine; the log is kept quiet.
namespace fuzz
{
// Made on first use, once a process, and again once the shell is gone (a
// test's game of the same process ended it); other calls only return the
// folders.
void Boot();
// Ends with '/'.
const std::string& PackageFolder();
const std::string& WritableFolder();
// The repository's content pack (data/), ending with '/'.
std::string ContentPack();

// Before a run: the game's draws start from the same seed every time.
void BeginRun();
// After a run: replies waiting for the main thread are delivered, the record
// of requests and the log are emptied, the autorelease pool is drained.
void EndRun();

// One file of the package replaced by a run's bytes for as long as it lives;
// then the content pack's own file (or none) is back.
class c_PackageFile
{
public:
    c_PackageFile(const std::string& relativePath, const uint8_t* data, size_t size);
    ~c_PackageFile();
    c_PackageFile(const c_PackageFile&) = delete;
    c_PackageFile& operator=(const c_PackageFile&) = delete;

private:
    std::string m_Path;
    std::string m_Original;
};

// The writable folder (where save.db lies) for as long as it lives: a folder of
// the target's own below the shell's, so that targets sharing a process (the
// replay tests) never meet in one save.db.
class c_SaveFolder
{
public:
    explicit c_SaveFolder(const std::string& name);
    ~c_SaveFolder();
    c_SaveFolder(const c_SaveFolder&) = delete;
    c_SaveFolder& operator=(const c_SaveFolder&) = delete;

private:
    std::string m_Previous;
};

// A broken promise of a reader (a length past its text, a value outside its
// range): printed and ended like any other crash, so the fuzzer keeps the input.
void Expect(bool holds, const char* what);

// The bytes as a text (they may hold zero bytes: the reader sees what a file
// of those bytes would give it).
std::string AsText(const uint8_t* data, size_t size);
}
