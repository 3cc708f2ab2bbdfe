#pragma once
#include "render/map_overview.h"

// The portal travel map (scene "portal"): the world overview with a button on
// every portal of the world map; a touch near a portal closes the screen and
// teleports the player there. Away from the world map it shows no portal and
// teleports nowhere.
class c_Portal : public c_MapOverview
{
public:
    static const int k_PortalDecoration = 103000895;

    explicit c_Portal(const char* name);
    static c_Portal* create(const char* name, long value, bool flag);

    bool init(long value, bool flag) override;
    void update(float dt) override;
    void ReloadMap();
    // The touch point in screen pixels (y up); the word handler calls it
    // (virtual for its test double).
    virtual void Teleport(int x, int y);
};
