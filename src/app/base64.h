#pragma once
#include <cstddef>
#include <string>
#include <vector>

// Base64 as the game's web server speaks it: the standard alphabet with '='
// padding, written with '-' for '+' and '_' for '/'. The server's replies are
// outside input.
namespace Base64
{
std::string EncodeModified(const unsigned char* bytes, size_t size);
// Reads either alphabet ('-' and '_' are taken as '+' and '/'), padded or
// not; false, with out emptied, for any other character, padding in the
// middle or a length no encoding has.
bool DecodeModified(const std::string& text, std::vector<unsigned char>& out);
}
