#pragma once
#include <vector>

#include "engine/draw_list.h"

// The CPU painter behind the render texture: fills each command's quad into an
// RGBA picture (rows top-down, target y up from the bottom row) in order (the
// list's own, or the places given in order: DrawList::paintOrder), with
// nearest-texel sampling, colour and opacity modulation and source-over alpha
// blending. Any affine transform works; the common case is axis-aligned
// scaled and flipped sprites.
namespace eng
{
class Image;

// Places past the end of the list are skipped.
void Composite(Image& canvas, const std::vector<DrawCommand>& commands, const std::vector<unsigned>* order = nullptr);
}
