/*
 * Checks the reader that turns a backup's XML metadata into a chunk layout, and the writer that
 * prints this metadata. A reader is given the text first; only then do its chunk lengths, offsets
 * and checks mean anything. The tests cover the layout for each version, the refusal given for
 * each kind of bad metadata, and a round trip from writer to reader.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/save_image.h"
#include "online/backup_reader.h"

using SaveImage::e_Refusal;

namespace
{
// Wraps the attributes in the nesting the reader expects: a SaveInfo element inside a root
// element.
std::string Metadata(const std::string& attributes)
{
    return "<?xml version=\"1.0\"?>\n<root>\n\t<SaveInfo " + attributes + "/>\n</root>\n";
}

e_Refusal Read(c_BackupReader& reader, const std::string& text)
{
    return reader.ReadMetadata(text.data(), static_cast<int>(text.size()));
}
}

TEST(BackupReader, ChunksLieAtMultiplesOfTheirVersionsSize)
{
    // Version 2 cuts at 1,000,000 bytes; version 1, or none given, cuts at 2,000,000. So 2,500,000
    // bytes make three chunks, the last of 500,000, or two, the last also of 500,000. An offset of
    // -1 marks a chunk that does not exist: its length must read 0 and its offset is not compared.
    struct s_Case
    {
        const char* attributes;
        int offsets[3];
        int lengths[3];
    } cases[] = {
        {"NbChunk=\"3\" Version=\"2\" TotalSize=\"2500000\"", {0, 1000000, 2000000}, {1000000, 1000000, 500000}},
        {"NbChunk=\"2\" TotalSize=\"2500000\"", {0, 2000000, -1}, {2000000, 500000, 0}},
        {"NbChunk=\"2\" Version=\"1\" TotalSize=\"2500000\"", {0, 2000000, -1}, {2000000, 500000, 0}},
        {"NbChunk=\"1\" Version=\"7\" TotalSize=\"5\"", {0, -1, -1}, {5, 0, 0}},
    };
    for (const s_Case& c : cases)
    {
        c_BackupReader reader;
        ASSERT_EQ(e_Refusal::None, Read(reader, Metadata(c.attributes))) << c.attributes;
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(c.lengths[i], reader.ChunkLength(i)) << c.attributes << " chunk " << i;
            if (c.offsets[i] >= 0)
            {
                EXPECT_EQ(c.offsets[i], reader.ChunkOffset(i)) << c.attributes << " chunk " << i;
            }
        }
        int last = reader.m_NbChunk - 1;
        // A chunk must have exactly its computed length. An index past the last is refused for its
        // length as well, even with a single byte.
        EXPECT_EQ(e_Refusal::None, reader.CheckChunk(last, reader.ChunkLength(last)));
        EXPECT_EQ(e_Refusal::ChunkLength, reader.CheckChunk(last, reader.ChunkLength(last) + 1)) << "one byte long";
        EXPECT_EQ(e_Refusal::ChunkLength, reader.CheckChunk(last, reader.ChunkLength(last) - 1)) << "one byte short";
        EXPECT_EQ(e_Refusal::ChunkLength, reader.CheckChunk(last + 1, 1)) << "a chunk past the last";
    }
}

TEST(BackupReader, MetadataIsCheckedBeforeAnythingIsAllocated)
{
    // The row that accepts this limit names 68 chunks of version 2, so the limit must lie above
    // 67,000,000 and not above 68,000,000. If it moves out of that range, the 68 has to change
    // too.
    const std::string cap = std::to_string(SaveImage::MaxPackedLength());
    const std::string overCap = std::to_string(SaveImage::MaxPackedLength() + 1);
    // An absent attribute and an unreadable one are refused differently: no NbChunk is a wrong
    // count, but "3x", " 3" or -3 is a bad number. The count must match the size exactly, so 3
    // chunks fail for version 1, where 2,500,000 bytes need 2. The smallest total accepted in
    // these tests is 5; 4 is refused. A checksum must fit 32 bits: 4294967295 passes, one more
    // does not. Unknown attributes are ignored until the text grows too long.
    struct s_Case
    {
        std::string text;
        e_Refusal expected;
    } cases[] = {
        {Metadata("NbChunk=\"3\" Version=\"2\" TotalSize=\"2500000\" Checksum=\"4294967295\""), e_Refusal::None},
        {Metadata("NbChunk=\"3\" Version=\"2\" TotalSize=\"2500000\" Owner=\"someone\""), e_Refusal::None},
        {Metadata("NbChunk=\"68\" TotalSize=\"" + std::string(cap) + "\" Version=\"2\""), e_Refusal::None},
        {Metadata("NbChunk=\"0\" Version=\"2\" TotalSize=\"2500000\""), e_Refusal::ChunkCount},
        {Metadata("NbChunk=\"4\" Version=\"2\" TotalSize=\"2500000\""), e_Refusal::ChunkCount},
        {Metadata("NbChunk=\"3\" Version=\"1\" TotalSize=\"2500000\""), e_Refusal::ChunkCount},
        {Metadata("Version=\"2\" TotalSize=\"2500000\""), e_Refusal::ChunkCount},
        {Metadata("NbChunk=\"100000000000000000000\" Version=\"2\" TotalSize=\"2500000\""), e_Refusal::MetadataNumber},
        {Metadata("NbChunk=\"-3\" Version=\"2\" TotalSize=\"2500000\""), e_Refusal::MetadataNumber},
        {Metadata("NbChunk=\"3x\" Version=\"2\" TotalSize=\"2500000\""), e_Refusal::MetadataNumber},
        {Metadata("NbChunk=\" 3\" Version=\"2\" TotalSize=\"2500000\""), e_Refusal::MetadataNumber},
        {Metadata("NbChunk=\"3\" Version=\"x\" TotalSize=\"2500000\""), e_Refusal::MetadataNumber},
        {Metadata("NbChunk=\"3\" Version=\"2\" TotalSize=\"2500000\" Checksum=\"4294967296\""), e_Refusal::MetadataNumber},
        {Metadata("NbChunk=\"3\" Version=\"2\" TotalSize=\"\""), e_Refusal::MetadataNumber},
        {Metadata("NbChunk=\"1\" Version=\"2\" TotalSize=\"4\""), e_Refusal::TotalSize},
        {Metadata("NbChunk=\"1\" Version=\"2\""), e_Refusal::TotalSize},
        {Metadata("NbChunk=\"68\" Version=\"2\" TotalSize=\"" + overCap + "\""), e_Refusal::TotalSize},
        {"not xml at all <", e_Refusal::MetadataXml},
        {"<?xml version=\"1.0\"?>\n<root>\n\t<Other NbChunk=\"1\"/>\n</root>\n", e_Refusal::MetadataXml},
        {"<SaveInfo NbChunk=\"1\" TotalSize=\"5\"/>", e_Refusal::MetadataXml},
        {Metadata("NbChunk=\"3\" Version=\"2\" TotalSize=\"2500000\" Pad=\"" + std::string(5000, 'p') + "\""),
         e_Refusal::MetadataLength},
    };
    for (const s_Case& c : cases)
    {
        c_BackupReader reader;
        EXPECT_EQ(c.expected, Read(reader, c.text)) << c.text.substr(0, 200);
    }
}

TEST(BackupReader, TheWriterPrintsWhatTheReaderTakes)
{
    int length = 0;
    // 2,000,001 bytes need a third chunk for the one byte over. The checksum is above the largest
    // signed 32-bit number, so it would print wrongly if handled as signed.
    char* text = c_BackupReader::WriteMetadata(2000001, 3735928559u, length);
    ASSERT_NE(nullptr, text);
    EXPECT_EQ("<?xml version=\"1.0\"?>\n<root>\n\t<SaveInfo NbChunk=\"3\" Version=\"2\" TotalSize=\"2000001\" "
              "Checksum=\"3735928559\"/>\n</root>\n\n",
              std::string(text, static_cast<size_t>(length)));
    c_BackupReader reader;
    EXPECT_EQ(e_Refusal::None, reader.ReadMetadata(text, length));
    // The writer's buffer belongs to the caller and is released with delete[].
    delete[] text;
    EXPECT_EQ(3, reader.m_NbChunk);
    EXPECT_EQ(2, reader.m_Version);
    EXPECT_TRUE(reader.m_HasChecksum);
    EXPECT_EQ(3735928559u, reader.m_Checksum);
    EXPECT_EQ(1, reader.ChunkLength(2)) << "the last chunk holds the one byte left";

    // An exact multiple gets no empty extra chunk: 1,000,000 bytes stay one chunk and 2,000,000
    // stay two.
    for (int size : {5, 1000000, 2000000})
        EXPECT_EQ(size <= 1000000 ? 1 : 2, c_BackupReader::ChunkCountOf(size, c_BackupReader::k_ChunkSize)) << size;
}
