#pragma once
#include <httplib.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test_support
{
// What the loopback web server received (params: the query's; a POST's form
// stays in its body).
struct s_Received
{
    std::string method;
    std::string path;
    httplib::Params params;
    std::string body;
};

// The game's web server on 127.0.0.1 at a free port, recording what it gets
// and answering "ok"; while it lives the web address points at it.
class LoopbackWebServer
{
public:
    LoopbackWebServer();
    ~LoopbackWebServer();
    LoopbackWebServer(const LoopbackWebServer&) = delete;
    LoopbackWebServer& operator=(const LoopbackWebServer&) = delete;

    std::string Base() const;
    // Waits (5 s at most) until the server has seen that many requests and the
    // web client has none in flight; the main thread's queue runs meanwhile.
    std::vector<s_Received> WaitFor(size_t count);

private:
    httplib::Server m_Server;
    int m_Port = 0;
    std::thread m_Thread;
    std::mutex m_Mutex;
    std::vector<s_Received> m_Received;
};

// The value of a form or query field, "(none)" when absent.
std::string Param(const s_Received& received, const std::string& key);
}
