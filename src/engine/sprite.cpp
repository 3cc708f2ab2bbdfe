/*
 * Ties a node to a texture rectangle, optionally through a sprite frame, and turns it into one
 * draw command. The sprite holds its own reference to the frame and to the texture. Frames and
 * plain rectangles both go through setTextureRect(), which resets the offset and content size, so
 * a frame's trim offset has to be set after it. Setting a different texture directly drops the
 * frame.
 */
#include "engine/sprite.h"

#include "engine/director.h"
#include "engine/draw_list.h"
#include "engine/gl_program.h"
#include "engine/log.h"
#include "engine/sprite_frame.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture2d.h"
#include "engine/texture_cache.h"

namespace eng
{
Color4B MissingPictureColor() { return Color4B(255, 0, 255, 255); }

Sprite* Sprite::create() { return initAndAutorelease(new Sprite()); }

Sprite* Sprite::create(const std::string& file)
{
    return initAndAutorelease(new Sprite(), [&](Sprite* s) { return s->initWithFile(file); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    return initAndAutorelease(new Sprite(), [&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame)
    {
        eng::log("sprite: no frame named %s", name.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

Sprite* Sprite::createWithTexture(Texture2D* texture)
{
    // A null texture passes an empty rectangle on and is refused by initWithTexture().
    return createWithTexture(texture, texture ? Rect(Vec2(), texture->getContentSize()) : Rect());
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect)
{
    return initAndAutorelease(new Sprite(), [&](Sprite* s) { return s->initWithTexture(texture, rect); });
}

Sprite::Sprite()
{
    m_AnchorPoint = Vec2(0.5f, 0.5f);
    m_Program = GLProgramCache::getInstance()->getSpriteProgram();
}

Sprite::~Sprite()
{
    if (m_Frame)
        m_Frame->release();
    if (m_Texture)
        m_Texture->release();
}

bool Sprite::initWithFile(const std::string& file)
{
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(file);
    if (!texture)
        return false;
    return initWithTexture(texture, Rect(Vec2(), texture->getContentSize()));
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    if (!frame || !init())
        return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect)
{
    if (!texture || !init())
        return false;
    // setTexture() replaces an empty rectangle with the whole texture, so the wanted rectangle
    // goes in afterwards.
    setTexture(texture);
    setTextureRect(rect);
    return true;
}

void Sprite::retainTexture(Texture2D* texture)
{
    if (texture == m_Texture)
        return;
    if (texture)
        texture->retain();
    if (m_Texture)
        m_Texture->release();
    m_Texture = texture;
}

void Sprite::setSpriteFrame(SpriteFrame* frame)
{
    if (!frame)
        return;
    // Retained first: if this is the frame already shown, releasing it first could delete it.
    frame->retain();
    if (m_Frame)
        m_Frame->release();
    m_Frame = frame;
    m_NamedAs.clear();
    // Not setTexture(), which would drop the frame just stored when the texture differs.
    retainTexture(frame->getTexture());
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
    const Size& box = frame->getOriginalSize();
    const Size& trimmed = frame->getRect().size;
    // The frame's offset is between centres, while the quad needs the picture's lower left corner.
    // A 60 x 40 picture in a 100 x 80 box with offset (5, -10) starts at (25, 10).
    m_OffsetPosition = Vec2(frame->getOffset().x + (box.width - trimmed.width) / 2.0f,
                            frame->getOffset().y + (box.height - trimmed.height) / 2.0f);
}

void Sprite::setSpriteFrame(const std::string& name)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame)
    {
        eng::log("sprite: no frame named %s", name.c_str());
        return;
    }
    setSpriteFrame(frame);
    // Kept only when the lookup name differs from the frame's own; it comes after the call above,
    // which clears m_NamedAs.
    if (name != frame->getName())
        m_NamedAs = name;
}

const std::string& Sprite::getSpriteFrameName() const
{
    // Static, because a reference to it is returned.
    static const std::string s_None;
    if (!m_NamedAs.empty())
        return m_NamedAs;
    return m_Frame ? m_Frame->getName() : s_None;
}

void Sprite::setTexture(Texture2D* texture)
{
    if (texture == m_Texture)
        return;
    if (m_Frame)
    {
        m_Frame->release();
        m_Frame = nullptr;
        m_NamedAs.clear();
    }
    retainTexture(texture);
    // A rectangle that is not empty is kept, even when the new texture has another size.
    if (texture && (m_Rect.size.width <= 0 || m_Rect.size.height <= 0))
        setTextureRect(Rect(Vec2(), texture->getContentSize()));
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize)
{
    m_Rect = rect;
    m_Rotated = rotated;
    m_OffsetPosition = Vec2();
    setContentSize(untrimmedSize);
}

void Sprite::draw(DrawList& list, const AffineTransform& transform)
{
    if (!m_Texture || m_Rect.size.width <= 0 || m_Rect.size.height <= 0)
        return;
    DrawCommand command;
    command.globalZ = m_GlobalZOrder;
    command.transform = transform;
    // Mirrors the trimmed picture's place in the box: 60 wide at offset 25 in a box of 100 moves
    // to 100 - 25 - 60 = 15. The flip flags travel in the command separately.
    float x = m_FlippedX ? m_ContentSize.width - m_OffsetPosition.x - m_Rect.size.width : m_OffsetPosition.x;
    float y = m_FlippedY ? m_ContentSize.height - m_OffsetPosition.y - m_Rect.size.height : m_OffsetPosition.y;
    command.quad = Rect(x, y, m_Rect.size.width, m_Rect.size.height);
    command.texture = m_Texture;
    command.textureRect = m_Rect;
    command.rotated = m_Rotated;
    command.flipX = m_FlippedX;
    command.flipY = m_FlippedY;
    command.color = Color4B(m_Color, m_Opacity);
    // Asked at each draw rather than remembered from when the texture was set.
    if (!m_Texture->hasPixels())
        command.fillColor = MissingPictureColor();
    list.add(command);
}
}
