#pragma once
#include "render/map_overview.h"

class c_NPC;

// The quest map (scene "questmap", value: a quest id): the world overview
// with the player's marker and one on the place of the villager who gives the
// quest. Without that quest or villager the map and both markers stay hidden.
class c_QuestMap : public c_MapOverview
{
public:
    explicit c_QuestMap(const char* name);
    static c_QuestMap* create(const char* name, long value, bool flag);

    bool init(long questId, bool flag) override;
    void update(float dt) override;
    void ReloadMap(c_NPC* villager);
};
