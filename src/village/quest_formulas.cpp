/*
 * Each amount is a power of its input cut to a whole number; the coin formulas halve in integers
 * first, so 8 and 9 pay alike.
 */
#include "village/quest_formulas.h"

#include <cmath>

namespace
{
double PowF(int x, float exponent) { return std::pow((double)x, (double)exponent); }
}

int OwnItemCoins(int x) { return (int)(2.0 * PowF(x / 2, 1.1f)); }

int KillCoins(int x) { return (int)(PowF(x / 2, 1.1f) * 1.5); }

int ChainExperience(int x) { return (int)(PowF(x, 1.7f) / 3.0); }

int CraftExperience(int y) { return (int)(PowF(y, 1.8f) / 30.0); }
