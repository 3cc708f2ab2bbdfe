#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

#include "engine/clock.h"

// Every generated world depends on this: the same seed gives the draws the C
// library's srand()/rand() give, including the seeds it treats specially.
TEST(Random, SeededStreamIsTheCLibrarysRand)
{
    for (unsigned int seed : {0u, 1u, 2u, 42u, 20261227u, UINT_MAX})
    {
        std::srand(seed);
        eng::Random::seed(seed);
        for (int i = 0; i < 2000; i++)
            ASSERT_EQ(std::rand(), eng::Random::next()) << "seed " << seed << ", draw " << i;
    }
}

TEST(Random, SourceWinsAndCanFallThroughToTheSeededStream)
{
    eng::Random::seed(9);
    int expected[3] = {eng::Random::next(), eng::Random::next(), eng::Random::next()};
    eng::Random::seed(9);
    int scripted = 2;
    eng::Random::setSource([&] { return scripted-- > 0 ? 1000 : eng::Random::seeded(); });
    EXPECT_EQ(1000, eng::Random::next());
    EXPECT_EQ(1000, eng::Random::next());
    EXPECT_EQ(expected[0], eng::Random::next());
    eng::Random::setSource(nullptr);
    EXPECT_EQ(expected[1], eng::Random::next());
    EXPECT_EQ(expected[2], eng::Random::next());
}
