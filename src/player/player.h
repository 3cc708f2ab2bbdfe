#pragma once

// The avatar. So far only what the recipe rules call.
class c_Player
{
public:
    // Marks the recipe new in the game scene and refreshes the HUD notice.
    void LearnedRecipe(int recipeID);
};

extern c_Player* g_Player;
