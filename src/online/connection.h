#pragma once
#include <asio.hpp>

#include <atomic>
#include <memory>
#include <vector>

#include "online/message.h"
#include "online/owned_message.h"
#include "online/queue.h"

// One TCP connection of a link. Everything but Disconnect and Send runs on the
// link's I/O thread; the asynchronous chains hold the connection alive through
// shared references to it.
class connection : public std::enable_shared_from_this<connection>
{
public:
    // Largest body a peer may announce. The biggest legal frame is four text
    // fields of 32,008 bytes and a few integers; more is a read error.
    static constexpr uint32_t k_MaxBodySize = 128 * 1024;

    connection(asio::io_context& context, asio::ip::tcp::socket socket,
               Queue<std::shared_ptr<owned_message>>& incoming);
    virtual ~connection();

    void ConnectToServer(const std::vector<asio::ip::tcp::endpoint>& endpoints);
    // Any thread: clears ready and has the I/O thread close the socket.
    void Disconnect();
    // Any thread: queues the frame; the I/O thread writes it once connected.
    void Send(std::shared_ptr<Message> message);

    // The socket is open: connecting or connected, no error or close yet.
    bool IsOpen() const { return m_Open; }
    bool IsReady() const { return m_Ready; }

    // Game thread, with the I/O thread stopped: the link let go of this
    // connection. Closes the socket now and makes every late completion a no-op.
    void Abandon();

private:
    void ReadHeader();
    void ReadBody();
    void WriteHeader();
    void WriteBody();
    // The front frame is written: on to the next one, if any.
    void WriteNext();
    // True when the completion must end its chain (closing on an error).
    bool Failed(const asio::error_code& error);
    void AddToIncomingMessageQueue();
    void PushConnectFailed();
    void CloseSocket();

    asio::ip::tcp::socket m_Socket;
    asio::io_context& m_Context;
    Queue<std::shared_ptr<Message>> m_Outgoing;
    Queue<std::shared_ptr<owned_message>>& m_Incoming;
    Message m_InMessage;
    std::atomic<bool> m_Ready{false};
    std::atomic<bool> m_Open{false};
    std::atomic<bool> m_Abandoned{false};
};
