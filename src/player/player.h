#pragma once

// The avatar. So far only what the recipe rules and the player record call.
class c_Player
{
public:
    // Marks the recipe new in the game scene and refreshes the HUD notice.
    void LearnedRecipe(int recipeID);
    // Ends the avatar's walk (the idle picture comes with the avatar's sprites).
    void StopMoving();

    // Fishing wait left in seconds (0: not fishing) and the catch being shown.
    float m_FishingTimer = 0;
    bool m_FishCaught = false;
};

extern c_Player* g_Player;
