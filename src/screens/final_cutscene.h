#pragma once
#include "ui/menu.h"

// The final cut-scene ("finalcutscene"), after the final boss: five closing
// texts roll up over the game between the black cut-scene bars, fading in
// below the middle and out above it; when the last has passed, the game
// comes back.
class c_FinalCutscene : public c_Menu
{
public:
    static constexpr int k_Texts = 5;

    explicit c_FinalCutscene(const char* name);
    ~c_FinalCutscene() override;
    static c_FinalCutscene* create(const char* name, long value, bool flag);

    bool init(long value, bool flag) override;
    // Runs only while the cut-scene is the top menu.
    void update(float dt) override;
};
