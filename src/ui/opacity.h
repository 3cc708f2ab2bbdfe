#pragma once
#include <cstdint>

// Screens give opacity as a fraction; the engine keeps a byte.
inline uint8_t OpacityByte(float fraction)
{
    if (fraction < 0.0f)
        fraction = 0.0f;
    if (fraction > 1.0f)
        fraction = 1.0f;
    return static_cast<uint8_t>(fraction * 255.0f);
}

inline float OpacityFraction(uint8_t opacity) { return static_cast<float>(opacity) / 255.0f; }
