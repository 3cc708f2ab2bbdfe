/*
 * Serves blocks from free lists, one per 16-byte size class and separate for each thread: Take
 * pops the head of a list, Give pushes onto it, and Refill carves a 64 KB slab when the list is
 * empty. The link is stored inside the free block itself and nothing records a block's size, so
 * Delete must be told the size that New was given. A block freed on another thread joins that
 * thread's list.
 */
#include "engine/node_pool.h"

#include <mutex>
#include <new>
#include <vector>

namespace eng
{
namespace NodePool
{
namespace
{
constexpr size_t k_Step = 16;
constexpr size_t k_Classes = k_LargestPooled / k_Step;
constexpr size_t k_SlabBytes = 64 * 1024;

struct s_FreeBlock
{
    s_FreeBlock* next;
};

struct s_Lists
{
    s_FreeBlock* free[k_Classes] = {};
};

thread_local s_Lists t_Lists;

// Every slab stays reachable from here: the pool owns them for the program's life.
std::mutex g_SlabsLock;
std::vector<void*>* g_Slabs = nullptr;

// Sizes 1 to 16 give class 0, 17 gives class 1 and 1024 gives class 63, the last. The test for
// zero keeps size - 1 from wrapping round.
size_t ClassOf(size_t size) { return size == 0 ? 0 : (size - 1) / k_Step; }

// Carves a new slab into blocks of the class and lists them.
void Refill(size_t sizeClass)
{
    // A size of 40 is class 2, so blocks are 48 bytes and 65536 / 48 gives 1365 of them.
    size_t blockBytes = (sizeClass + 1) * k_Step;
    size_t count = k_SlabBytes / blockBytes;
    char* slab = static_cast<char*>(::operator new(count * blockBytes, std::nothrow));
    if (!slab)
        return;
    {
        // The slab list is shared between threads; the free lists are thread-local and need no
        // lock.
        std::lock_guard<std::mutex> lock(g_SlabsLock);
        if (!g_Slabs)
            g_Slabs = new std::vector<void*>();
        g_Slabs->push_back(slab);
    }
    s_FreeBlock*& head = t_Lists.free[sizeClass];
    // Listed back to front, so blocks go out in address order.
    for (size_t i = count; i-- > 0;)
    {
        s_FreeBlock* block = reinterpret_cast<s_FreeBlock*>(slab + i * blockBytes);
        block->next = head;
        head = block;
    }
}
}

void* Take(size_t size)
{
    if (size > k_LargestPooled)
        return ::operator new(size, std::nothrow);
    size_t sizeClass = ClassOf(size);
    s_FreeBlock*& head = t_Lists.free[sizeClass];
    if (!head)
        Refill(sizeClass);
    // Still empty after a refill means the slab could not be had.
    if (!head)
        return nullptr;
    s_FreeBlock* block = head;
    head = block->next;
    return block;
}

void Give(void* block, size_t size)
{
    if (!block)
        return;
    if (size > k_LargestPooled)
    {
        ::operator delete(block);
        return;
    }
    s_FreeBlock* freed = static_cast<s_FreeBlock*>(block);
    s_FreeBlock*& head = t_Lists.free[ClassOf(size)];
    freed->next = head;
    head = freed;
}

void* New(size_t size)
{
    void* block = NewOrNull(size);
    if (!block)
        throw std::bad_alloc();
    return block;
}

void* NewOrNull(size_t size) noexcept { return k_Used ? Take(size) : ::operator new(size, std::nothrow); }

void Delete(void* block, size_t size)
{
    if (k_Used)
        Give(block, size);
    else
        ::operator delete(block);
}
}
}
