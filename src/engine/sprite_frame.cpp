/*
 * Builds frames that keep a reference on their texture for as long as they live; the destructor
 * gives it back. A new frame is autoreleased, so a caller that wants to keep it must retain it.
 */
#include "engine/sprite_frame.h"

#include "engine/texture2d.h"

namespace eng
{
SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize)
{
    SpriteFrame* frame = new SpriteFrame();
    frame->m_Texture = texture;
    if (texture)
        texture->retain();
    frame->m_Rect = rect;
    frame->m_Rotated = rotated;
    frame->m_Offset = offset;
    frame->m_OriginalSize = originalSize;
    frame->autorelease();
    return frame;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect)
{
    return create(texture, rect, false, Vec2(), rect.size);
}

SpriteFrame::~SpriteFrame()
{
    if (m_Texture)
        m_Texture->release();
}
}
