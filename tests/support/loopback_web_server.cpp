/*
 * Records each GET and POST on the HTTP library's threads and answers "ok", while the test waits
 * on its own thread for the records. The constructor binds, starts listening and then redirects
 * the "web" setting; the destructor stops the listener before resetting the settings. m_Mutex
 * guards the record list, which both sides use.
 */
#include "support/loopback_web_server.h"

#include <chrono>

#include "app/settings.h"
#include "engine/http_client.h"
#include "engine/main_thread.h"

namespace test_support
{
LoopbackWebServer::LoopbackWebServer()
{
    auto record = [this](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Received.push_back({request.method, request.path, request.params, request.body});
        response.set_content("ok", "text/plain");
    };
    m_Server.Get(".*", record);
    // Read through a content reader: the library refuses form bodies over 8 KiB
    // otherwise, and a save copy is larger.
    m_Server.Post(".*", [this](const httplib::Request& request, httplib::Response& response,
                               const httplib::ContentReader& reader) {
        std::string body;
        reader([&body](const char* data, size_t length) {
            body.append(data, length);
            return true;
        });
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Received.push_back({request.method, request.path, request.params, body});
        response.set_content("ok", "text/plain");
    });
    // Binding comes before the thread starts, so the port is already known when Base() is used
    // below.
    m_Port = m_Server.bind_to_any_port("127.0.0.1");
    m_Thread = std::thread([this] { m_Server.listen_after_bind(); });
    // Waits about a second at most for the listener to run.
    for (int i = 0; i < 500 && !m_Server.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    Settings::Override("web", Base());
}

LoopbackWebServer::~LoopbackWebServer()
{
    m_Server.stop();
    m_Thread.join();
    Settings::Reset();
}

std::string LoopbackWebServer::Base() const { return "http://127.0.0.1:" + std::to_string(m_Port) + "/"; }

std::vector<s_Received> LoopbackWebServer::WaitFor(size_t count)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline)
    {
        // Runs without the lock, so handlers can record requests meanwhile.
        eng::MainThread::runPending();
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            // The count alone is not enough: a request is recorded before its answer goes back, so
            // the client may still be busy. After the deadline the list is returned as it is,
            // possibly shorter than count.
            if (m_Received.size() >= count && eng::HttpClient::getInstance()->inFlight() == 0)
                return m_Received;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Received;
}

std::string Param(const s_Received& received, const std::string& key)
{
    auto found = received.params.find(key);
    return found == received.params.end() ? "(none)" : found->second;
}
}
