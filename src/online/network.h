#pragma once
#include <asio.hpp>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/name_lookup.h"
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

// One TCP client link carrying Message frames to one server. Connect, reads
// and writes run on the link's own I/O thread, the name lookup on a thread of
// its own that Close leaves behind; received frames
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
    void OnResolved(const std::vector<std::string>& addresses, uint16_t port, unsigned attempt);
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
    // The attempt's name lookup (under the guard): on a thread of its own, so
    // that Close and the end of the program need not wait for a name server
    // that does not answer.
    std::shared_ptr<eng::NameLookup> m_Lookup;
};

// The login server link and the leaderboard server link; the shell makes both
// at start-up and deletes them at the end.
extern Network* g_Network;
extern Network* g_LeaderboardNetwork;
