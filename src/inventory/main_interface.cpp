/*
 * Builds the HUD's starting state and holds the small helpers through which the widgets are
 * changed by name. The helpers look a widget up on each call and do nothing when it is absent, so
 * a scene may lack some of them. Set-up runs from general to special: the base class first, then
 * scaling, then corrections for short and narrow screens, which override or shift what was placed
 * before. Positions and scales are multiplied by the global interface scale, an integer, so the
 * size tests divide without remainder. The reward icon and the tutorial hand are owned here and
 * deleted in the destructor.
 */
#include "inventory/main_interface.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "game/content_files.h"
#include "records/user_data.h"
#include "ui/interface_label.h"
#include "ui/interface_touch.h"
#include "ui/sprite.h"
#include "ui/widget_name.h"

namespace
{
// Size of the buffer in Text, ending zero included, so 99 characters of a longer text remain.
const size_t k_LabelText = 100;
const int k_HotBarSlots = 8;
const int k_Hearts = 20;
const int k_FoodSlots = 9;
const int k_SeedSlots = 6;

float Scale() { return static_cast<float>(g_GlobalScalingInterface); }

}

c_MainInterface::c_MainInterface() : c_Interface(content_files::k_HudScene) {}

c_MainInterface::~c_MainInterface()
{
    // The children are detached first, so the node holds no pointer to the two sprites when they
    // are deleted. Either sprite may still be null, which delete accepts.
    removeAllChildrenWithCleanup(true);
    delete m_RewardIcon;
    m_RewardIcon = nullptr;
    delete m_TutorialHand;
    m_TutorialHand = nullptr;
    m_FoodItems.clear();
}

// --- widget access ---

void c_MainInterface::ShowButton(const char* name, bool shown)
{
    if (c_InterfaceTouch* button = FindButton(name))
        button->setVisible(shown);
}

void c_MainInterface::ShowLabel(const char* name, bool shown)
{
    if (c_InterfaceLabel* label = FindLabel(name))
        label->setVisible(shown);
}

// The button comes back even when no picture is given or the right one already shows, so callers
// can go on to set opacity or visibility. Null means only that the widget is absent.
c_InterfaceTouch* c_MainInterface::Picture(const char* name, const char* picture)
{
    c_InterfaceTouch* button = FindButton(name);
    if (!button || !picture)
        return button;
    // Compares the names' characters, not the pointers; an unchanged picture is not set again,
    // which matters for calls repeated often.
    if (!button->m_ResourceName || strcmp(button->m_ResourceName, picture) != 0)
        button->SetImage(picture, false, false);
    return button;
}

void c_MainInterface::Text(const char* name, const char* format, ...)
{
    c_InterfaceLabel* label = FindLabel(name);
    if (!label)
        return;
    char text[k_LabelText];
    va_list arguments;
    va_start(arguments, format);
    int written = vsnprintf(text, sizeof(text), format, arguments);
    va_end(arguments);
    // A formatting error leaves the buffer's content unreliable, so the label gets an empty text
    // instead.
    if (written < 0)
        text[0] = 0;
    // The label is touched only when its text differs, so a caller may repeat the same value
    // cheaply.
    if (label->getString() != text)
        label->setString(text);
}

void c_MainInterface::ScaleButton(const char* name, float scale)
{
    if (c_InterfaceTouch* button = FindButton(name))
        button->setScale(scale);
}

void c_MainInterface::PlaceButton(const char* name, float x, float y)
{
    if (c_InterfaceTouch* button = FindButton(name))
        button->setPosition(x, y);
}

void c_MainInterface::MoveButtonX(const char* name, float x)
{
    if (c_InterfaceTouch* button = FindButton(name))
        button->setPositionX(x);
}

void c_MainInterface::MoveLabel(const char* name, float x, float y)
{
    if (c_InterfaceLabel* label = FindLabel(name))
        label->setPosition(x, y);
}

void c_MainInterface::MoveLabelX(const char* name, float x)
{
    if (c_InterfaceLabel* label = FindLabel(name))
        label->setPositionX(x);
}

// --- set-up ---

