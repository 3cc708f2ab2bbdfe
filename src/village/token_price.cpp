#include "village/token_price.h"

#include <algorithm>
#include <cmath>

namespace
{
const double k_Exponent = static_cast<double>(0.6f);
// A float's mantissa: sums of one binade are m units with m below this.
const long long k_Mantissa = 1LL << 24;
// How far from a half unit a term must stay: far above the double's own
// rounding of sum + term (2^-30 of a unit), so the float result is the same
// for every sum of the binade.
const double k_Margin = 1.0 / (1 << 20);
const double k_LargestRunStep = 1 << 20;

double Term(long long level, long long block, long long j)
{
    return static_cast<double>(block * 10) / pow(static_cast<double>(level + j * block), k_Exponent);
}

// The term in units of the sum's last place rounds, whatever the sum, to k.
bool InBand(double units, double k) { return units >= k - 0.5 + k_Margin && units <= k + 0.5 - k_Margin; }

// The longest run from j (in band itself) of at most `last` blocks whose
// terms all round to k; the terms fall with j, so the run ends at the first
// one below the band.
long long RunLength(long long level, long long block, long long j, long long last, double unit, double k)
{
    long long good = 1;
    long long bad = last + 1;
    for (long long probe = 2; probe <= last; probe *= 2)
    {
        if (!InBand(Term(level, block, j + probe - 1) / unit, k))
        {
            bad = probe;
            break;
        }
        good = probe;
    }
    while (bad - good > 1)
    {
        long long middle = good + (bad - good) / 2;
        if (InBand(Term(level, block, j + middle - 1) / unit, k))
            good = middle;
        else
            bad = middle;
    }
    return good;
}
}

float token_price::BlockSum(long long level, long long block, long long blocks)
{
    float sum = 0.0f;
    long long j = 1;
    while (j <= blocks)
    {
        double term = Term(level, block, j);
        if (sum < 1.0f || !std::isfinite(term))
        {
            sum += term;
            ++j;
            continue;
        }
        int exponent = 0;
        frexp(sum, &exponent);
        double unit = ldexp(1.0, exponent - 24);
        double k = std::floor(term / unit + 0.5);
        if (k >= k_LargestRunStep || !InBand(term / unit, k))
        {
            sum += term;
            ++j;
            continue;
        }
        // Every later term rounds away: the sum stays.
        if (k == 0)
            return sum;
        long long steps = static_cast<long long>(k);
        long long mantissa = static_cast<long long>(static_cast<double>(sum) / unit);
        long long room = (k_Mantissa - 1 - mantissa) / steps;
        long long last = std::min(blocks - j + 1, room);
        if (last < 1)
        {
            sum += term;
            ++j;
            continue;
        }
        long long run = RunLength(level, block, j, last, unit, k);
        sum = static_cast<float>(static_cast<double>(sum) + static_cast<double>(run * steps) * unit);
        j += run;
    }
    return sum;
}
