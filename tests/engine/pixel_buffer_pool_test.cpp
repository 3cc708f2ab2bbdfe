#include <gtest/gtest.h>

#include <vector>

#include "engine/draw_list.h"
#include "engine/pixel_buffer_pool.h"

namespace
{
std::vector<unsigned char> Buffer(size_t bytes)
{
    std::vector<unsigned char> buffer;
    buffer.reserve(bytes);
    buffer.assign(bytes / 2, 7);
    return buffer;
}
}

// The pool hands out the smallest kept buffer that fits, keeps no small
// buffer, and keeps no more than its count and bytes allow.
TEST(PixelBufferPool, HandsOutTheSmallestFitAndKeepsWithinItsBounds)
{
    using namespace eng::PixelBufferPool;
    Drain();
    const size_t big = 2u * 1024 * 1024;
    std::vector<unsigned char> small = Buffer(k_SmallestKept - 1);
    Give(small);
    EXPECT_EQ(0u, KeptBytes()) << "a small buffer goes to the heap";
    EXPECT_EQ(0u, small.capacity());

    std::vector<unsigned char> large = Buffer(2 * big);
    std::vector<unsigned char> fitting = Buffer(big);
    const unsigned char* fittingMemory = fitting.data();
    const unsigned char* largeMemory = large.data();
    Give(large);
    Give(fitting);
    EXPECT_TRUE(large.empty() && fitting.empty());
    EXPECT_EQ(0u, large.capacity()) << "the memory went to the pool";
    EXPECT_EQ(3 * big, KeptBytes());

    EXPECT_EQ(0u, Take(3 * big).capacity()) << "nothing kept fits";
    EXPECT_EQ(0u, Take(1000).capacity()) << "small requests go to the heap";
    std::vector<unsigned char> taken = Take(big - 100);
    EXPECT_EQ(fittingMemory, taken.data()) << "the smaller of the two that fit";
    EXPECT_TRUE(taken.empty());
    std::vector<unsigned char> next = Take(big - 100);
    EXPECT_EQ(largeMemory, next.data());
    EXPECT_EQ(0u, KeptBytes());

    // Beyond the count, buffers are freed rather than kept.
    std::vector<std::vector<unsigned char>> many;
    for (size_t i = 0; i < k_MostBuffers + 2; ++i)
        many.push_back(Buffer(k_SmallestKept));
    for (std::vector<unsigned char>& buffer : many)
        Give(buffer);
    EXPECT_EQ(k_MostBuffers * k_SmallestKept, KeptBytes());
    // And beyond the bytes.
    Drain();
    std::vector<unsigned char> huge = Buffer(k_MostBytes + 1);
    Give(huge);
    EXPECT_EQ(0u, KeptBytes());
    Drain();
}

// A draw list that goes, or is cleared with its room given back, leaves its
// room to the next list, which then grows no fresh memory.
TEST(DrawList, ARoomGoesToTheNextList)
{
    const unsigned char* room = nullptr;
    {
        eng::DrawList first;
        first.reserve(5000);
        first.add(eng::DrawCommand());
        room = reinterpret_cast<const unsigned char*>(first.commands().data());
    }
    eng::DrawList second;
    second.reserve(3000);
    EXPECT_EQ(room, reinterpret_cast<const unsigned char*>(second.commands().data()));
    EXPECT_GE(second.commands().capacity(), 5000u);
    second.add(eng::DrawCommand());
    second.clearAndGiveBackRoom();
    EXPECT_EQ(0u, second.size());
    eng::DrawList third;
    third.takeBackRoom();
    EXPECT_GE(third.commands().capacity(), 5000u);
    third.add(eng::DrawCommand());
    EXPECT_EQ(1u, third.size());
}
