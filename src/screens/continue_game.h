#pragma once
#include "ui/menu.h"

// The plain popups of play (scenes "popupchoosecavedetail", "popupcontinuegame",
// "popuphelpcavedetail", "popuphelpinfernoscore", "popuphelpnoconnectionserver",
// "popuphelpweather", "popupwarningdeletequest", "popupwarningremovehouse"): each is its scene
// file. Closing one leaves the avatar standing, so a key or touch held when it opened does not
// walk on afterwards.
class c_ContinueGame : public c_Menu
{
public:
    explicit c_ContinueGame(const char* name);
    ~c_ContinueGame() override;
    static c_ContinueGame* create(const char* name, long value, bool flag);

    bool init(long value, bool flag) override;
    void update(float dt) override;
};
