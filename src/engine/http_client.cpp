/*
 * Sends HTTP requests one at a time from a worker thread and hands the replies back to the main
 * thread. send() copies what the worker needs into a queued job and files the request under the
 * job's id; the worker gets an outcome from the responder or the network and posts it to the main
 * thread, where deliver() finds the request by that id and runs its callback. The queue, the
 * settings and the table of requests share one mutex, which is not held while a transfer, a
 * callback or the send listener runs.
 */
#include "engine/http_client.h"

#include <arpa/inet.h>
#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/log.h"
#include "engine/main_thread.h"
#include "engine/name_lookup.h"

namespace eng
{
HttpRequest::~HttpRequest()
{
    if (m_Target)
        m_Target->release();
}

void HttpRequest::setRequestData(const char* data, size_t size)
{
    // A null pointer empties the body whatever size was passed, as the range below must not reach
    // past null.
    if (!data)
        size = 0;
    m_Data.assign(data, data + size);
}

void HttpRequest::setResponseCallback(Ref* target, HttpResponseCallback callback)
{
    // The new target is retained before the old one is released, so setting the same target again
    // cannot free it.
    if (target)
        target->retain();
    if (m_Target)
        m_Target->release();
    m_Target = target;
    m_Callback = std::move(callback);
}

HttpResponse::HttpResponse(HttpRequest* request, bool succeed, int status, std::vector<char> data, std::string error)
    : m_Request(request), m_Succeed(succeed), m_Status(status), m_Data(std::move(data)), m_Error(std::move(error))
{
}

namespace
{
// The platform's client posts form bodies; the game's server reads them as such.
const char* const k_PostContentType = "application/x-www-form-urlencoded";
const int k_DefaultConnectSeconds = 5;
const int k_DefaultReadSeconds = 15;
// The record is for tests and scripted runs; a long run keeps the newest.
const size_t k_MaxRecorded = 20000;

// A copy of the request's data, so that the worker does not touch the reference-counted
// HttpRequest, which stays with the main thread; the id links the two.
struct s_Job
{
    unsigned long long id;
    HttpSentRequest request;
};

struct s_Outcome
{
    bool succeed = false;
    int status = 0;
    std::vector<char> body;
    std::string error;
};

// Splits "scheme://host[:port][/path][?query]" into the part the client
// connects to and the request target. Only http and https are spoken, and a URL
// holding blanks or control bytes is refused: it could not form a request line.
bool SplitUrl(const std::string& url, std::string& origin, std::string& target)
{
    for (unsigned char c : url)
    {
        if (c <= 0x20 || c == 0x7f)
            return false;
    }
    size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos)
        return false;
    std::string scheme = url.substr(0, schemeEnd);
    if (scheme != "http" && scheme != "https")
        return false;
    size_t hostStart = schemeEnd + 3;
    size_t hostEnd = url.find_first_of("/?", hostStart);
    if (hostEnd == hostStart)
        return false;
    origin = url.substr(0, hostEnd);
    target = hostEnd == std::string::npos ? "/" : url.substr(hostEnd);
    if (target[0] == '?')
        target = "/" + target;
    return true;
}

// The host name of an origin, or "" for an address written out (nothing to
// look up).
std::string HostToLookUp(const std::string& origin)
{
    size_t start = origin.find("://") + 3;
    // Covers an origin with nothing after "://" and a bracketed IPv6 address.
    if (start >= origin.size() || origin[start] == '[')
        return std::string();
    std::string host = origin.substr(start, origin.find(':', start) - start);
    in_addr numeric;
    return inet_pton(AF_INET, host.c_str(), &numeric) == 1 ? std::string() : host;
}

// Transfers to an origin whose host was looked up already (address), or
// written as an address (address empty).
s_Outcome Transfer(const HttpSentRequest& request, const std::string& address, int connectSeconds, int readSeconds)
{
    s_Outcome outcome;
    std::string origin;
    std::string target;
    if (!SplitUrl(request.url, origin, target))
    {
        outcome.error = "bad URL";
        return outcome;
    }
    httplib::Client client(origin);
    // Makes the client connect to the address already found instead of resolving the name again,
    // while the origin keeps the host name.
    if (!address.empty())
        client.set_hostname_addr_map({{HostToLookUp(origin), address}});
    if (!client.is_valid())
    {
        outcome.error = "bad URL";
        return outcome;
    }
    client.set_connection_timeout(connectSeconds);
    client.set_read_timeout(readSeconds);
    client.set_write_timeout(readSeconds);
    // The game encodes its own query values; the URL goes out as it was built.
    client.set_url_encode(false);
    client.enable_server_certificate_verification(true);
    httplib::Result result = request.type == HttpRequest::Type::Get
                                 ? client.Get(target)
                                 : client.Post(target, request.body.data(), request.body.size(), k_PostContentType);
    // Fails only when no response came back. An HTTP error status such as 404 is still a reply, so
    // it goes on as succeed with status 404.
    if (!result)
    {
        outcome.error = httplib::to_string(result.error());
        return outcome;
    }
    outcome.succeed = true;
    outcome.status = result->status;
    outcome.body.assign(result->body.begin(), result->body.end());
    return outcome;
}

s_Outcome Answer(const HttpResponder& responder, const HttpSentRequest& request)
{
    s_Outcome outcome;
    outcome.succeed = responder(request, outcome.status, outcome.body);
    if (!outcome.succeed)
    {
        // A responder may have filled these before returning false; clearing them gives the same
        // shape as a failed transfer.
        outcome.status = 0;
        outcome.body.clear();
        outcome.error = "no reply";
    }
    return outcome;
}

// Counts on across clients, so an id is not used again after destroyInstance() and a new
// getInstance().
std::atomic<unsigned long long> g_NextJobId{1};
HttpClient* g_Instance = nullptr;
}