bool c_MainInterface::init(long value, bool flag)
{
    // The base set-up comes first because the steps below look widgets up and shift them from
    // where they already are. Its result is not passed on: this method returns true in every case.
    c_Interface::init(value, flag);
    m_TimeSinceInit = 0.0f;
    m_PlaceRotation = 0;
    m_HotBarHighlight = false;
    ShowButton("FreeWatchVideo", false);
    m_FrameCounter = 0;
    m_ServerTime.store(0, std::memory_order_release);
    ShowButton("multiplayer", false);
    DrawActionButtons();
    ScaleWidgets();
    // Without account data the plain pad is used, as it is when 360-degree movement is off. With
    // that option on, the picture already on the widget stays.
    if (!g_UserData || !g_UserData->m_Use360Movement)
    {
        if (c_InterfaceTouch* pad = Picture("joystick_background", "MovementPad"))
            pad->SetOpacity(0.6f);
    }
    m_HungerBarAnim = 0.0f;
    m_HungerTimer = 2.0f;
    // Must follow the base set-up, since it adds to current positions instead of setting fixed
    // ones.
    LayOutShortScreen();
    float s = Scale();
    PlaceHearts(145.0f * s, static_cast<int>(35.0f * s));
    // Integer division in interface units: at scale 2 a width of 1919 gives 959 and counts as
    // narrow, 1920 gives 960 and does not. The narrow layout places the hearts again, so it has to
    // come after the call above.
    if (GetVisibleWidth() / g_GlobalScalingInterface < 960)
        LayOutNarrowScreen();
    m_FoodPage = 0;
    m_RewardTimer = 0.0f;
    MakeRewardIcon();
    HideSelectors();
    m_SeedPage = 0;
    m_FoodPage = 0;
    ShowButton("WatchVideo", false);
    // With a keyboard the on-screen stick is not wanted; this comes after the pad's picture was
    // chosen and only hides it.
    if (g_Hollowmere && g_Hollowmere->m_HasKeyboard)
    {
        ShowButton("joystick_finger", false);
        ShowButton("joystick_background", false);
    }
    UpdateHungerBarBackground();
    return true;
}

void c_MainInterface::ScaleWidgets()
{
    float s = Scale();
    ScaleButton("action_buttonFly", 1.35f * s);
    ScaleButton("mappotions", 2.0f * s);
    for (const char* name : {"FoodItem", "emptyfood"})
    {
        // The anchor goes to the middle so that the scale set below grows the picture evenly
        // around its position.
        if (c_InterfaceTouch* button = FindButton(name))
            button->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        ScaleButton(name, 1.5f * s);
    }
    ScaleButton("HungerImage", 1.5f * s);
    ScaleButton("mapicondetector", 2.0f * s);
    ScaleButton("sleepclock", 2.0f * s);
    ShowButton("sleepclockbackground", false);
    ShowButton("sleepclock", false);
    ShowLabel("sleepclockhour", false);
    if (c_InterfaceTouch* item = FindButton("action_buttonItem"))
        item->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    ScaleButton("action_buttonItem", 2.0f * s);
    ShowButton("beep", false);
    ShowButton("NewAd", false);
    ShowButton("joystick_finger", false);
    if (c_InterfaceTouch* finger = FindButton("joystick_finger"))
        finger->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
}

// Between 530 and 639 interface units high the hot bar sits a little lower; on
// screens of 529 pixels or less the beep and the position read-out move up.
void c_MainInterface::LayOutShortScreen()
{
    float s = Scale();
    int height = GetVisibleHeight();
    // The lower bound is in pixels, the upper one in interface units. At scale 2 a height of 1200
    // passes (1200 / 2 = 600) and the hot bar moves by 20 pixels. The shift is relative, so
    // running this twice on the same positions would move the bar twice.
    if (height > 529 && height / g_GlobalScalingInterface < 640)
    {
        for (int i = 0; i < k_HotBarSlots; ++i)
        {
            // Background, item picture and the two condition bars of a slot move together with the
            // amount label below, or the slot would come apart.
            for (const char* format :
                 {"HotBarBackground%i", "HotBarItem%i", "Hotbar_hp_background%i", "HotBar_item_hp%i"})
            {
                if (c_InterfaceTouch* button = FindButton(WidgetName(format, i)))
                    button->setPosition(button->getPositionX(), button->getPositionY() + 10.0f * s);
            }
            if (c_InterfaceLabel* amount = FindLabel(WidgetName("HotBarAmount%i", i)))
                amount->setPosition(amount->getPositionX(), amount->getPositionY() + 10.0f * s);
        }
    }
    if (height > 529)
        return;
    if (c_InterfaceTouch* beep = FindButton("beep"))
        beep->setPosition(beep->getPositionX(), static_cast<float>(height / 2) - 55.0f * s);
    if (c_InterfaceLabel* position = FindLabel("Position"))
        position->setPosition(position->getPositionX(), 175.0f * s);
}

