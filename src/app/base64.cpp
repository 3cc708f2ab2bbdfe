/*
 * Turns bytes into text and back at six bits a character. Encoding takes three bytes at a time and
 * pads the last group, while decoding feeds characters through a bit buffer, so it needs no
 * complete final group.
 */
#include "app/base64.h"

#include <cstdint>

namespace Base64
{
namespace
{
const char k_Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// The six bits of a character, or -1.
int Value(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+' || c == '-')
        return 62;
    if (c == '/' || c == '_')
        return 63;
    return -1;
}
}

std::string EncodeModified(const unsigned char* bytes, size_t size)
{
    std::string text;
    text.reserve((size + 2) / 3 * 4);
    for (size_t at = 0; at < size; at += 3)
    {
        uint32_t group = static_cast<uint32_t>(bytes[at]) << 16;
        if (at + 1 < size)
            group |= static_cast<uint32_t>(bytes[at + 1]) << 8;
        if (at + 2 < size)
            group |= bytes[at + 2];
        text += k_Alphabet[group >> 18 & 63];
        text += k_Alphabet[group >> 12 & 63];
        // A missing byte leaves zero bits and a '=': the single byte 0x41 gives "QQ==".
        text += at + 1 < size ? k_Alphabet[group >> 6 & 63] : '=';
        text += at + 2 < size ? k_Alphabet[group & 63] : '=';
    }
    return text;
}

bool DecodeModified(const std::string& text, std::vector<unsigned char>& out)
{
    out.clear();
    size_t length = text.size();
    size_t padding = 0;
    // Strips at most two; a third '=' stays in the text and fails in Value.
    while (length > 0 && padding < 2 && text[length - 1] == '=')
    {
        --length;
        ++padding;
    }
    // A last group of one character holds no whole byte.
    if (length % 4 == 1 || (padding > 0 && (length + padding) % 4 != 0))
        return false;
    out.reserve(length / 4 * 3 + 2);
    uint32_t bits = 0;
    int held = 0;
    for (size_t i = 0; i < length; ++i)
    {
        int value = Value(text[i]);
        if (value < 0)
        {
            out.clear();
            return false;
        }
        // Old bits are never cleared: they shift out at the top, and the mask below hides the
        // rest. held runs 6, 4, 2, 0 over four characters, giving three bytes.
        bits = (bits << 6) | static_cast<uint32_t>(value);
        held += 6;
        if (held >= 8)
        {
            held -= 8;
            out.push_back(static_cast<unsigned char>(bits >> held & 0xFF));
        }
    }
    // Leftover bits are dropped unchecked, so "QQ" and "QR" both decode to 0x41.
    return true;
}
}
