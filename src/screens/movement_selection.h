#pragma once
#include "ui/menu.h"

// The movement choice ("movementselection"): the joystick's free movement
// (value 1) or the movement pad. Opened once at the end of a game's first
// loading, and again from the settings.
class c_MovementSelection : public c_Menu
{
public:
    explicit c_MovementSelection(const char* name);
    ~c_MovementSelection() override;
    static c_MovementSelection* create(const char* name, long value, bool flag);

    bool init(long value, bool flag) override;
    void update(float dt) override;
    void MenuItemClick(int value) override;
};
