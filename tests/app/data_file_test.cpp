/*
 * Checks which file the shell reads when asked for a data file: the packed form, named with an
 * added "c", comes first, then the plain one, and an empty text if neither can be used. The
 * fixture writes both forms into a fresh folder and loads them through a real shell object.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/blob_packing.h"
#include "app/hollowmere.h"
#include "engine/file_utils.h"
#include "support/harness.h"

namespace
{
class DataFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The folder is named after the running test, so files left by one cannot satisfy another.
        // Writable path and package root both point there, so relative names resolve to what the
        // test wrote.
        const char* name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        m_Folder = test_support::FreshWritableFolder(name);
        eng::FileUtils::getInstance()->setWritablePath(m_Folder);
        eng::FileUtils::getInstance()->setPackageRoot(m_Folder);
    }
    void Write(const std::string& name, const std::string& bytes)
    {
        ASSERT_TRUE(eng::FileUtils::getInstance()->writeDataToFile(eng::Bytes(bytes.begin(), bytes.end()), name));
    }
    void WritePacked(const std::string& name, const std::string& text)
    {
        int length = 0;
        char* blob = BlobPacking::Pack(text.data(), static_cast<int>(text.size()), length);
        ASSERT_NE(nullptr, blob);
        Write(name, std::string(blob, length));
        delete[] blob;
    }
    std::string Load(const char* name)
    {
        char* text = m_Shell.LoadDataFile(name);
        // A null result becomes a visible word, so it cannot pass for an empty text.
        std::string result = text ? text : "(null)";
        delete[] text;
        return result;
    }

    Hollowmere m_Shell;
    std::string m_Folder;
};
}

TEST_F(DataFile, PackedFormWinsOverThePlainOne)
{
    Write("text.data", "<root>plain</root>");
    WritePacked("text.datac", "<root>packed</root>");
    EXPECT_EQ("<root>packed</root>", Load("text.data"));
}

TEST_F(DataFile, PlainFormIsReadWhenNoPackedOneExists)
{
    Write("tiles.data", "<tiles/>");
    EXPECT_EQ("<tiles/>", Load("tiles.data"));
    EXPECT_EQ("<tiles/>", Load((m_Folder + "tiles.data").c_str())) << "absolute paths stand as they are";
}

TEST_F(DataFile, MissingFileIsAnEmptyText)
{
    EXPECT_EQ("", Load("nothing.data"));
}

TEST_F(DataFile, DamagedPackedFormFallsBackToThePlainOne)
{
    Write("game.data", "<game/>");
    Write("game.datac", "\x10\x00\x00\x00\xff\xff\x00\x00\x00\x00");
    EXPECT_EQ("<game/>", Load("game.data"));
    // With no plain form beside it, an unusable packed file ends like a missing one.
    Write("short.datac", "abc");
    EXPECT_EQ("", Load("short.data"));
}
