#pragma once
#include <filesystem>
#include <string>

// The repository's content pack, found from this file's place in the tree. A
// cached build names the file relative to the build folder, where the program
// lies, so that path is taken from the program's folder, not the working one.
inline std::string ContentPack()
{
    std::string source = __FILE__;
    std::string tree = source.substr(0, source.rfind("/bench/"));
    std::filesystem::path root(tree);
    if (root.is_relative())
    {
        std::error_code error;
        std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
        if (!error)
            root = (program.parent_path() / root).lexically_normal();
    }
    return root.string() + "/data/";
}
