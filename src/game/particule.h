#pragma once
#include "ui/sprite.h"

// One weather particle (a rain drop or a snow flake), a child of the HUD: it
// falls by its speed a frame (y down) until its travel is spent, then the
// game scene starts it again above the screen.
class c_Particule : public c_Sprite
{
public:
    c_Particule() = default;
    c_Particule(const c_Particule&) = delete;
    c_Particule& operator=(const c_Particule&) = delete;

    float m_SpeedX = 0.0f;
    float m_SpeedY = 0.0f;
    float m_Travel = 0.0f;
};
