/*
 * Turns touches, mouse buttons and keys into state that the game reads and into actions on the
 * player, the menus and the HUD. Listener callbacks record positions, flags and held keys as
 * events arrive, and some act at once, such as eating or opening a menu. Update then runs once per
 * frame, derives movement deltas from the recorded positions, passes the direction of the held
 * keys to the player and repeats a held action. Two gates decide what is let through:
 * PlayInputOpen ignores menus and the pause, while GameGate is closed by either. Touch state is
 * kept separately for two slots, indexed by the touch's id.
 */
#include "app/input.h"

#include <cstdlib>
#include <cstring>

#include "app/display_scale.h"
#include "app/hollowmere.h"
#include "app/java_calls.h"
#include "engine/director.h"
#include "engine/event_dispatcher.h"
#include "engine/event_listener.h"
#include "engine/gl_view.h"
#include "engine/touch.h"
#include "game/game.h"
#include "inventory/chest.h"
#include "inventory/main_interface.h"
#include "player/player.h"
#include "records/game_player_data.h"
#include "records/user_data.h"
#include "render/full_map.h"
#include "ui/interface.h"
#include "ui/interface_touch.h"
#include "ui/menu.h"
#include "ui/scene_manager.h"
#include "village/buy_quantity.h"
#include "village/menu_creation_detail.h"

using eng::KeyCode;

c_Input* g_Input = nullptr;

namespace
{
// Distance in unscaled units; OnTouchMoved multiplies it by the interface scale before comparing
// it with screen pixels.
const int k_DragThreshold = 10;
// These steps are fixed amounts of about a sixtieth each, added per call. Held time therefore
// counts calls and does not follow the real length of a frame.
const float k_HeldActionStep = 0.01666f;
const float k_SingleActionStep = 0.0166666f;
const float k_TimePressedStep = 0.016666f;
const float k_PressedOpacity = 0.95f;
const float k_ZoomStep = 0.1f;
const int k_FullHealPotion = 10;
const float k_WideScreen = 960.0f;

bool HasButton(const eng::Touch* touch, int button) { return (touch->getButtonState() & button) != 0; }

int Slot(const eng::Touch* touch) { return touch->getID(); }

// The per-slot arrays have two entries, so the id of a third finger must be stopped here before it
// is used as an index.
bool ValidSlot(int slot) { return slot == 0 || slot == 1; }

int Whole(float value) { return static_cast<int>(value); }

bool InsideShell(const eng::Touch* touch)
{
    if (!g_Hollowmere)
        return false;
    eng::Vec2 local = g_Hollowmere->convertToNodeSpace(touch->getLocation());
    return g_Hollowmere->getBoundingBox().containsPoint(local);
}

bool MenuOpen() { return g_SceneManager && g_SceneManager->m_MenuCount > 0; }

bool Busy() { return g_Player && g_Player->m_IsForcedMoving; }

bool ReceivingAnimation()
{
    return g_Player && (g_Player->SameAnimation("Obtient_Devant") || g_Player->SameAnimation("Releve_Devant"));
}

// A running game that takes play input, menus aside: loaded and shown, no
// cut-scene, no step between tiles, no transit, not holding up an item.
bool PlayInputOpen()
{
    return g_Game && g_Game->m_Active && !GameOverlayShown() && !Busy() && !g_Game->m_InTransit &&
           !ReceivingAnimation();
}

// The game gate: play input, with the game neither paused nor under a menu.
bool GameGate() { return PlayInputOpen() && !g_Game->m_Paused && !MenuOpen(); }

c_MainInterface* Hud() { return g_Game ? g_Game->m_Interface : nullptr; }

const char* TopSceneName()
{
    c_Scene* top = g_SceneManager ? g_SceneManager->GetTopScene() : nullptr;
    return top ? top->getName().c_str() : "";
}

bool TopIs(const char* name) { return strcmp(TopSceneName(), name) == 0; }

// Relies on KEY_1 to KEY_8 having consecutive values. KEY_4 gives slot 3, and a key outside the
// range gives -1.
int HotBarSlotOfKey(KeyCode code)
{
    if (code >= KeyCode::KEY_1 && code <= KeyCode::KEY_8)
        return static_cast<int>(code) - static_cast<int>(KeyCode::KEY_1);
    return -1;
}

// The movement of one held key: x left/right, y up (-1) / down (+1).
void AddMovement(KeyCode code, int& x, int& y)
{
    switch (code)
    {
    case KeyCode::LEFT_ARROW:
    case KeyCode::KEY_A:
    case KeyCode::DPAD_LEFT:
        x -= 1;
        break;
    case KeyCode::RIGHT_ARROW:
    case KeyCode::KEY_D:
    case KeyCode::DPAD_RIGHT:
        x += 1;
        break;
    case KeyCode::UP_ARROW:
    case KeyCode::KEY_W:
    case KeyCode::DPAD_UP:
        y -= 1;
        break;
    case KeyCode::DOWN_ARROW:
    case KeyCode::KEY_S:
    case KeyCode::DPAD_DOWN:
        y += 1;
        break;
    default:
        break;
    }
}

int Clamp(int value) { return value < -1 ? -1 : (value > 1 ? 1 : value); }

// A delta of the slot after its touch has ended: toward 0 by 2, 1 and -1 to 0.
int Fade(int delta)
{
    if (delta > 0)
        return delta == 1 ? 0 : delta - 2;
    if (delta < 0)
        return delta == -1 ? 0 : delta + 2;
    return 0;
}

bool IsTextMenu(const char* name) { return strcmp(name, "dialog") == 0 || strcmp(name, "tutorial") == 0; }

bool ClosesFamily(const char* name)
{
    return strcmp(name, "menuachievement") == 0 || strcmp(name, "detailcreation") == 0 ||
           strcmp(name, "backpack") == 0 || strcmp(name, "menubook") == 0;
}
}

