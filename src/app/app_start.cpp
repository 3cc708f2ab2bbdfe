#include "app/app_start.h"

#include "app/app_delegate.h"
#include "engine/log.h"

void hollowmere_main()
{
    eng::androidLog(eng::LOG_DEBUG, "main", "hollowmere_main");
    // The engine keeps the one delegate: an earlier one is deleted, the last at exit.
    eng::Application::setInstance(new AppDelegate());
}
