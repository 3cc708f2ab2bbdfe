#pragma once
#include "ui/menu.h"

// The title menu ("mainmenu") over the intro screen: the title picture in the
// account's language, play before a character exists and continue after,
// settings, the version line, and a warning when storage runs short.
class c_MainMenu : public c_Menu
{
public:
    explicit c_MainMenu(const char* name);
    ~c_MainMenu() override;

    bool init(long value, bool flag) override;
    // Shows play or continue from the account every frame, so the button
    // changes as soon as the first character is accepted.
    void update(float dt) override;

    // The title picture of a language code ("title" for codes without one).
    static const char* TitleImage(int language);

private:
    void ShowPlayOrContinue();
    void HideUnusedElements();
    void PlaceForScreen();
    void CheckFreeSpace();
};
