/*
 * Formats printf-style lines into one process-wide sink and, unless the echo is off, to stderr.
 * androidLog and log both end in Record; the LogSink functions read or change the same sink. One
 * mutex guards its lines and its echo flag together.
 */
#include "engine/log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace eng
{
namespace
{
struct s_Sink
{
    std::mutex mutex;
    std::vector<LogLine> lines;
    bool echo = true;
};

s_Sink& Sink()
{
    // Built at the first call, so code that logs during static initialisation finds it ready.
    static s_Sink sink;
    return sink;
}

// Lines kept in memory; older ones are dropped so a long run stays bounded.
constexpr size_t k_MaxLines = 20000;

void Record(int priority, const char* tag, const char* format, va_list args)
{
    char buffer[4096];
    // Text past 4095 bytes is cut off; a formatting error leaves the text empty, and the line is
    // still recorded.
    int written = vsnprintf(buffer, sizeof(buffer), format, args);
    if (written < 0)
        buffer[0] = '\0';
    s_Sink& sink = Sink();
    std::lock_guard<std::mutex> lock(sink.mutex);
    if (sink.echo)
        fprintf(stderr, "[%d %s] %s\n", priority, tag ? tag : "", buffer);
    // At 20000 lines the oldest 10000 go in one move, so the costly shift of the rest comes once
    // in 10000 lines.
    if (sink.lines.size() >= k_MaxLines)
        sink.lines.erase(sink.lines.begin(), sink.lines.begin() + k_MaxLines / 2);
    sink.lines.push_back({priority, tag ? tag : "", buffer});
}
}

void androidLog(int priority, const char* tag, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    Record(priority, tag, format, args);
    va_end(args);
}

void log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    Record(LOG_DEBUG, "eng", format, args);
    va_end(args);
}

namespace LogSink
{
std::vector<LogLine> lines()
{
    std::lock_guard<std::mutex> lock(Sink().mutex);
    return Sink().lines;
}

bool contains(const std::string& text)
{
    std::lock_guard<std::mutex> lock(Sink().mutex);
    for (const LogLine& line : Sink().lines)
        if (line.text.find(text) != std::string::npos || line.tag.find(text) != std::string::npos)
            return true;
    return false;
}

void clear()
{
    std::lock_guard<std::mutex> lock(Sink().mutex);
    Sink().lines.clear();
}

void setEcho(bool echo)
{
    std::lock_guard<std::mutex> lock(Sink().mutex);
    Sink().echo = echo;
}
}
}
