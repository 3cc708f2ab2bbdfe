#pragma once
#include <memory>

#include "online/message.h"

class connection;

// A received frame with the connection that read it (also the local
// "connect failed" frame, id 51).
struct owned_message
{
    std::shared_ptr<connection> remote;
    Message msg;
};
