#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/parallel.h"

// Every part of a job runs once, whoever starts it: one caller, a part
// starting a job of its own, or several threads starting jobs at once.
TEST(RunInParts, EveryPartRunsOnceWhoeverStartsTheJob)
{
    for (unsigned parts : {0u, 1u, 2u, 5u, 9u})
    {
        std::vector<std::atomic<int>> runs(parts);
        eng::RunInParts(parts, [&](unsigned part) { ++runs[part]; });
        for (unsigned part = 0; part < parts; ++part)
            EXPECT_EQ(1, runs[part].load()) << parts << " parts, part " << part;
    }
    // More parts than threads: each thread takes the next part left.
    for (unsigned threads : {0u, 1u, 3u, 40u})
    {
        std::vector<std::atomic<int>> runs(32);
        eng::RunInParts(32, threads, [&](unsigned part) { ++runs[part]; });
        for (unsigned part = 0; part < runs.size(); ++part)
            EXPECT_EQ(1, runs[part].load()) << threads << " threads, part " << part;
    }

    std::vector<std::atomic<int>> inner(4 * 3);
    eng::RunInParts(4, [&](unsigned outer) {
        eng::RunInParts(3, [&](unsigned part) { ++inner[outer * 3 + part]; });
    });
    for (size_t i = 0; i < inner.size(); ++i)
        EXPECT_EQ(1, inner[i].load()) << "a job started from part " << i / 3;

    const int k_Callers = 4;
    const unsigned k_Parts = 6;
    std::vector<std::atomic<int>> at(k_Callers * k_Parts);
    std::vector<std::thread> callers;
    for (int caller = 0; caller < k_Callers; ++caller)
        callers.emplace_back([&, caller] {
            for (int round = 0; round < 50; ++round)
                eng::RunInParts(k_Parts, [&](unsigned part) { ++at[caller * k_Parts + part]; });
        });
    for (std::thread& caller : callers)
        caller.join();
    for (size_t i = 0; i < at.size(); ++i)
        EXPECT_EQ(50, at[i].load()) << "caller " << i / k_Parts << ", part " << i % k_Parts;
}
