#include "engine/texture2d.h"

#include "engine/image.h"
#include "engine/pixel_buffer_pool.h"

namespace eng
{
Texture2D::~Texture2D()
{
    PixelBufferPool::Release(m_Pixels);
    releaseHeld();
}

void Texture2D::releaseHeld()
{
    if (m_Held)
        m_Held->release();
    m_Held = nullptr;
}

bool Texture2D::initWithImage(const Image* image)
{
    if (!image)
        return false;
    return initWithData(image->getData(), image->getWidth(), image->getHeight());
}

bool Texture2D::initWithData(const unsigned char* rgba, int width, int height)
{
    if (!rgba || !Image::isValidSize(width, height))
        return false;
    m_Width = width;
    m_Height = height;
    m_Shown = nullptr;
    size_t bytes = static_cast<size_t>(width) * height * 4;
    PixelBufferPool::MakeRoom(m_Pixels, bytes);
    m_Pixels.assign(rgba, rgba + bytes);
    m_Read = m_Pixels.data();
    // Only now: the pixels copied may have been the held image's.
    releaseHeld();
    return true;
}

bool Texture2D::initWithoutPixels(int width, int height)
{
    if (width < 0 || height < 0 || width > Image::MAX_SIDE || height > Image::MAX_SIDE)
        return false;
    m_Width = width;
    m_Height = height;
    m_Shown = nullptr;
    m_Read = nullptr;
    PixelBufferPool::Release(m_Pixels);
    releaseHeld();
    return true;
}

bool Texture2D::showPixelsOf(const Image& image)
{
    if (image.getDataLen() == 0)
        return false;
    m_Width = image.getWidth();
    m_Height = image.getHeight();
    m_Shown = image.getData();
    m_Read = m_Shown;
    PixelBufferPool::Release(m_Pixels);
    releaseHeld();
    return true;
}

bool Texture2D::showImage(Image* image)
{
    if (!image || image->getDataLen() == 0)
        return false;
    // Taken before the one held goes: it may be the same image.
    image->retain();
    showPixelsOf(*image);
    m_Held = image;
    return true;
}

bool Texture2D::isShowing(const Image& image) const { return m_Shown && m_Shown == image.getData(); }

void Texture2D::takePixelsOf(Image& image)
{
    if (!isShowing(image))
        return;
    PixelBufferPool::Release(m_Pixels);
    m_Pixels = image.takeData();
    m_Shown = nullptr;
    m_Read = m_Pixels.empty() ? nullptr : m_Pixels.data();
    releaseHeld();
}
}
