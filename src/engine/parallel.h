#pragma once
#include <functional>

// Work split into parts that run at once: on threads that wait between jobs
// (made on the first one, kept for the program's life) and on the caller.
namespace eng
{
// Runs work(0) … work(parts - 1) and returns when every part is done; the
// caller takes parts too. A job started while another runs (from another
// thread, or from one of its parts) runs its parts one after another on its
// caller, as does a job when no thread can be had.
void RunInParts(unsigned parts, const std::function<void(unsigned)>& work);
// The same on at most that many threads at once (the caller among them),
// each taking the next part when done with one: work cut finer than the
// threads evens out, as a thread held up elsewhere leaves its share to the
// others.
void RunInParts(unsigned parts, unsigned threads, const std::function<void(unsigned)>& work);
}
