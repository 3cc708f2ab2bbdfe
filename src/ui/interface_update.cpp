/*
 * Runs an interface's frame: it drops the player's touch movement, routes both touch slots, checks
 * tooltips and fades the explanation text. Each slot is offered to the buttons from last to first
 * until one takes it; an unclaimed touch can steer the player or end the working timer.
 * g_TouchProcessed is shared between interfaces, so once a button has taken a touch, later routing
 * stops until the flag is cleared. SetExplanation fills the text and sets the time that
 * FadeExplanation counts down.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "app/input.h"
#include "game/game.h"
#include "inventory/main_interface.h"
#include "player/player.h"
#include "ui/interface.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"
#include "ui/scene_manager.h"
#include "ui/sprite.h"

namespace
{
const eng::Color3B k_White(255, 255, 255);
const eng::Color3B k_PressedTint(149, 149, 149);
const float k_HudIdleOpacity = 0.7f;
const int k_TintFrames = 10;

bool Is(const eng::Color3B& a, const eng::Color3B& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// The HUD's action and hot-bar buttons show idle until a press this frame.
void IdleHudButtons()
{
    c_MainInterface* hud = g_Game ? g_Game->m_Interface : nullptr;
    if (!hud)
        return;
    c_InterfaceTouch* action = hud->FindButton("action_button");
    if (action)
        action->SetOpacity(k_HudIdleOpacity);
    for (int k = 0; k < 8; ++k)
    {
        char name[32];
        snprintf(name, sizeof(name), "HotBarBackground%d", k);
        c_InterfaceTouch* slot = hud->FindButton(name);
        if (slot)
            slot->SetOpacity(k_HudIdleOpacity);
    }
}

bool MenuOpen(const char* name) { return g_SceneManager && g_SceneManager->Find(name); }
}

void c_Interface::ClearPressedTints()
{
    for (size_t i = m_ButtonList.size(); i-- > 0;)
    {
        c_InterfaceTouch* button = m_ButtonList[i];
        // TakeTouch tints only white, fully opaque buttons, so going back to white restores them;
        // a button in another colour is left as it is.
        if (button->HasRealAction() && Is(button->getColor(), k_PressedTint) && button->getOpacity() == 255)
            button->setColor(k_White);
    }
}

void c_Interface::TakeTouch(c_InterfaceTouch* button, int slot)
{
    const eng::Size& size = button->getContentSize();
    bool scrolling = button->m_AllowScroll && g_Input->m_Dragging[slot];
    if (button->HasRealAction() && !IsHud() && Is(button->getColor(), k_White) && button->getOpacity() == 255 &&
        !scrolling && size.width < 300 && size.height < 150)
        button->setColor(k_PressedTint);
    // RouteTouches reads this flag only before its loop, so slot 1 is still routed after slot 0
    // was taken.
    g_TouchProcessed = true;
    // Only slot 0 sets the last item, and a raised flag keeps this button from being stored for
    // the rest of the update.
    if (slot != 0 || m_didSetLastTouchToNullThisRound)
        return;
    if (MenuOpen("menucustommap") && g_Input->m_Dragging[0])
        return;
    m_LastTouchItem = button;
}

void c_Interface::UnclaimedTouch(int slot)
{
    bool keyboard = g_Hollowmere && g_Hollowmere->m_HasKeyboard;
    if (keyboard && slot == 0 && g_Input->m_TouchDown[0] && g_Game && g_Player && !g_Game->m_InTransit &&
        !GameOverlayShown())
    {
        g_Player->m_TouchMoveX = static_cast<float>(g_Input->m_TouchX[0]);
        // Touch y is flipped against the visible height and lowered by 55 scaled units: height
        // 600, touch 200 and scale 1 give 345.
        g_Player->m_TouchMoveY = static_cast<float>(GetVisibleHeight() - g_Input->m_TouchY[0]) -
                                 55.0f * static_cast<float>(g_GlobalScalingInterface);
        g_Player->m_TouchMoving = true;
        return;
    }
    // A work held by the keys goes on without any touch.
    if (g_Player && !g_Input->m_TouchDown[0] && !g_Input->m_TouchDown[1] && !g_Input->ActionHeldWithoutTouch())
        g_Player->ResetWorkingTimer();
}

void c_Interface::RouteSlot(int slot, float dt)
{
    bool consumed = false;
    if (!GameInTransit())
    {
        unsigned int x = static_cast<unsigned int>(g_Input->m_TouchX[slot]);
        unsigned int y = static_cast<unsigned int>(g_Input->m_TouchY[slot]);
        // A word may remove buttons: walk by index and keep only a button still listed.
        for (size_t i = m_ButtonList.size(); i-- > 0 && !consumed;)
        {
            c_InterfaceTouch* button = m_ButtonList[i];
            if (!button->CheckforTouch(x, y, slot, dt))
                continue;
            consumed = true;
            // Only the pointer is compared, since the button may be deleted by now. If button 7
            // took the touch and the list was cut to 5, 7 < 5 fails and just the flag is set.
            if (i < m_ButtonList.size() && m_ButtonList[i] == button)
                TakeTouch(button, slot);
            else
                g_TouchProcessed = true;
        }
    }
    if (!consumed)
        UnclaimedTouch(slot);
    // Asked a second time so that a transit begun by a handler above also resets the slot.
    if (GameInTransit())
        g_Input->Reset(slot);
}

void c_Interface::RouteTouches(float dt)
{
    if (g_TouchProcessed || !g_Input)
        return;
    // Must come before routing, where a held button raises its opacity to the pressed value.
    IdleHudButtons();
    for (int slot = 0; slot < 2; ++slot)
        RouteSlot(slot, dt);
}

void c_Interface::ShowTooltips()
{
    if (GameInTransit() || !g_Input)
        return;
    for (size_t i = m_ButtonList.size(); i-- > 0;)
        m_ButtonList[i]->CheckforTooltip(g_Input->m_TouchX[0], g_Input->m_TouchY[0]);
}

void c_Interface::FadeExplanation(float dt)
{
    c_InterfaceLabel* label = FindLabel("Explanation");
    c_InterfaceTouch* background = FindButton("Explanation_background");
    if (m_ExplanationTime > 0.0f)
    {
        m_ExplanationTime = std::fmax(0.0f, m_ExplanationTime - dt);
        if (m_ExplanationTime < 1.0f)
        {
            // With 0.5 s left the text has opacity 127 and the background 0.1; the background's
            // formula reaches zero at 0.375 s, ahead of the text.
            float left = std::fmin(1.0f, std::fmax(0.0f, m_ExplanationTime));
            if (label)
                label->setOpacity(static_cast<uint8_t>(left * 255.0f));
            if (background)
                background->SetOpacity(0.8f * m_ExplanationTime - 0.3f);
        }
        return;
    }
    if (!label)
        return;
    m_ExplanationTime = 0.0f;
    label->setVisible(false);
    if (background)
        background->setVisible(false);
}

void c_Interface::update(float dt)
{
    m_didSetLastTouchToNullThisRound = false;
    // Cleared even when this interface is inactive, and before routing can set a new target.
    if (g_Player)
    {
        g_Player->m_TouchMoveX = 0.0f;
        g_Player->m_TouchMoveY = 0.0f;
        g_Player->m_TouchMoving = false;
    }
    if (!m_Active)
        return;
    ++m_FrameCount;
    // Tints go on frames 10, 20 and so on, so one lasts one to ten frames. A held button can be
    // tinted again by the routing just below.
    if (m_FrameCount % k_TintFrames == 0 && !IsHud())
        ClearPressedTints();
    RouteTouches(dt);
    ShowTooltips();
    FadeExplanation(dt);
    c_Scene::update(dt);
}

void c_Interface::SetExplanation(const char* text, float seconds, bool red)
{
    c_InterfaceLabel* label = FindLabel("Explanation");
    if (!label)
        return;
    float s = static_cast<float>(g_GlobalScalingInterface);
    int language = c_InterfaceLabel::CurrentLanguage();
    label->SetFont("font_small");
    // The last second of this time is the fade, so a value of 1 or less starts fading at the next
    // update.
    m_ExplanationTime = seconds;
    label->setString(text ? text : "Text Missing");
    label->setColor(red ? eng::Color3B(255, 0, 0) : k_White);
    label->setOpacity(255);
    label->setVisible(true);
    c_InterfaceTouch* background = FindButton("Explanation_background");
    if (background)
    {
        background->SetOpacity(0.7f);
        background->setVisible(true);
        background->setGlobalZOrder(4.0f);
    }
    label->setGlobalZOrder(4.0f);
    int perLine = 0;
    if (language == 9 || language == 1)
        perLine = 20;
    else if (language == 8)
        perLine = 25;
    else if (language == 20)
        perLine = 45;
    else if (language == 12)
        perLine = 60;
    int lines = label->getStringNumLines();
    // Rounds up: at 20 per line, 20 characters give 39 / 20 = 1 line and 21 give 40 / 20 = 2. An
    // empty text counts as one line.
    if (perLine > 0)
        lines = std::max(1, (label->getStringLength() + perLine - 1) / perLine);
    bool oneLine = lines <= 1;
    if (background)
    {
        background->SetImage(oneLine ? "explanation_background_small" : "explanation_background", false, false);
        background->setPositionY((oneLine ? 110.0f : 106.0f) * s);
        background->SetOpacity(0.7f);
    }
    label->setPositionY((oneLine ? 116.0f : 110.0f) * s);
}
