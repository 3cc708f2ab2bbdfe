#pragma once
#include <cstdint>
#include <map>
#include <string>

// One upload to the game's web server, handed to Hollowmere::SendBinaryRequest
// by value. The bytes are the caller's: the record never owns or frees them.
struct s_NetworkBinaryData
{
    std::string m_Path;                          // appended to the web server's base address
    std::map<std::string, std::string> m_Fields;  // form fields, sent in byte-wise key order
    const unsigned char* m_Data = nullptr;       // may be null when m_Size is 0
    uint32_t m_Size = 0;
};
