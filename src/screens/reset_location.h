#pragma once
#include "ui/menu.h"

// The reset-location popup ("popupresetlocation"): asks whether to move the
// player to a free cell near the centre of the world map ("ResetLocation" on
// "menuitem1", "menuitem2" closes), or shows the minutes and seconds of the
// cool-down left. A tower floor allows no reset. Closing it stops the player.
class c_ResetLocation : public c_Menu
{
public:
    explicit c_ResetLocation(const char* name);
    ~c_ResetLocation() override;
    static c_ResetLocation* create(const char* name, long value, bool flag);

    bool init(long value, bool flag) override;
    void update(float dt) override;

    // The stored cool-down as the popup reads it: 0 to 3600 seconds (not a number: 3600).
    static double CoolDown(double stored);

private:
    void ShowState(bool towerCheck);
};
