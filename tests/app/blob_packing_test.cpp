/*
 * Pins the save cipher and the two blob layouts built on it. A packed blob is a 4-byte raw length,
 * an LZ4 block and a 4-byte salt; a record is the bare text and the salt. In both the salt stays
 * readable, since the reader needs it to rebuild the key stream. Tests that compare exact bytes
 * fix the salt through the game's random source and put the source back before asserting. Buffers
 * handed out by the packing calls belong to the caller and are freed with delete[].
 */
#include <gtest/gtest.h>
#include <lz4.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/blob_packing.h"
#include "app/hollowmere.h"
#include "app/settings.h"
#include "engine/clock.h"

namespace
{
std::vector<unsigned char> Bytes(const char* blob, int length)
{
    return std::vector<unsigned char>(blob, blob + length);
}

// A packed blob written by hand with salt 0, whose cipher leaves every byte as
// it is: header, block, trailer exactly as given.
std::vector<unsigned char> HandPacked(int32_t claimed, const std::vector<unsigned char>& block)
{
    // The zero fill supplies the last four bytes, which are the salt. With salt 0 the product key
    // * salt * index is 0 at each index, so deciphering XORs with nothing and a test can write a
    // block directly.
    std::vector<unsigned char> blob(4 + block.size() + 4, 0);
    memcpy(blob.data(), &claimed, 4);
    std::copy(block.begin(), block.end(), blob.begin() + 4);
    return blob;
}

std::vector<unsigned char> Lz4Block(const std::string& raw)
{
    // The bound is LZ4's worst case, so compression cannot fail for want of room. The later resize
    // matters because HandPacked takes the blob's length from the block's size.
    std::vector<unsigned char> block(LZ4_compressBound(static_cast<int>(raw.size())));
    int size = LZ4_compress_default(raw.data(), reinterpret_cast<char*>(block.data()), static_cast<int>(raw.size()),
                                    static_cast<int>(block.size()));
    block.resize(size);
    return block;
}
}

// Lengths about the key period (203), the cipher's 16-byte vectors and its
// bands of 64 periods, enciphered in place and from one buffer into another.
TEST(SaveCipher, MatchesTheKeyedStreamByteForByte)
{
    const unsigned char* key = reinterpret_cast<const unsigned char*>(Settings::CipherKey());
    for (long length : {1L, 4L, 15L, 16L, 202L, 203L, 207L, 208L, 209L, 411L, 412L, 1000L, 64L * 203 + 207,
                        64L * 203 + 208, 64L * 203 + 411, 100000L})
    {
        std::vector<unsigned char> bytes(length);
        // Since 7 is odd, 256 neighbouring bytes are all different, so a byte taken from the wrong
        // place shows up.
        for (long i = 0; i < length; ++i)
            bytes[i] = static_cast<unsigned char>(i * 7 + 3);
        // The stream depends on the salt modulo 256 alone. 31999 is 124 * 256 + 255, so it must
        // encipher exactly as 255 does, while its products are far larger; it is also the highest
        // salt a draw modulo 32000 can give.
        for (int salt : {1, 77, 255, 31999})
        {
            std::vector<unsigned char> enciphered = bytes;
            Hollowmere::Encrypt(reinterpret_cast<char*>(enciphered.data()), length, salt);
            // The 0xee filler makes a byte that the cipher skipped differ from the expected one in
            // nearly any position.
            std::vector<unsigned char> into(length, 0xee);
            BlobPacking::CipherInto(bytes.data(), into.data(), length, salt);
            for (long i = 0; i < length; ++i)
            {
                // The reference is worked out in 64 bits: 255 * 31999 * 99999 is about 8 * 10^11,
                // past what 32 bits hold. At index 205 the key byte is key[2], but the factor
                // stays 205, so the stream does not simply repeat with the key.
                unsigned long long stream = static_cast<unsigned long long>(key[i % 203]) * salt * i;
                ASSERT_EQ(bytes[i] ^ (stream % 256), enciphered[i]) << "length " << length << " salt " << salt
                                                                    << " index " << i;
            }
            EXPECT_EQ(enciphered, into) << "length " << length << " salt " << salt;
            // XOR with the same stream undoes itself, so a second pass must restore the input.
            Hollowmere::Encrypt(reinterpret_cast<char*>(enciphered.data()), length, salt);
            EXPECT_EQ(bytes, enciphered) << "length " << length << " salt " << salt;
        }
    }
}

