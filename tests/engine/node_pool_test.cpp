#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/node_pool.h"

namespace
{
struct s_Block
{
    unsigned char* bytes;
    size_t size;
};

void Fill(const s_Block& block, size_t index) { memset(block.bytes, static_cast<int>(index * 37 % 251), block.size); }

bool Holds(const s_Block& block, size_t index)
{
    for (size_t i = 0; i < block.size; ++i)
        if (block.bytes[i] != static_cast<unsigned char>(index * 37 % 251))
            return false;
    return true;
}
}

// Blocks of mixed sizes (several slabs' worth, and some above the pooled
// sizes) never overlap, are aligned, and are reused once given back.
TEST(NodePool, BlocksOfMixedSizesNeverOverlapAndAreReused)
{
    const size_t sizes[] = {1, 16, 17, 184, 264, 288, 1000, eng::NodePool::k_LargestPooled,
                            eng::NodePool::k_LargestPooled + 1, 4000};
    std::vector<s_Block> blocks;
    for (size_t round = 0; round < 600; ++round)
        for (size_t size : sizes)
            blocks.push_back({static_cast<unsigned char*>(eng::NodePool::Take(size)), size});
    for (size_t i = 0; i < blocks.size(); ++i)
    {
        ASSERT_NE(nullptr, blocks[i].bytes);
        EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(blocks[i].bytes) % 16);
        Fill(blocks[i], i);
    }
    for (size_t i = 0; i < blocks.size(); ++i)
        ASSERT_TRUE(Holds(blocks[i], i)) << "block " << i << " of " << blocks[i].size << " bytes was overwritten";

    // Give back every other block, take as many again: the pooled ones come
    // back from the freed blocks, and the kept ones stay intact.
    std::vector<unsigned char*> freed;
    for (size_t i = 0; i < blocks.size(); i += 2)
    {
        if (blocks[i].size <= eng::NodePool::k_LargestPooled)
            freed.push_back(blocks[i].bytes);
        eng::NodePool::Give(blocks[i].bytes, blocks[i].size);
    }
    size_t reused = 0;
    for (size_t i = 0; i < blocks.size(); i += 2)
    {
        blocks[i].bytes = static_cast<unsigned char*>(eng::NodePool::Take(blocks[i].size));
        reused += std::find(freed.begin(), freed.end(), blocks[i].bytes) != freed.end() ? 1 : 0;
        Fill(blocks[i], i);
    }
    EXPECT_EQ(freed.size(), reused);
    for (size_t i = 0; i < blocks.size(); ++i)
        ASSERT_TRUE(Holds(blocks[i], i)) << "block " << i;
    for (const s_Block& block : blocks)
        eng::NodePool::Give(block.bytes, block.size);
}
