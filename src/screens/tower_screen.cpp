/*
 * Hides the energy header and reads floor lists with a bounds check, so a short or empty list is
 * no error.
 */
#include "screens/tower_screen.h"

#include "ui/interface.h"

namespace tower_screen
{
void HideEnergyHeader(c_Interface& screen)
{
    for (const char* name : {"EnergyAmount", "NextEnergy", "PlusEnergy", "Energy", "PlusEnergyIcon"})
        screen.SetElementVisible(name, false);
}

int FloorEntry(const std::vector<int>& list, int floor, bool* listed)
{
    bool held = floor >= 0 && static_cast<size_t>(floor) < list.size();
    // With 3 entries, floor 3 gives 0; only listed tells that from a stored 0.
    if (listed)
        *listed = held;
    return held ? list[static_cast<size_t>(floor)] : 0;
}
}
