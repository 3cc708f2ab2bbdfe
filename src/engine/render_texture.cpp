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
    // The texture shows the picture itself until the picture changes (see
    // keepTexture): a loading step's picture is made, drawn once, read back
    // and dropped, and copies of a few megabytes would cost more than that.
    m_Texture = new Texture2D();
    m_Texture->showPixelsOf(m_Canvas);
    m_Sprite = Sprite::createWithTexture(m_Texture);
    m_Sprite->setAnchorPoint(Vec2(0, 0));
    addChild(m_Sprite);
    return true;
}

RenderTexture::~RenderTexture()
{
    if (m_Open && !m_Paused)
        DrawList::setCurrent(m_Previous);
    if (!m_Texture)
        return;
    // The texture can outlive this node (its sprite, or a holder of its own):
    // the picture becomes its own, as it is going anyway.
    m_Texture->takePixelsOf(m_Canvas);
    m_Texture->release();
}

void RenderTexture::keepTexture()
{
    if (m_Texture->isShowing(m_Canvas))
        m_Texture->initWithData(m_Canvas.getData(), m_Canvas.getWidth(), m_Canvas.getHeight());
}

void RenderTexture::begin()
{
    if (m_Open)
        return;
    m_Open = true;
    m_List.clear();
    m_List.takeBackRoom();
    m_List.watchTexture(m_Texture);
    m_Previous = DrawList::current();
    DrawList::setCurrent(&m_List);
}

void RenderTexture::pause()
{
    if (!m_Open || m_Paused)
        return;
    m_Paused = true;
    DrawList::setCurrent(m_Previous);
    m_Previous = nullptr;
}

void RenderTexture::resume()
{
    if (!m_Open || !m_Paused)
        return;
    m_Paused = false;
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
    if (m_Texture->isShowing(m_Canvas))
    {
        // The texture keeps the last end()'s picture: it takes those pixels
        // over rather than a copy, and the picture starts on new ones.
        int width = m_Canvas.getWidth();
        int height = m_Canvas.getHeight();
        m_Texture->takePixelsOf(m_Canvas);
        m_Canvas.initWithSize(width, height);
        if ((pixel[0] | pixel[1] | pixel[2] | pixel[3]) == 0)
            return;
    }
    unsigned char* data = m_Canvas.getData();
    size_t length = m_Canvas.getDataLen();
    if (length == 0)
        return;
    // One pixel, then what is filled copied after itself: a few large copies
    // in place of one small one a pixel.
    memcpy(data, pixel, 4);
    for (size_t filled = 4; filled < length; filled *= 2)
        memcpy(data + filled, data, std::min(filled, length - filled));
}

void RenderTexture::end()
{
    if (!m_Open)
        return;
    m_Open = false;
    if (!m_Paused)
        DrawList::setCurrent(m_Previous);
    m_Paused = false;
    m_Previous = nullptr;
    // Painting changes the picture: a texture that shows it would change
    // with it, which only matters when the texture is drawn here.
    if (m_List.drewWatchedTexture())
        keepTexture();
    Composite(m_Canvas, m_List.commands(), m_List.paintOrder());
    m_List.clearAndGiveBackRoom();
    m_Texture->showPixelsOf(m_Canvas);
}

Image* RenderTexture::newImage() const
{
    Image* image = new Image();
    image->initWithRawData(m_Canvas.getData(), m_Canvas.getWidth(), m_Canvas.getHeight());
    return image;
}

Image* RenderTexture::takeImage()
{
    if (m_Canvas.getDataLen() == 0)
        return nullptr;
    bool shown = m_Texture->isShowing(m_Canvas);
    int width = m_Canvas.getWidth();
    int height = m_Canvas.getHeight();
    std::vector<unsigned char> pixels = m_Canvas.takeData();
    Image* image = new Image();
    image->initWithPixels(pixels, width, height);
    if (shown)
        m_Texture->showImage(image);
    return image;
}
}
