#pragma once
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// A sweep's line of progress, printed from a thread of its own every few
// seconds whatever step the sweep is in: how many cases are done (of how
// many, when the total is known, above 0), the case at hand and the time so far.
class c_SweepProgress
{
public:
    c_SweepProgress(const char* what, int total);
    ~c_SweepProgress();
    c_SweepProgress(const c_SweepProgress&) = delete;
    c_SweepProgress& operator=(const c_SweepProgress&) = delete;

    // The case now being made, after `done` cases.
    void At(int done, const std::string& current);

private:
    void Run();

    const char* m_What;
    int m_Total;
    int m_Done = 0;
    std::string m_Current;
    bool m_Stop = false;
    std::chrono::steady_clock::time_point m_Start;
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::thread m_Thread;
};
