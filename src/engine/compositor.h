#pragma once
#include <vector>

#include "engine/draw_list.h"

// The CPU painter behind the render texture: fills each command's quad into an
// RGBA picture (rows top-down, target y up from the bottom row) in order, with
// nearest-texel sampling, colour and opacity modulation and source-over alpha
// blending. Any affine transform works; the common case is axis-aligned
// scaled and flipped sprites.
namespace eng
{
class Image;

void Composite(Image& canvas, const std::vector<DrawCommand>& commands);
}
