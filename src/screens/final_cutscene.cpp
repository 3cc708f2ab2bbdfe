/*
 * Moves the text labels upwards at a steady speed and takes their fading from their position, so
 * no timer is kept. init puts the game into its cut-scene state and stacks the texts below the
 * middle; the last text leaving at the top is what makes update release the game and remove the
 * menus.
 */
#include "screens/final_cutscene.h"

#include <algorithm>
#include <cstdio>

#include "game/game.h"
#include "screens/screen_measures.h"
#include "ui/interface_label.h"
#include "ui/menu_factory.h"
#include "ui/scene_manager.h"

namespace
{
const double k_Speed = 24.0;
// The fade is per screen pixel, not scaled: at scale 1 a text reaches only 0.875.
const float k_FadePerPixel = 0.035f;

c_InterfaceLabel* Text(c_Interface& screen, int k)
{
    char name[32];
    snprintf(name, sizeof(name), "finalcutscene%i", k);
    return screen.FindLabel(name);
}
}

c_FinalCutscene::c_FinalCutscene(const char* name) : c_Menu(name) {}

c_FinalCutscene::~c_FinalCutscene() = default;

c_FinalCutscene* c_FinalCutscene::create(const char* name, long value, bool flag)
{
    return CreateMenu<c_FinalCutscene>(name, value, flag);
}

bool c_FinalCutscene::init(long value, bool flag)
{
    c_Menu::init(value, flag);
    if (g_Game)
        g_Game->SetCutscene();
    float s = screen_measures::Scale();
    for (int k = 1; k <= k_Texts; k++)
    {
        c_InterfaceLabel* text = Text(*this, k);
        if (!text)
            continue;
        text->SetOpacity(0.0f);
        // The first text starts 75 units below the middle and the fifth 475, so at 24 units a
        // second the last needs about 25 seconds to reach 120 above it.
        text->setPositionY(screen_measures::HalfHeight() + 75.0f * s + static_cast<float>(k - 1) * 100.0f * s);
    }
    return true;
}

void c_FinalCutscene::update(float dt)
{
    if (!m_Active)
        return;
    c_Menu::update(dt);
    float s = screen_measures::Scale();
    float middle = screen_measures::HalfHeight();
    for (int k = 1; k <= k_Texts; k++)
    {
        c_InterfaceLabel* text = Text(*this, k);
        if (!text)
            continue;
        float y = static_cast<float>(text->getPositionY() + (-k_Speed * dt) * s);
        text->setPositionY(y);
        float opacity = text->GetOpacity();
        // Between 50 below and 20 above the middle no branch applies and the opacity stays as it
        // was. In the last branch the clamp holds it at 1 until about 29 pixels before the end, as
        // 1 / 0.035 is 28.6.
        if (y > middle + 75.0f * s)
            opacity = 0.0f;
        else if (y > middle + 50.0f * s)
            opacity = (middle + 75.0f * s - y) * k_FadePerPixel;
        else if (y < middle - 20.0f * s)
            opacity = (y - (middle - 120.0f * s)) * k_FadePerPixel;
        text->SetOpacity(std::clamp(opacity, 0.0f, 1.0f));
    }
    c_InterfaceLabel* last = Text(*this, k_Texts);
    if (last && last->getPositionY() < middle - 120.0f * s)
    {
        if (g_Game)
            g_Game->Ready();
        if (g_SceneManager)
            g_SceneManager->RemoveAllMenus();
    }
}