// What the main thread and the worker share. The mutex guards every field except wake and worker,
// so take it before reading or changing the others.
struct HttpClient::s_State
{
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::deque<s_Job> jobs;
    bool stopping = false;
    // Requests sent and not yet handled, with the client's reference on them.
    std::map<unsigned long long, HttpRequest*> inFlight;
    std::vector<HttpSentRequest> sent;
    HttpResponder responder;
    std::function<void(const HttpSentRequest&)> sendListener;
    // The name lookup the worker waits for, if any: at shutdown it is left
    // behind, where a transfer under way (its request may have reached the
    // server) is waited for.
    std::shared_ptr<NameLookup> lookup;
    int connectSeconds = k_DefaultConnectSeconds;
    int readSeconds = k_DefaultReadSeconds;
    std::thread worker;

    void run(HttpClient* client);
    // Looks the request's host up; false when it is not found or the client
    // shuts down meanwhile (then stopping is set).
    bool lookUp(const HttpSentRequest& request, std::string& address, s_Outcome& outcome);
    s_Outcome transfer(const HttpSentRequest& request, int connect, int read);
    void deliver(HttpClient* client, unsigned long long id, s_Outcome outcome);
};

// The worker's loop. It holds the lock just long enough to take a job and copy the responder and
// timeouts, so a change to those applies from the next job taken, not to the one under way.
void HttpClient::s_State::run(HttpClient* client)
{
    for (;;)
    {
        s_Job job;
        HttpResponder answer;
        int connect = 0;
        int read = 0;
        {
            std::unique_lock<std::mutex> lock(mutex);
            wake.wait(lock, [this] { return stopping || !jobs.empty(); });
            // Tested before the queue, so jobs still waiting at shutdown are dropped rather than
            // sent.
            if (stopping)
                return;
            job = std::move(jobs.front());
            jobs.pop_front();
            answer = responder;
            connect = connectSeconds;
            read = readSeconds;
        }
        s_Outcome outcome = answer ? Answer(answer, job.request) : transfer(job.request, connect, read);
        unsigned long long id = job.id;
        // Held through a shared pointer, so copying the posted closure does not copy the reply
        // body.
        auto shared = std::make_shared<s_Outcome>(std::move(outcome));
        MainThread::post([client, id, shared] {
            // The client may have been shut down since; its requests went with it.
            if (g_Instance != client)
                return;
            client->m_State->deliver(client, id, std::move(*shared));
        });
    }
}

s_Outcome HttpClient::s_State::transfer(const HttpSentRequest& request, int connect, int read)
{
    s_Outcome outcome;
    std::string address;
    if (!lookUp(request, address, outcome))
        return outcome;
    return Transfer(request, address, connect, read);
}

// Resolves the host in three steps: publish the lookup under the lock, wait for it without the
// lock, then withdraw it.
bool HttpClient::s_State::lookUp(const HttpSentRequest& request, std::string& address, s_Outcome& outcome)
{
    std::string origin;
    std::string target;
    std::string host = SplitUrl(request.url, origin, target) ? HostToLookUp(origin) : std::string();
    // A refused URL also ends up here with no host; returning true lets Transfer() report it as
    // "bad URL".
    if (host.empty())
        return true;
    auto pending = std::make_shared<NameLookup>(host);
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Tested under the same lock that publishes the lookup: either the destructor sees the
        // lookup and abandons it, or this sees stopping. Apart, the two could miss each other and
        // the join would wait for the name.
        if (stopping)
            return false;
        lookup = pending;
    }
    // Waiting with the mutex held would block send() and keep the destructor from reaching the
    // lookup.
    std::vector<std::string> addresses = pending->wait();
    {
        std::lock_guard<std::mutex> lock(mutex);
        lookup.reset();
    }
    if (addresses.empty())
    {
        outcome.error = "host not found";
        return false;
    }
    address = addresses.front();
    return true;
}