// Every length up to a few key periods (each tail of the 16- and 32-byte
// vectors) and some past a band of 64 periods, through both vector widths,
// in place and into another buffer that ends where the bytes do.
TEST(SaveCipher, BothVectorWidthsGiveTheStreamForEveryLength)
{
    const unsigned char* key = reinterpret_cast<const unsigned char*>(Settings::CipherKey());
    std::vector<long> lengths;
    // Length 0 is included: the cipher must then touch nothing, as an empty vector may hand it a
    // null pointer.
    for (long length = 0; length <= 4 * 203 + 40; ++length)
        lengths.push_back(length);
    for (long length : {64L * 203 + 207, 64L * 203 + 224, 64L * 203 + 225, 130L * 203 + 31, 12701L})
        lengths.push_back(length);
    typedef void (*t_Cipher)(const unsigned char*, unsigned char*, long, int);
    // Both entry points take the same arguments and must agree with one scalar reference, so
    // whichever width a machine uses, saves stay interchangeable.
    for (t_Cipher cipher : {&BlobPacking::CipherInto, &BlobPacking::CipherIntoNarrow})
        for (long length : lengths)
        {
            std::vector<unsigned char> bytes(length);
            for (long i = 0; i < length; ++i)
                bytes[i] = static_cast<unsigned char>(i * 13 + 5);
            for (int salt : {1, 77, 254, 4321, 31999})
            {
                std::vector<unsigned char> expected(length);
                // Multiplication and % bind tighter than ^ and run left to right, so this is the
                // byte XOR ((key * salt * i) % 256).
                for (long i = 0; i < length; ++i)
                    expected[i] = static_cast<unsigned char>(
                        bytes[i] ^ static_cast<unsigned long long>(key[i % 203]) * salt * i % 256);
                std::vector<unsigned char> into(length, 0xee);
                cipher(bytes.data(), into.data(), length, salt);
                // Source and destination are the same pointer here, so a vector loop must load its
                // bytes before it stores over them.
                std::vector<unsigned char> inPlace = bytes;
                cipher(inPlace.data(), inPlace.data(), length, salt);
                ASSERT_EQ(expected, into) << "length " << length << " salt " << salt;
                ASSERT_EQ(expected, inPlace) << "length " << length << " salt " << salt;
            }
        }
}

// These salts are multiples of 256 (31744 is 124 * 256), so each product is 0 modulo 256 and the
// XOR leaves the bytes alone.
TEST(SaveCipher, SaltWithLowByteZeroChangesNothing)
{
    std::vector<unsigned char> bytes(600, 0x5a);
    for (int salt : {0, 256, 512, 31744})
    {
        std::vector<unsigned char> copy = bytes;
        Hollowmere::Encrypt(reinterpret_cast<char*>(copy.data()), static_cast<long>(copy.size()), salt);
        EXPECT_EQ(bytes, copy) << "salt " << salt;
    }
}

TEST(SaveCipher, DecryptDataLeavesShortBlobsAndTheTrailerAlone)
{
    // Up to four bytes there is no text ahead of the salt, so nothing may change.
    for (int length = 1; length <= 4; ++length)
    {
        char bytes[4] = {9, 8, 7, 6};
        Hollowmere::DecryptData(bytes, length);
        EXPECT_EQ(0, memcmp(bytes, "\x09\x08\x07\x06", 4)) << "length " << length;
    }
    // The trailer 3, 1, 0, 0 reads as 259, yet the text was enciphered with 3. It still comes back
    // because 259 and 3 share their low byte.
    char record[] = {'a', 'b', 'c', 'd', 'e', 3, 1, 0, 0};
    Hollowmere::Encrypt(record, 5, 3);
    Hollowmere::DecryptData(record, sizeof(record));
    EXPECT_EQ(0, memcmp(record, "abcde\x03\x01\x00\x00", sizeof(record)));
}

TEST(PackedBlob, RoundTripsAndDeciphersToHeaderAndBlock)
{
    // A fixed seed makes the salt, and so the blob, the same on each run.
    eng::Random::seed(5);
    std::string raw;
    for (int i = 0; i < 5000; ++i)
        raw += static_cast<char>("tile;grass;water;"[i % 17] + i % 3);
    int blobLength = 0;
    char* blob = BlobPacking::Pack(raw.data(), static_cast<int>(raw.size()), blobLength);
    ASSERT_NE(nullptr, blob);

    int rawLength = -1;
    char* text = BlobPacking::Unpack(blob, blobLength, rawLength);
    ASSERT_NE(nullptr, text);
    EXPECT_EQ(static_cast<int>(raw.size()), rawLength);
    EXPECT_EQ(raw, std::string(text, rawLength));
    EXPECT_EQ('\0', text[rawLength]);
    delete[] text;

    // LZ4 gives the same block for the same text, so the expected plain form can be built here.
    // Its zero salt differs from the drawn one, hence both sides drop their last four bytes before
    // the comparison.
    std::vector<unsigned char> expected = HandPacked(static_cast<int32_t>(raw.size()), Lz4Block(raw));
    ASSERT_EQ(expected.size(), static_cast<size_t>(blobLength));
    // This deciphers in place. It would spoil the result if Unpack had already deciphered the
    // caller's buffer, so the check also shows that Unpack leaves it as it was.
    Hollowmere::DecryptData(blob, blobLength);
    std::vector<unsigned char> plain = Bytes(blob, blobLength - 4);
    expected.resize(blobLength - 4);
    EXPECT_EQ(expected, plain);
    delete[] blob;
}

