#include "app/app_start.h"

// The shell's delegate is made here once it exists.
void hollowmere_main() {}