// The scene argument is not used. The listeners are attached to g_Hollowmere, so that must be set
// before construction or no input arrives.
c_Input::c_Input(eng::Scene*) { Init(); }

void c_Input::Init()
{
    m_ActionHeld = false;
    for (int slot = 0; slot < 2; slot++)
    {
        m_TouchX[slot] = m_TouchY[slot] = m_PreviousX[slot] = m_PreviousY[slot] = 0;
        m_StartX[slot] = m_StartY[slot] = m_DeltaX[slot] = m_DeltaY[slot] = 0;
        m_TouchDown[slot] = m_TouchReleased[slot] = m_Dragging[slot] = m_Moved[slot] = false;
    }
    for (KeyCode& key : m_HeldKeys)
        key = KeyCode::NONE;
    if (!g_Hollowmere)
        return;
    eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    // Held here as well: the dispatcher lets go of them when the shell goes.
    m_TouchListener = eng::EventListenerTouchOneByOne::create();
    m_TouchListener->retain();
    m_TouchListener->setSwallowTouches(true);
    // The callbacks capture this object's bare pointer, so the listeners must never outlive it;
    // the destructor sees to that.
    m_TouchListener->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return OnTouchBegan(t, e); };
    m_TouchListener->onTouchMoved = [this](eng::Touch* t, eng::Event* e) { OnTouchMoved(t, e); };
    m_TouchListener->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { OnTouchEnded(t, e); };
    m_TouchListener->onTouchCancelled = [this](eng::Touch* t, eng::Event* e) { OnTouchCancelled(t, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(m_TouchListener, g_Hollowmere);
    m_KeyListener = eng::EventListenerKeyboard::create();
    m_KeyListener->retain();
    m_KeyListener->onKeyPressed = [this](KeyCode code, eng::Event* e) { OnKeyPressed(code, e); };
    m_KeyListener->onKeyReleased = [this](KeyCode code, eng::Event* e) { OnKeyReleased(code, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(m_KeyListener, g_Hollowmere);
}

c_Input::~c_Input()
{
    // The listeners call back into this object: they go with it.
    eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    for (eng::EventListener* listener : {static_cast<eng::EventListener*>(m_TouchListener),
                                         static_cast<eng::EventListener*>(m_KeyListener)})
    {
        if (!listener)
            continue;
        if (dispatcher)
            dispatcher->removeEventListener(listener);
        listener->release();
    }
    // Cleared only if it still points here, so destroying an old object does not wipe out the
    // pointer to a newer one.
    if (g_Input == this)
        g_Input = nullptr;
}

void c_Input::ForceTouchEnd()
{
    eng::GLView* view = eng::Director::getInstance()->getOpenGLView();
    if (view)
        view->cancelAllTouches();
}

// Update does not clear m_TouchReleased. A release stays visible over several frames until its
// reader calls this or a later touch event in the slot overwrites it.
void c_Input::Reset(int slot)
{
    if (ValidSlot(slot))
        m_TouchReleased[slot] = false;
}

// --- touches ---

bool c_Input::OnTouchBegan(eng::Touch* touch, eng::Event*)
{
    if (!InsideShell(touch))
        return false;
    // The secondary button is tested before the slot because it stands for the action and starts
    // no touch. Nothing is done to the player yet: Update repeats the action while the flag is
    // set.
    if (!m_ActionHeld && HasButton(touch, eng::Touch::BUTTON_SECONDARY))
    {
        m_ActionHeld = true;
        return true;
    }
    if (HasButton(touch, eng::Touch::BUTTON_TERTIARY))
    {
        HandleEat();
        return true;
    }
    int slot = Slot(touch);
    if (!ValidSlot(slot))
        return false;
    m_TouchID[slot] = slot;
    m_StartX[slot] = m_PreviousX[slot] = m_TouchX[slot] = Whole(touch->getLocation().x);
    m_StartY[slot] = m_PreviousY[slot] = m_TouchY[slot] = Whole(touch->getLocation().y);
    m_Dragging[slot] = false;
    // If the slot is still marked as down, its earlier touch never ended, and that touch is
    // reported as released now. Otherwise this clears a release nobody has picked up.
    m_TouchReleased[slot] = m_TouchDown[slot];
    m_TouchDown[slot] = true;
    return true;
}

void c_Input::OnTouchMoved(eng::Touch* touch, eng::Event*)
{
    if (!InsideShell(touch))
        return;
    bool secondary = HasButton(touch, eng::Touch::BUTTON_SECONDARY);
    int slot = Slot(touch);
    // The button state can change without an end event, so a move also has to notice that the
    // secondary button was let go. The single action given here is the same as in OnTouchEnded.
    if (m_ActionHeld && !secondary)
    {
        HandleSingleAction();
        m_ActionHeld = false;
        return;
    }
    // The secondary button is held and the primary one is not, so whatever touch the slot had is
    // over, and the pointer's movement must not count as a drag.
    if (m_ActionHeld && !HasButton(touch, eng::Touch::BUTTON_PRIMARY))
    {
        if (ValidSlot(slot))
            EndTouch(slot, touch);
        return;
    }
    if (!m_ActionHeld && secondary)
    {
        m_ActionHeld = true;
        return;
    }
    if (HasButton(touch, eng::Touch::BUTTON_TERTIARY))
    {
        HandleEat();
        return;
    }
    if (!ValidSlot(slot))
        return;
    m_TouchX[slot] = Whole(touch->getLocation().x);
    m_TouchY[slot] = Whole(touch->getLocation().y);
    m_Moved[slot] = true;
    const int threshold = k_DragThreshold * g_GlobalScalingInterface;
    // Measured from where the touch began, not from its last position, so a slow drag counts too.
    // The comparison is strict: at scale 2 a move of 20 pixels is still a tap and 21 is a drag.
    // Moving back does not clear the flag.
    if (abs(m_StartX[slot] - m_TouchX[slot]) > threshold || abs(m_StartY[slot] - m_TouchY[slot]) > threshold)
        m_Dragging[slot] = true;
}

void c_Input::OnTouchEnded(eng::Touch* touch, eng::Event*)
{
    if (m_ActionHeld && !HasButton(touch, eng::Touch::BUTTON_SECONDARY))
    {
        HandleSingleAction();
        m_ActionHeld = false;
        return;
    }
    if (ValidSlot(Slot(touch)))
        EndTouch(Slot(touch), touch);
}

void c_Input::OnTouchCancelled(eng::Touch* touch, eng::Event*)
{
    // Unlike a normal end, a cancelled touch drops the held action without giving the player the
    // single action.
    if (m_ActionHeld && !HasButton(touch, eng::Touch::BUTTON_SECONDARY))
    {
        m_ActionHeld = false;
        return;
    }
    if (ValidSlot(Slot(touch)))
        EndTouch(Slot(touch), touch);
}

void c_Input::EndTouch(int slot, eng::Touch* touch)
{
    // The order matters: the release is taken from the down flag before that is cleared. A slot
    // that was not down reports no release.
    m_TouchReleased[slot] = m_TouchDown[slot];
    m_TouchDown[slot] = false;
    m_TouchX[slot] = Whole(touch->getLocation().x);
    m_TouchY[slot] = Whole(touch->getLocation().y);
    if (Hud())
        c_Interface::m_TimePressed = 0;
}

// --- keys ---

void c_Input::OnKeyReleased(KeyCode code, eng::Event*)
{
    // Clears every entry with this code, not just the first, so a key that was entered twice does
    // not stay held.
    for (KeyCode& key : m_HeldKeys)
    {
        if (key == code)
            key = KeyCode::NONE;
    }
}

void c_Input::OnKeyPressed(KeyCode code, eng::Event*)
{
    // Takes the first free entry and falls back on the last one when the others are full. The key
    // that was there is forgotten and stops counting even if it is still down.
    int entry = k_NbHeldKeys - 1;
    for (int i = 0; i < k_NbHeldKeys - 1; i++)
    {
        if (m_HeldKeys[i] == KeyCode::NONE)
        {
            entry = i;
            break;
        }
    }
    m_HeldKeys[entry] = code;
    // The key is entered before this test on purpose of order: one pressed during a transit is
    // already in the table when the transit ends and then moves the player without a new press.
    if (g_Game && g_Game->m_InTransit)
        return;
    if (code == KeyCode::BACK)
        HandleEscape();
    // Menus do not close this gate, since the page keys must reach open menus through
    // HandleScroll. Shortcuts that should not work under a menu test MenuOpen or GameGate
    // themselves.
    if (!PlayInputOpen())
        return;
    Shortcut(code);
}

void c_Input::Shortcut(KeyCode code)
{
    switch (code)
    {
    case KeyCode::TAB:
    case KeyCode::KEY_M:
        if (!MenuOpen())
            g_SceneManager->PushMenu("fullmap", 0, true, false, nullptr);
        return;
    case KeyCode::PG_UP:
        HandleScroll(1);
        return;
    case KeyCode::PG_DOWN:
        HandleScroll(-1);
        return;
    case KeyCode::SPACE:
    case KeyCode::ENTER:
        HandleSingleAction();
        return;
    case KeyCode::KEY_C:
        if (!MenuOpen())
            g_SceneManager->PushMenu("menucreation", -1, true, true, "detailcreation");
        return;
    case KeyCode::KEY_F:
        HandleEat();
        return;
    case KeyCode::KEY_I:
        if (!MenuOpen())
            g_SceneManager->PushMenu("equipment", 0, true, true, "backpack");
        return;
    default:
        break;
    }
    int slot = HotBarSlotOfKey(code);
    if (slot >= 0)
        SelectHotBarSlot(slot);
}

void c_Input::SelectHotBarSlot(int slot)
{
    c_MainInterface* hud = Hud();
    if (!GameGate() || !hud)
        return;
    // The width is compared in unscaled units: 1920 pixels at scale 2 count as 960, which is just
    // wide enough. Key 3 arrives as slot 2 and selects 2 on a wide screen but 3 on a narrow one.
    float width = static_cast<float>(GetVisibleWidth()) / static_cast<float>(g_GlobalScalingInterface);
    // Narrow screens show six slots, numbered from 1; keys 7 and 8 have none.
    if (width >= k_WideScreen)
        hud->SetCurrentSelectedItem(hud, slot, nullptr);
    else if (slot < 6)
        hud->SetCurrentSelectedItem(hud, slot + 1, nullptr);
}

// --- the frame ---

void c_Input::Update()
{
    m_Moved[0] = m_Moved[1] = false;
    for (int slot = 0; slot < 2; slot++)
    {
        if (m_TouchDown[slot])
        {
            m_DeltaX[slot] = m_TouchX[slot] - m_PreviousX[slot];
            // Y is subtracted the other way round from X, so a touch going from 100 to 112 gives
            // +12 on X but -12 on Y.
            m_DeltaY[slot] = m_PreviousY[slot] - m_TouchY[slot];
            m_PreviousX[slot] = m_TouchX[slot];
            m_PreviousY[slot] = m_TouchY[slot];
            continue;
        }
        m_DeltaX[slot] = Fade(m_DeltaX[slot]);
        m_DeltaY[slot] = Fade(m_DeltaY[slot]);
        // The drag flag outlives the touch until both deltas have faded to 0, so readers can tell
        // the run-out of a drag from a tap.
        if (m_DeltaX[slot] == 0 && m_DeltaY[slot] == 0)
            m_Dragging[slot] = false;
    }
    if (g_Game && g_Game->m_InTransit)
    {
        if (g_Player)
        {
            // Key movement must be zeroed here because UpdateMovement is skipped during a transit;
            // otherwise the player would keep the last direction.
            g_Player->m_KeyMoving = false;
            g_Player->m_KeyMoveX = g_Player->m_KeyMoveY = 0.0f;
        }
    }
    else
        UpdateMovement();
    if (m_ActionHeld)
        HandleAction();
}

void c_Input::UpdateMovement()
{
    int x = 0;
    int y = 0;
    // The whole table is read before the player is tested, because a held space or enter key also
    // repeats the action from here.
    for (KeyCode key : m_HeldKeys)
    {
        AddMovement(key, x, y);
        if (key == KeyCode::SPACE || key == KeyCode::ENTER)
            HandleAction();
    }
    x = Clamp(x);
    y = Clamp(y);
    if (!g_Player)
        return;
    g_Player->m_KeyMoving = x != 0 || y != 0;
    g_Player->m_KeyMoveX = static_cast<float>(x);
    g_Player->m_KeyMoveY = static_cast<float>(y);
}

// --- actions ---

bool c_Input::ActionGateOpen() { return GameGate(); }

// Covers the secondary button as well as space and enter, and looks only at what is held, not at
// whether the gate would let the action through.
bool c_Input::ActionHeldWithoutTouch() const
{
    if (m_ActionHeld)
        return true;
    for (KeyCode key : m_HeldKeys)
        if (key == KeyCode::SPACE || key == KeyCode::ENTER)
            return true;
    return false;
}

// The repeated form of the action, for something held down. It adds to the pressed time and dims
// the button, which HandleSingleAction does not do. The result tells whether the gate was open,
// not whether the player did anything.
bool c_Input::HandleAction()
{
    if (!GameGate())
        return false;
    c_Interface::m_TimePressed += k_TimePressedStep;
    c_InterfaceTouch* button = Hud() ? Hud()->FindButton("action_button") : nullptr;
    if (button)
        button->SetOpacity(k_PressedOpacity);
    if (g_Player)
        g_Player->Action(false, k_HeldActionStep);
    return true;
}

void c_Input::HandleSingleAction()
{
    if (GameGate() && g_Player)
        g_Player->Action(true, k_SingleActionStep);
}

void c_Input::HandleEat()
{
    if (!PlayInputOpen() || !g_SceneManager || g_SceneManager->m_CreatePending || g_Game->m_Paused || MenuOpen())
        return;
    // The pressed times are reset as soon as the gate is passed, even if there turns out to be
    // nothing to eat.
    c_Interface::m_TimePressed = 0;
    c_Interface::m_TotalTimePressed = 0;
    if (!g_GamePlayerData)
        return;
    int food = g_GamePlayerData->m_FoodItem;
    if (food == -1)
        return;
    c_Chest* backpack = g_GamePlayerData->GetBackpack();
    bool inBackpack = backpack && backpack->GetItemAmountTotal(food) > 0;
    // Item 10 has a second source: with none in the backpack but m_FullHealPotions at 1, eating is
    // still allowed. Other items must be in the backpack.
    bool elixir = food == k_FullHealPotion && g_UserData && g_UserData->m_FullHealPotions >= 1;
    if (!inBackpack && !elixir)
        return;
    c_MainInterface* hud = Hud();
    if (!hud || hud->m_FoodCooldown > 0)
        return;
    if (!hud->FoodSelectorActif() && !MenuOpen())
        hud->Eat();
}

bool c_Input::HandleScroll(int delta)
{
    if (delta == 0 || !g_SceneManager)
        return false;
    c_Scene* top = g_SceneManager->GetTopScene();
    // The scene's name is tested first and the cast then confirms its type, so at most one of the
    // three pointers is set and the others stay null.
    c_MenuCreationDetail* detail = TopIs("detailcreation") ? dynamic_cast<c_MenuCreationDetail*>(top) : nullptr;
    c_BuyQuantity* quantity = TopIs("buyquantity") ? dynamic_cast<c_BuyQuantity*>(top) : nullptr;
    c_FullMap* map = TopIs("fullmap") ? dynamic_cast<c_FullMap*>(top) : nullptr;
    if (detail)
        detail->AddCreationNumber(delta, 0);
    if (quantity)
        quantity->AddCreationNumber(delta, 0);
    if (map)
        map->SetZoom(map->m_Zoom + (delta > 0 ? k_ZoomStep : -k_ZoomStep));
    // True means that there was a delta and a scene manager; it is returned even when the top
    // scene has no use for scrolling.
    return true;
}

void c_Input::HandleEscape()
{
    if (!g_SceneManager || g_SceneManager->m_Fading)
        return;
    if (g_Game && (g_Game->m_InTransit || GameOverlayShown()))
        return;
    // Without an active game, one menu is closed only if at least two are open. With fewer, the
    // key leaves the application: directly when there is a keyboard, otherwise through Java.
    if (!g_Game || !g_Game->m_Active)
    {
        if (g_SceneManager->m_MenuCount >= 2)
            g_SceneManager->PopMenu(1);
        else if (g_Hollowmere && g_Hollowmere->m_HasKeyboard)
            eng::Director::getInstance()->end();
        else
            JavaCalls::CallVoid(JavaCalls::k_DeviceInfoClass, "PressBack");
        return;
    }
    if (g_SceneManager->m_MenuCount == 0)
    {
        g_SceneManager->SwitchTo("introscreen");
        return;
    }
    const char* top = TopSceneName();
    if (ClosesFamily(top))
        g_SceneManager->RemoveAllMenus();
    c_Menu* menu = dynamic_cast<c_Menu*>(g_SceneManager->GetTopScene());
    // Text menus need two presses: the first completes text that is still being written out, and
    // the next turns the page.
    if (IsTextMenu(top) && menu && !menu->IsCompleted())
        menu->SkipText();
    else if (IsTextMenu(top))
        g_SceneManager->NextPage();
    else
        g_SceneManager->PopMenu(1);
}
