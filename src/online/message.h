#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One frame of the online links: an 8-byte header kept in its wire form (id and
// body length big-endian, two zero bytes between) and a body of values. Values go
// on at the end and come off the end, so a reader takes them last-first.
class Message
{
public:
    static constexpr size_t k_HeaderSize = 8;
    // A text field longer than this (packed bytes) is refused by the reader.
    static constexpr int32_t k_MaxPackedText = 32000;

    void SetID(uint16_t id);
    uint16_t GetID() const;
    // The body length the header states.
    uint32_t GetBodyLength() const;

    void PushLong(int64_t value);
    // The text as one LZ4 block, then its raw length and its packed length
    // (both 32-bit little-endian).
    void PushString(const std::string& text);

    // Each returns 0 / the empty text and leaves the body as it was when the
    // end of the body does not hold a whole, sound value.
    int64_t GetLong();
    int16_t GetShort();
    std::string GetString();

    // Wire access for the link's reads and writes. Whoever resizes the body
    // from outside calls SyncBodyLength afterwards.
    uint8_t* HeaderBytes() { return m_Header; }
    const uint8_t* HeaderBytes() const { return m_Header; }
    std::vector<uint8_t>& Body() { return m_Body; }
    const std::vector<uint8_t>& Body() const { return m_Body; }
    void SyncBodyLength();

private:
    bool TakeFromEnd(size_t count, uint64_t& value);

    uint8_t m_Header[k_HeaderSize] = {};
    std::vector<uint8_t> m_Body;
};
