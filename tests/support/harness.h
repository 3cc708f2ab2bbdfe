#pragma once
#include <string>

// Shared test harness: a fresh writable folder per test and the content pack.
namespace test_support
{
// The repository's data/ folder.
std::string ContentPack();
// A new empty folder under the build tree, ending in '/'.
std::string FreshWritableFolder(const std::string& name);
}
