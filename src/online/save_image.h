#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// The packed save image: the whole "save.db" as its length L (unsigned 32-bit,
// little-endian) and one LZ4 block holding exactly L bytes. Images come back
// from the game's server and the cloud: outside input.
namespace save_image
{
// Largest save an image may announce (64 MiB).
const uint32_t k_MaxLength = 64u * 1024u * 1024u;

// The L bytes of the image; false (raw emptied) unless the image holds a
// length of 1 … k_MaxLength and a block that unpacks to exactly that many bytes.
bool Unpack(const unsigned char* bytes, size_t size, std::vector<unsigned char>& raw);
}
