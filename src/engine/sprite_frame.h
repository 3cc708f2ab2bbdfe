#pragma once
#include <string>

#include "engine/geometry.h"
#include "engine/ref.h"

// One picture of a sprite sheet: its texture, its rectangle in the texture
// (pixels, origin top-left; for a rotated frame the region in the texture is
// the rectangle turned a quarter clockwise), the offset of the trimmed picture
// from the centre of its untrimmed box (y up) and the untrimmed size, which is
// the content size of a sprite that shows it.
namespace eng
{
class Texture2D;

class SpriteFrame : public Ref
{
public:
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                               const Size& originalSize);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    ~SpriteFrame() override;

    Texture2D* getTexture() const { return m_Texture; }
    const Rect& getRect() const { return m_Rect; }
    bool isRotated() const { return m_Rotated; }
    const Vec2& getOffset() const { return m_Offset; }
    const Size& getOriginalSize() const { return m_OriginalSize; }
    // The name it is registered under in the cache (empty for a loose frame).
    const std::string& getName() const { return m_Name; }
    void setName(const std::string& name) { m_Name = name; }

private:
    SpriteFrame() = default;

    Texture2D* m_Texture = nullptr;
    Rect m_Rect;
    bool m_Rotated = false;
    Vec2 m_Offset;
    Size m_OriginalSize;
    std::string m_Name;
};
}
