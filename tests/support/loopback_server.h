#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "online/message.h"

// A TCP test server on 127.0.0.1 speaking the link's frames (built with the
// same Message codec). One client at a time; a new one replaces the old. It
// stops by itself after its lifetime, or when destroyed.
class LoopbackServer
{
public:
    // Called on the server thread for every complete frame received.
    using t_OnFrame = std::function<void(LoopbackServer& server, Message& frame)>;

    explicit LoopbackServer(t_OnFrame onFrame = nullptr, double lifetimeSeconds = 30);
    ~LoopbackServer();

    uint16_t Port() const { return m_Port; }
    // False when the socket could not be bound.
    bool Listening() const { return m_Port != 0; }

    std::vector<Message> Received();
    std::vector<uint8_t> RawReceived();
    int Accepted() const { return m_Accepted; }
    // The current client closed its side (or there is none).
    bool ClientGone() const { return m_ClientGone; }

    void Send(const Message& frame);
    void SendRaw(const std::vector<uint8_t>& bytes);
    void CloseClient();

    // A loopback port with nothing listening on it: connects are refused.
    static uint16_t ClosedPort();

private:
    void Run(double lifetimeSeconds);
    void AcceptClient();
    void ReadClient();
    void TakeFrames();

    t_OnFrame m_OnFrame;
    int m_Listen = -1;
    uint16_t m_Port = 0;
    std::mutex m_Mutex;
    int m_Client = -1;
    std::vector<uint8_t> m_Pending;
    std::vector<uint8_t> m_Raw;
    std::vector<Message> m_Frames;
    std::atomic<int> m_Accepted{0};
    std::atomic<bool> m_ClientGone{true};
    std::atomic<bool> m_Stop{false};
    std::thread m_Thread;
};

// Polls the condition every millisecond for at most the given real seconds.
bool WaitUntil(const std::function<bool()>& condition, double seconds = 5);

// A frame with the id and a body pushed by the caller.
Message Frame(uint16_t id);
// A 16-bit value appended as the server's port field is (big-endian).
void PushShort(Message& frame, int16_t value);
