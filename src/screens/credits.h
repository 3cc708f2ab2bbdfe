#pragma once
#include "ui/menu.h"

// The credits ("credits"): 71 labels rolling up together at 60 interface
// units a second until the lead label "menu_Credits" has risen 6000 units
// above the top, also while another menu covers them. Always shows its back
// button; its info word closes it.
class c_Credits : public c_Menu
{
public:
    explicit c_Credits(const char* name);
    ~c_Credits() override;
    static c_Credits* create(const char* name, long value, bool flag);

    bool init(long value, bool flag) override;
    void update(float dt) override;
    void MenuItemInfo(int item) override;
};
