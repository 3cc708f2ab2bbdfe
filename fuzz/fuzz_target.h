#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One fuzz target a reader of outside input. The file fuzz/NAME.cpp holds
//
//     HM_FUZZ_TARGET(NAME)
//     {
//         ... hand data[0 .. size) to the reader exactly as the game does ...
//     }
//
// and nothing else the game runs: the target calls the game's own reader. With
// HM_FUZZ=ON the file is the libFuzzer program fuzz_NAME; in the ordinary build
// it joins test_reliability, which replays the kept inputs of the target. State
// a target needs across runs (a shell, a database) is made once, on first use.
namespace fuzz
{
using t_Run = void (*)(const uint8_t* data, size_t size);

struct s_Target
{
    std::string m_Name;
    t_Run m_Run;
};

// Called by HM_FUZZ_TARGET in the replay build; the result only forces the call.
bool Register(const char* name, t_Run run);
// Every target of the replay build, sorted by name.
std::vector<s_Target> Targets();
}

#ifdef HM_FUZZ_PROGRAM
#define HM_FUZZ_TARGET(name)                                                      \
    static void HmFuzzRun(const uint8_t* data, size_t size);                     \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)      \
    {                                                                             \
        HmFuzzRun(data, size);                                                    \
        return 0;                                                                 \
    }                                                                             \
    static void HmFuzzRun(const uint8_t* data, size_t size)
#else
#define HM_FUZZ_TARGET(name)                                                      \
    static void HmFuzzRun_##name(const uint8_t* data, size_t size);              \
    [[maybe_unused]] static const bool k_HmFuzzRegistered_##name = fuzz::Register(#name, HmFuzzRun_##name); \
    static void HmFuzzRun_##name(const uint8_t* data, size_t size)
#endif
