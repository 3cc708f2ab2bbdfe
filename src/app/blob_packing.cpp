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
// The cipher works a vector of bytes at a time (the compilers' generic vectors:
// SSE2 on the desktop, NEON on phones), 32 bytes where the CPU has AVX2.
typedef unsigned char v_Bytes __attribute__((vector_size(16)));
const long k_Lane = sizeof(v_Bytes);
const long k_WideLane = 32;
const long k_MaxKeyPeriod = 256;
const long k_BandPeriods = 64;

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

// Columns [first, first + Count) of the periods [band, bandEnd): each vector
// xored with its column's stream, which then takes its step.
template <typename V, long Count>
inline __attribute__((always_inline)) void WalkColumns(const unsigned char* in, unsigned char* out, long period,
                                                       long band, long bandEnd, long first, V* stream, const V* step)
{
    const long lane = sizeof(V);
    V columnStream[Count];
    V columnStep[Count];
    for (long c = 0; c < Count; ++c)
    {
        columnStream[c] = stream[first + c];
        columnStep[c] = step[first + c];
    }
    const unsigned char* from = in + first * lane;
    unsigned char* to = out + first * lane;
#pragma GCC unroll 4
    for (long q = band; q < bandEnd; ++q)
    {
        for (long c = 0; c < Count; ++c)
        {
            V bytes;
            memcpy(&bytes, from + q * period + c * lane, lane);
            bytes ^= columnStream[c];
            memcpy(to + q * period + c * lane, &bytes, lane);
            columnStream[c] += columnStep[c];
        }
    }
    for (long c = 0; c < Count; ++c)
        stream[first + c] = columnStream[c];
}

// Byte i of the stream is (key[j] * salt * i) mod 256 with j = i mod period,
// so at one offset into the key period the stream of period q + 1 is that of
// period q plus key[j] * salt * period. The key period is cut into columns of
// one vector, and each column walks down the periods with its stream and step
// held in registers: one load, xor, store and add per vector. The last column
// reaches past the period (into the key wrapped).
template <typename V>
inline __attribute__((always_inline)) void CipherWith(const unsigned char* in, unsigned char* out, long count,
                                                      int salt, const unsigned char* key, long period)
{
    const long lane = sizeof(V);
    const long columns = (period + lane - 1) / lane;
    unsigned char wrapped[k_MaxKeyPeriod + k_WideLane];
    memcpy(wrapped, key, period);
    memcpy(wrapped + period, key, lane);
    // Bytes wrap at 256 like the stream, so the index may too.
    const V saltBytes = V{} + static_cast<unsigned char>(salt);
    const V periodBytes = V{} + static_cast<unsigned char>(period);
    V index;
    for (long b = 0; b < lane; ++b)
        index[b] = static_cast<unsigned char>(b);
    V first[k_MaxKeyPeriod / k_Lane];
    V steps[k_MaxKeyPeriod / k_Lane];
    for (long column = 0; column < columns; ++column)
    {
        V keyTimesSalt;
        memcpy(&keyTimesSalt, wrapped + column * lane, lane);
        keyTimesSalt *= saltBytes;
        first[column] = keyTimesSalt * index;
        steps[column] = keyTimesSalt * periodBytes;
        index += static_cast<unsigned char>(lane);
    }
    const long reach = columns * lane;
    const long periods = count >= reach ? (count - reach) / period + 1 : 0;
    if (periods > 0)
    {
        V stream[k_MaxKeyPeriod / k_Lane];
        V step[k_MaxKeyPeriod / k_Lane];
        memcpy(stream, first, columns * lane);
        memcpy(step, steps, columns * lane);
        // Past the period the last column leaves the bytes as they are, and
        // goes first, so that column 0 writes them after it.
        V keep = {};
        for (long b = 0; b < lane - (reach - period); ++b)
            keep[b] = 0xff;
        stream[columns - 1] &= keep;
        step[columns - 1] &= keep;
        // A band of periods at a time, so that the columns find it in the
        // cache; the others two columns abreast, which keeps more loads in flight.
        for (long band = 0; band < periods; band += k_BandPeriods)
        {
            const long bandEnd = band + k_BandPeriods < periods ? band + k_BandPeriods : periods;
            WalkColumns<V, 1>(in, out, period, band, bandEnd, columns - 1, stream, step);
            long column = 0;
            for (; column + 2 < columns; column += 2)
                WalkColumns<V, 2>(in, out, period, band, bandEnd, column, stream, step);
            if (column + 1 < columns)
                WalkColumns<V, 1>(in, out, period, band, bandEnd, column, stream, step);
        }
    }
    // What is left is under a period and a vector long: whole vectors in a
    // buffer, each at the stream of the columns after the last whole pass.
    const long done = periods * period;
    const long rest = count - done;
    const V times = V{} + static_cast<unsigned char>(periods);
    V tail[k_MaxKeyPeriod / k_Lane] = {};
    memcpy(tail, in + done, rest);
    for (long column = 0; column * lane < rest; ++column)
        tail[column] ^= first[column] + times * steps[column];
    memcpy(out + done, tail, rest);
}

#if defined(__x86_64__) || defined(__i386__)
typedef unsigned char v_WideBytes __attribute__((vector_size(k_WideLane)));

__attribute__((target("avx2"))) void CipherWide(const unsigned char* in, unsigned char* out, long count, int salt,
                                                const unsigned char* key, long period)
{
    CipherWith<v_WideBytes>(in, out, count, salt, key, period);
}

bool HasWideVectors()
{
    static const bool wide = __builtin_cpu_supports("avx2");
    return wide;
}
#endif

bool ValidCipherCall(const unsigned char* in, unsigned char* out, long count, long period)
{
    return in && out && count > 0 && period >= k_Lane && period <= k_MaxKeyPeriod;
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
    if (!ValidCipherCall(in, out, count, period))
        return;
#if defined(__x86_64__) || defined(__i386__)
    if (period >= k_WideLane && HasWideVectors())
    {
        CipherWide(in, out, count, salt, key, period);
        return;
    }
#endif
    CipherWith<v_Bytes>(in, out, count, salt, key, period);
}

void CipherIntoNarrow(const unsigned char* in, unsigned char* out, long count, int salt)
{
    const long period = Settings::CipherKeyLength();
    if (ValidCipherCall(in, out, count, period))
        CipherWith<v_Bytes>(in, out, count, salt, reinterpret_cast<const unsigned char*>(Settings::CipherKey()),
                            period);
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
    CipherInto(reinterpret_cast<const unsigned char*>(text), blob, textLength, salt);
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
    const unsigned char* stored = static_cast<const unsigned char*>(blob);
    textLength = blobLength - k_SaltSize;
    unsigned char* copy = new unsigned char[textLength + 1];
    CipherInto(stored, copy, textLength, stored[textLength]);
    copy[textLength] = '\0';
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
