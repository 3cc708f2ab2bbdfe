#include "engine/render_texture.h"

#include <algorithm>
#include <cstring>

#include "engine/compositor.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/texture2d.h"

namespace eng
{
namespace
{
unsigned char Channel(float value) { return static_cast<unsigned char>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); }
}

RenderTexture* RenderTexture::create(int width, int height)
{
    return initAndAutorelease(new RenderTexture(), [&](RenderTexture* rt) { return rt->initWithSize(width, height); });
}

bool RenderTexture::initWithSize(int width, int height)
{
    if (!init() || !m_Canvas.initWithSize(width, height))
    {
        eng::log("render texture: size %d x %d refused", width, height);
        return false;
    }
    setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
    m_Texture = new Texture2D();
    m_Texture->initWithData(m_Canvas.getData(), width, height);
    m_Sprite = Sprite::createWithTexture(m_Texture);
    m_Sprite->setAnchorPoint(Vec2(0, 0));
    addChild(m_Sprite);
    return true;
}

RenderTexture::~RenderTexture()
{
    if (m_Open)
        DrawList::setCurrent(m_Previous);
    if (m_Texture)
        m_Texture->release();
}

void RenderTexture::begin()
{
    if (m_Open)
        return;
    m_Open = true;
    m_List.clear();
    m_List.takeBackRoom();
    m_Previous = DrawList::current();
    DrawList::setCurrent(&m_List);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a)
{
    clear(r, g, b, a);
    begin();
}

void RenderTexture::clear(float r, float g, float b, float a)
{
    unsigned char pixel[4] = {Channel(r), Channel(g), Channel(b), Channel(a)};
    unsigned char* data = m_Canvas.getData();
    for (size_t i = 0; i < m_Canvas.getDataLen(); i += 4)
        memcpy(data + i, pixel, 4);
}

void RenderTexture::end()
{
    if (!m_Open)
        return;
    m_Open = false;
    DrawList::setCurrent(m_Previous);
    m_Previous = nullptr;
    m_List.sortByDepth();
    Composite(m_Canvas, m_List.commands());
    m_List.clearAndGiveBackRoom();
    m_Texture->initWithData(m_Canvas.getData(), m_Canvas.getWidth(), m_Canvas.getHeight());
}

Image* RenderTexture::newImage() const
{
    Image* image = new Image();
    image->initWithRawData(m_Canvas.getData(), m_Canvas.getWidth(), m_Canvas.getHeight());
    return image;
}
}
