#pragma once
#include <string>
#include <vector>

#include "ui/interface.h"

// The in-game HUD (scene name "interface"). Only what the save records and the
// slot container call is here so far; the HUD's screen, hearts, hot bar and
// selectors come with its own issue.
class c_MainInterface : public c_Interface
{
public:
    c_MainInterface() : c_Interface("interface") {}

    // Redraw the heart row and the hunger bar from g_GamePlayerData.
    virtual void UpdateHeart();
    virtual void UpdateHungerBarBackground();
    // Drops hot-bar entries the backpack no longer holds (comes with the HUD's
    // own work).
    virtual void ValidateHotBar();
    // Redraws the hot bar, the food button and the action button's icon.
    virtual void ShowItems();
    // Shows a timed tip on the HUD (text copied; red when the flag is set).
    virtual void SetExplanation(const char* text, float seconds, bool red);
    // The food selector and eating; the selectors come with the HUD's own work.
    virtual void ShowFoodSelector();
    virtual bool FoodSelectorActif();
    virtual void Eat();
    virtual void CloseFoodSelector();
    virtual void CloseSeedSelector();
    // Turns the object about to be placed one rotation back or forward.
    virtual void RotateObjectLeft();
    virtual void RotateObjectRight();
    // Places the action and food buttons for the normal or swapped layout.
    virtual void DrawActionButtons();
    // Shows a reward object's icon large in the middle of the screen.
    virtual void ShowDiamondReward(int itemID);
    // The HUD selects the hot-bar slot of the index (the screen is the HUD).
    void SetCurrentSelectedItem(c_Interface* screen, int slot, c_Chest* chest) override;

    // The tip shown last (its time is the interface's m_ExplanationTime).
    std::string m_ExplanationText;
    // HUD updates counted for the periodic server-time request; the shell
    // sets it to 0 on the return to the foreground.
    int m_FrameCounter = 0;
    // Seconds left of the eating under way; eating waits meanwhile.
    float m_FoodCooldown = 0;
    // The tutorial hand over the HUD's backpack button, made on first use.
    c_Sprite* m_TutorialHand = nullptr;
    // The foods the selector lists and the six seeds of the seed selector
    // (object ids, -1 empty).
    std::vector<int> m_FoodItems;
    int m_SeedItems[6] = {-1, -1, -1, -1, -1, -1};
};
