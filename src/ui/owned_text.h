#pragma once
#include <cstring>

// Texts kept as their owners' own new[] copies (screens, resources, tables).
inline char* CopyText(const char* text)
{
    if (!text)
        return nullptr;
    size_t length = strlen(text);
    char* copy = new char[length + 1];
    memcpy(copy, text, length + 1);
    return copy;
}

// Replaces an owned copy by a copy of the text.
inline void ReplaceText(char*& owned, const char* text)
{
    char* copy = CopyText(text);
    delete[] owned;
    owned = copy;
}
