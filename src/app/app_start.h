#pragma once

// The library's start function: the phone's start-up glue (here the desktop
// host) calls it once before the engine launches. It creates the application
// delegate (eng::Application::setInstance); while none exists the host runs an
// empty scene.
void hollowmere_main();
