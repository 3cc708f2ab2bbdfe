#include "engine/texture2d.h"

#include "engine/image.h"

namespace eng
{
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
    m_Pixels.assign(rgba, rgba + static_cast<size_t>(width) * height * 4);
    return true;
}

bool Texture2D::initWithoutPixels(int width, int height)
{
    if (width < 0 || height < 0 || width > Image::MAX_SIDE || height > Image::MAX_SIDE)
        return false;
    m_Width = width;
    m_Height = height;
    m_Pixels.clear();
    return true;
}
}
