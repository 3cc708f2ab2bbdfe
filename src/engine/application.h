#pragma once

// The application delegate: the game derives from it and overrides the four
// callbacks. The process holds one delegate (setInstance takes ownership; a
// delegate set earlier is deleted; the last one is deleted at exit).
// run() is the host's start: it asks for the GL context attributes, then calls
// applicationDidFinishLaunching and returns its answer. The host calls the
// background and foreground callbacks itself.
namespace eng
{
class Application
{
public:
    Application() = default;
    virtual ~Application() = default;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    bool run();

    static void setInstance(Application* delegate);
    static Application* getInstance();
    // Deletes the delegate now (tests).
    static void destroyInstance();
};
}
