/*
 * Keeps a texture in one of four states: own pixels, pixels borrowed from an image, PNG bytes
 * still to be decoded, or a size alone. m_Read points at whatever can be read now. Each successful
 * init or show call drops the previous state. initWithPngFile reads just the header and sets
 * m_Deferred; the first getPixels then runs decodeDeferred, which publishes the pixels to other
 * threads through that flag.
 */
#include "engine/texture2d.h"

#include <png.h>

#include <cstring>
#include <mutex>

#include "engine/file_utils.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/pixel_buffer_pool.h"

namespace eng
{
namespace
{
// The painting threads may ask for one picture together: one decodes it.
std::mutex g_Decoding;
}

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
    dropDeferred();
    m_Width = width;
    m_Height = height;
    m_Shown = nullptr;
    // Four bytes a pixel, widened before multiplying so that the product is not computed in int:
    // 300 by 200 gives 240000.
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
    dropDeferred();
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
    dropDeferred();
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
    // Set after showPixelsOf, which releases and clears m_Held; set before, the new reference
    // would be given straight back.
    m_Held = image;
    return true;
}

// Compares addresses, not contents; the null test keeps a texture that shows nothing from matching
// an image without data.
bool Texture2D::isShowing(const Image& image) const { return m_Shown && m_Shown == image.getData(); }

void Texture2D::takePixelsOf(Image& image)
{
    if (!isShowing(image))
        return;
    dropDeferred();
    PixelBufferPool::Release(m_Pixels);
    m_Pixels = image.takeData();
    m_Shown = nullptr;
    m_Read = m_Pixels.empty() ? nullptr : m_Pixels.data();
    // Comes last because image may be the held one, and this may be its final reference.
    releaseHeld();
}

bool Texture2D::initWithPngFile(const std::string& path)
{
    std::vector<unsigned char> data = FileUtils::getInstance()->getDataFromFile(path);
    if (data.empty())
    {
        eng::log("image: cannot read %s", path.c_str());
        return false;
    }
    png_image header;
    memset(&header, 0, sizeof(header));
    header.version = PNG_IMAGE_VERSION;
    bool readable = png_image_begin_read_from_memory(&header, data.data(), data.size()) != 0;
    int width = readable ? static_cast<int>(header.width) : 0;
    int height = readable ? static_cast<int>(header.height) : 0;
    // Frees the decoder state that the header read set up; decodeDeferred starts afresh from the
    // bytes.
    png_image_free(&header);
    if (!readable || !Image::isValidSize(width, height))
    {
        eng::log("image: %s is not a readable PNG", path.c_str());
        return false;
    }
    // The old content goes only after the checks, so a failed call leaves the texture as it was.
    dropDeferred();
    PixelBufferPool::Release(m_Pixels);
    releaseHeld();
    m_Width = width;
    m_Height = height;
    m_Shown = nullptr;
    m_Read = nullptr;
    m_Png.swap(data);
    m_Path = path;
    // Stored last, with release order, so a thread that sees true also sees the size and the
    // bytes.
    m_Deferred.store(true, std::memory_order_release);
    return true;
}

void Texture2D::decodeDeferred() const
{
    std::lock_guard<std::mutex> guard(g_Decoding);
    // A thread that waited for the lock finds the picture decoded by another and leaves.
    if (!m_Deferred.load(std::memory_order_relaxed))
        return;
    Image image;
    // The size must match the header's, which getPixelsWide and getPixelsHigh have already given
    // out.
    if (image.initWithImageData(m_Png.data(), m_Png.size()) && image.getWidth() == m_Width &&
        image.getHeight() == m_Height)
    {
        m_Pixels = image.takeData();
        m_Read = m_Pixels.data();
    }
    else
    {
        eng::log("image: %s is not a readable PNG", m_Path.c_str());
    }
    std::vector<unsigned char>().swap(m_Png);
    // Cleared after a failure too, so a bad file is decoded and logged once. It follows the write
    // of m_Read, which getPixels reads without the lock once it sees false.
    m_Deferred.store(false, std::memory_order_release);
}

void Texture2D::dropDeferred()
{
    m_Deferred.store(false, std::memory_order_release);
    // Swapping with an empty vector frees the storage, which clear() would keep.
    std::vector<unsigned char>().swap(m_Png);
}
}
