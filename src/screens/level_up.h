#pragma once
#include "ui/menu.h"

// The level-up popup ("levelup"). Value 0: a level was just gained, the title
// rises for 2 s, then up to level 60 the choice of an upgrade (heart +30
// health, attack +10, defence +10, each up to rank 20; the word "Upgrade"),
// above 60 the gifts held up over the player before the popup closes by
// itself. Any other value (entering a game with upgrades left) shows the
// choice at once. A kind at rank 20 shows its "maxed" label instead.
class c_LevelUp : public c_Menu
{
public:
    explicit c_LevelUp(const char* name);
    static c_LevelUp* create(const char* name, long value, bool flag);

    bool init(long value, bool flag) override;
    void update(float dt) override;

    // "HeartLevel", "AttackLevel" and "DefenseLevel": each rank out of the highest.
    static void ShowRanks(c_Interface& screen);

    float m_TitleTimer = 0.0f;

private:
    void MarkMaxed();
    void ShowChoice();
    void HoldUpGifts();
};
