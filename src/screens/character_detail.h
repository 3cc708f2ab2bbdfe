#pragma once
#include "ui/menu.h"

// The character sheet ("characterdetail"): level, experience towards the next
// level, the three upgrade ranks and the lessons learned.
class c_CharacterDetail : public c_Menu
{
public:
    explicit c_CharacterDetail(const char* name);
    static c_CharacterDetail* create(const char* name, long value, bool flag);

    bool init(long value, bool flag) override;
    void update(float dt) override;
};
