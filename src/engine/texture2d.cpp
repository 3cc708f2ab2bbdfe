#include "engine/texture2d.h"

#include "engine/image.h"
#include "engine/pixel_buffer_pool.h"

namespace eng
{
Texture2D::~Texture2D() { PixelBufferPool::Release(m_Pixels); }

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
    size_t bytes = static_cast<size_t>(width) * height * 4;
    PixelBufferPool::MakeRoom(m_Pixels, bytes);
    m_Pixels.assign(rgba, rgba + bytes);
    return true;
}

bool Texture2D::initWithoutPixels(int width, int height)
{
    if (width < 0 || height < 0 || width > Image::MAX_SIDE || height > Image::MAX_SIDE)
        return false;
    m_Width = width;
    m_Height = height;
    PixelBufferPool::Release(m_Pixels);
    return true;
}
}
