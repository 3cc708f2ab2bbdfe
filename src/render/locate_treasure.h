#pragma once
#include "render/map_overview.h"

struct s_TreasureMap;

// The treasure locator (scene "locatetreasure", value: the treasure map's
// index): the whole world map at a tile a unit, the player's marker and an
// arrow from it toward the treasure.
class c_LocateTreasure : public c_MapOverview
{
public:
    explicit c_LocateTreasure(const char* name);
    static c_LocateTreasure* create(const char* name, long value, bool flag);

    bool init(long index, bool flag) override;
    void update(float dt) override;
    void ReloadMap(const s_TreasureMap* treasure);
};
