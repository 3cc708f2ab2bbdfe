#pragma once
#include <string>
#include <vector>

// Android-style logging: every line goes to stderr and to an in-memory sink that
// tests read. Thread-safe: worker threads log too.
namespace eng
{
enum LogPriority
{
    LOG_VERBOSE = 2,
    LOG_DEBUG = 3,
    LOG_INFO = 4,
    LOG_WARN = 5,
    LOG_ERROR = 6,
    LOG_FATAL = 7,
};

struct LogLine
{
    int priority;
    std::string tag;
    std::string text;
};

// The platform log call: priority, tag, printf-style text.
void androidLog(int priority, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// The engine's own log (priority debug, tag "eng").
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

namespace LogSink
{
std::vector<LogLine> lines();
// True when any recorded line contains the text.
bool contains(const std::string& text);
void clear();
// Stop or restart the copy to stderr (the sink keeps recording).
void setEcho(bool echo);
}
}
