#pragma once
#include <cstddef>
#include <vector>

#include "engine/address_sanitizer.h"

// Where large pixel buffers go between pictures. A loading step can make and
// drop several pictures of a few megabytes (a render texture's canvas and
// texture, the image read back, the texture made of it); fresh memory of that
// size comes from the system page by page, zeroed, and costs more than the
// drawing itself. Buffers given back here are kept (a few, up to a total) and
// handed to the next picture that fits; small ones go straight to the heap.
// Sanitizer builds keep nothing, so that a pixel read after its picture went
// is still caught; the pool itself is tested through Take and Give.
namespace eng
{
namespace PixelBufferPool
{
// Smaller buffers are not kept.
constexpr size_t k_SmallestKept = 256 * 1024;
constexpr size_t k_MostBuffers = 6;
constexpr size_t k_MostBytes = 16u * 1024 * 1024;

// An empty buffer with room for at least that many bytes (the smallest kept
// one that fits), or an empty buffer without room when none fits.
std::vector<unsigned char> Take(size_t bytes);
// Keeps the buffer's memory (when large enough and there is room), leaving
// the buffer empty.
void Give(std::vector<unsigned char>& buffer);
// Frees what is kept.
void Drain();
size_t KeptBytes();

// Room for that many bytes in the buffer, for an assign that follows: when it
// has too little, its memory is given back and a kept buffer taken (what it
// held is then gone). Without the pool, nothing happens.
void MakeRoom(std::vector<unsigned char>& buffer, size_t bytes);
// Gives the buffer back when the pool is used; else frees it.
void Release(std::vector<unsigned char>& buffer);

// Whether pictures go through the pool in this build.
constexpr bool k_Used = !k_AddressSanitizer;
}
}
