#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/ref.h"

// The web client: requests go out on a worker thread (cpp-httplib, http and
// https) and their replies come back on the main thread, inside mainLoop.
namespace eng
{
class HttpClient;
class HttpResponse;

using HttpResponseCallback = std::function<void(HttpClient*, HttpResponse*)>;

// Reference-counted, so the caller may release it right after send().
// A request keeps a reference to its target until the reply is handled. When
// the reply arrives and that is the last reference left (every owner of the
// target let it go), nobody is waiting for the answer: the callback is skipped
// and the target is freed.
class HttpRequest : public Ref
{
public:
    enum class Type
    {
        Get,
        Post,
    };

    HttpRequest() = default;
    ~HttpRequest() override;

    void setRequestType(Type type) { m_Type = type; }
    Type getRequestType() const { return m_Type; }
    void setUrl(const std::string& url) { m_Url = url; }
    const std::string& getUrl() const { return m_Url; }
    void setRequestData(const char* data, size_t size);
    const std::vector<char>& getRequestData() const { return m_Data; }

    // The handler is a member function of the target.
    template <class Target>
    void setResponseCallback(Target* target, void (Target::*handler)(HttpClient*, HttpResponse*))
    {
        if (!target || !handler)
        {
            setResponseCallback(nullptr, HttpResponseCallback());
            return;
        }
        setResponseCallback(target, [target, handler](HttpClient* client, HttpResponse* response) {
            (target->*handler)(client, response);
        });
    }
    // A target of null calls the callback whenever the reply arrives.
    void setResponseCallback(Ref* target, HttpResponseCallback callback);
    Ref* getTarget() const { return m_Target; }
    const HttpResponseCallback& getCallback() const { return m_Callback; }

private:
    Type m_Type = Type::Get;
    std::string m_Url;
    std::vector<char> m_Data;
    Ref* m_Target = nullptr;
    HttpResponseCallback m_Callback;
};

// What came back. A response is missing when no reply was received (refused,
// unreachable, timed out, bad URL); then the status is 0 and the body empty.
// Only valid during the callback.
class HttpResponse
{
public:
    HttpResponse(HttpRequest* request, bool succeed, int status, std::vector<char> data, std::string error);

    HttpRequest* getHttpRequest() const { return m_Request; }
    bool isSucceed() const { return m_Succeed; }
    int getResponseCode() const { return m_Status; }
    const std::vector<char>* getResponseData() const { return &m_Data; }
    const std::string& getErrorBuffer() const { return m_Error; }

private:
    HttpRequest* m_Request;
    bool m_Succeed;
    int m_Status;
    std::vector<char> m_Data;
    std::string m_Error;
};

// A request as it was handed to send(), for tests.
struct HttpSentRequest
{
    HttpRequest::Type type = HttpRequest::Type::Get;
    std::string url;
    std::vector<char> body;
};

// A reply made up by a test instead of the network: return false for "no reply".
using HttpResponder = std::function<bool(const HttpSentRequest& request, int& status, std::vector<char>& body)>;

class HttpClient
{
public:
    static HttpClient* getInstance();
    // Stops the worker and drops every request still waiting or undelivered.
    // A transfer under way is waited for, but not a name lookup (NameLookup):
    // that is left to end on its own thread, and its request is dropped.
    static void destroyInstance();

    // Main thread. Takes a reference to the request until its reply is handled.
    void send(HttpRequest* request);

    // Bounded waits of every transfer (seconds).
    void setTimeouts(int connectSeconds, int readSeconds);

    // Tests: what send() was given, in order.
    std::vector<HttpSentRequest> sentRequests() const;
    void clearSentRequests();
    // Requests sent whose reply has not been handled yet.
    size_t inFlight() const;
    // Tests: answer from here instead of the network (an empty function restores it).
    void setResponder(HttpResponder responder);
    // The host: told of every request as send() takes it, on the main thread.
    void setSendListener(std::function<void(const HttpSentRequest&)> listener);

    ~HttpClient();

private:
    HttpClient();
    struct s_State;
    s_State* m_State;
};
}
