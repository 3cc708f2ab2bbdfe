#pragma once
#include <cstdint>
#include <string>
#include <vector>

// UTF-8 as labels need it. Decoding never fails: a byte that does not start a
// valid sequence (a cut or damaged one included) counts as one character,
// U+FFFD, so text built one byte at a time always measures.
namespace eng
{
std::vector<uint32_t> DecodeUtf8(const std::string& text);
// The same into codes (emptied first), whose storage is reused.
void DecodeUtf8(const std::string& text, std::vector<uint32_t>& codes);
std::string EncodeUtf8(uint32_t code);
size_t CountUtf8Characters(const std::string& text);
// The bytes of the text's longest start of at most maxBytes that does not end
// inside a multi-byte character.
size_t Utf8PrefixBytes(const char* text, size_t length, size_t maxBytes);
// The bytes of the text's first maxCharacters characters (counted as
// DecodeUtf8 counts them).
size_t Utf8PrefixCharacters(const std::string& text, size_t maxCharacters);
// Scripts written without spaces, where a line may break before any character
// (CJK ideographs, kana, hangul, full-width forms). The system-font metric
// also gives these characters a double width.
bool BreaksAnywhere(uint32_t code);
}
