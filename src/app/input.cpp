#include "app/input.h"

#include "engine/director.h"
#include "engine/gl_view.h"

c_Input* g_Input = nullptr;

void c_Input::ForceTouchEnd()
{
    eng::GLView* view = eng::Director::getInstance()->getOpenGLView();
    if (view)
        view->cancelAllTouches();
}

void c_Input::Reset(int slot)
{
    if (slot == 0 || slot == 1)
        m_TouchReleased[slot] = false;
}
