#pragma once
#include <climits>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// Per-frame updates and timed callbacks, run by Director::mainLoop before the
// actions. Targets may be unscheduled or deleted from inside any callback.
// - scheduleUpdate: the node's update(dt) every frame, lower priority first,
//   then in order of scheduling. Updates scheduled during a frame start with
//   the next frame.
// - schedule: a callback under (key, target) every interval seconds (0: every
//   frame), first after delay, run repeat + 1 times (REPEAT_FOREVER: no end).
//   The callback gets its interval (the delay on a delayed first call, the
//   frame's dt for an every-frame callback). Scheduling a key that exists
//   replaces its timing.
namespace eng
{
class Node;

class Scheduler
{
public:
    static constexpr unsigned REPEAT_FOREVER = UINT_MAX;
    using Callback = std::function<void(float)>;

    void scheduleUpdate(Node* target, int priority, bool paused);
    void unscheduleUpdate(Node* target);
    void schedule(const Callback& callback, void* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key);
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;
    void unscheduleAllCallbacksForTarget(const void* target);
    // Update and callbacks.
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    void update(float dt);

private:
    struct s_Update
    {
        Node* target;
        int priority;
        bool dead;
    };
    struct s_Timer
    {
        Callback callback;
        const void* target;
        std::string key;
        float interval;
        unsigned repeat;
        float delay;
        float elapsed;
        unsigned runs;
        bool waitingForDelay;
        bool dead;
    };

    void insertUpdate(const s_Update& entry);
    void runTimer(s_Timer& timer, float dt);
    s_Timer* findTimer(const std::string& key, const void* target);
    void dropTarget(const void* target);
    void compact();

    std::vector<s_Update> m_Updates;
    std::vector<s_Update> m_AddedUpdates;
    std::vector<s_Timer> m_Timers;
    std::vector<s_Timer> m_AddedTimers;
    // How many live updates and timers each target has: lets a node that never
    // scheduled anything be forgotten in O(1).
    std::unordered_map<const void*, unsigned> m_Targets;
    std::unordered_set<const void*> m_Paused;
    bool m_Running = false;
};
}
