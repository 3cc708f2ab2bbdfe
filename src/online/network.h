#pragma once
#include <asio.hpp>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "online/message.h"
#include "online/owned_message.h"
#include "online/queue.h"

class connection;

// Receiver of every frame of a link, called on the game thread.
class NetworkListener
{
public:
    virtual ~NetworkListener() = default;
    virtual void OnMessage(std::shared_ptr<owned_message> message) = 0;
};

// One TCP client link carrying Message frames to one server. Name lookup,
// connect, reads and writes run on the link's own I/O thread; received frames
// wait in the locked incoming queue until Update hands them to the listener.
// Every public function is for the game thread.
class Network
{
public:
    Network();
    ~Network();
    Network(const Network&) = delete;
    Network& operator=(const Network&) = delete;

    // Begins resolving and connecting; returns at once.
    void Start(const std::string& host, uint16_t port);
    // Ends the attempt or connection and stops the I/O thread; frames already
    // received stay queued for the next Update.
    void Close();
    void Disconnect();
    // Dropped without a word when there is no open socket.
    void Send(std::shared_ptr<Message> message);
    // Hands every queued frame to the listener; the time is not used.
    void Update(float dt);

    // A connection exists and its socket is open (connecting counts).
    bool IsConnected();
    // Connected and reading.
    bool IsReady();

    // Not owned.
    void SetListener(NetworkListener* listener) { m_Listener = listener; }
    NetworkListener* GetListener() const { return m_Listener; }

private:
    using t_Timer = std::shared_ptr<asio::steady_timer>;

    std::shared_ptr<connection> CurrentConnection();
    bool IsCurrentAttempt(unsigned attempt);
    void BeginResolve(const std::string& host, uint16_t port, t_Timer first, t_Timer second, unsigned attempt);
    void OnResolved(const asio::error_code& error, const asio::ip::tcp::resolver::results_type& endpoints,
                    unsigned attempt);
    void RunLoop();

    Queue<std::shared_ptr<owned_message>> m_Incoming;
    std::mutex m_ConnectionGuard;
    std::shared_ptr<connection> m_Connection;
    // Raised by Close (under the guard): a lookup begun before it must not
    // bring a connection back after it.
    unsigned m_Attempt = 0;
    asio::io_context m_Context;
    std::thread m_Thread;
    NetworkListener* m_Listener = nullptr;
    std::optional<asio::executor_work_guard<asio::io_context::executor_type>> m_WorkGuard;
    asio::ip::tcp::resolver m_Resolver;
};

// The login server link and the leaderboard server link; the shell makes both
// at start-up and deletes them at the end.
extern Network* g_Network;
extern Network* g_LeaderboardNetwork;
