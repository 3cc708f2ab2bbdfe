/*
 * Starts the host program with its standard output on a pipe and turns the bytes into lines
 * stamped with their arrival time. WaitFor and Finish do the reading through ReadSome, so Lines,
 * Count and At know only what those calls have taken in. End of output sets m_Ended, and the child
 * is then collected by Finish, or earlier by Kill.
 */
#include "support/host_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "support/harness.h"

namespace test_support
{
double Now()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

c_HostRun::c_HostRun(const std::string& folder, const std::vector<std::string>& arguments, const std::string& log)
{
    std::vector<std::string> command = {std::string(HM_BINARY_DIR) + "/hollowmere", "--data", ContentPack(), "--save",
                                        folder};
    command.insert(command.end(), arguments.begin(), arguments.end());
    // These pointers lead into the strings of command, which must not change until execv has run.
    std::vector<char*> argv;
    for (std::string& word : command)
        argv.push_back(&word[0]);
    argv.push_back(nullptr);
    std::string errors = log.empty() ? "/dev/null" : log;
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return;
    // If fork fails, m_Pid stays -1 and the first read meets the end of the pipe.
    m_Pid = fork();
    if (m_Pid == 0)
    {
        dup2(pipeEnds[1], STDOUT_FILENO);
        int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (err >= 0)
            dup2(err, STDERR_FILENO);
        close(pipeEnds[0]);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and buffers copied from the
        // test process, and Finish then returns 127.
        _exit(127);
    }
    // While the parent held this end open, read would never report the end of output.
    close(pipeEnds[1]);
    m_Out = pipeEnds[0];
}

c_HostRun::~c_HostRun()
{
    if (!m_Ended && m_Pid > 0)
        Kill();
    if (m_Out >= 0)
        close(m_Out);
}

bool c_HostRun::ReadSome(double seconds)
{
    pollfd watch{m_Out, POLLIN, 0};
    int ready = poll(&watch, 1, static_cast<int>(seconds * 1000));
    if (ready <= 0)
        return false;
    char buffer[4096];
    ssize_t count = read(m_Out, buffer, sizeof(buffer));
    if (count <= 0)
    {
        m_Ended = true;
        return false;
    }
    m_Pending.append(buffer, static_cast<size_t>(count));
    // One read may bring several lines or part of one: "a\nb" stores "a" and leaves "b" pending
    // until its newline comes.
    for (size_t end = m_Pending.find('\n'); end != std::string::npos; end = m_Pending.find('\n'))
    {
        m_Lines.push_back(m_Pending.substr(0, end));
        m_Times.push_back(Now());
        m_Pending.erase(0, end + 1);
    }
    return true;
}

bool c_HostRun::WaitFor(const std::string& text, double seconds, int count)
{
    double until = Now() + seconds;
    while (Count(text) < count)
    {
        double left = until - Now();
        if (m_Ended || m_Out < 0 || left <= 0)
            return false;
        ReadSome(left);
    }
    return true;
}

void c_HostRun::Kill()
{
    if (m_Pid <= 0)
        return;
    kill(m_Pid, SIGKILL);
    int status = 0;
    waitpid(m_Pid, &status, 0);
    m_Pid = -1;
    m_Ended = true;
}

int c_HostRun::Finish(double seconds)
{
    double until = Now() + seconds;
    while (!m_Ended && Now() < until)
        ReadSome(until - Now());
    if (m_Pid <= 0)
        return -1;
    if (!m_Ended)
    {
        Kill();
        return -1;
    }
    // Output has ended, so this waits for the exit itself. A child ended by a signal gives -1.
    int status = 0;
    waitpid(m_Pid, &status, 0);
    m_Pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int c_HostRun::Count(const std::string& text) const
{
    int count = 0;
    for (const std::string& line : m_Lines)
        count += line.find(text) != std::string::npos;
    return count;
}

double c_HostRun::At(const std::string& text, double since) const
{
    double found = 0;
    for (size_t i = 0; i < m_Lines.size(); ++i)
    {
        if (m_Lines[i].find(text) == std::string::npos || m_Times[i] < since)
            continue;
        // For matches at 3, 5 and 9, since 4 returns 5 at once, while since -1 runs on to 9.
        found = m_Times[i];
        if (since >= 0)
            return found;
    }
    return found;
}

std::string c_HostRun::Output() const
{
    std::string out;
    for (const std::string& line : m_Lines)
        out += line + "\n";
    return out;
}

}
