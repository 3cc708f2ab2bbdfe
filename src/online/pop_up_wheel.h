#pragma once
#include "ui/menu.h"

// The reward wheel (scene "popupwheel"). So far a menu built from its scene file with what c_Menu
// gives; its own behaviour comes with advertising.
class c_PopUpWheel : public c_Menu
{
public:
    explicit c_PopUpWheel(const char* name);
    static c_PopUpWheel* create(const char* name, long value, bool flag);
    // The word handlers call these; their work comes with the screen's own work.
    virtual void Spin();
};
