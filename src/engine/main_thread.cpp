#include "engine/main_thread.h"

#include <deque>
#include <mutex>
#include <thread>

namespace eng
{
namespace MainThread
{
namespace
{
struct s_Queue
{
    std::mutex mutex;
    std::deque<std::function<void()>> jobs;
    std::thread::id mainThread = std::this_thread::get_id();
};

// Never destroyed: a worker thread (the web client's) may still post while the
// process runs its static destructors at exit.
s_Queue& Queue()
{
    static s_Queue* queue = new s_Queue();
    return *queue;
}
}

void post(std::function<void()> work)
{
    if (!work)
        return;
    std::lock_guard<std::mutex> lock(Queue().mutex);
    Queue().jobs.push_back(std::move(work));
}

size_t runPending()
{
    std::deque<std::function<void()>> jobs;
    {
        std::lock_guard<std::mutex> lock(Queue().mutex);
        jobs.swap(Queue().jobs);
    }
    for (auto& job : jobs)
        job();
    return jobs.size();
}

size_t pending()
{
    std::lock_guard<std::mutex> lock(Queue().mutex);
    return Queue().jobs.size();
}

bool isMainThread() { return std::this_thread::get_id() == Queue().mainThread; }
}
}
