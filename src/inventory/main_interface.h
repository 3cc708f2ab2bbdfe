#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/interface.h"

namespace eng
{
class HttpClient;
class HttpResponse;
}
class c_InterfaceTouch;
class c_Sprite;

// The in-game HUD (scene name "interface"), laid over the map while a game
// runs: hearts, clock, counters, the hot bar, the food button, the action
// button and its overlays, the light, detector and map icons, the tower panel,
// the potion timer, the balloon, the position read-out and the free gift. It
// also runs the hunger and regeneration ticks and burns the light and the
// detector battery. The game scene makes one, calls init(0, false) and keeps
// it until the game is left. Every widget is looked up by name when used.
//
// Files: main_interface.cpp (set-up, layout, widget access),
// main_interface_update.cpp (the frame, server time), main_interface_hearts.cpp
// (hearts, hunger, light, quest mark, reward), main_interface_hotbar.cpp (hot
// bar, action button, slot taps, rotation), main_interface_buttons.cpp (map,
// light and detector buttons, beep, hand, movement pad),
// main_interface_food.cpp (food and seed selectors).
class c_MainInterface : public c_Interface
{
public:
    c_MainInterface();
    ~c_MainInterface() override;
    c_MainInterface(const c_MainInterface&) = delete;
    c_MainInterface& operator=(const c_MainInterface&) = delete;

    // --- set-up and the frame ---
    void update(float dt) override;
    using c_Interface::init;
    bool init(long value, bool flag) override;
    // Reply of "gettime.php": whole seconds as decimal text.
    void HTTPRespond(eng::HttpClient* client, eng::HttpResponse* response);
    // Shows a timed tip (text kept in m_ExplanationText) in "Explanation".
    virtual void SetExplanation(const char* text, float seconds, bool red);

    // --- hearts, hunger and light ---
    virtual void UpdateHeart();
    virtual void UpdateHungerBarBackground();
    void UpdateHungerBar(float dt);
    void SetCandle(float dt);
    void ShowQuestCompleted();
    // Flies the item's icon from the middle of the screen to its counter.
    virtual void ShowDiamondReward(int itemID);

    // --- hot bar, action button, map buttons ---
    virtual void DrawActionButtons();
    virtual void ShowItems();
    virtual void ValidateHotBar();
    // The hot bar's slot taps (the HUD as screen, the slot, no container).
    void SetCurrentSelectedItem(c_Interface* menu, int slot, c_Chest* chest) override;
    virtual void ColorHotBar(bool on);
    virtual void SetMapButton();
    void SetMapButton1();
    void SetMapButton2();
    void SetMapButton3();
    void SetMapButton4();
    void SetMapButton5();
    void UpdateMaps();
    // Treasure-detector beep every interval seconds; 0 hides it.
    void SetBeep(float interval);
    void ShowHand();
    void HideHand();
    virtual void SetMovementButtonVisual();
    virtual void RotateObjectLeft();
    virtual void RotateObjectRight();

    // --- food and seed selectors ---
    virtual void Eat();
    void SetFood(bool potions);
    void GenerateFoodItems();
    void quickSort(int first, int last);
    int partition(int first, int last);
    void swap(int* a, int* b);
    virtual void ShowFoodSelector();
    virtual void CloseFoodSelector();
    virtual bool FoodSelectorActif();
    void ShowSeedSelector();
    virtual void CloseSeedSelector();
    bool SeedSelectorActif();
    void NextFood(int step);
    void NextSeed(int step);

