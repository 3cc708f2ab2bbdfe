/*
 * Holds the process's one application delegate and runs its start calls in order.
 */
#include "engine/application.h"

#include <memory>

namespace eng
{
namespace
{
std::unique_ptr<Application>& Owner()
{
    static std::unique_ptr<Application> owner;
    return owner;
}
}

bool Application::run()
{
    initGLContextAttrs();
    return applicationDidFinishLaunching();
}

void Application::setInstance(Application* delegate)
{
    // Resetting the owner to the pointer it already holds would delete the delegate still in use.
    if (Owner().get() == delegate)
        return;
    Owner().reset(delegate);
}

Application* Application::getInstance() { return Owner().get(); }

void Application::destroyInstance() { Owner().reset(); }
}
