#pragma once
#include <string>

#include "engine/node.h"

// A picture node: a sprite frame from the cache, or a texture with a
// rectangle. Anchor (0.5, 0.5) by default; the content size is the frame's
// untrimmed size (or the texture rectangle's size). An empty sprite has no
// texture and draws nothing. Flips mirror the picture inside its box.
// getSpriteFrameName() is the name last set by name (or the cache name of the
// frame last set); a missing name is logged and changes nothing.
// Drawn by the render texture (render_texture.h); a texture without pixels is
// drawn in the missing-picture colour.
namespace eng
{
class SpriteFrame;
class Texture2D;

class Sprite : public Node
{
public:
    static Sprite* create();
    // A PNG file of the package (through the texture cache); null when missing.
    static Sprite* create(const std::string& file);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);

    Sprite();
    ~Sprite() override;
    bool initWithFile(const std::string& file);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithTexture(Texture2D* texture, const Rect& rect);

    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& name);
    SpriteFrame* getSpriteFrame() const { return m_Frame; }
    const std::string& getSpriteFrameName() const;

    // A new texture drops the frame; an empty rectangle becomes the whole texture.
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_Texture; }
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return m_Rect; }
    bool isTextureRectRotated() const { return m_Rotated; }

    void setFlippedX(bool flipped) { m_FlippedX = flipped; }
    bool isFlippedX() const { return m_FlippedX; }
    void setFlippedY(bool flipped) { m_FlippedY = flipped; }
    bool isFlippedY() const { return m_FlippedY; }

    void draw(DrawList& list, const AffineTransform& transform) override;

private:
    void retainTexture(Texture2D* texture);

    SpriteFrame* m_Frame = nullptr;
    // The name the frame was set by, when not the frame's own (a frame can be
    // cached under several names); otherwise the frame's own name is shown,
    // so that showing a frame copies no name.
    std::string m_NamedAs;
    Texture2D* m_Texture = nullptr;
    Rect m_Rect;
    bool m_Rotated = false;
    // Where the (trimmed) picture sits in the content box.
    Vec2 m_OffsetPosition;
    bool m_FlippedX = false;
    bool m_FlippedY = false;
};

// The one colour a picture without pixels shows in, opaque magenta: no art of
// the pack uses it, so a snapshot shows at a glance where art is missing.
Color4B MissingPictureColor();
}
