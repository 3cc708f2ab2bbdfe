#pragma once
#include <cstddef>

// Asks the memory for every cache line of an object ahead of its use. Walks
// over every cell of a large map wait on each cell (and on what it holds)
// otherwise: a hint only, it changes nothing that is read.
namespace eng
{
template <typename T>
inline void PrefetchWhole(const T* object)
{
    if (!object)
        return;
    const char* bytes = reinterpret_cast<const char*>(object);
    for (size_t offset = 0; offset < sizeof(T); offset += 64)
        __builtin_prefetch(bytes + offset);
}
}
