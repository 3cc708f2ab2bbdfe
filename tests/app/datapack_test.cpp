/*
 * Runs the datapack tool as a separate process and checks its files and exit codes, then lets the
 * game read what the tool packed. Output goes to fresh folders, so the content pack is only read.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/hollowmere.h"
#include "app/localization.h"
#include "engine/file_utils.h"
#include "support/harness.h"

namespace
{
int Datapack(const std::string& arguments)
{
    std::string command = std::string(HM_BINARY_DIR) + "/datapack " + arguments + " 2>/dev/null";
    // system() returns a wait status, not the exit code: an exit with 1 typically arrives as 256.
    // The macros extract the code, and -1 stands for a tool that did not exit normally.
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Keeps spaces in a path together for the shell; the path itself must hold no single quote.
std::string Quoted(const std::string& path) { return "'" + path + "'"; }
}

TEST(Datapack, RoundTripsEveryShippedDataFile)
{
    std::string folder = test_support::FreshWritableFolder("datapack");
    eng::FileUtils* files = eng::FileUtils::getInstance();
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(test_support::ContentPack() + "kvol_scenes"))
    {
        std::string plain = entry.path().string();
        std::string packed = folder + entry.path().filename().string() + "c";
        std::string back = folder + entry.path().filename().string();
        ASSERT_EQ(0, Datapack("pack " + Quoted(plain) + " " + Quoted(packed))) << plain;
        // Without an output name the tool drops the final "c", so text.datac becomes text.data in
        // the test's folder.
        ASSERT_EQ(0, Datapack("unpack " + Quoted(packed))) << plain;
        EXPECT_EQ(files->getDataFromFile(plain), files->getDataFromFile(back)) << plain;
        EXPECT_NE(files->getDataFromFile(plain), files->getDataFromFile(packed)) << plain;
        ++checked;
    }
    // An empty directory would otherwise pass without testing anything.
    EXPECT_GT(checked, 0);
}

TEST(Datapack, RefusesWhatItCannotUnpackAndBadUsage)
{
    std::string folder = test_support::FreshWritableFolder("datapack-bad");
    std::string plain = test_support::ContentPack() + "kvol_scenes/text.data";
    // Exit code 1 means the file could not be handled, 2 that the command line was wrong.
    EXPECT_EQ(1, Datapack("unpack " + Quoted(plain) + " " + Quoted(folder + "out")));
    EXPECT_EQ(1, Datapack("pack " + Quoted(folder + "missing.data")));
    EXPECT_EQ(2, Datapack("squash " + Quoted(plain)));
    EXPECT_EQ(2, Datapack(""));
}

// The game reads the packed form that the tool makes from the shipped texts.
TEST(Datapack, ShippedTextsReadFromTheirPackedForm)
{
    std::string folder = test_support::FreshWritableFolder("datapack-texts");
    std::filesystem::create_directories(folder + "kvol_scenes");
    std::string plain = test_support::ContentPack() + "kvol_scenes/text.data";
    ASSERT_EQ(0, Datapack("pack " + Quoted(plain) + " " + Quoted(folder + "kvol_scenes/text.datac")));
    // Both paths must be set before init, so that the shell looks for its texts in this folder,
    // where just the packed form exists.
    eng::FileUtils::getInstance()->setPackageRoot(folder);
    eng::FileUtils::getInstance()->setWritablePath(folder);
    Hollowmere shell;
    ASSERT_TRUE(shell.init());
    c_Localization french;
    // Filling a second table must leave the global one in its own language.
    french.Fill(2);
    EXPECT_STREQ("Chargement...", french.GetString("code_28"));
    EXPECT_STREQ("Loading...", g_Localization->GetString("code_28"));
}
