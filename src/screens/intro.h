#pragma once
#include "ui/menu.h"

// The story intro ("intro"), shown before the account's first game: six
// pages, each adding a picture that fades in and a text that rolls up and
// fades through the middle of the screen. When the last page has run out the
// game is entered and the account remembers that the intro was seen.
class c_Intro : public c_Menu
{
public:
    static constexpr int k_Pages = 6;

    explicit c_Intro(const char* name);
    ~c_Intro() override;
    static c_Intro* create(const char* name, long value, bool flag);

    bool init(long value, bool flag) override;
    // Runs only while the intro is the top menu.
    void update(float dt) override;

    // The game has been asked for.
    bool m_Switched = false;
    // The pages shown so far, 1..6; 7 once the last one has run out.
    int m_Page = 1;
    float m_PageTime = 0.0f;
    bool m_Finished = false;

private:
    // False when the frame ends with the last page.
    bool NextPage();
    void FadePages();
};
