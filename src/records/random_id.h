#pragma once
#include <cstddef>

// The ids the game makes itself (the account's UniqueID, every game id): a
// number of characters of 0-9, A-Z and a-z, each one draw of the game's
// random source modulo 62.
namespace random_id
{
// Writes count characters and a NUL into text (count + 1 bytes).
void Draw(char* text, size_t count);
// Whether the text is 1 to maxLength characters, all of the 62.
bool IsWellFormed(const char* text, size_t maxLength);
}
