#pragma once

// The quest chains' reward amounts before variation. The exponents are
// single-precision constants raised in double, as the game has always paid:
// int(338^1.7f / 3) is 6638 where the double 1.7 gives 6637.
int OwnItemCoins(int x);
int KillCoins(int x);
int ChainExperience(int x);
int CraftExperience(int y);
