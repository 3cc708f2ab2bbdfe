#pragma once
#include <string>

namespace eng
{
class Node;
}

// Looking up what a player could tap: the nodes shown on the screen by name.
namespace host
{
// The node of that name under node (itself included), depth first with the
// last child (drawn on top) first; hidden subtrees are skipped. Null when none.
eng::Node* FindVisible(eng::Node* node, const std::string& name);
// Whether the node and every parent above it are visible.
bool AncestorsVisible(const eng::Node* node);
}
