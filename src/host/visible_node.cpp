/*
 * Looks at visibility in the node tree: one walk goes down and drops a subtree at a hidden node,
 * the other climbs the parents.
 */
#include "host/visible_node.h"

#include <vector>

#include "engine/node.h"

namespace host
{
eng::Node* FindVisible(eng::Node* node, const std::string& name)
{
    if (!node || !node->isVisible())
        return nullptr;
    if (node->getName() == name)
        return node;
    const std::vector<eng::Node*> children = node->getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
    {
        if (eng::Node* found = FindVisible(*it, name))
            return found;
    }
    return nullptr;
}

bool AncestorsVisible(const eng::Node* node)
{
    // A null node gives true, since the loop body does not run.
    for (const eng::Node* at = node; at; at = at->getParent())
    {
        if (!at->isVisible())
            return false;
    }
    return true;
}
}
