/*
 * Makes random ids from digits and ASCII letters, and checks given ids against the same 62
 * characters.
 */
#include "records/random_id.h"

#include "engine/clock.h"

namespace random_id
{
namespace
{
// Expects r from 0 to 61: 9 gives '9', 10 'A', 35 'Z', 36 'a' and 61 'z'.
char Character(int r)
{
    if (r < 10)
        return static_cast<char>('0' + r);
    if (r < 36)
        return static_cast<char>('A' + r - 10);
    return static_cast<char>('a' + r - 36);
}

bool Allowed(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
}

void Draw(char* text, size_t count)
{
    for (size_t i = 0; i < count; i++)
        text[i] = Character(eng::Random::next() % 62);
    text[count] = 0;
}

bool IsWellFormed(const char* text, size_t maxLength)
{
    if (!text || !text[0])
        return false;
    size_t length = 0;
    for (; text[length]; length++)
    {
        // The length test comes first, so at most maxLength + 1 characters are read.
        if (length >= maxLength || !Allowed(text[length]))
            return false;
    }
    return true;
}
}
