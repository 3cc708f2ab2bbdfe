/*
 * Works out overlaps of axis-aligned rectangles and composes and inverts 2D affine transforms;
 * results come back as new values and the operands stay unchanged.
 */
#include "engine/geometry.h"

#include <algorithm>
#include <cmath>

namespace eng
{
const Color3B Color3B::WHITE(255, 255, 255);
const Color3B Color3B::BLACK(0, 0, 0);
const Color3B Color3B::RED(255, 0, 0);
const Color3B Color3B::GREEN(0, 255, 0);
const Color3B Color3B::BLUE(0, 0, 255);
const Color4B Color4B::WHITE(255, 255, 255, 255);
const Color4B Color4B::BLACK(0, 0, 0, 255);
const Color4B Color4B::TRANSPARENT(0, 0, 0, 0);

float Vec2::distance(const Vec2& o) const { return std::hypot(x - o.x, y - o.y); }

bool Rect::containsPoint(const Vec2& point) const
{
    return point.x >= getMinX() && point.x <= getMaxX() && point.y >= getMinY() && point.y <= getMaxY();
}

bool Rect::intersectsRect(const Rect& other) const
{
    // Negates the four ways of lying apart. The tests are strict, so x ranges 0 to 10 and 10 to 20
    // meet here, though intersection() gives them size 0.
    return !(getMaxX() < other.getMinX() || other.getMaxX() < getMinX() || getMaxY() < other.getMinY() ||
             other.getMaxY() < getMinY());
}

Rect Rect::intersection(const Rect& other) const
{
    float left = std::max(getMinX(), other.getMinX());
    float right = std::min(getMaxX(), other.getMaxX());
    float bottom = std::max(getMinY(), other.getMinY());
    float top = std::min(getMaxY(), other.getMaxY());
    // Without this a gap would give a negative size: ranges 0 to 20 and 30 to 40 make right - left
    // = 20 - 30 = -10.
    if (right <= left || top <= bottom)
        return Rect(left, bottom, 0.0f, 0.0f);
    return Rect(left, bottom, right - left, top - bottom);
}

AffineTransform AffineTransform::operator*(const AffineTransform& o) const
{
    AffineTransform r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    // The operand's offset passes through this linear part first: scale 2 with tx 5, after a shift
    // of 3, gives 2 * 3 + 5 = 11.
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    return r;
}

AffineTransform AffineTransform::inverse() const
{
    float determinant = a * d - b * c;
    if (determinant == 0.0f)
        return AffineTransform();
    AffineTransform r;
    r.a = d / determinant;
    r.b = -b / determinant;
    r.c = -c / determinant;
    r.d = a / determinant;
    // With a = d = 2, b = c = 0 and tx = 6 this is -12 / 4 = -3, so x = 6 maps back to 0.
    r.tx = (c * ty - d * tx) / determinant;
    r.ty = (b * tx - a * ty) / determinant;
    return r;
}
}
