#pragma once
#include <cstdint>
#include <cstring>
#include <string>

// Bytes shaped like a stored map block: per tile a ground id (large patches of
// one ground), an upper-layer id (mostly none, some trees and rocks) and flags.
// Deterministic, so every run packs the same input.
inline std::string MapLikeBytes(size_t size)
{
    std::string bytes(size, '\0');
    uint32_t state = 12345;
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return (state >> 16) & 0x7fff;
    };
    int16_t ground = 3;
    for (size_t at = 0; at + 16 <= size; at += 16)
    {
        if (next() % 40 == 0)
            ground = static_cast<int16_t>(next() % 12);
        int16_t upper = next() % 9 == 0 ? static_cast<int16_t>(100 + next() % 6) : -1;
        int16_t fields[8] = {ground, upper, -1, -1, static_cast<int16_t>(next() % 4 == 0), 0, 0, -1};
        memcpy(&bytes[at], fields, sizeof(fields));
    }
    return bytes;
}
