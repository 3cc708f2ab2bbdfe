/*
 * Checks the engine's file, random, clock and log helpers without a view or scene. They keep
 * shared state, such as the writable path, the number source, the fixed time and the recorded
 * lines, so each test sets or clears what it depends on before reading results.
 */
#include <gtest/gtest.h>

#include "engine/clock.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "support/harness.h"

TEST(FileUtils, WritesReadsAndRemovesInTheWritableFolder)
{
    eng::FileUtils* files = eng::FileUtils::getInstance();
    files->setWritablePath(test_support::FreshWritableFolder("files"));
    // Callers append file names straight to this path, as is done below, so it has to end in a
    // slash.
    EXPECT_EQ('/', files->getWritablePath().back());
    // The 0 and the 255 show that the data is kept as raw bytes and not cut off at a null.
    eng::Bytes bytes = {1, 2, 3, 0, 255};
    ASSERT_TRUE(files->writeDataToFile(bytes, "blob.bin"));
    std::string full = files->getWritablePath() + "blob.bin";
    EXPECT_TRUE(files->isFileExist(full));
    EXPECT_EQ(bytes, files->getDataFromFile(full));
    EXPECT_TRUE(files->removeFile("blob.bin"));
    EXPECT_FALSE(files->isFileExist(full));
    // Reading a missing file gives empty data, so only isFileExist can tell it from an empty file.
    EXPECT_TRUE(files->getDataFromFile(full).empty());
}

TEST(FileUtils, RenameReplacesTheTargetOrLeavesItAlone)
{
    eng::FileUtils* files = eng::FileUtils::getInstance();
    files->setWritablePath(test_support::FreshWritableFolder("files-rename"));
    std::string folder = files->getWritablePath();
    ASSERT_TRUE(files->writeDataToFile({1, 2}, "save.db"));
    ASSERT_TRUE(files->writeDataToFile({3, 4, 5}, "save.db.new"));
    // The source is a relative name and the target a full path; both lead into the writable
    // folder.
    EXPECT_TRUE(files->renameFile("save.db.new", folder + "save.db"));
    EXPECT_EQ(eng::Bytes({3, 4, 5}), files->getDataFromFile(folder + "save.db"));
    EXPECT_FALSE(files->isFileExist(folder + "save.db.new"));

    EXPECT_FALSE(files->renameFile("save.db.new", "save.db")) << "nothing to move";
    EXPECT_EQ(eng::Bytes({3, 4, 5}), files->getDataFromFile(folder + "save.db"));
}

TEST(FileUtils, RelativePathsResolveInThePackage)
{
    eng::FileUtils* files = eng::FileUtils::getInstance();
    files->setPackageRoot(test_support::ContentPack());
    EXPECT_EQ(test_support::ContentPack() + "kvol_res/main0.plist", files->fullPathForFilename("kvol_res/main0.plist"));
    EXPECT_EQ("/abs/path", files->fullPathForFilename("/abs/path"));
    EXPECT_FALSE(files->isFileExist("no/such/file"));
}

TEST(Random, SourceCanBeFixedAndReleased)
{
    int values[] = {7, 11};
    int at = 0;
    eng::Random::setSource([&] { return values[at++ % 2]; });
    EXPECT_EQ(7, eng::Random::next());
    EXPECT_EQ(11, eng::Random::next());
    // A null source hands control back to the built-in generator, where equal seeds give equal
    // first numbers.
    eng::Random::setSource(nullptr);
    eng::Random::seed(42);
    int first = eng::Random::next();
    eng::Random::seed(42);
    EXPECT_EQ(first, eng::Random::next());
}

TEST(Clock, FixedAndAdvancedTime)
{
    eng::Clock::setFixedTime(1000);
    eng::Clock::advance(5);
    EXPECT_EQ(1005, eng::Clock::now());
    // Zero is not taken as a time: afterwards now() has to give 1000 or more.
    eng::Clock::setFixedTime(0);
    EXPECT_GE(eng::Clock::now(), 1000);
}

TEST(Log, SinkRecordsTaggedLines)
{
    // Lines recorded earlier would spoil the count of exactly one below.
    eng::LogSink::clear();
    eng::LogSink::setEcho(false);
    eng::androidLog(eng::LOG_INFO, "hollowmere", "value %d", 42);
    auto lines = eng::LogSink::lines();
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ("hollowmere", lines[0].tag);
    EXPECT_EQ("value 42", lines[0].text);
    // A part of a line is enough: "value 4" is found in "value 42".
    EXPECT_TRUE(eng::LogSink::contains("value 4"));
}
