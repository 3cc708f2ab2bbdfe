/*
 * Keeps one entry per target with its running actions, found through a map and stepped in the
 * order the entries were added. A step can run game code that adds or stops actions or deletes
 * nodes, so nothing is erased while m_Running is set: an action taken away leaves a null slot, and
 * a dropped target leaves an entry marked removed. compact() clears both out when the outermost
 * update() ends, or straight after a removal when no update is running.
 */
#include "engine/action_manager.h"

#include <algorithm>

#include "engine/action.h"
#include "engine/log.h"
#include "engine/node.h"

namespace eng
{
ActionManager::s_Entry* ActionManager::find(const Node* target) const
{
    auto found = m_ByTarget.find(target);
    return found == m_ByTarget.end() ? nullptr : found->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target)
        return;
    target->noteManaged();
    s_Entry* entry = find(target);
    if (!entry)
    {
        entry = new s_Entry();
        entry->target = target;
        // The paused argument counts only for a new entry; a target that already has one keeps its
        // present state.
        entry->paused = paused;
        m_ByTarget[target] = entry;
        m_Entries.push_back(entry);
    }
    if (std::find(entry->actions.begin(), entry->actions.end(), action) != entry->actions.end())
    {
        eng::log("runAction: the action already runs on this node");
        return;
    }
    action->retain();
    entry->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::takeAway(s_Entry& entry, size_t index)
{
    Action* action = entry.actions[index];
    if (!action)
        return;
    // The slot is emptied before stop(), so a nested removal from inside it finds null and cannot
    // release the action twice. The release comes last because stop() still uses the object.
    entry.actions[index] = nullptr;
    action->stop();
    action->release();
}

void ActionManager::removeAction(Action* action)
{
    // stop() clears an action's target, so one without a target is not running.
    if (!action || !action->getTarget())
        return;
    s_Entry* entry = find(action->getTarget());
    if (!entry)
        return;
    for (size_t i = 0; i < entry->actions.size(); ++i)
        if (entry->actions[i] == action)
            takeAway(*entry, i);
    if (!m_Running)
        compact();
}

void ActionManager::removeActionByTag(int tag, const Node* target)
{
    s_Entry* entry = find(target);
    if (!entry)
        return;
    for (size_t i = 0; i < entry->actions.size(); ++i)
        if (entry->actions[i] && entry->actions[i]->getTag() == tag)
        {
            // Only the first action with the tag goes; others with the same tag keep running.
            takeAway(*entry, i);
            break;
        }
    if (!m_Running)
        compact();
}

void ActionManager::removeAllActionsFromTarget(const Node* target)
{
    s_Entry* entry = find(target);
    if (!entry)
        return;
    // Forget the target first: a stop() below may run game code that adds new
    // actions to it, which then get an entry of their own.
    m_ByTarget.erase(target);
    // This flag ends a stepEntry() loop that is still working on the entry, and leaves the freeing
    // to compact().
    entry->removed = true;
    for (size_t i = 0; i < entry->actions.size(); ++i)
        takeAway(*entry, i);
    if (!m_Running)
        compact();
}

void ActionManager::removeAllActions()
{
    // The targets are copied first because each removal outside an update compacts m_Entries,
    // which would invalidate a loop over it.
    std::vector<Node*> targets;
    for (s_Entry* entry : m_Entries)
        if (!entry->removed)
            targets.push_back(entry->target);
    for (Node* target : targets)
        removeAllActionsFromTarget(target);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    s_Entry* entry = find(target);
    if (!entry)
        return nullptr;
    for (Action* action : entry->actions)
        if (action && action->getTag() == tag)
            return action;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    s_Entry* entry = find(target);
    if (!entry)
        return 0;
    return static_cast<size_t>(std::count_if(entry->actions.begin(), entry->actions.end(),
                                             [](const Action* a) { return a != nullptr; }));
}

void ActionManager::pauseTarget(const Node* target)
{
    if (s_Entry* entry = find(target))
        entry->paused = true;
}

void ActionManager::resumeTarget(const Node* target)
{
    if (s_Entry* entry = find(target))
        entry->paused = false;
}

void ActionManager::stepEntry(s_Entry* entry, float dt)
{
    // Actions added during this loop lie beyond count and wait for the next update. Both flags are
    // tested on each pass, so an action that pauses or removes its own node holds back the ones
    // after it.
    size_t count = entry->actions.size();
    for (size_t i = 0; i < count && !entry->removed && !entry->paused; ++i)
    {
        Action* action = entry->actions[i];
        if (!action)
            continue;
        // Keep it alive through its own step, whatever the step does.
        action->retain();
        action->step(dt);
        // The step may have taken the action away already, which leaves its slot null. The entry
        // itself can still be read, since compact() does not run while m_Running is set.
        if (!entry->removed && entry->actions[i] == action && action->isDone())
            takeAway(*entry, i);
        action->release();
    }
}

void ActionManager::update(float dt)
{
    // A nested update puts back the value it found, so only the outermost one compacts.
    bool outer = m_Running;
    m_Running = true;
    size_t count = m_Entries.size();
    for (size_t i = 0; i < count; ++i)
        if (!m_Entries[i]->removed)
            stepEntry(m_Entries[i], dt);
    m_Running = outer;
    if (!m_Running)
        compact();
}

void ActionManager::compact()
{
    for (s_Entry*& entry : m_Entries)
    {
        auto& actions = entry->actions;
        actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
        if (!entry->removed && !actions.empty())
            continue;
        // A removed entry has left the map already, and its target may have a newer entry under
        // the same key, which must stay.
        if (!entry->removed)
            m_ByTarget.erase(entry->target);
        delete entry;
        entry = nullptr;
    }
    m_Entries.erase(std::remove(m_Entries.begin(), m_Entries.end(), nullptr), m_Entries.end());
}
}
