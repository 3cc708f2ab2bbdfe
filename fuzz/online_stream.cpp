// A whole stream of frames as a connection's reader takes it from a server on
// loopback, delivered in chunks: the first byte gives the chunk length (1 to
// 256 bytes), the rest is what the server sends before it closes.
#include <asio.hpp>

#include <memory>
#include <vector>

#include "fuzz_target.h"
#include "online/connection.h"
#include "support/fuzz_shell.h"

namespace
{
// One event loop, a listening server socket and the resolved address, made once.
struct s_Loopback
{
    asio::io_context m_Context;
    asio::ip::tcp::acceptor m_Acceptor{m_Context, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)};
    std::vector<asio::ip::tcp::endpoint> m_Endpoints{m_Acceptor.local_endpoint()};
};

s_Loopback& Loopback()
{
    static s_Loopback* loopback = new s_Loopback();
    return *loopback;
}

// Runs the handlers that are ready until none is.
void Settle(asio::io_context& context)
{
    context.restart();
    for (int round = 0; round < 1000 && context.poll() > 0; ++round)
    {
    }
}
}

HM_FUZZ_TARGET(online_stream)
{
    if (size < 1)
        return;
    fuzz::BeginRun();
    s_Loopback& loopback = Loopback();
    Queue<std::shared_ptr<owned_message>> incoming;
    auto link = std::make_shared<connection>(loopback.m_Context, asio::ip::tcp::socket(loopback.m_Context), incoming);
    link->ConnectToServer(loopback.m_Endpoints);
    asio::ip::tcp::socket server(loopback.m_Context);
    asio::error_code error;
    loopback.m_Acceptor.accept(server, error);
    Settle(loopback.m_Context);
    size_t chunk = 1 + data[0];
    for (size_t at = 1; at < size && !error; at += chunk)
    {
        asio::write(server, asio::buffer(data + at, std::min(chunk, size - at)), error);
        Settle(loopback.m_Context);
    }
    server.close(error);
    Settle(loopback.m_Context);
    while (!incoming.empty())
    {
        std::shared_ptr<owned_message> frame = incoming.pop_front();
        fuzz::Expect(frame->msg.Body().size() == frame->msg.GetBodyLength(), "a delivered frame is whole");
        fuzz::Expect(frame->msg.Body().size() <= connection::k_MaxBodySize, "a delivered frame is within bounds");
    }
    link->Abandon();
    Settle(loopback.m_Context);
    fuzz::EndRun();
}
