/*
 * A worker thread started by the constructor prints a line to stderr every five seconds until the
 * destructor stops and joins it. At stores the count and the case under the mutex that the worker
 * holds while printing.
 */
#include "sweep_progress.h"

#include <cstdio>

namespace
{
// Well inside the ten seconds a watcher waits for a sign of life.
const std::chrono::seconds k_Period(5);
}

// m_Thread is the last member declared, so Run starts with the mutex, condition and fields already
// built.
c_SweepProgress::c_SweepProgress(const char* what, int total)
    : m_What(what), m_Total(total), m_Start(std::chrono::steady_clock::now()), m_Thread(&c_SweepProgress::Run, this)
{
}

c_SweepProgress::~c_SweepProgress()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Stop = true;
    }
    m_Wake.notify_all();
    m_Thread.join();
}

void c_SweepProgress::At(int done, const std::string& current)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Done = done;
    m_Current = current;
}

void c_SweepProgress::Run()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    // A timeout yields false and prints a line; m_Stop ends the wait at once.
    while (!m_Wake.wait_for(lock, k_Period, [this] { return m_Stop; }))
    {
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_Start).count();
        if (m_Total > 0)
            fprintf(stderr, "progress: %d of %d %s done, %.0f s; now %s\n", m_Done, m_Total, m_What, seconds,
                    m_Current.c_str());
        else
            fprintf(stderr, "progress: %d %s done, %.0f s; now %s\n", m_Done, m_What, seconds, m_Current.c_str());
        fflush(stderr);
    }
}