namespace
{
// Reduces a whole blob to one number that can be written in a test. The multiplication wraps in 64
// bits, and the cast keeps bytes above 127 from being sign-extended. Both constants are part of
// the pinned values: changing either changes the expected hashes.
uint64_t Fnv1a(const char* bytes, int length)
{
    uint64_t hash = 1469598103934665603ull;
    for (int i = 0; i < length; ++i)
        hash = (hash ^ static_cast<unsigned char>(bytes[i])) * 1099511628211ull;
    return hash;
}

// Some 30 KB that LZ4 barely shrinks, so that the blob spans many key periods.
std::string GoldenText()
{
    std::string text(30011, '\0');
    uint32_t state = 99;
    for (char& c : text)
    {
        // The 32-bit wrap gives the same sequence on any machine. The byte is taken from high
        // bits, as the low bits of such a generator repeat after a short cycle.
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 23);
    }
    return text;
}
}

// Blobs as saves already hold them: the same text and salt give these bytes,
// and these bytes read back as the text.
TEST(PackedBlob, StoredFormsStayAsSavesHoldThem)
{
    const std::string text = GoldenText();
    // The draw is 36321, which the packer reduces to salt 4321.
    eng::Random::setSource([] { return 32000 + 4321; });
    int packedLength = 0;
    char* packed = BlobPacking::Pack(text.data(), static_cast<int>(text.size()), packedLength);
    int recordLength = 0;
    char* record = BlobPacking::MakeRecord(text.data(), static_cast<int>(text.size()), recordLength);
    // Put back before the assertions: a failed ASSERT returns at once and would leave the fixed
    // source to later tests.
    eng::Random::setSource(nullptr);
    ASSERT_NE(nullptr, packed);
    ASSERT_NE(nullptr, record);
    // The block is longer than the text: 30011 literals, one token and 118 length bytes make
    // 30130, and header and salt add 8.
    EXPECT_EQ(30138, packedLength);
    // This hash also depends on how LZ4 chooses its matches. A library that compresses differently
    // would fail here even if old blobs stayed readable.
    EXPECT_EQ(2878737681573649023ull, Fnv1a(packed, packedLength));
    EXPECT_EQ(static_cast<int>(text.size()) + 4, recordLength);
    EXPECT_EQ(8970645586055497613ull, Fnv1a(record, recordLength));

    int length = 0;
    char* unpacked = BlobPacking::Unpack(packed, packedLength, length);
    ASSERT_NE(nullptr, unpacked);
    EXPECT_EQ(text, std::string(unpacked, length));
    delete[] unpacked;
    char* read = BlobPacking::ReadRecord(record, recordLength, length);
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(text, std::string(read, length));
    delete[] read;
    delete[] packed;
    delete[] record;
}

TEST(PackedBlob, EmptyInputIsNineBytesAndUnpacksEmpty)
{
    int blobLength = 0;
    char* blob = BlobPacking::Pack("", 0, blobLength);
    ASSERT_NE(nullptr, blob);
    // Header 4, salt 4, and the single token byte that LZ4 writes for empty input.
    EXPECT_EQ(9, blobLength);
    int rawLength = -1;
    char* text = BlobPacking::Unpack(blob, blobLength, rawLength);
    ASSERT_NE(nullptr, text);
    EXPECT_EQ(0, rawLength);
    EXPECT_EQ('\0', text[0]);
    delete[] text;
    delete[] blob;
}

TEST(PackedBlob, SaltIsTheGameDrawModulo32000InClear)
{
    eng::Random::setSource([] { return 32000 * 3 + 1234; });
    int blobLength = 0;
    char* blob = BlobPacking::Pack("abc", 3, blobLength);
    eng::Random::setSource(nullptr);
    ASSERT_NE(nullptr, blob);
    // 97234 modulo 32000 is 1234, or 0x04d2, stored lowest byte first.
    EXPECT_EQ(0, memcmp(blob + blobLength - 4, "\xd2\x04\x00\x00", 4));
    delete[] blob;
}

