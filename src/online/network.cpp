#include "online/network.h"

#include <chrono>

#include "engine/log.h"
#include "online/connection.h"

Network* g_Network = nullptr;
Network* g_LeaderboardNetwork = nullptr;

Network::Network() : m_Resolver(m_Context) {}

Network::~Network()
{
    Close();
    // Queued frames hold their connections, whose sockets belong to the event
    // loop: let them go while the loop still exists.
    m_Incoming.clear();
}

void Network::Start(const std::string& host, uint16_t port)
{
    try
    {
        auto first = std::make_shared<asio::steady_timer>(m_Context, std::chrono::seconds(4));
        auto second = std::make_shared<asio::steady_timer>(m_Context, std::chrono::seconds(3));
        m_WorkGuard.reset();
        m_WorkGuard.emplace(asio::make_work_guard(m_Context));
        unsigned attempt = 0;
        {
            std::lock_guard<std::mutex> lock(m_ConnectionGuard);
            attempt = m_Attempt;
        }
        // The resolver is only ever touched on the I/O thread (or with it stopped).
        asio::post(m_Context, [this, host, port, first, second, attempt] {
            BeginResolve(host, port, first, second, attempt);
        });
        if (!m_Thread.joinable())
            m_Thread = std::thread([this] { RunLoop(); });
    }
    catch (const std::exception& exception)
    {
        eng::androidLog(eng::LOG_ERROR, "Network", "*********Client Exception: %s", exception.what());
    }
}

void Network::RunLoop()
{
    try
    {
        m_Context.run();
    }
    catch (const std::exception& exception)
    {
        eng::androidLog(eng::LOG_ERROR, "Network", "*********Client Exception: %s", exception.what());
    }
}

bool Network::IsCurrentAttempt(unsigned attempt)
{
    std::lock_guard<std::mutex> lock(m_ConnectionGuard);
    return attempt == m_Attempt;
}

void Network::BeginResolve(const std::string& host, uint16_t port, t_Timer first, t_Timer second, unsigned attempt)
{
    // Posted before a Close and run after it: that attempt is over.
    if (!IsCurrentAttempt(attempt))
        return;
    m_Resolver.async_resolve(host, std::to_string(port),
                             [this, first, second, attempt](const asio::error_code& error,
                                                            const asio::ip::tcp::resolver::results_type& endpoints) {
                                 first->cancel();
                                 second->cancel();
                                 OnResolved(error, endpoints, attempt);
                             });
    // A lookup that hangs is given up after 3 s; the 4-s timer is a second guard.
    // Timers of an attempt ended by Close must not cancel a later lookup.
    auto giveUp = [this, attempt](const asio::error_code& error) {
        if (!error && IsCurrentAttempt(attempt))
            m_Resolver.cancel();
    };
    second->async_wait(giveUp);
    first->async_wait(giveUp);
}

void Network::OnResolved(const asio::error_code& error, const asio::ip::tcp::resolver::results_type& endpoints,
                         unsigned attempt)
{
    if (error)
    {
        eng::androidLog(eng::LOG_INFO, "Network", "DNS resolution failed: %s", error.message().c_str());
        return;
    }
    auto created = std::make_shared<connection>(m_Context, asio::ip::tcp::socket(m_Context), m_Incoming);
    std::shared_ptr<connection> previous;
    {
        std::lock_guard<std::mutex> lock(m_ConnectionGuard);
        if (attempt != m_Attempt)
            return;
        previous = m_Connection;
        m_Connection = created;
    }
    // A replaced connection would otherwise keep reading for as long as its
    // server keeps it open.
    if (previous)
        previous->Disconnect();
    created->ConnectToServer(endpoints);
}

std::shared_ptr<connection> Network::CurrentConnection()
{
    std::lock_guard<std::mutex> lock(m_ConnectionGuard);
    return m_Connection;
}

void Network::Close()
{
    m_WorkGuard.reset();
    std::shared_ptr<connection> old;
    {
        std::lock_guard<std::mutex> lock(m_ConnectionGuard);
        ++m_Attempt;
        old.swap(m_Connection);
    }
    if (old)
        old->Disconnect();
    m_Context.stop();
    if (m_Thread.joinable())
        m_Thread.join();
    // The loop is stopped: the socket and the resolver can be touched from
    // here. The socket is closed now, not whenever the loop next runs.
    if (old)
        old->Abandon();
    m_Resolver.cancel();
    m_Context.restart();
}

void Network::Disconnect()
{
    std::shared_ptr<connection> current = CurrentConnection();
    if (current)
        current->Disconnect();
}

void Network::Send(std::shared_ptr<Message> message)
{
    std::shared_ptr<connection> current = CurrentConnection();
    if (!current || !current->IsOpen() || !message)
        return;
    current->Send(message);
}

void Network::Update(float)
{
    while (!m_Incoming.empty())
    {
        std::shared_ptr<owned_message> message = m_Incoming.pop_front();
        if (message && m_Listener)
            m_Listener->OnMessage(message);
    }
}

bool Network::IsConnected()
{
    std::shared_ptr<connection> current = CurrentConnection();
    return current && current->IsOpen();
}

bool Network::IsReady()
{
    std::shared_ptr<connection> current = CurrentConnection();
    return current && current->IsOpen() && current->IsReady();
}
