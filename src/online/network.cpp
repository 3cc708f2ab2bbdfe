#include "online/network.h"

#include <chrono>

#include "engine/log.h"
#include "online/connection.h"

Network* g_Network = nullptr;
Network* g_LeaderboardNetwork = nullptr;

Network::Network() {}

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
    // The answer comes back on the I/O thread. Close abandons the lookup
    // before the loop goes, so this link is still there when it is posted.
    auto lookup = std::make_shared<eng::NameLookup>(
        host, [this, port, first, second, attempt](const std::vector<std::string>& addresses) {
            asio::post(m_Context, [this, port, first, second, attempt, addresses] {
                first->cancel();
                second->cancel();
                OnResolved(addresses, port, attempt);
            });
        });
    {
        std::lock_guard<std::mutex> lock(m_ConnectionGuard);
        if (attempt != m_Attempt)
            return;
        m_Lookup = lookup;
    }
    // A lookup that hangs is given up after 3 s; the 4-s timer is a second guard.
    // Timers of an attempt ended by Close must not end a later lookup.
    auto giveUp = [this, attempt, lookup](const asio::error_code& error) {
        if (error || !IsCurrentAttempt(attempt) || !lookup->abandon())
            return;
        eng::androidLog(eng::LOG_INFO, "Network", "DNS resolution failed: timed out");
    };
    second->async_wait(giveUp);
    first->async_wait(giveUp);
}

void Network::OnResolved(const std::vector<std::string>& addresses, uint16_t port, unsigned attempt)
{
    std::vector<asio::ip::tcp::endpoint> endpoints;
    for (const std::string& address : addresses)
    {
        asio::error_code error;
        asio::ip::address parsed = asio::ip::make_address(address, error);
        if (!error)
            endpoints.emplace_back(parsed, port);
    }
    if (endpoints.empty())
    {
        eng::androidLog(eng::LOG_INFO, "Network", "DNS resolution failed: host not found");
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
    std::shared_ptr<eng::NameLookup> lookup;
    {
        std::lock_guard<std::mutex> lock(m_ConnectionGuard);
        ++m_Attempt;
        old.swap(m_Connection);
        lookup.swap(m_Lookup);
    }
    if (lookup)
        lookup->abandon();
    if (old)
        old->Disconnect();
    m_Context.stop();
    if (m_Thread.joinable())
        m_Thread.join();
    // The loop is stopped: the socket can be touched from here. It is closed
    // now, not whenever the loop next runs.
    if (old)
        old->Abandon();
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
