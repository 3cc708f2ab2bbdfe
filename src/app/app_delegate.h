#pragma once
#include "engine/application.h"

// The application delegate: when the engine has launched it sets up the
// director and runs the one engine scene of the program, Hollowmere.
class AppDelegate : public eng::Application
{
public:
    AppDelegate() = default;
    ~AppDelegate() override = default;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    // Pauses the sound; nothing is saved.
    void applicationDidEnterBackground() override;
    // Tells the online links, resumes the sound and has the HUD ask for the
    // server time again; nothing is saved.
    void applicationWillEnterForeground() override;
};
