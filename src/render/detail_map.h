#pragma once
#include "ui/menu.h"

struct s_TreasureMap;

namespace eng
{
class Image;
class Texture2D;
}

// A treasure map itself (scene "detailmap", value: its index in the player's
// list): the picture of the 11 x 7 cells around the treasure, the parts found,
// and the locate button, which spends a minute of the metal detector's battery
// (a new battery when it runs out) and opens the locator.
class c_DetailMap : public c_Menu
{
public:
    explicit c_DetailMap(const char* name);
    ~c_DetailMap() override;
    static c_DetailMap* create(const char* name, long value, bool flag);

    bool init(long index, bool flag) override;
    void update(float dt) override;
    // The locate button.
    void MenuItemClick(int item) override;
    void ReloadMap();

    int m_MapIndex = -1;
    eng::Texture2D* m_Picture = nullptr;
    eng::Image* m_PictureImage = nullptr;
};

// The treasure map of that index in the player record, or null.
s_TreasureMap* HeldTreasureMap(long index);