// Each blob below cannot be what it claims; reading must refuse it without
// touching memory outside the buffers (ASan watches).
TEST(PackedBlob, DamagedShortAndLyingBlobsAreRefused)
{
    const std::string raw = "<root><a id=\"1\"/><a id=\"2\"/><a id=\"3\"/></root>";
    std::vector<unsigned char> block = Lz4Block(raw);
    std::vector<unsigned char> broken = block;
    broken[0] = 0xff;  // a literal run far longer than the block
    struct s_Case
    {
        const char* what;
        std::vector<unsigned char> blob;
    };
    // The text has 46 bytes, so claims of 56 and 36 are both refused: the block must yield exactly
    // the claimed length.
    std::vector<s_Case> cases = {
        {"seven bytes", {1, 0, 0, 0, 0, 0, 0}},
        {"negative raw length", HandPacked(-5, block)},
        {"raw length over the cap", HandPacked(BlobPacking::k_MaxRawLength + 1, block)},
        {"raw length above what the block yields", HandPacked(static_cast<int32_t>(raw.size()) + 10, block)},
        {"raw length below what the block yields", HandPacked(static_cast<int32_t>(raw.size()) - 10, block)},
        {"damaged block", HandPacked(static_cast<int32_t>(raw.size()), broken)},
        {"block cut short", HandPacked(static_cast<int32_t>(raw.size()),
                                       std::vector<unsigned char>(block.begin(), block.begin() + block.size() / 2))},
    };
    // Eight bytes are needed for header and salt alone. The starting value 77 shows that a refusal
    // leaves the length argument untouched.
    for (int length = 0; length < 8; ++length)
    {
        int rawLength = 77;
        char bytes[8] = {};
        EXPECT_EQ(nullptr, BlobPacking::Unpack(bytes, length, rawLength)) << length << " bytes";
        EXPECT_EQ(77, rawLength);
    }
    for (const s_Case& c : cases)
    {
        // Exactly sized heap copies, so a read past the end is caught.
        std::vector<unsigned char> exact(c.blob);
        int rawLength = 77;
        EXPECT_EQ(nullptr, BlobPacking::Unpack(exact.data(), static_cast<int>(exact.size()), rawLength)) << c.what;
        EXPECT_EQ(77, rawLength) << c.what;
    }
    // The same hand-made form with the true length is accepted, so the refusals above come from
    // the damage and not from how the blobs are built.
    int rawLength = 0;
    char* good = BlobPacking::Unpack(HandPacked(static_cast<int32_t>(raw.size()), block).data(),
                                     static_cast<int>(block.size()) + 8, rawLength);
    ASSERT_NE(nullptr, good);
    EXPECT_EQ(raw, good);
    delete[] good;
}

TEST(RecordBlob, RoundTripsAndEmptyTextIsTheSaltAlone)
{
    const char* xml = "<UserData><Name>Ada</Name></UserData>";
    int n = static_cast<int>(strlen(xml));
    int blobLength = 0;
    char* blob = BlobPacking::MakeRecord(xml, n, blobLength);
    ASSERT_NE(nullptr, blob);
    EXPECT_EQ(n + 4, blobLength);
    int textLength = -1;
    char* text = BlobPacking::ReadRecord(blob, blobLength, textLength);
    ASSERT_NE(nullptr, text);
    EXPECT_EQ(n, textLength);
    EXPECT_STREQ(xml, text);
    delete[] text;
    delete[] blob;

    // 300 is 0x012c, hence the bytes 2c 01 00 00. The empty record still reads as a non-null empty
    // text.
    eng::Random::setSource([] { return 300; });
    char* empty = BlobPacking::MakeRecord("", 0, blobLength);
    eng::Random::setSource(nullptr);
    ASSERT_EQ(4, blobLength);
    EXPECT_EQ(0, memcmp(empty, "\x2c\x01\x00\x00", 4));
    text = BlobPacking::ReadRecord(empty, blobLength, textLength);
    ASSERT_NE(nullptr, text);
    EXPECT_EQ(0, textLength);
    EXPECT_STREQ("", text);
    delete[] text;
    delete[] empty;
}

TEST(RecordBlob, EmptyAndTooShortColumnsHoldNoRecord)
{
    // Fewer than four bytes cannot hold a salt, so the answer is nullptr, unlike the empty text of
    // a four-byte record.
    for (int length = 0; length < 4; ++length)
    {
        std::vector<unsigned char> exact(length, 1);
        int textLength = 55;
        EXPECT_EQ(nullptr, BlobPacking::ReadRecord(exact.data(), length, textLength)) << length;
        EXPECT_EQ(55, textLength);
    }
}
