#pragma once
#include "ui/menu.h"

// Whether to delete a saved game ("popupwarningdeletegame"), opened over the
// saved-games list with the list's entry index as its value.
class c_PopUpDeleteGame : public c_Menu
{
public:
    explicit c_PopUpDeleteGame(const char* name);
    ~c_PopUpDeleteGame() override;
    static c_PopUpDeleteGame* create(const char* name, long value, bool flag);

    bool init(long value, bool flag) override;
    void update(float dt) override;
    // Removes the game's rows and closes the popup; the list reads itself again.
    virtual void DeleteGame();

    // "" when the popup was opened for no game of the list.
    char m_GameID[32] = {};
};
