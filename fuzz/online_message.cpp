// The value readers of a received frame (Message::GetLong, GetShort,
// GetString), taken off the body in any order. The input: one byte n, then n
// bytes naming the reads (0 long, 1 short, 2 text), then the frame's 8 header
// bytes and its body.
#include <algorithm>

#include "fuzz_target.h"
#include "online/message.h"
#include "support/fuzz_shell.h"

HM_FUZZ_TARGET(online_message)
{
    if (size < 1)
        return;
    size_t reads = data[0] % 17;
    if (size < 1 + reads + Message::k_HeaderSize)
        return;
    const uint8_t* order = data + 1;
    const uint8_t* frame = order + reads;
    Message message;
    for (size_t i = 0; i < Message::k_HeaderSize; ++i)
        message.HeaderBytes()[i] = frame[i];
    // As the link reads it: the body is as long as the header says, or shorter
    // when the bytes run out.
    size_t available = size - 1 - reads - Message::k_HeaderSize;
    size_t length = std::min<size_t>(message.GetBodyLength(), available);
    message.Body().assign(frame + Message::k_HeaderSize, frame + Message::k_HeaderSize + length);
    for (size_t i = 0; i < reads; ++i)
    {
        size_t before = message.Body().size();
        switch (order[i] % 3)
        {
        case 0: message.GetLong(); break;
        case 1: message.GetShort(); break;
        default: message.GetString(); break;
        }
        if (message.Body().size() != before)
            fuzz::Expect(message.GetBodyLength() == message.Body().size(), "the header describes the body after a read");
        fuzz::Expect(message.Body().size() <= before, "a read never grows the body");
    }
}