// Heart i at firstX + i * p, p = (W - 350 s) / 20 at most maxStep.
void c_MainInterface::PlaceHearts(float firstX, int maxStep)
{
    // Whole pixels, rounded down. At scale 1 a width of 1280 gives 930 / 20 = 46, capped to a
    // maxStep of 35; a width of 900 gives 27, under the narrow cap of 30, so heart 19 stands at
    // 145 + 19 * 27 = 658.
    int step = std::min((GetVisibleWidth() - 350 * g_GlobalScalingInterface) / k_Hearts, maxStep);
    for (int i = 0; i < k_Hearts; ++i)
        MoveButtonX(WidgetName("heart%d", i), firstX + static_cast<float>(i * step));
}

void c_MainInterface::LayOutNarrowScreen()
{
    float s = Scale();
    float width = static_cast<float>(GetVisibleWidth());
    PlaceHearts(145.0f, static_cast<int>(30.0f * s));
    // The counters are measured back from the right edge, so they stay in their corner at each
    // width.
    PlaceButton("Gold", width - 215.0f * s, 0.0f);
    MoveLabel("Gold_amount", width - 185.0f * s, -2.0f * s);
    PlaceButton("Diamond", width - 210.0f * s, 35.0f * s);
    MoveLabel("Diamond_amount", width - 185.0f * s, 30.0f * s);
    MoveButtonX("help", width - 125.0f * s);
    // The outermost two of the eight slots give up their room; slots 1 to 6 stay. All five widgets
    // of a slot must be hidden, or parts of it would remain on screen.
    for (int column : {0, 7})
    {
        ShowButton(WidgetName("HotBarBackground%i", column), false);
        ShowButton(WidgetName("HotBarItem%i", column), false);
        ShowLabel(WidgetName("HotBarAmount%i", column), false);
        ShowButton(WidgetName("Hotbar_hp_background%i", column), false);
        ShowButton(WidgetName("HotBar_item_hp%i", column), false);
    }
}

void c_MainInterface::MakeRewardIcon()
{
    // A repeated init keeps the first icon; making another would lose the only pointer the
    // destructor has for deleting it.
    if (m_RewardIcon)
        return;
    m_RewardIcon = new c_Sprite();
    m_RewardIcon->setGlobalZOrder(3.0f);
    m_RewardIcon->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    m_RewardIcon->SetImage("item_icon_20", false, false);
    // Made hidden in the middle of the screen, ready for a reward to show it.
    m_RewardIcon->setVisible(false);
    addChild(m_RewardIcon);
    m_RewardIcon->setPosition(static_cast<float>(GetVisibleWidth() / 2), static_cast<float>(GetVisibleHeight() / 2));
}

void c_MainInterface::HideSelectors()
{
    // Puts both selectors into the closed state, frames, amounts and tooltips included, and also
    // sets the seed slots' scale, which ShowSeedSelector does not set again.
    float s = Scale();
    ShowButton("FoodSelector", false);
    ShowButton("CloseFoodSelector", false);
    for (int i = 0; i < k_FoodSlots; ++i)
    {
        ShowButton(WidgetName("food%i", i), false);
        ShowButton(WidgetName("foodselector%i", i), false);
        ShowLabel(WidgetName("foodamount%i", i), false);
    }
    ShowButton("SeedSelector", false);
    ShowButton("CloseSeedselector", false);
    ScaleButton("CloseSeedselector", 1.5f * s);
    for (int i = 0; i < k_SeedSlots; ++i)
    {
        ShowButton(WidgetName("seed%i", i), false);
        ScaleButton(WidgetName("seed%i", i), 3.0f * s);
        ShowButton(WidgetName("seedselector%i", i), false);
        ShowLabel(WidgetName("seedamount%i", i), false);
        ShowButton(WidgetName("seedtooltip%i_tooltip", i), false);
    }
    ShowButton("potion_tooltip_tooltip", false);
}

void c_MainInterface::SetExplanation(const char* text, float seconds, bool red)
{
    // A null text is stored as an empty string, because a std::string must not be built from null.
    m_ExplanationText = text ? text : "";
    c_Interface::SetExplanation(text, seconds, red);
    // Written after the base call, so the time asked for is what stands at the end.
    m_ExplanationTime = seconds;
}

void c_MainInterface::ColorHotBar(bool on)
{
    // Only a real change restarts the highlight. Repeating the current state leaves a running
    // animation where it is instead of throwing it back to its start.
    if (on != m_HotBarHighlight)
    {
        m_HighlightValue = 0.0f;
        m_HighlightStep = 0.4f;
    }
    m_HotBarHighlight = on;
}
