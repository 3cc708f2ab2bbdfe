/*
 * Runs node updates, then timed callbacks, skipping paused targets. Removal during update() only
 * marks an entry dead, and new entries wait in side lists, so the vectors being walked neither
 * move nor shrink under a callback. compact() then drops the dead entries and merges the waiting
 * ones. m_Targets counts live entries per target, so code that marks one dead must also lower its
 * count or clear the map.
 */
#include "engine/scheduler.h"

#include <algorithm>

#include "engine/node.h"

namespace eng
{
namespace
{
// A long frame may owe a timer several calls; this bounds the catch-up.
constexpr int k_MaxCallsPerFrame = 100;
}

void Scheduler::insertUpdate(const s_Update& entry)
{
    // Goes after entries of equal priority, which keeps scheduling order: a new 0 into 0, 0, 1
    // lands at index 2.
    auto at = std::upper_bound(m_Updates.begin(), m_Updates.end(), entry.priority,
                               [](int priority, const s_Update& e) { return priority < e.priority; });
    m_Updates.insert(at, entry);
}

void Scheduler::scheduleUpdate(Node* target, int priority, bool paused)
{
    if (!target)
        return;
    target->noteManaged();
    // Keeps a node to one live update. Rescheduling during a frame, before the node's turn, makes
    // it miss that frame: the old entry is dead and the new one waits.
    unscheduleUpdate(target);
    s_Update entry{target, priority, false};
    if (m_Running)
        m_AddedUpdates.push_back(entry);
    else
        insertUpdate(entry);
    ++m_Targets[target];
    if (paused)
        m_Paused.insert(target);
}

void Scheduler::unscheduleUpdate(Node* target)
{
    if (m_Targets.find(target) == m_Targets.end())
        return;
    for (std::vector<s_Update>* list : {&m_Updates, &m_AddedUpdates})
        for (s_Update& entry : *list)
            if (entry.target == target && !entry.dead)
            {
                entry.dead = true;
                dropTarget(target);
            }
    if (!m_Running)
        compact();
}

void Scheduler::dropTarget(const void* target)
{
    auto found = m_Targets.find(target);
    if (found != m_Targets.end() && --found->second == 0)
        m_Targets.erase(found);
}

Scheduler::s_Timer* Scheduler::findTimer(const std::string& key, const void* target)
{
    for (std::vector<s_Timer>* list : {&m_Timers, &m_AddedTimers})
        for (s_Timer& timer : *list)
            if (!timer.dead && timer.target == target && timer.key == key)
                return &timer;
    return nullptr;
}

void Scheduler::schedule(const Callback& callback, void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key)
{
    if (!callback)
        return;
    if (s_Timer* existing = findTimer(key, target))
    {
        // Elapsed time and the run count carry over, so calls already made count towards the new
        // repeat; delay and paused are not applied.
        existing->interval = interval;
        existing->repeat = repeat;
        existing->callback = callback;
        return;
    }
    // Without a delay the first call still waits one full interval. Negative times become 0.
    s_Timer timer{callback, target, key, std::max(0.0f, interval), repeat, std::max(0.0f, delay), 0.0f, 0,
                  delay > 0.0f, false};
    (m_Running ? m_AddedTimers : m_Timers).push_back(timer);
    ++m_Targets[target];
    if (paused)
        m_Paused.insert(target);
}

void Scheduler::unschedule(const std::string& key, const void* target)
{
    s_Timer* timer = findTimer(key, target);
    if (!timer)
        return;
    timer->dead = true;
    dropTarget(target);
    if (!m_Running)
        compact();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const
{
    return const_cast<Scheduler*>(this)->findTimer(key, target) != nullptr;
}

void Scheduler::unscheduleAllCallbacksForTarget(const void* target)
{
    if (m_Targets.find(target) == m_Targets.end())
        return;
    // Marked first and compacted once: compacting inside the walk would move
    // the next timer under the loop and leave it scheduled.
    for (std::vector<s_Timer>* list : {&m_Timers, &m_AddedTimers})
        for (s_Timer& timer : *list)
            if (!timer.dead && timer.target == target)
            {
                timer.dead = true;
                dropTarget(target);
            }
    if (!m_Running)
        compact();
}

void Scheduler::unscheduleAllForTarget(const void* target)
{
    // Pauses are kept apart from the counts, so a target with nothing scheduled can still be
    // paused. Left behind, the entry would pause a later object at the same address.
    m_Paused.erase(target);
    if (m_Targets.find(target) == m_Targets.end())
        return;
    unscheduleUpdate(static_cast<Node*>(const_cast<void*>(target)));
    unscheduleAllCallbacksForTarget(target);
}

void Scheduler::unscheduleAll()
{
    // The main lists are only marked, since update() may be walking them; the side lists can be
    // emptied at once.
    for (s_Update& entry : m_Updates)
        entry.dead = true;
    for (s_Timer& timer : m_Timers)
        timer.dead = true;
    m_AddedUpdates.clear();
    m_AddedTimers.clear();
    m_Targets.clear();
    m_Paused.clear();
    if (!m_Running)
        compact();
}

// A paused target's timers gather no time: they resume with the elapsed time they had.
void Scheduler::pauseTarget(const void* target) { m_Paused.insert(target); }

void Scheduler::resumeTarget(const void* target) { m_Paused.erase(target); }

bool Scheduler::isTargetPaused(const void* target) const { return m_Paused.count(target) != 0; }

// Pays off elapsed time one call at a time: with interval 0.25 and dt 0.625 the callback runs
// twice, and 0.125 stays for the next frame.
void Scheduler::runTimer(s_Timer& timer, float dt)
{
    timer.elapsed += dt;
    for (int calls = 0; calls < k_MaxCallsPerFrame && !timer.dead; ++calls)
    {
        float due = timer.waitingForDelay ? timer.delay : timer.interval;
        if (timer.elapsed < due)
            return;
        float since = timer.elapsed;
        timer.elapsed = due > 0.0f ? timer.elapsed - due : 0.0f;
        timer.waitingForDelay = false;
        ++timer.runs;
        // runs already includes this call, so repeat 2 ends on the third call.
        bool last = timer.repeat != REPEAT_FOREVER && timer.runs > timer.repeat;
        // Copy: the callback may unschedule (and so overwrite) its own timer.
        Callback callback = timer.callback;
        const void* target = timer.target;
        std::string key = timer.key;
        // Struck out before the call, so the callback can schedule the same key afresh.
        if (last)
            unschedule(key, target);
        callback(due > 0.0f ? due : since);
        // An interval of 0 would be due again at once and use up the whole call limit in one
        // frame.
        if (last || due <= 0.0f)
            return;
    }
    // Reached at the call limit or once the timer is dead: time still owed is dropped, not carried
    // over.
    timer.elapsed = 0.0f;
}

void Scheduler::update(float dt)
{
    m_Running = true;
    for (size_t i = 0; i < m_Updates.size(); ++i)
    {
        s_Update entry = m_Updates[i];
        if (!entry.dead && !isTargetPaused(entry.target))
            entry.target->update(dt);
    }
    // Index loop: a callback may schedule more timers (they wait in the side list).
    for (size_t i = 0; i < m_Timers.size(); ++i)
        if (!m_Timers[i].dead && !isTargetPaused(m_Timers[i].target))
            runTimer(m_Timers[i], dt);
    m_Running = false;
    compact();
}

void Scheduler::compact()
{
    // Erasing moves entries and invalidates references to timers, so this must not run while
    // m_Running is set.
    m_Updates.erase(std::remove_if(m_Updates.begin(), m_Updates.end(), [](const s_Update& e) { return e.dead; }),
                    m_Updates.end());
    for (const s_Update& entry : m_AddedUpdates)
        if (!entry.dead)
            insertUpdate(entry);
    m_AddedUpdates.clear();
    m_Timers.erase(std::remove_if(m_Timers.begin(), m_Timers.end(), [](const s_Timer& t) { return t.dead; }),
                   m_Timers.end());
    for (s_Timer& timer : m_AddedTimers)
        if (!timer.dead)
            m_Timers.push_back(std::move(timer));
    m_AddedTimers.clear();
}
}
