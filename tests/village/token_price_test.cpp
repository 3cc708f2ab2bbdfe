#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/clock.h"
#include "village/token_price.h"

namespace
{
// The sum added block by block, one pow each: the result the runs must give.
float PlainSum(long long level, long long block, long long blocks)
{
    const double exponent = static_cast<double>(0.6f);
    float sum = 0.0f;
    for (long long j = 1; j <= blocks; ++j)
        sum += static_cast<double>(block * 10) / pow(static_cast<double>(level + j * block), exponent);
    return sum;
}

void ExpectSameSum(long long level, long long block, long long blocks)
{
    float plain = PlainSum(level, block, blocks);
    float runs = token_price::BlockSum(level, block, blocks);
    // Bit for bit: the price is the float sum's integer part.
    EXPECT_EQ(plain, runs) << "level " << level << " block " << block << " blocks " << blocks;
}
}

// The price steps of the shop (a block of 1, 10, ... 100,000 units by the
// bonus reached) at the sizes where the runs span many binades of the sum.
TEST(TokenPrice, RunsAddUpBitForBitAsBlockByBlock)
{
    struct s_Case
    {
        long long level;
        long long block;
        long long blocks;
    } cases[] = {{0, 1, 0},           {0, 1, 1},          {0, 1, 2},        {0, 1, 9999999},
                 {0, 1, 1000000},     {0, 1, 4096},       {200, 1, 123457}, {201, 10, 999999},
                 {2000, 10, 30000},   {19999, 100, 99999}, {200000, 1000, 5000},
                 {1999999, 10000, 1000}, {2000001, 100000, 21475}, {7, 1, 3000000}};
    for (const s_Case& c : cases)
        ExpectSameSum(c.level, c.block, c.blocks);
}

// Random bonuses and quantities, seeded (srand(4)).
TEST(TokenPrice, SeededQuantitiesAddUpAsBlockByBlock)
{
    eng::Random::seed(4);
    const long long blocks[] = {1, 10, 100, 1000, 10000, 100000};
    for (int i = 0; i < 40; i++)
    {
        long long level = eng::Random::next() % 2500000;
        long long block = level <= 200 ? 1 : blocks[eng::Random::next() % 6];
        ExpectSameSum(level, block, 1 + eng::Random::next() % 200000);
    }
}
