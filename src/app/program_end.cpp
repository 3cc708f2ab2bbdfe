/*
 * Blocks the calling thread for one second, then ends the director.
 */
#include "app/program_end.h"

#include <chrono>
#include <thread>

#include "engine/director.h"

void EndProgramAfterOneSecond()
{
    std::this_thread::sleep_for(std::chrono::seconds(1));
    eng::Director::getInstance()->end();
}
