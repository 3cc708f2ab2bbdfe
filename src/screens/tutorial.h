#pragma once
#include "ui/menu.h"

class c_TutorialList;

// The tutorial popup ("tutorial", value: the definition's id): one
// definition's text in a box sized to it, typed out character by character
// when the definition asks for it, an optional pulsing highlight over the
// part of the screen explained, and for a few tutorials a pointing hand at a
// HUD or backpack button. "Next" walks the chain of definitions; the popup
// closes at its end, and any id outside the list ends it too. Showing a page
// marks its tutorial read in the account (but for "requireworkbench").
class c_Tutorial : public c_Menu
{
public:
    explicit c_Tutorial(const char* name);
    static c_Tutorial* create(const char* name, long value, bool flag);

    bool init(long value, bool flag) override;
    void LoadPage(int page) override;
    void update(float dt) override;
    void SkipText() override;
    bool IsCompleted() override;

    // The definition of that id, or null for an id outside the list.
    static c_TutorialList* Definition(int id);

    int m_TutorialID = -1;
    float m_FlashStep = 0.0f;
    float m_TypeTimer = 0.0f;
    bool m_Completed = false;

private:
    void PlaceHand();
    void PlacePage(c_TutorialList& tutorial, int box);
    void PlaceFlash(const c_TutorialList& tutorial);
    void MarkRead(const c_TutorialList& tutorial);
    void ShowEndButtons();
    void Pulse();
};