    float m_ExclamationTimer = 0.0f;
    float m_FoodCooldown = 0.0f;
    float m_HeartPulseStep = -0.02f;
    float m_HungerPulseStep = -0.02f;
    float m_HeartPulseOpacity = 1.0f;
    float m_HungerPulseOpacity = 1.0f;
    c_Sprite* m_RewardIcon = nullptr;
    float m_RewardTimer = 0.0f;
    int m_RewardItem = -1;
    std::vector<int> m_FoodItems;
    int m_SeedItems[6] = {-1, -1, -1, -1, -1, -1};
    float m_JoystickCentreX = 0.0f;
    float m_JoystickCentreY = 0.0f;
    // Finger offset from the centre, written by the player's movement.
    float m_JoystickOffsetX = 0.0f;
    float m_JoystickOffsetY = 0.0f;
    float m_JoystickScale = 1.0f;
    int m_FoodPage = 0;
    int m_SeedPage = 0;
    // Rotation step of the object about to be placed, shared with the preview.
    int m_PlaceRotation = 0;
    float m_HungerTimer = 2.0f;
    float m_HungerBarAnim = 0.0f;
    // Server time in seconds, 0 until a valid reply; written by the reply.
    std::atomic<uint64_t> m_ServerTime{0};
    // Updates since init; the shell sets it to 0 on the return to the foreground.
    int m_FrameCounter = 0;
    bool m_HotBarHighlight = false;
    float m_HighlightValue = 0.0f;
    float m_HighlightStep = 0.4f;
    float m_TimeSinceInit = 0.0f;
    c_Sprite* m_TutorialHand = nullptr;

    // The tip shown last (its time is the interface's m_ExplanationTime).
    std::string m_ExplanationText;

private:
    // --- widget access (main_interface.cpp) ---
    void ShowButton(const char* name, bool shown);
    void ShowLabel(const char* name, bool shown);
    // The button, its picture changed when it shows another one; null when absent.
    c_InterfaceTouch* Picture(const char* name, const char* picture);
    // Formats the label's text, at most 100 bytes.
    void Text(const char* name, const char* format, ...) __attribute__((format(printf, 3, 4)));
    void ScaleButton(const char* name, float scale);
    void PlaceButton(const char* name, float x, float y);
    void MoveButtonX(const char* name, float x);
    void MoveLabel(const char* name, float x, float y);
    void MoveLabelX(const char* name, float x);

    // --- set-up steps (main_interface.cpp) ---
    void ScaleWidgets();
    void LayOutShortScreen();
    void PlaceHearts(float firstX, int maxStep);
    void LayOutNarrowScreen();
    void MakeRewardIcon();
    void HideSelectors();

    // --- the frame (main_interface_update.cpp) ---
    void UpdateCounters();
    void UpdateTowerPanel();
    void UpdateTowerTimer();
    void UpdateClock();
    void UpdatePotion(float dt);
    void UpdateExclamation(float dt);
    void UpdateFoodCooldown(float dt);
    void UpdateNewMarks();
    void UpdateRewardFlight(float dt);
    void UpdateMovementWidgets();
    void UpdateBalloon();
    void UpdatePosition();
    void RequestServerTime();
    void UpdateFreeGift();
    void UpdateHotBarHighlight();

    // --- hearts and light (main_interface_hearts.cpp) ---
    void StarvationTick();
    void HungerTick();
    void BurnLight(float dt);
    void RenewLight();
    void ShowLightIcon();
    void BurnBattery(float dt);

    // --- hot bar (main_interface_hotbar.cpp) ---
    void ShowHotBar();
    void ShowFoodButton();
    void ShowActionButton();
    // Rules 1 to 6 of the action button: the faced tile's picture; false when
    // the held item shows.
    bool ShowFacedTile(int column, int row);
    void ShowActionPicture(const char* picture, float factor);
    void ShowHeldItem();
    void ResetHotBar();
    void ResetPendingMenu();
    void CancelSelection();
    void SelectHotBarSlot(c_Interface* menu, int slot);
    void AssignHotBarSlot(int slot);
    void ShowPlacementPreview();
    void Rotate(int step);

    // --- food (main_interface_food.cpp) ---
    // The food's count: the account's potions for item 10, else the backpack's.
    int FoodLeft(int food);
    bool ConsumeFood(int food);
};
