#pragma once
#include "engine/node.h"

// The screen framework's y-down placement, shared by the sprite wrapper, the
// labels and the clipping windows: y counts downwards from the top of the
// parent. The engine position is flipped against the parent's height as soon as
// the node has a parent, and only once (the placed flag).
namespace y_down
{
// Engine position for a y-down position; sets placed when there is a parent.
eng::Vec2 EnginePosition(const eng::Node& node, float x, float y, bool& placed);
// The y-down value of the node's engine y.
float PositionY(const eng::Node& node, float engineY);
}
