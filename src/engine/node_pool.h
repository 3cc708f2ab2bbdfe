#pragma once
#include <cstddef>

#include "engine/address_sanitizer.h"

// Where scene-graph nodes (and the game's map cells) live. A map can make and drop a hundred thousand
// sprites in one loading step; the general heap spends most of that time
// splitting and merging its free chunks. The pool hands out blocks of a few
// fixed sizes from large slabs and keeps freed blocks on a list per size, so
// making and deleting a node is a pointer swap. Blocks above the largest size
// come from the heap. Each thread has its own lists; slabs are never given
// back (freed blocks are reused by the next nodes of their size).
// Sanitizer builds send nodes to the plain heap, so that a node used after its
// deletion is still caught; the pool itself is tested through Take and Give.
namespace eng
{
namespace NodePool
{
// Blocks are 16-byte aligned, of size rounded up to 16.
constexpr size_t k_LargestPooled = 1024;

// Null when memory runs out.
void* Take(size_t size);
// The size must be the one the block was taken with.
void Give(void* block, size_t size);

// Whether Node's operator new goes through the pool in this build.
constexpr bool k_Used = !k_AddressSanitizer;

// What a class's own operator new and delete call: the pool, or the plain
// heap in sanitizer builds. New throws std::bad_alloc when memory runs out,
// NewOrNull returns null.
void* New(size_t size);
void* NewOrNull(size_t size) noexcept;
void Delete(void* block, size_t size);
}
}
