#include "support/harness.h"

#include <chrono>
#include <filesystem>
#include <thread>
#include <unistd.h>

#include "app/settings.h"
#include "engine/device.h"
#include "engine/main_thread.h"

namespace test_support
{
namespace
{
void ResetRecordings()
{
    eng::AudioEngine::reset();
    eng::JavaBridge::reset();
    eng::Device::reset();
    eng::LogSink::clear();
    eng::HttpClient::getInstance()->clearSentRequests();
    Settings::Reset();
}

// "frame N: text" → "text".
std::string WithoutFrame(const std::string& line)
{
    size_t colon = line.find(": ");
    return colon == std::string::npos ? line : line.substr(colon + 2);
}
}

std::string ContentPack() { return std::string(HM_SOURCE_DIR) + "/data/"; }

std::string FreshWritableFolder(const std::string& name)
{
    std::string path = std::string(HM_BINARY_DIR) + "/test-save/" + name + "-" + std::to_string(getpid()) + "/";
    std::error_code error;
    std::filesystem::remove_all(path, error);
    std::filesystem::create_directories(path, error);
    return path;
}

std::string Fixture(const std::string& name) { return std::string(HM_SOURCE_DIR) + "/tests/fixtures/" + name + "/"; }

void KeepRequestsLocal()
{
    eng::HttpClient::getInstance()->setResponder(
        [](const eng::HttpSentRequest&, int&, std::vector<char>&) { return false; });
    eng::HttpClient::getInstance()->clearSentRequests();
}

int StatsSent(const std::string& name)
{
    int count = 0;
    for (const eng::HttpSentRequest& request : eng::HttpClient::getInstance()->sentRequests())
        count += request.url.find("sendstats2.php?statname=" + name + "&") != std::string::npos;
    return count;
}

bool StatSentWith(const std::string& name, const std::string& value)
{
    for (const eng::HttpSentRequest& request : eng::HttpClient::getInstance()->sentRequests())
        if (request.url.find("sendstats2.php?statname=" + name + "&statvalue=" + value + "&") != std::string::npos)
            return true;
    return false;
}

Headless::Headless(const std::string& name, const s_HeadlessOptions& options)
    : m_Writable(FreshWritableFolder(name)),
      m_Session([this](const std::string& line) { m_Told.push_back(WithoutFrame(line)); })
{
    ResetRecordings();
    if (options.offline)
        KeepRequestsLocal();
    host::s_HostOptions host;
    host.data = options.packageRoot;
    host.save = m_Writable;
    host.width = options.width;
    host.height = options.height;
    host.language = options.language;
    host.keyboard = options.keyboard;
    std::string error;
    m_Booted = m_Session.boot(host, options.startGame, error);
    if (!m_Booted)
        m_Error = error;
}

Headless::~Headless()
{
    eng::HttpClient::getInstance()->setResponder(nullptr);
    eng::AudioEngine::reset();
    eng::JavaBridge::reset();
    eng::Device::reset();
    Settings::Reset();
}

void Headless::step(int frames) { m_Session.step(frames); }

bool Headless::stepUntil(const std::function<bool()>& done, int maxFrames)
{
    for (int i = 0; i < maxFrames; ++i)
    {
        if (done())
            return true;
        step(1);
    }
    return done();
}

bool Headless::waitForReplies()
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (eng::HttpClient::getInstance()->inFlight() > 0)
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        step(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool Headless::tap(const std::string& name) { return m_Session.tap(name, m_Error); }

bool Headless::type(const std::string& text) { return m_Session.type(text, m_Error); }

bool Headless::pressReturn() { return m_Session.pressReturn(m_Error); }

bool Headless::toldAbout(const std::string& text) const
{
    for (const std::string& line : m_Told)
    {
        if (line.find(text) != std::string::npos)
            return true;
    }
    return false;
}

std::vector<std::string> Headless::urls() const { return eng::Device::openedURLs(); }
}
