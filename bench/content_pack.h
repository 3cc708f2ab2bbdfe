#pragma once
#include <string>

// The repository's content pack, found from this file's place in the tree.
inline std::string ContentPack()
{
    std::string source = __FILE__;
    return source.substr(0, source.rfind("/bench/")) + "/data/";
}
