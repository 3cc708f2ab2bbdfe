/*
 * Walks UTF-8 one character at a time through DecodeOne, which decoding, counting and the
 * character prefix share, so they agree on what one character is. Each step uses at least one
 * byte, so damaged text cannot stall a loop. EncodeUtf8 goes the other way, and Utf8PrefixBytes
 * looks only at the byte patterns around its cut.
 */
#include "engine/utf8.h"

namespace eng
{
namespace
{
constexpr uint32_t k_Replacement = 0xFFFD;

// Length of the sequence a lead byte opens, 0 for a byte that cannot lead.
int SequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    // 0x80 to 0xBF only continue a character, and 0xC0 and 0xC1 could only open overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    // 0xF5 and above would lead past U+10FFFF.
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// Decodes one character at text[i]; returns the bytes used (at least 1).
size_t DecodeOne(const std::string& text, size_t i, uint32_t& code)
{
    unsigned char lead = static_cast<unsigned char>(text[i]);
    int length = SequenceLength(lead);
    // Set first, so each early return below reports one bad byte.
    code = k_Replacement;
    if (length == 0 || i + static_cast<size_t>(length) > text.size())
        return 1;
    if (length == 1)
    {
        code = lead;
        return 1;
    }
    // Keeps the lead's payload bits. For E2 82 AC the mask is 0x0F and the value goes 0x2, 0x82,
    // 0x20AC.
    uint32_t value = lead & (0x7F >> length);
    for (int k = 1; k < length; ++k)
    {
        unsigned char next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
        // Only the lead is used up, so good characters behind it survive: E2 41 42 gives U+FFFD,
        // A, B.
        if ((next & 0xC0) != 0x80)
            return 1;
        value = (value << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    static const uint32_t k_Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // The table is indexed by length. E0 80 AF has a valid lead but yields 0x2F, below the 0x800
    // that three bytes must reach.
    if (value < k_Smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 1;
    code = value;
    return static_cast<size_t>(length);
}
}

std::vector<uint32_t> DecodeUtf8(const std::string& text)
{
    std::vector<uint32_t> codes;
    DecodeUtf8(text, codes);
    return codes;
}

void DecodeUtf8(const std::string& text, std::vector<uint32_t>& codes)
{
    codes.clear();
    // There are never more characters than bytes, so the loop does not reallocate.
    codes.reserve(text.size());
    for (size_t i = 0; i < text.size();)
    {
        uint32_t code;
        i += DecodeOne(text, i, code);
        codes.push_back(code);
    }
}

std::string EncodeUtf8(uint32_t code)
{
    std::string out;
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        code = k_Replacement;
    // Code 0 gives a string of one NUL byte, not an empty one.
    if (code < 0x80)
        out += static_cast<char>(code);
    else if (code < 0x800)
    {
        // U+00E9 becomes C3 A9: 0xC0 | 3, then 0x80 | 0x29.
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    else if (code < 0x10000)
    {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

size_t CountUtf8Characters(const std::string& text)
{
    size_t count = 0;
    for (size_t i = 0; i < text.size(); ++count)
    {
        uint32_t code;
        i += DecodeOne(text, i, code);
    }
    return count;
}

size_t Utf8PrefixCharacters(const std::string& text, size_t maxCharacters)
{
    size_t i = 0;
    for (size_t count = 0; count < maxCharacters && i < text.size(); ++count)
    {
        uint32_t code;
        i += DecodeOne(text, i, code);
    }
    return i;
}

bool BreaksAnywhere(uint32_t c)
{
    // Whole ranges are tested, so the ideographic comma U+3001 and the half-width forms count too.
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xA960 && c <= 0xA97F) ||
           (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

size_t Utf8PrefixBytes(const char* text, size_t length, size_t maxBytes)
{
    if (length <= maxBytes)
        return length;
    // text[cut] can be read because length is greater than maxBytes here. For 61 C3 A9 and a limit
    // of 2 the cut moves from A9 back to C3, and 1 is returned.
    size_t cut = maxBytes;
    // Back off over continuation bytes (10xxxxxx) to the start of their character.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return cut;
}
}
