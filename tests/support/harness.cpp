#include "support/harness.h"

#include <filesystem>
#include <unistd.h>

namespace test_support
{
std::string ContentPack() { return std::string(HM_SOURCE_DIR) + "/data/"; }

std::string FreshWritableFolder(const std::string& name)
{
    std::string path = std::string(HM_BINARY_DIR) + "/test-save/" + name + "-" + std::to_string(getpid()) + "/";
    std::error_code error;
    std::filesystem::remove_all(path, error);
    std::filesystem::create_directories(path, error);
    return path;
}
}
