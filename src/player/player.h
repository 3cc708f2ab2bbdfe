#pragma once
#include "ui/sprite.h"

class c_MonsterList;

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
    // --- what the screens' words ask of the avatar (player_requests.cpp) ---
    // Plants the seed on the faced tile and uses one seed; the planting comes
    // with the avatar's own work.
    virtual void PlantSeed(int seedID);
    // Starts timed tool work of that kind and wear on a tile.
    virtual void DoWorking(int kind, int uses, int column, int row);
    // Moves the avatar to the first free tile out from the world map's centre;
    // comes with the avatar's own work.
    virtual void ResetLocation();
    // Starts an automatic walk to the tile (the walk itself runs in the
    // avatar's update); keepAnim keeps the current picture meanwhile.
    void ForceMovePlayer(int column, int row, bool keepAnim);
    // Dresses the layers for the animation ("Arret_Devant": standing, facing
    // front); faceDown also turns the avatar down.
    void SetAllImage(const char* animation, bool faceDown, bool loopWork);
    // Off gives the map its own music back.
    void SetInBossCombat(bool on);
    // Takes the damage (at least 15, armour a third, unless ignored). The
    // tower rules, level penalty, hit effect and death come with combat.
    void GetAttacked(int damage, c_MonsterList* monster, bool ignoreArmour);
    // Never while flying; else while the combat timer runs. The monsters
    // around the avatar come with combat.
    bool IsInCombat() const;
    // Put the avatar on a tile at once: its cell and its pixel position (the
    // layered sprites come with the avatar's own work).
    void SetPlayerPosX(int x);
    void SetPlayerPosY(int y);
    // The avatar's per-frame work (with its own work); the map runs it first.
    void update(float dt) override;

    // Fishing wait left in seconds (0: not fishing) and the catch being shown.
    float m_FishingTimer = 0;
    bool m_FishCaught = false;
    int m_PosX = 0;
    int m_PosY = 0;
    // Pixel position on the map (y down): column and row times the tile size
    // on screen while standing on a tile.
    float m_PixelX = 0.0f;
    float m_PixelY = 0.0f;
    // Movement input is active.
    bool m_IsWalking = false;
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
    // Target of an automatic walk, in map pixels (tile x tile size x game scale).
    int m_ForcedTargetX = 0;
    int m_ForcedTargetY = 0;
    bool m_ForcedMoveKeepsAnim = false;
    // The pending death comes from the light running out.
    bool m_DiedInDarkness = false;
    // The current balloon walk is the take-off (clear: the landing).
    bool m_BalloonRising = false;
    // The timed tool work under way: its kind, wear and tile.
    int m_WorkKind = 0;
    int m_WorkUses = 0;
    int m_WorkX = 0;
    int m_WorkY = 0;
    // Seconds of combat left after the last hit.
    float m_CombatTimer = 0.0f;
};

extern c_Player* g_Player;

// The cell the avatar faces by its direction (back, right, front, left); its
// own cell for any other direction.
void FacedCell(const c_Player& player, int& column, int& row);
