#pragma once
#include <string>

#include "support/harness.h"

// The repository's content pack, wherever the benchmarks are started from
// (the compiler's name of this file may be relative to the build folder).
inline std::string ContentPack() { return test_support::ContentPack(); }
