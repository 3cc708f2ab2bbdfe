#pragma once

// The diamond sum of a token purchase: block * 10 / (level + j * block)^0.6
// for j = 1 .. blocks, added in order into a float, exactly as the plain
// loop adds it, without a pow per block once whole runs of blocks move the
// sum by the same number of its last places.
namespace token_price
{
float BlockSum(long long level, long long block, long long blocks);
}
