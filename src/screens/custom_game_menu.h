#pragma once
#include "ui/menu.h"

// The custom world options ("menucustommap", over "menunewgame"): five
// generator levels 0..6 on scales with markers, plus and minus buttons, three
// forced areas and a random area as tick boxes, and the hardcore mode. It edits
// copies of the app shell's new-game options; accepting hands them back and
// runs the new-game screen's Accept, which creates the game.
class c_CustomGameMenu : public c_Menu
{
public:
    static constexpr int k_MaxLevel = 6;
    // How far the option rows can be pushed up (interface units).
    static constexpr float k_LowestScroll = -400.0f;

    explicit c_CustomGameMenu(const char* name);
    ~c_CustomGameMenu() override;
    static c_CustomGameMenu* create(const char* name, long value, bool flag);

    bool init(long value, bool flag) override;
    // A vertical drag that did not start on a marker scrolls the rows.
    void update(float dt) override;
    virtual void InitiateScroll(float drag);

    virtual void AddMountains(int step);
    virtual void AddForests(int step);
    virtual void AddMonsters(int step);
    virtual void AddRivers(int step);
    virtual void AddIslands(int step);
    // The level under the touch's x (screen pixels); a change of level clicks.
    virtual void ChangeMountainLevel(int touchX);
    virtual void ChangeForestLevel(int touchX);
    virtual void ChangeMonsterLevel(int touchX);
    virtual void ChangeRiverLevel(int touchX);
    virtual void ChangeIslandLevel(int touchX);
    virtual void DrawMountainsLevel();
    virtual void DrawForestsLevel();
    virtual void DrawMonstersLevel();
    virtual void DrawRiversLevel();
    virtual void DrawIslandsLevel();
    virtual void DrawCheckBoxes();
    virtual void SetForceDino();
    virtual void SetForceDesert();
    virtual void SetForceSnow();
    virtual void SetForceRandom();
    virtual void SetHardcore();
    virtual void Accept();

    // The level a touch at x (screen pixels) points at on a scale, 0..6.
    static int LevelAt(int touchX);
    // The marker's x of a level, in interface units from the screen's centre.
    static int MarkerX(int level) { return 42 * level - 16; }

    bool m_Hardcore = false;
    int m_RiverLevel = 3;
    int m_IslandLevel = 3;
    int m_MountainLevel = 3;
    int m_ForestLevel = 3;
    int m_MonsterLevel = 3;
    bool m_ForceDino = false;
    bool m_ForceDesert = false;
    bool m_ForceSnow = false;
    bool m_RandomArea = true;
    // 0 down to -400 (interface units): how far the rows are pushed up.
    float m_ScrollOffset = 0.0f;

private:
    void AddToLevel(int& level, int step, const char* marker);
    void ChangeLevel(int& level, int touchX, const char* marker);
    void DrawMarker(const char* marker, int level);
    void DimControls(const char* const names[], float opacity);
};
