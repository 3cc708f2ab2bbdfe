#pragma once
#include "engine/key_code.h"

namespace eng
{
class Event;
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class Scene;
class Touch;
}

// The touch and key state the screens read (g_Input), and the few actions the
// keys and the mouse buttons take directly.
//
// Two touch slots (engine touch ids 0 and 1; others are ignored) with their
// positions in whole pixels (y up), start points, per-frame deltas (y positive
// downwards, dying away by 2 a frame after the touch ends), down and pending
// release flags and a dragging flag (more than 10 x interface scale pixels from
// the start on one axis). A release stays pending until Reset, which the scene
// manager calls for both slots after the screens have updated, so every screen
// sees it in exactly one frame.
//
// The keys held feed the avatar's movement request each frame; Space and Enter
// act, the shortcuts open the map, crafting and equipment, select hot-bar
// slots, scroll and eat; Back closes menus, leaves a game or ends the program.
// The secondary mouse button holds the action, the tertiary one eats.
class c_Input
{
public:
    static const int k_NbHeldKeys = 10;

    // Registers the listeners on the shell scene (the argument is not used).
    explicit c_Input(eng::Scene* scene = nullptr);
    // Takes its listeners off the dispatcher.
    ~c_Input();
    c_Input(const c_Input&) = delete;
    c_Input& operator=(const c_Input&) = delete;

    // Clears the state and registers a touch and a key listener on g_Hollowmere.
    void Init();
    // Asks the engine's view to cancel every touch it still tracks.
    void ForceTouchEnd();
    // Drops the slot's pending release.
    void Reset(int slot);
    // Once a frame, from the shell: deltas, then the movement request.
    void Update();

    // The action button's gate: a running game taking play input, neither
    // paused nor under a menu, the avatar on no forced walk and holding
    // nothing up. The keys and the HUD's button act only through it.
    static bool ActionGateOpen();
    // The action is held without a touch: Space or Enter down, or the
    // secondary button's hold.
    bool ActionHeldWithoutTouch() const;
    bool HandleAction();
    void HandleSingleAction();
    void HandleEat();
    bool HandleScroll(int delta);
    void HandleEscape();

    bool OnTouchBegan(eng::Touch* touch, eng::Event* event);
    void OnTouchMoved(eng::Touch* touch, eng::Event* event);
    void OnTouchEnded(eng::Touch* touch, eng::Event* event);
    void OnTouchCancelled(eng::Touch* touch, eng::Event* event);
    void OnKeyPressed(eng::KeyCode code, eng::Event* event);
    void OnKeyReleased(eng::KeyCode code, eng::Event* event);

    bool m_ActionHeld = false;
    // While set, the selling dialog opens no item detail.
    bool m_Block = false;
    int m_TouchID[2] = {0, 1};
    int m_TouchX[2] = {};
    int m_TouchY[2] = {};
    int m_PreviousX[2] = {};
    int m_PreviousY[2] = {};
    bool m_TouchDown[2] = {};
    bool m_TouchReleased[2] = {};
    int m_DeltaX[2] = {};
    int m_DeltaY[2] = {};
    int m_StartX[2] = {};
    int m_StartY[2] = {};
    bool m_Dragging[2] = {};
    bool m_Moved[2] = {};
    eng::EventListenerTouchOneByOne* m_TouchListener = nullptr;
    eng::EventListenerKeyboard* m_KeyListener = nullptr;
    eng::KeyCode m_HeldKeys[k_NbHeldKeys] = {};

private:
    // The slot's touch ends (ended or cancelled).
    void EndTouch(int slot, eng::Touch* touch);
    void Shortcut(eng::KeyCode code);
    void SelectHotBarSlot(int slot);
    void UpdateMovement();
};

extern c_Input* g_Input;
