#pragma once
#include <string>
#include <vector>

// The built host run as a child process on a save folder, its output read line
// by line as it comes, that can be killed at any instant.
namespace test_support
{
// Monotonic seconds.
double Now();

class c_HostRun
{
public:
    // hollowmere --data <content pack> --save FOLDER, then the arguments; the
    // host's log (standard error) goes to the file, or nowhere for "".
    c_HostRun(const std::string& folder, const std::vector<std::string>& arguments, const std::string& log);
    ~c_HostRun();
    c_HostRun(const c_HostRun&) = delete;
    c_HostRun& operator=(const c_HostRun&) = delete;

    // Reads output until count lines holding the text came (true) or the host
    // ended or the seconds passed (false).
    bool WaitFor(const std::string& text, double seconds, int count = 1);
    // SIGKILL, then waits for the end.
    void Kill();
    // Waits (at most the seconds) for a normal end; the exit status, or -1.
    int Finish(double seconds);

    const std::vector<std::string>& Lines() const { return m_Lines; }
    // Every line so far, one a line.
    std::string Output() const;
    // Lines holding the text so far.
    int Count(const std::string& text) const;
    // When (Now) the first line holding the text at or after the instant came,
    // or the last one for a negative instant; 0 when none did.
    double At(const std::string& text, double since = -1) const;

private:
    bool ReadSome(double seconds);

    int m_Pid = -1;
    int m_Out = -1;
    std::string m_Pending;
    std::vector<std::string> m_Lines;
    std::vector<double> m_Times;
    bool m_Ended = false;
};
}
