#include "app/blob_packing.h"

#include <lz4.h>

#include <cstdint>
#include <cstring>

#include "app/hollowmere.h"
#include "app/settings.h"
#include "engine/clock.h"

namespace BlobPacking
{
namespace
{
const int k_SaltSize = 4;
const int k_HeaderSize = 4;

void WriteLittleEndian(unsigned char* at, uint32_t value)
{
    at[0] = static_cast<unsigned char>(value);
    at[1] = static_cast<unsigned char>(value >> 8);
    at[2] = static_cast<unsigned char>(value >> 16);
    at[3] = static_cast<unsigned char>(value >> 24);
}

int32_t ReadLittleEndian(const unsigned char* at)
{
    uint32_t value = static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
                     static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
    return static_cast<int32_t>(value);
}
}

void Decipher(unsigned char* blob, int blobLength)
{
    if (!blob || blobLength < k_SaltSize + 1)
        return;
    ApplyCipher(blob, blobLength - k_SaltSize, blob[blobLength - k_SaltSize]);
}

void ApplyCipher(unsigned char* bytes, long count, int salt) { CipherInto(bytes, bytes, count, salt); }

void CipherInto(const unsigned char* in, unsigned char* out, long count, int salt)
{
    const unsigned char* key = reinterpret_cast<const unsigned char*>(Settings::CipherKey());
    const long period = Settings::CipherKeyLength();
    if (!in || !out || count <= 0 || period <= 0 || period > 256)
        return;
    // Byte i of the stream is (key[j] * salt * i) mod 256 with j = i mod period.
    // Along one key period, i = period * q + j, so the stream of period q + 1 is
    // that of period q plus key[j] * salt * period: one add and one xor a byte.
    const unsigned char saltByte = static_cast<unsigned char>(salt);
    unsigned char stream[256];
    unsigned char step[256];
    for (long j = 0; j < period; ++j)
    {
        unsigned char keyTimesSalt = static_cast<unsigned char>(key[j] * saltByte);
        stream[j] = static_cast<unsigned char>(keyTimesSalt * j);
        step[j] = static_cast<unsigned char>(keyTimesSalt * period);
    }
    for (long start = 0; start < count; start += period)
    {
        long length = count - start < period ? count - start : period;
        const unsigned char* from = in + start;
        unsigned char* to = out + start;
        for (long j = 0; j < length; ++j)
            to[j] = from[j] ^ stream[j];
        for (long j = 0; j < period; ++j)
            stream[j] = static_cast<unsigned char>(stream[j] + step[j]);
    }
}

int DrawSalt() { return eng::Random::next() % 32000; }

char* Compress(const char* raw, int rawLength, int& compressedLength)
{
    if (rawLength < 0 || rawLength > LZ4_MAX_INPUT_SIZE || (rawLength > 0 && !raw))
        return nullptr;
    int bound = LZ4_compressBound(rawLength);
    char* blob = new char[bound + k_HeaderSize + k_SaltSize];
    WriteLittleEndian(reinterpret_cast<unsigned char*>(blob), static_cast<uint32_t>(rawLength));
    int compressed = LZ4_compress_default(raw, blob + k_HeaderSize, rawLength, bound);
    if (compressed <= 0)
    {
        delete[] blob;
        return nullptr;
    }
    compressedLength = compressed + k_HeaderSize;
    return blob;
}

void Seal(char* compressed, int compressedLength, int& blobLength)
{
    unsigned char* bytes = reinterpret_cast<unsigned char*>(compressed);
    int salt = DrawSalt();
    ApplyCipher(bytes, compressedLength, salt);
    WriteLittleEndian(bytes + compressedLength, static_cast<uint32_t>(salt));
    blobLength = compressedLength + k_SaltSize;
}

char* Pack(const char* raw, int rawLength, int& blobLength)
{
    int compressedLength = 0;
    char* blob = Compress(raw, rawLength, compressedLength);
    if (blob)
        Seal(blob, compressedLength, blobLength);
    return blob;
}

char* Unpack(const void* blob, int blobLength, int& rawLength)
{
    if (!blob || blobLength < k_HeaderSize + k_SaltSize)
    {
        ReportDamagedBlob(blobLength);
        return nullptr;
    }
    // Deciphered into a copy: the stored bytes stay as they are.
    unsigned char* copy = new unsigned char[blobLength - k_SaltSize];
    CipherInto(static_cast<const unsigned char*>(blob), copy, blobLength - k_SaltSize,
               static_cast<const unsigned char*>(blob)[blobLength - k_SaltSize]);
    int32_t claimed = ReadLittleEndian(copy);
    if (claimed < 0 || claimed > k_MaxRawLength)
    {
        delete[] copy;
        ReportDamagedBlob(blobLength);
        return nullptr;
    }
    char* text = new char[claimed + 1];
    int produced = LZ4_decompress_safe(reinterpret_cast<const char*>(copy) + k_HeaderSize, text,
                                       blobLength - k_HeaderSize - k_SaltSize, claimed);
    delete[] copy;
    if (produced != claimed)
    {
        delete[] text;
        ReportDamagedBlob(blobLength);
        return nullptr;
    }
    text[claimed] = '\0';
    rawLength = claimed;
    return text;
}

char* MakeRecord(const char* text, int textLength, int& blobLength)
{
    if (textLength < 0 || textLength > k_MaxRawLength || (textLength > 0 && !text))
        return nullptr;
    int salt = DrawSalt();
    unsigned char* blob = new unsigned char[textLength + k_SaltSize];
    if (textLength > 0)
        memcpy(blob, text, textLength);
    ApplyCipher(blob, textLength, salt);
    WriteLittleEndian(blob + textLength, static_cast<uint32_t>(salt));
    blobLength = textLength + k_SaltSize;
    return reinterpret_cast<char*>(blob);
}

char* ReadRecord(const void* blob, int blobLength, int& textLength)
{
    if (!blob || blobLength <= 0)
        return nullptr;
    if (blobLength < k_SaltSize)
    {
        ReportDamagedBlob(blobLength);
        return nullptr;
    }
    unsigned char* copy = new unsigned char[blobLength + 1];
    memcpy(copy, blob, blobLength);
    Decipher(copy, blobLength);
    copy[blobLength - k_SaltSize] = '\0';
    textLength = blobLength - k_SaltSize;
    return reinterpret_cast<char*>(copy);
}

void ReportDamagedBlob(int blobLength)
{
    static bool reported = false;
    if (reported || !g_Hollowmere)
        return;
    reported = true;
    g_Hollowmere->SendStat("DamagedBlob", blobLength, nullptr);
}
}
