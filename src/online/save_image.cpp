/*
 * Unpacks a stored image in two stages: the announced length is checked before memory is reserved
 * for it, then the block has to decompress to exactly that length.
 */
#include "online/save_image.h"

#include <lz4.h>

#include <climits>

namespace save_image
{
namespace
{
const size_t k_HeaderSize = 4;
}

bool Unpack(const unsigned char* bytes, size_t size, std::vector<unsigned char>& raw)
{
    raw.clear();
    // The size test comes first so that the subtraction cannot wrap; the INT_MAX bound keeps the
    // cast for LZ4 in range.
    if (!bytes || size < k_HeaderSize || size - k_HeaderSize > static_cast<size_t>(INT_MAX))
        return false;
    uint32_t length = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                      static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
    if (length == 0 || length > k_MaxLength)
        return false;
    raw.resize(length);
    int produced = LZ4_decompress_safe(reinterpret_cast<const char*>(bytes + k_HeaderSize),
                                       reinterpret_cast<char*>(raw.data()), static_cast<int>(size - k_HeaderSize),
                                       static_cast<int>(length));
    // A malformed block gives a negative count and a short one a smaller count, so one comparison
    // catches both.
    if (produced != static_cast<int>(length))
    {
        raw.clear();
        return false;
    }
    return true;
}
}
