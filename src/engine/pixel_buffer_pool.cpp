/*
 * Keeps the memory of emptied vectors in one mutex-guarded list and hands it out by best fit.
 * Buffers change hands by swap, so no pixels are copied, and the total counts capacities, not
 * sizes. MakeRoom and Release obey k_Used, while Take and Give work on the list in either case.
 */
#include "engine/pixel_buffer_pool.h"

#include <mutex>

namespace eng
{
namespace PixelBufferPool
{
namespace
{
struct s_Kept
{
    std::mutex lock;
    std::vector<std::vector<unsigned char>> buffers;
    size_t bytes = 0;
};

s_Kept& Kept()
{
    static s_Kept* kept = new s_Kept(); // never destroyed: pictures may go after exit's destructors
    return *kept;
}
}

std::vector<unsigned char> Take(size_t bytes)
{
    std::vector<unsigned char> taken;
    if (bytes < k_SmallestKept)
        return taken;
    s_Kept& kept = Kept();
    std::lock_guard<std::mutex> guard(kept.lock);
    // The list's size stands for "none found yet". With 1 MB and 2 MB kept, a request for 500 KB
    // takes the 1 MB buffer.
    size_t best = kept.buffers.size();
    for (size_t i = 0; i < kept.buffers.size(); ++i)
    {
        size_t room = kept.buffers[i].capacity();
        if (room >= bytes && (best == kept.buffers.size() || room < kept.buffers[best].capacity()))
            best = i;
    }
    if (best == kept.buffers.size())
        return taken;
    taken.swap(kept.buffers[best]);
    kept.buffers.erase(kept.buffers.begin() + static_cast<long>(best));
    // After the swap this is the capacity that Give added, so the total stays exact.
    kept.bytes -= taken.capacity();
    return taken;
}

void Give(std::vector<unsigned char>& buffer)
{
    buffer.clear();
    size_t room = buffer.capacity();
    if (room < k_SmallestKept)
    {
        // Swapping with a temporary frees the memory; clear() alone would keep it.
        std::vector<unsigned char>().swap(buffer);
        return;
    }
    s_Kept& kept = Kept();
    std::lock_guard<std::mutex> guard(kept.lock);
    // With 15 MB kept, a 2 MB buffer is freed even when fewer than six are held.
    if (kept.buffers.size() >= k_MostBuffers || kept.bytes + room > k_MostBytes)
    {
        std::vector<unsigned char>().swap(buffer);
        return;
    }
    kept.buffers.emplace_back();
    kept.buffers.back().swap(buffer);
    kept.bytes += room;
}

void Drain()
{
    s_Kept& kept = Kept();
    std::lock_guard<std::mutex> guard(kept.lock);
    kept.buffers.clear();
    kept.bytes = 0;
}

size_t KeptBytes()
{
    s_Kept& kept = Kept();
    std::lock_guard<std::mutex> guard(kept.lock);
    return kept.bytes;
}

void MakeRoom(std::vector<unsigned char>& buffer, size_t bytes)
{
    if (!k_Used || buffer.capacity() >= bytes)
        return;
    // Giving back comes first, as the assignment below would otherwise drop the old memory instead
    // of keeping it.
    Give(buffer);
    buffer = Take(bytes);
}

void Release(std::vector<unsigned char>& buffer)
{
    if (k_Used)
        Give(buffer);
    else
        std::vector<unsigned char>().swap(buffer);
}
}
}
