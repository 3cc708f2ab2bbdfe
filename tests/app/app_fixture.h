#pragma once
#include <string>

#include "engine/http_client.h"

// Shared by the app tests: requests never leave the process unless a test
// serves them on loopback, and the statistics sent can be counted.
namespace app_test
{
// Every request is answered "no reply" at once, without the network.
inline void KeepRequestsLocal()
{
    eng::HttpClient::getInstance()->setResponder([](const eng::HttpSentRequest&, int&, std::vector<char>&) {
        return false;
    });
    eng::HttpClient::getInstance()->clearSentRequests();
}

// Statistics of that name handed to the web client so far.
inline int StatsSent(const std::string& name)
{
    int count = 0;
    for (const eng::HttpSentRequest& request : eng::HttpClient::getInstance()->sentRequests())
        count += request.url.find("sendstats2.php?statname=" + name + "&") != std::string::npos;
    return count;
}
}
