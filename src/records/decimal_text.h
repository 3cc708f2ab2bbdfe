#pragma once
#include <cstddef>
#include <cstdint>

// "%i" of a 32-bit integer without the printf machinery, two digits a step:
// the map writers format hundreds of thousands of numbers a world.
namespace RecordXml
{
// The longest text: "-2147483648".
const size_t k_MaxDecimalLength = 11;

// Writes the digits (no terminator) at out, which has room for
// k_MaxDecimalLength bytes; returns their count.
inline size_t DecimalText(int value, char* out)
{
    static const char k_Pairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    size_t sign = value < 0 ? 1 : 0;
    // Through unsigned, so the most negative value has its digits too.
    uint32_t magnitude = value < 0 ? 0u - (uint32_t)value : (uint32_t)value;
    size_t digits = 1;
    for (uint32_t bound = 10; digits < 10 && magnitude >= bound; bound *= 10)
        digits++;
    out[0] = '-';
    char* end = out + sign + digits;
    while (magnitude >= 100)
    {
        uint32_t pair = (magnitude % 100) * 2;
        magnitude /= 100;
        *--end = k_Pairs[pair + 1];
        *--end = k_Pairs[pair];
    }
    if (magnitude >= 10)
    {
        *--end = k_Pairs[magnitude * 2 + 1];
        *--end = k_Pairs[magnitude * 2];
    }
    else
        *--end = (char)('0' + magnitude);
    return sign + digits;
}
}