// Runs on the main thread. The request leaves the table before its callback runs, so inFlight() no
// longer counts it there, and the lock is released by then because the callback may call send(),
// which takes it.
void HttpClient::s_State::deliver(HttpClient* client, unsigned long long id, s_Outcome outcome)
{
    HttpRequest* request = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto found = inFlight.find(id);
        // An unknown id is dropped. As ids are not reused, this also catches a late reply when a
        // new client happens to have the old one's address.
        if (found == inFlight.end())
            return;
        request = found->second;
        inFlight.erase(found);
    }
    Ref* target = request->getTarget();
    // A count of 1 is the request's own reference to its target.
    bool abandoned = target && target->getReferenceCount() == 1;
    if (request->getCallback() && !abandoned)
    {
        HttpResponse response(request, outcome.succeed, outcome.status, std::move(outcome.body), outcome.error);
        request->getCallback()(client, &response);
    }
    // Gives back the reference taken in send(); if it was the last, the request goes and releases
    // its target too.
    request->release();
}

HttpClient::HttpClient() : m_State(new s_State)
{
    // The reply queue must outlive this client, which posts into it.
    MainThread::pending();
    m_State->worker = std::thread([this] { m_State->run(this); });
}

// The order matters: stopping is set under the lock so that the worker cannot miss the wake-up,
// the lookup is abandoned so that the join need not wait for it, and only after the join are the
// remaining requests released and the state deleted, since the worker uses that state until it
// returns.
HttpClient::~HttpClient()
{
    std::shared_ptr<NameLookup> lookup;
    {
        std::lock_guard<std::mutex> lock(m_State->mutex);
        m_State->stopping = true;
        lookup = m_State->lookup;
    }
    m_State->wake.notify_all();
    if (lookup)
        lookup->abandon();
    m_State->worker.join();
    for (auto& entry : m_State->inFlight)
        entry.second->release();
    delete m_State;
}

namespace
{
std::unique_ptr<HttpClient>& Holder()
{
    static std::unique_ptr<HttpClient> holder;
    return holder;
}
}

HttpClient* HttpClient::getInstance()
{
    std::unique_ptr<HttpClient>& holder = Holder();
    if (!holder)
    {
        holder.reset(new HttpClient);
        g_Instance = holder.get();
    }
    return holder.get();
}

void HttpClient::destroyInstance()
{
    // Cleared before the client is destroyed, so replies already posted to the main thread fail
    // their comparison and are ignored.
    g_Instance = nullptr;
    Holder().reset();
}

void HttpClient::send(HttpRequest* request)
{
    if (!request)
        return;
    request->retain();
    s_Job job;
    job.id = g_NextJobId++;
    job.request.type = request->getRequestType();
    job.request.url = request->getUrl();
    job.request.body = request->getRequestData();
    std::function<void(const HttpSentRequest&)> listener;
    HttpSentRequest told;
    {
        std::lock_guard<std::mutex> lock(m_State->mutex);
        m_State->inFlight[job.id] = request;
        std::vector<HttpSentRequest>& sent = m_State->sent;
        // At 20000 records the oldest 10000 go at once, so the costly shift of the vector happens
        // once in 10000 sends rather than on each.
        if (sent.size() >= k_MaxRecorded)
            sent.erase(sent.begin(), sent.begin() + k_MaxRecorded / 2);
        sent.push_back(job.request);
        listener = m_State->sendListener;
        // Copied because the job is moved into the queue below, before the listener is called.
        if (listener)
            told = job.request;
        m_State->jobs.push_back(std::move(job));
    }
    m_State->wake.notify_one();
    // Called after the lock is released, so a listener may use the client itself without deadlock.
    if (listener)
        listener(told);
}

void HttpClient::setTimeouts(int connectSeconds, int readSeconds)
{
    std::lock_guard<std::mutex> lock(m_State->mutex);
    // Zero or less restores the default: setTimeouts(0, 30) gives 5 and 30. The read value bounds
    // writes as well.
    m_State->connectSeconds = connectSeconds > 0 ? connectSeconds : k_DefaultConnectSeconds;
    m_State->readSeconds = readSeconds > 0 ? readSeconds : k_DefaultReadSeconds;
}

std::vector<HttpSentRequest> HttpClient::sentRequests() const
{
    std::lock_guard<std::mutex> lock(m_State->mutex);
    // Returns a copy made under the lock, which later sends do not change.
    return m_State->sent;
}

void HttpClient::clearSentRequests()
{
    std::lock_guard<std::mutex> lock(m_State->mutex);
    m_State->sent.clear();
}

size_t HttpClient::inFlight() const
{
    std::lock_guard<std::mutex> lock(m_State->mutex);
    return m_State->inFlight.size();
}

void HttpClient::setSendListener(std::function<void(const HttpSentRequest&)> listener)
{
    std::lock_guard<std::mutex> lock(m_State->mutex);
    m_State->sendListener = std::move(listener);
}

void HttpClient::setResponder(HttpResponder responder)
{
    std::lock_guard<std::mutex> lock(m_State->mutex);
    m_State->responder = std::move(responder);
}
}
