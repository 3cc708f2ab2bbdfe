#pragma once
#include "ui/menu.h"

// The death popup ("popupdied"): takes 10 to 20 percent of the purse at once
// (nothing on a tower floor) and offers the respawn, or on a tower floor the
// retry and the exit. Its buttons carry the words "AcceptDeath" and
// "RetryTowerFloorDied"; the purse is stored by the next whole-game save.
class c_PopUpDied : public c_Menu
{
public:
    explicit c_PopUpDied(const char* name);
    static c_PopUpDied* create(const char* name, long value, bool flag);

    bool init(long value, bool flag) override;
    void update(float dt) override;

    // The coins a death takes from a purse of n at p percent (10 to 20), in
    // single precision and truncated, as the game has always counted it.
    static int Loss(int coins, int percent);
};
