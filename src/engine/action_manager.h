#pragma once
#include <cstddef>
#include <unordered_map>
#include <vector>

// Runs the actions of every node, once a frame from Director::mainLoop. It
// holds a reference on each running action, not on the target: a node that is
// deleted takes its actions away (Node's destructor). Actions, their callbacks
// and their targets may be stopped or deleted from inside a step. An action
// added during a frame takes its first step in the next frame.
namespace eng
{
class Action;
class Node;

class ActionManager
{
public:
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);

    void update(float dt);

private:
    struct s_Entry
    {
        Node* target = nullptr;
        std::vector<Action*> actions; // null where one was taken away mid-frame
        bool paused = false;
        bool removed = false;
    };

    s_Entry* find(const Node* target) const;
    void takeAway(s_Entry& entry, size_t index);
    void stepEntry(s_Entry* entry, float dt);
    void compact();

    std::unordered_map<const Node*, s_Entry*> m_ByTarget;
    std::vector<s_Entry*> m_Entries;
    bool m_Running = false;
};
}
