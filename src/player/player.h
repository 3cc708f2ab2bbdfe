#pragma once
#include "ui/sprite.h"

// The avatar, a sprite of the map. So far only what the recipe rules, the
// player record, the screens and the ambience use of it: its cell, its boss
// combat, its walk target, its fishing, and whether its set-up has run.
class c_Player : public c_Sprite
{
public:
    c_Player() = default;

    // Marks the set-up done; the avatar's pictures and map come with its own work.
    void Init() { m_SetUpDone = true; }
    // Marks the recipe new in the game scene and refreshes the HUD notice.
    void LearnedRecipe(int recipeID);
    // Ends the avatar's walk (the idle picture comes with the avatar's sprites).
    void StopMoving();
    // Clears the work timer (the attack animation goes with the avatar's own work).
    void ResetWorkingTimer() { m_WorkingTimer = 0.0f; }
    // The action button on the faced tile: continuous while held, single on a
    // tap. The actions come with the avatar's own work; virtual so that a
    // stand-in avatar can take the calls.
    virtual void Action(bool single, float dt);
    // Whether that animation (by name) is the one shown.
    bool SameAnimation(const char* animation) const;

    // Fishing wait left in seconds (0: not fishing) and the catch being shown.
    float m_FishingTimer = 0;
    bool m_FishCaught = false;
    int m_PosX = 0;
    int m_PosY = 0;
    int m_Direction = 2;
    bool m_IsSleeping = false;
    bool m_InBossCombat = false;
    // Walk target in pixels, y from the top of the screen, while m_TapMove is set.
    float m_TapTargetX = 0.0f;
    float m_TapTargetY = 0.0f;
    bool m_TapMove = false;
    bool m_SetUpDone = false;
    float m_WorkingTimer = 0.0f;
    // A walk from one tile to the next is under way.
    bool m_IsForcedMoving = false;
    // The movement request of the keys: a direction in -1..1 (y down) while moving.
    float m_KeyMoveX = 0.0f;
    float m_KeyMoveY = 0.0f;
    bool m_KeyMoving = false;
    char m_CurrentAnim[100] = {};
};

extern c_Player* g_Player;
