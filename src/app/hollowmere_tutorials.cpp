#include "app/hollowmere.h"

// The tutorial definitions and their trigger conditions come with their own
// issue; until then no trigger event fires a tutorial.
bool Hollowmere::CheckForTutorial(int, int, int, const char*) { return false; }
