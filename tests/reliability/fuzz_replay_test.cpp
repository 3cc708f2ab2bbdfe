// Every fuzz target runs again on the inputs kept for it: the smallest input of
// each crash once found (tests/fixtures/fuzz/NAME/) and its checked-in seeds
// (fuzz/seeds/NAME/), under the sanitizers of this build, through the same code
// as the fuzz program.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_target.h"

namespace fs = std::filesystem;

namespace fuzz
{
void PrintTo(const s_Target& target, std::ostream* out) { *out << target.m_Name; }
}

namespace
{
std::vector<fs::path> FilesOf(const fs::path& folder)
{
    std::vector<fs::path> files;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<uint8_t> Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class FuzzReplay : public ::testing::TestWithParam<fuzz::s_Target>
{
};

TEST_P(FuzzReplay, KeptInputsRunClean)
{
    const fuzz::s_Target& target = GetParam();
    std::vector<fs::path> seeds = FilesOf(fs::path(HM_SOURCE_DIR) / "fuzz/seeds" / target.m_Name);
    EXPECT_FALSE(seeds.empty()) << "every target keeps seeds in fuzz/seeds/" << target.m_Name << "/";
    std::vector<fs::path> inputs = FilesOf(fs::path(HM_SOURCE_DIR) / "tests/fixtures/fuzz" / target.m_Name);
    inputs.insert(inputs.end(), seeds.begin(), seeds.end());
    // An empty input too: every reader meets one.
    static const uint8_t k_None = 0;
    target.m_Run(&k_None, 0);
    for (const fs::path& input : inputs)
    {
        SCOPED_TRACE(input.string());
        std::vector<uint8_t> bytes = Read(input);
        target.m_Run(bytes.data(), bytes.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(fuzz::Targets()),
                         [](const ::testing::TestParamInfo<fuzz::s_Target>& info) { return info.param.m_Name; });
}
