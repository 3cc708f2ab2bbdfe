/*
 * One server thread polls the listening socket and at most one client, then cuts the received
 * bytes into frames. Run drives the loop: AcceptClient installs a client, ReadClient appends what
 * arrived, and TakeFrames removes complete frames from the front of the pending bytes and passes
 * them to the callback. Tests send, close and copy the records from their own thread meanwhile, so
 * m_Mutex guards the buffers and changes of client. The functions at the end build frames and wait
 * on conditions.
 */
#include "support/loopback_server.h"

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
bool BindTo(int fd, uint16_t port)
{
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
}

// The protocol carries the leaderboard port as a signed 16-bit value, so the
// servers take ports below 32768 (the system's own picks lie above).
int BindLoopback(uint16_t& port)
{
    // Seeding from the process id spreads test processes running side by side over different
    // ports: id 1000 starts at 31000, id 1001 at 26919.
    static std::atomic<unsigned> next{static_cast<unsigned>(getpid()) * 7919u};
    for (int attempt = 0; attempt < 500; ++attempt)
    {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        if (fd < 0)
            return -1;
        // The remainder keeps candidates within 20000 to 31999.
        uint16_t candidate = static_cast<uint16_t>(20000 + next++ % 12000);
        if (BindTo(fd, candidate))
        {
            port = candidate;
            return fd;
        }
        close(fd);
    }
    return -1;
}

// send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to a departed
// client into an error instead of a signal that would end the test process; the rest is then
// dropped.
void WriteAll(int fd, const uint8_t* bytes, size_t count)
{
    while (count > 0)
    {
        ssize_t written = send(fd, bytes, count, MSG_NOSIGNAL);
        if (written <= 0)
            return;
        bytes += written;
        count -= static_cast<size_t>(written);
    }
}
}

LoopbackServer::LoopbackServer(t_OnFrame onFrame, double lifetimeSeconds) : m_OnFrame(std::move(onFrame))
{
    uint16_t port = 0;
    m_Listen = BindLoopback(port);
    // On failure m_Port stays 0, which is what Listening() tests, and no thread starts.
    if (m_Listen < 0 || listen(m_Listen, 4) != 0)
        return;
    m_Port = port;
    m_Thread = std::thread([this, lifetimeSeconds] { Run(lifetimeSeconds); });
}

LoopbackServer::~LoopbackServer()
{
    // The thread must end before the sockets it polls are closed; the 5 ms poll keeps the join
    // short unless a callback is still running.
    m_Stop = true;
    if (m_Thread.joinable())
        m_Thread.join();
    CloseClient();
    if (m_Listen >= 0)
        close(m_Listen);
}

uint16_t LoopbackServer::ClosedPort()
{
    uint16_t port = 0;
    int fd = BindLoopback(port);
    if (fd >= 0)
        close(fd);
    return port;
}

void LoopbackServer::Run(double lifetimeSeconds)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(lifetimeSeconds);
    while (!m_Stop && std::chrono::steady_clock::now() < end)
    {
        int client = -1;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            client = m_Client;
        }
        pollfd fds[2] = {{m_Listen, POLLIN, 0}, {client, POLLIN, 0}};
        if (poll(fds, client >= 0 ? 2 : 1, 5) <= 0)
            continue;
        if (fds[0].revents & POLLIN)
            AcceptClient();
        else if (client >= 0 && fds[1].revents)
            ReadClient();
    }
}

void LoopbackServer::AcceptClient()
{
    int accepted = accept(m_Listen, nullptr, nullptr);
    if (accepted < 0)
        return;
    // CloseClient locks the mutex itself, so it has to run before the lock below.
    CloseClient();
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Client = accepted;
    // Half a frame from the old client must not be joined to the new one's bytes; m_Raw and
    // m_Frames keep their history.
    m_Pending.clear();
    m_ClientGone = false;
    ++m_Accepted;
}

void LoopbackServer::ReadClient()
{
    uint8_t buffer[65536];
    ssize_t count = recv(m_Client, buffer, sizeof(buffer), 0);
    if (count <= 0)
    {
        CloseClient();
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Raw.insert(m_Raw.end(), buffer, buffer + count);
        m_Pending.insert(m_Pending.end(), buffer, buffer + count);
    }
    TakeFrames();
}

void LoopbackServer::TakeFrames()
{
    // One read may bring several frames or only part of one, so the loop runs until the header or
    // body at the front is incomplete.
    for (;;)
    {
        Message frame;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            if (m_Pending.size() < Message::k_HeaderSize)
                return;
            std::copy(m_Pending.begin(), m_Pending.begin() + Message::k_HeaderSize, frame.HeaderBytes());
            size_t total = Message::k_HeaderSize + frame.GetBodyLength();
            if (m_Pending.size() < total)
                return;
            frame.Body().assign(m_Pending.begin() + Message::k_HeaderSize, m_Pending.begin() + total);
            m_Pending.erase(m_Pending.begin(), m_Pending.begin() + total);
            m_Frames.push_back(frame);
        }
        // Called with the mutex released, because the callback may call Send, which locks it.
        if (m_OnFrame)
            m_OnFrame(*this, frame);
    }
}

std::vector<Message> LoopbackServer::Received()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Frames;
}

std::vector<uint8_t> LoopbackServer::RawReceived()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Raw;
}

void LoopbackServer::Send(const Message& frame)
{
    std::vector<uint8_t> bytes(frame.HeaderBytes(), frame.HeaderBytes() + Message::k_HeaderSize);
    bytes.insert(bytes.end(), frame.Body().begin(), frame.Body().end());
    SendRaw(bytes);
}

void LoopbackServer::SendRaw(const std::vector<uint8_t>& bytes)
{
    // Holding the lock through the write keeps two senders' bytes apart and the descriptor open
    // until it ends. With no client the bytes are dropped.
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_Client >= 0)
        WriteAll(m_Client, bytes.data(), bytes.size());
}

void LoopbackServer::CloseClient()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_Client >= 0)
        close(m_Client);
    m_Client = -1;
    m_ClientGone = true;
}

bool WaitUntil(const std::function<bool()>& condition, double seconds)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is tested before the clock, so it is tried at least once even with zero
    // seconds.
    while (!condition())
    {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

Message Frame(uint16_t id)
{
    Message frame;
    frame.SetID(id);
    return frame;
}

void PushShort(Message& frame, int16_t value)
{
    // High byte first: 20000 (0x4E20) is pushed as 4E, 20, and -2 as FF, FE.
    uint16_t bits = static_cast<uint16_t>(value);
    frame.Body().push_back(static_cast<uint8_t>(bits >> 8));
    frame.Body().push_back(static_cast<uint8_t>(bits));
    frame.SyncBodyLength();
}
