#pragma once
#include <string>

// The in-game HUD (scene name "interface"). Only what the save records and the
// slot container call is here so far; the HUD's screen, hearts, hot bar and
// selectors come with its own issue, as a c_Interface.
class c_MainInterface
{
public:
    c_MainInterface() = default;
    virtual ~c_MainInterface() = default;

    // Redraw the heart row and the hunger bar from g_GamePlayerData.
    virtual void UpdateHeart();
    virtual void UpdateHungerBarBackground();
    // Redraws the hot bar, the food button and the action button's icon.
    virtual void ShowItems();
    // Shows a timed tip on the HUD (text copied; red when the flag is set).
    virtual void SetExplanation(const char* text, float seconds, bool red);

    // The tip shown last and for how long.
    std::string m_ExplanationText;
    float m_ExplanationTime = 0;
};
