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

// The same for count objects in a row (every cache line they touch).
template <typename T>
inline void PrefetchRange(const T* first, size_t count)
{
    if (!first || count == 0)
        return;
    const char* bytes = reinterpret_cast<const char*>(first);
    size_t size = count * sizeof(T);
    for (size_t offset = 0; offset < size; offset += 64)
        __builtin_prefetch(bytes + offset);
    __builtin_prefetch(bytes + size - 1);
}
}
