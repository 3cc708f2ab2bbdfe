#pragma once
#include "ui/menu.h"

// The pause screen (scene "paused"). So far a menu built from its scene file with what c_Menu gives;
// its own behaviour comes with the menus.
class c_Pause : public c_Menu
{
public:
    explicit c_Pause(const char* name);
    static c_Pause* create(const char* name, long value, bool flag);

    // Starts the close lock.
    bool init(long value, bool flag) override;
    void update(float dt) override;
    // Closes the popup once the lock has run out (2 s after init).
    virtual void Close();

    // Seconds left before the popup may be closed.
    float m_CloseLock = 0.0f;
};
