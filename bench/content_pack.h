#pragma once
#include "support/harness.h"

// The repository's content pack, found as the tests find it: from the source
// tree's absolute place, so the program runs from any folder (the compiler
// cache hands the sources over by relative paths, which made a path taken from
// __FILE__ good only from inside the build folder).
using test_support::ContentPack;
