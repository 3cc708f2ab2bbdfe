#pragma once

class Hollowmere;

// The shell without its start-up steps, for tests and benchmarks of screens: a
// view of the given size running the shell scene, and the services the screens
// reach (resources, input, sound, the account and its statistics). Stop deletes
// them, resets the engine and forgets the sprite sheets; the caller deletes
// the game and its records first.
namespace test_support
{
Hollowmere* StartBareShell(const char* name, int width, int height);
void StopBareShell();
}
