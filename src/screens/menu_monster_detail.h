#pragma once
#include "ui/menu.h"

class c_MonsterList;

// A monster's page in the bestiary ("detailmonster", value: the monster id),
// opened over the grid or from a quest: its picture, level and description
// and, for a met normal monster, up to three of its drops. An unmet monster
// shows as a dark silhouette without drops. Closing it redraws the grid.
class c_MenuMonsterDetail : public c_Menu
{
public:
    explicit c_MenuMonsterDetail(const char* name);
    ~c_MenuMonsterDetail() override;
    static c_MenuMonsterDetail* create(const char* name, long value, bool flag);

    bool init(long value, bool flag) override;
    void update(float dt) override;

    int m_MonsterId = -1;

private:
    void ShowDrops(const c_MonsterList& monster);
};
