#pragma once
#include "ui/scene.h"

// The first scene after the loading screen and the one a player comes back to
// from a game ("introscreen"): it carries the title music and holds the title
// menu. Its init supplies the shell's version texts; it runs before the
// account record exists.
class c_IntroScreen : public c_Scene
{
public:
    explicit c_IntroScreen(const char* name);
    ~c_IntroScreen() override;

    using eng::Node::init;
    // Reads the scene file: its resources and the three version texts.
    bool init() override;
    // Active: settles the account's language, loads the texts, opens
    // "mainmenu" and starts the title music.
    void SetActive(bool active) override;
    void update(float dt) override;
};
