/*
 * Checks a message as bytes: an 8-byte header holding id and body length, and a body that works as
 * a stack, pushed and read at its end. Pushes are compared with literal wire bytes, and reads are
 * tried on bodies built by hand, including ones that have to be refused. A refused read gives 0 or
 * "" and leaves body and header as they were, so the header's length has to follow the body
 * through success and refusal alike. The last test passes integers through a Queue from one thread
 * to another.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "online/message.h"
#include "online/queue.h"

namespace
{
using Bytes = std::vector<uint8_t>;

// Copies the bytes, so a test can keep the header from before a read and compare it afterwards.
Bytes Header(const Message& message)
{
    return Bytes(message.HeaderBytes(), message.HeaderBytes() + Message::k_HeaderSize);
}

void ExpectHeaderMatchesBody(const Message& message)
{
    EXPECT_EQ(message.Body().size(), message.GetBodyLength());
}

void AppendLittle32(Bytes& out, int32_t value)
{
    // The cast to unsigned comes before the shift so that a negative value gives its two's
    // complement bytes: 766 becomes FE 02 00 00, -1 becomes FF FF FF FF.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i)));
}

// An LZ4 block of literals only, so its packed size is exact: token, length
// bytes, then the text itself.
Bytes LiteralBlock(const std::string& text)
{
    Bytes block;
    size_t length = text.size();
    if (length < 15)
    {
        block.push_back(static_cast<uint8_t>(length << 4));
    }
    else
    {
        // A high nibble of 15 says that length bytes follow, and the first one below 255 ends
        // them. A length of exactly 15 therefore still needs a closing 0, and 300 gives F0, FF, 1E
        // (15 + 255 + 30).
        block.push_back(0xF0);
        size_t rest = length - 15;
        for (; rest >= 255; rest -= 255)
            block.push_back(255);
        block.push_back(static_cast<uint8_t>(rest));
    }
    block.insert(block.end(), text.begin(), text.end());
    return block;
}

Message WithBody(const Bytes& body)
{
    Message message;
    message.Body() = body;
    // Assigning through Body() goes round the push methods, so the header's length is brought in
    // line here.
    message.SyncBodyLength();
    return message;
}

// The two lengths follow the block because a reader starts at the end and needs the packed length
// to find where the block begins. They are parameters so that a test can make them disagree with
// the block.
Bytes TextField(const Bytes& packed, int32_t rawLength, int32_t packedLength)
{
    Bytes field = packed;
    AppendLittle32(field, rawLength);
    AppendLittle32(field, packedLength);
    return field;
}
}

TEST(Message, FramesMatchTheWireBytes)
{
    struct s_Case
    {
        const char* name;
        uint16_t id;
        std::vector<std::string> texts;  // pushed first
        std::vector<int64_t> longs;      // pushed after the texts
        Bytes header;
        Bytes body;
    };
    // In "ab then 5" the text takes 3 + 4 + 4 = 11 bytes and the integer 8, hence 19 in the
    // header. A text's lengths are little-endian, while id, body length and integers are
    // big-endian. An empty text still packs to one byte, so it takes 9.
    const s_Case cases[] = {
        {"integer 1", 0, {}, {1}, {0, 0, 0, 0, 0, 0, 0, 8}, {0, 0, 0, 0, 0, 0, 0, 1}},
        {"empty text", 0, {""}, {}, {0, 0, 0, 0, 0, 0, 0, 9}, {0x00, 0, 0, 0, 0, 1, 0, 0, 0}},
        {"ab then 5",
         0,
         {"ab"},
         {5},
         {0, 0, 0, 0, 0, 0, 0, 19},
         {0x20, 'a', 'b', 2, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5}},
        {"keep-alive", 50, {}, {}, {0x00, 0x32, 0, 0, 0, 0, 0, 0}, {}},
        {"tower score 1102", 1000, {}, {1102}, {0x03, 0xE8, 0, 0, 0, 0, 0, 8}, {0, 0, 0, 0, 0, 0, 0x04, 0x4E}},
        {"negative integer", 7, {}, {-2}, {0, 7, 0, 0, 0, 0, 0, 8}, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE}},
    };
    for (const s_Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Message message;
        message.SetID(c.id);
        for (const std::string& text : c.texts)
            message.PushString(text);
        for (int64_t value : c.longs)
            message.PushLong(value);
        EXPECT_EQ(c.header, Header(message));
        EXPECT_EQ(c.body, message.Body());
        EXPECT_EQ(c.id, message.GetID());
    }
}

TEST(Message, ValuesComeBackLastPushedFirst)
{
    Message message;
    message.SetID(1000);
    message.PushString("ab");
    message.PushLong(5);
    EXPECT_EQ(5, message.GetLong());
    EXPECT_EQ("ab", message.GetString());
    EXPECT_TRUE(message.Body().empty());
    EXPECT_EQ(0u, message.GetBodyLength());
    EXPECT_EQ(1000, message.GetID());

    std::string token(300, 'x');
    message.PushLong(INT64_MIN);
    message.PushString(token);
    message.PushString("");
    message.PushString(std::string("a\0b", 3));  // the peers read up to the zero
    message.PushLong(INT64_MAX);
    EXPECT_EQ(INT64_MAX, message.GetLong());
    EXPECT_EQ("a", message.GetString());
    EXPECT_EQ("", message.GetString());
    EXPECT_EQ(token, message.GetString());
    EXPECT_EQ(INT64_MIN, message.GetLong());
    EXPECT_TRUE(message.Body().empty());
}

TEST(Message, ShortReadsBigEndianFromTheEnd)
{
    // FF FE at the end is -2, then 1B 58 is 7000, and AA is left over.
    Message message = WithBody({0xAA, 0x1B, 0x58, 0xFF, 0xFE});
    EXPECT_EQ(-2, message.GetShort());
    EXPECT_EQ(7000, message.GetShort());
    EXPECT_EQ(Bytes{0xAA}, message.Body());
    ExpectHeaderMatchesBody(message);
}

TEST(Message, TooShortBodiesAreLeftAsTheyWere)
{
    // Seven bytes are one short both of an integer and of the two lengths that close a text.
    const Bytes seven = {1, 2, 3, 4, 5, 6, 7};
    Message message = WithBody(seven);
    Bytes header = Header(message);
    EXPECT_EQ(0, message.GetLong());
    EXPECT_EQ("", message.GetString());
    EXPECT_EQ(seven, message.Body());
    EXPECT_EQ(header, Header(message));

    Message single = WithBody({9});
    EXPECT_EQ(0, single.GetShort());
    EXPECT_EQ(Bytes{9}, single.Body());

    Message empty;
    EXPECT_EQ(0, empty.GetLong());
    EXPECT_EQ(0, empty.GetShort());
    EXPECT_EQ("", empty.GetString());
    EXPECT_EQ(Bytes(8, 0), Header(empty));
}

TEST(Message, LargestTextFieldReadsBackAndOneMoreByteIsRefused)
{
    // Literal blocks of 31874 and 31875 bytes pack to 32000 and 32001 bytes.
    const std::string fits(31874, 'k');
    const std::string over(31875, 'k');
    Bytes fitsBlock = LiteralBlock(fits);
    Bytes overBlock = LiteralBlock(over);
    ASSERT_EQ(32000u, fitsBlock.size());
    ASSERT_EQ(32001u, overBlock.size());

    Message good = WithBody(TextField(fitsBlock, static_cast<int32_t>(fits.size()), 32000));
    EXPECT_EQ(fits, good.GetString());
    EXPECT_TRUE(good.Body().empty());
    ExpectHeaderMatchesBody(good);

    Bytes overField = TextField(overBlock, static_cast<int32_t>(over.size()), 32001);
    // Apart from its size this field is well formed, so the size is what gets it refused.
    Message bad = WithBody(overField);
    EXPECT_EQ("", bad.GetString());
    EXPECT_EQ(overField, bad.Body());
    ExpectHeaderMatchesBody(bad);
}

TEST(Message, MalformedTextFieldsAreRefusedWithoutChange)
{
    const Bytes ab = {0x20, 'a', 'b'};
    struct s_Case
    {
        const char* name;
        Bytes field;
    };
    // 766 is one past 3 * 255 = 765; 40 is more than the 11 bytes in the body; the copying block
    // reaches nine bytes back after writing one.
    const s_Case cases[] = {
        {"raw length above what the block holds", TextField(ab, 3, 3)},
        {"raw length below what the block holds", TextField(ab, 1, 3)},
        {"not an LZ4 block", TextField({0xF0, 0xFF, 0xFF}, 500, 3)},
        {"block that copies from before its start", TextField({0x10, 'a', 0x09, 0x00}, 20, 4)},
        {"negative packed length", TextField(ab, 2, -1)},
        {"packed length beyond the body", TextField(ab, 2, 40)},
        {"negative raw length", TextField(ab, -2, 3)},
        {"raw length beyond 255 times the packed length", TextField(ab, 766, 3)},
        {"zero packed bytes", TextField({}, 0, 0)},
    };
    for (const s_Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // An integer lies under the field, so a refusal is also checked against bytes that belong
        // to another value.
        Bytes body = {0, 0, 0, 0, 0, 0, 0, 42};
        body.insert(body.end(), c.field.begin(), c.field.end());
        Message message = WithBody(body);
        Bytes header = Header(message);
        EXPECT_EQ("", message.GetString());
        EXPECT_EQ(body, message.Body());
        EXPECT_EQ(header, Header(message));
    }
}

TEST(Message, HeaderAlwaysDescribesTheBody)
{
    Message message;
    unsigned state = 12345;
    for (int step = 0; step < 400; ++step)
    {
        // The fixed seed makes a failing step repeat on the next run. The choice uses bits from 16
        // up because the low bits of such a generator repeat quickly.
        state = state * 1103515245u + 12345u;
        switch ((state >> 16) % 5)
        {
        case 0: message.PushLong(step); break;
        case 1: message.PushString(std::string(step % 40, 'q')); break;
        case 2: message.GetLong(); break;
        case 3: message.GetString(); break;
        default: message.GetShort(); break;
        }
        ExpectHeaderMatchesBody(message);
    }
}

TEST(Queue, HandsItemsAcrossThreadsInOrder)
{
    Queue<int> queue;
    const int count = 2000;
    std::thread producer([&] {
        for (int i = 0; i < count; ++i)
            queue.push_back(i);
    });
    std::vector<int> seen;
    // The limit on turns makes a lost item end in a failed count instead of a hang.
    for (int spins = 0; seen.size() < static_cast<size_t>(count) && spins < 10000000; ++spins)
    {
        // Asking empty() and then popping works because this thread is the one consumer: nobody
        // else can take the item in between.
        if (!queue.empty())
            seen.push_back(queue.pop_front());
    }
    // Joined before the first ASSERT, which returns on failure: destroying a std::thread that is
    // still joinable ends the program.
    producer.join();
    ASSERT_EQ(static_cast<size_t>(count), seen.size());
    for (int i = 0; i < count; ++i)
        ASSERT_EQ(i, seen[i]);
    // An empty queue pops as 0, which is also a real item above, so empty() is what tells the two
    // apart.
    EXPECT_EQ(0, queue.pop_front());

    queue.push_back(1);
    queue.push_back(2);
    EXPECT_EQ(1, queue.front());
    queue.clear();
    EXPECT_TRUE(queue.empty());
}
