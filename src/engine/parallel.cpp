/*
 * Runs numbered parts of a job on worker threads together with the calling thread. Run publishes
 * the job under m_Lock and raises m_Round; the woken workers and the caller then draw part numbers
 * from m_Next in TakeParts, and Run returns once m_Left is zero. m_Running admits one job at a
 * time.
 */
#include "engine/parallel.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace eng
{
namespace
{
// True while this thread is inside a part. Run tests it before try_lock, because trying a
// std::mutex that the same thread already holds is undefined.
thread_local bool t_InPart = false;

// Threads that wait between jobs for parts of the next one: starting threads
// for each job costs about a millisecond on a busy machine.
class c_Workers
{
public:
    static c_Workers& Get()
    {
        static c_Workers workers;
        return workers;
    }

    ~c_Workers()
    {
        {
            // Set under the lock, so a worker that has just tested its condition but does not
            // sleep yet cannot miss the wake-up.
            std::lock_guard<std::mutex> lock(m_Lock);
            m_Stop = true;
        }
        m_Wake.notify_all();
        for (std::thread& thread : m_Threads)
            thread.join();
    }

    void Run(unsigned count, unsigned threads, const std::function<void(unsigned)>& work)
    {
        // A part that starts a job of its own runs it by itself, as does a
        // caller that finds the threads busy with another job.
        std::unique_lock<std::mutex> running(m_Running, std::defer_lock);
        if (t_InPart || !running.try_lock())
        {
            for (unsigned b = 0; b < count; ++b)
                work(b);
            return;
        }
        // The caller counts as one thread: 8 parts on 4 threads want 3 workers. The max keeps a
        // thread count of 0 from wrapping below zero.
        Start(std::max(1u, std::min(count, threads)) - 1);
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            m_Work = &work;
            m_Count = count;
            m_Next = 0;
            m_Left = count;
            ++m_Round;
        }
        m_Wake.notify_all();
        TakeParts();
        std::unique_lock<std::mutex> lock(m_Lock);
        // m_Next reaching m_Count only means that the parts are handed out. The workers use the
        // caller's function through a pointer, so Run has to stay until the last part has ended.
        m_Done.wait(lock, [this] { return m_Left == 0; });
        // A worker that wakes late finds null here and takes nothing, instead of following a
        // pointer to a function that may be gone.
        m_Work = nullptr;
    }

private:
    c_Workers() = default;

    // Up to that many threads, made once; fewer when none can be had.
    void Start(unsigned wanted)
    {
        while (m_Threads.size() < wanted)
        {
            try
            {
                m_Threads.emplace_back([this] { Wait(); });
            }
            catch (const std::system_error&)
            {
                return;
            }
        }
    }

    void Wait()
    {
        // A thread made after earlier jobs finds m_Round above 0 and goes straight to TakeParts,
        // which does nothing when no job is open.
        unsigned long seen = 0;
        std::unique_lock<std::mutex> lock(m_Lock);
        for (;;)
        {
            m_Wake.wait(lock, [&] { return m_Stop || m_Round != seen; });
            if (m_Stop)
                return;
            seen = m_Round;
            lock.unlock();
            TakeParts();
            lock.lock();
        }
    }

    void TakeParts()
    {
        std::unique_lock<std::mutex> lock(m_Lock);
        while (m_Work && m_Next < m_Count)
        {
            // The number is claimed under the lock and the work runs outside it, so parts overlap
            // but none runs twice.
            unsigned part = m_Next++;
            const std::function<void(unsigned)>& work = *m_Work;
            lock.unlock();
            t_InPart = true;
            work(part);
            t_InPart = false;
            lock.lock();
            if (--m_Left == 0)
                m_Done.notify_all();
        }
    }

    std::mutex m_Running;
    std::mutex m_Lock;
    std::condition_variable m_Wake;
    std::condition_variable m_Done;
    std::vector<std::thread> m_Threads;
    const std::function<void(unsigned)>* m_Work = nullptr;
    unsigned m_Count = 0;
    unsigned m_Next = 0;
    unsigned m_Left = 0;
    unsigned long m_Round = 0;
    bool m_Stop = false;
};

}

void RunInParts(unsigned parts, const std::function<void(unsigned)>& work) { RunInParts(parts, parts, work); }

void RunInParts(unsigned parts, unsigned threads, const std::function<void(unsigned)>& work)
{
    if (parts == 0)
        return;
    c_Workers::Get().Run(parts, threads, work);
}
}
