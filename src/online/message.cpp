/*
 * Packs values into the body of a frame and takes them out again, using the byte vector as a
 * stack: a push appends, a get cuts from the end, so a reader asks in the reverse order of the
 * pushes. Header numbers and integers are big-endian, while the two length words behind a text are
 * little-endian. Each push or get that changes the body also calls SyncBodyLength, which keeps the
 * length in the header true. A get that finds too few bytes or an unsound text changes nothing.
 */
#include "online/message.h"

#include <lz4.h>

namespace
{
void WriteBigEndian(uint8_t* out, uint64_t value, size_t count)
{
    // The highest of the count bytes goes first: 0x1234 with count 2 is shifted by 8 and then by
    // 0, giving 12 34. Higher bytes of the value are dropped.
    for (size_t i = 0; i < count; ++i)
        out[i] = static_cast<uint8_t>(value >> (8 * (count - 1 - i)));
}

uint64_t ReadBigEndian(const uint8_t* in, size_t count)
{
    uint64_t value = 0;
    for (size_t i = 0; i < count; ++i)
        value = (value << 8) | in[i];
    return value;
}

void AppendLittle32(std::vector<uint8_t>& out, int32_t value)
{
    uint32_t bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

int32_t ReadLittle32(const uint8_t* in)
{
    uint32_t bits = 0;
    for (int i = 3; i >= 0; --i)
        bits = (bits << 8) | in[i];
    return static_cast<int32_t>(bits);
}
}

void Message::SetID(uint16_t id) { WriteBigEndian(m_Header, id, 2); }

uint16_t Message::GetID() const { return static_cast<uint16_t>(ReadBigEndian(m_Header, 2)); }

uint32_t Message::GetBodyLength() const { return static_cast<uint32_t>(ReadBigEndian(m_Header + 4, 4)); }

void Message::SyncBodyLength() { WriteBigEndian(m_Header + 4, m_Body.size(), 4); }

void Message::PushLong(int64_t value)
{
    size_t at = m_Body.size();
    m_Body.resize(at + 8);
    WriteBigEndian(&m_Body[at], static_cast<uint64_t>(value), 8);
    SyncBodyLength();
}

void Message::PushString(const std::string& text)
{
    // LZ4 counts in int and takes no larger input; such a text leaves the body as it was.
    if (text.size() > static_cast<size_t>(LZ4_MAX_INPUT_SIZE))
        return;
    int rawLength = static_cast<int>(text.size());
    std::vector<char> packed(static_cast<size_t>(LZ4_compressBound(rawLength)));
    int packedLength = LZ4_compress_default(text.data(), packed.data(), rawLength, static_cast<int>(packed.size()));
    if (packedLength <= 0)
        return;
    // The lengths follow the block because the reader starts at the end: the last four bytes tell
    // it where the block begins.
    m_Body.insert(m_Body.end(), packed.begin(), packed.begin() + packedLength);
    AppendLittle32(m_Body, rawLength);
    AppendLittle32(m_Body, packedLength);
    SyncBodyLength();
}

bool Message::TakeFromEnd(size_t count, uint64_t& value)
{
    if (m_Body.size() < count)
        return false;
    size_t at = m_Body.size() - count;
    value = ReadBigEndian(&m_Body[at], count);
    m_Body.resize(at);
    SyncBodyLength();
    return true;
}

int64_t Message::GetLong()
{
    uint64_t value = 0;
    return TakeFromEnd(8, value) ? static_cast<int64_t>(value) : 0;
}

int16_t Message::GetShort()
{
    uint64_t value = 0;
    // The step through uint16_t keeps the sign: the bytes FF FE become -2.
    return TakeFromEnd(2, value) ? static_cast<int16_t>(static_cast<uint16_t>(value)) : 0;
}

std::string Message::GetString()
{
    const size_t size = m_Body.size();
    if (size < 8)
        return std::string();
    const int32_t packedLength = ReadLittle32(&m_Body[size - 4]);
    const int32_t rawLength = ReadLittle32(&m_Body[size - 8]);
    if (packedLength < 0 || packedLength > k_MaxPackedText || size - 8 < static_cast<size_t>(packedLength))
        return std::string();
    // One LZ4 block expands at most 255-fold; refuse before allocating for it.
    if (rawLength < 0 || static_cast<int64_t>(rawLength) > 255LL * packedLength)
        return std::string();
    const size_t packedAt = size - 8 - static_cast<size_t>(packedLength);
    // The extra zero byte ends the text inside the buffer even when the block holds no zero.
    std::vector<char> raw(static_cast<size_t>(rawLength) + 1, 0);
    int decoded = LZ4_decompress_safe(reinterpret_cast<const char*>(&m_Body[packedAt]), raw.data(), packedLength,
                                      rawLength);
    if (decoded != rawLength)
        return std::string();
    // The text ends at its first zero byte, as the peers read it.
    std::string text(raw.data());
    m_Body.resize(packedAt);
    SyncBodyLength();
    return text;
}
