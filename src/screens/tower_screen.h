#pragma once
#include <vector>

class c_Interface;

// What the tower's floor list and floor result share.
namespace tower_screen
{
// The energy header ("EnergyAmount", "NextEnergy", "PlusEnergy", "Energy",
// "PlusEnergyIcon") is not shown on the tower's screens.
void HideEnergyHeader(c_Interface& screen);
// A floor's entry of a floor list (best scores or times): 0, and not listed,
// for a floor the list has no entry for.
int FloorEntry(const std::vector<int>& list, int floor, bool* listed = nullptr);
}
