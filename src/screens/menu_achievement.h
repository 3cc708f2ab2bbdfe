#pragma once
#include "ui/menu.h"

class c_Sprite;

// The book's achievements page ("menuachievement"), beside the hub: fifteen
// rows, one per account-wide counter, each with up to seven steps. A row whose
// counter reached an unclaimed step offers its claim button ("Collect%d",
// word "MenuItemClick" with the row); a claim pays the first unclaimed step's
// diamonds into the account, saves the account and the whole game, and flies
// a diamond from the centre of the screen to the HUD's diamond counter.
// Rows 0 to 13 scroll inside "backgroundclipper" (0 to 700 units down); the
// hardcore row 14 stands outside it.
class c_MenuAchievement : public c_Menu
{
public:
    static const int k_Rows = 15;
    static const int k_ListRows = 14;

    explicit c_MenuAchievement(const char* name);
    ~c_MenuAchievement() override;
    static c_MenuAchievement* create(const char* name, long value, bool flag);

    bool init(long value, bool flag) override;
    void update(float dt) override;
    void MenuItemClick(int row) override;

    // Brings one row's medal, reward, progress and claim button up to date.
    void DrawAchievements(int row);
    // Scrolls rows 0 to 13 by a drag of that many pixels (positive: down).
    void InitiateScroll(float delta);

    // The diamonds a step pays (0 to 6), and the hardcore row's one step.
    static int StepReward(int step);
    static const int k_HardcoreReward = 75;

    c_Sprite* m_DiamondSprite = nullptr;
    float m_DiamondTimer = 0.0f;
    float m_ScrollOffset = 0.0f;

private:
    void Place();
    void DrawHardcoreRow();
    bool Claim(int row);
    void StartFlight();
    void Fly(float dt);
};
