/*
 * Turns PNG bytes or raw pixels into a tightly packed RGBA buffer and back. Loading a file goes
 * through the same path as loading bytes, libpng's simplified API does the decoding and encoding,
 * and pixel buffers are exchanged with PixelBufferPool along the way. Each initialiser checks its
 * input before it changes a member, so a rejected one leaves the former picture in place.
 * Afterwards the buffer holds width × height × 4 bytes, which getPixel and setPixel rely on for
 * their indexing.
 */
#include "engine/image.h"

#include <png.h>

#include <cstring>

#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/pixel_buffer_pool.h"

namespace eng
{
Image::~Image() { PixelBufferPool::Release(m_Pixels); }

bool Image::isValidSize(int width, int height)
{
    return width > 0 && height > 0 && width <= MAX_SIDE && height <= MAX_SIDE;
}

bool Image::initWithImageFile(const std::string& path)
{
    Bytes data = FileUtils::getInstance()->getDataFromFile(path);
    if (data.empty())
    {
        eng::log("image: cannot read %s", path.c_str());
        return false;
    }
    if (!initWithImageData(data.data(), data.size()))
    {
        eng::log("image: %s is not a readable PNG", path.c_str());
        return false;
    }
    return true;
}

bool Image::initWithImageData(const unsigned char* data, size_t size)
{
    if (!data || size == 0)
        return false;
    png_image image;
    memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size))
        return false;
    // Checked from the PNG header, before a buffer is asked for: the largest picture let through,
    // 4096 × 4096, takes 67,108,864 bytes. The read has already begun, so leaving here must free
    // libpng's state.
    if (!isValidSize(static_cast<int>(image.width), static_cast<int>(image.height)))
    {
        png_image_free(&image);
        return false;
    }
    // PNG_IMAGE_SIZE depends on the format, so this comes first; a 10 × 5 picture then needs 200
    // bytes.
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> pixels = PixelBufferPool::k_Used ? PixelBufferPool::Take(PNG_IMAGE_SIZE(image))
                                                                : std::vector<unsigned char>();
    pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
    {
        png_image_free(&image);
        PixelBufferPool::Release(pixels);
        return false;
    }
    m_Width = static_cast<int>(image.width);
    m_Height = static_cast<int>(image.height);
    m_Pixels.swap(pixels);
    // Since the swap, this is the former picture's buffer, no longer needed.
    PixelBufferPool::Release(pixels);
    return true;
}

bool Image::initWithRawData(const unsigned char* rgba, int width, int height)
{
    if (!rgba || !isValidSize(width, height))
        return false;
    m_Width = width;
    m_Height = height;
    size_t bytes = static_cast<size_t>(width) * height * 4;
    PixelBufferPool::MakeRoom(m_Pixels, bytes);
    m_Pixels.assign(rgba, rgba + bytes);
    return true;
}

bool Image::initWithPixels(std::vector<unsigned char>& rgba, int width, int height)
{
    if (!isValidSize(width, height) || rgba.size() != static_cast<size_t>(width) * height * 4)
        return false;
    m_Width = width;
    m_Height = height;
    // Must precede the swap, which gives the caller whatever m_Pixels still holds.
    PixelBufferPool::Release(m_Pixels);
    m_Pixels.swap(rgba);
    return true;
}

bool Image::initWithSize(int width, int height)
{
    if (!isValidSize(width, height))
        return false;
    m_Width = width;
    m_Height = height;
    size_t bytes = static_cast<size_t>(width) * height * 4;
    PixelBufferPool::MakeRoom(m_Pixels, bytes);
    m_Pixels.assign(bytes, 0);
    return true;
}

std::vector<unsigned char> Image::takeData()
{
    std::vector<unsigned char> pixels;
    // Swapping with a new vector leaves m_Pixels empty; the zero sides then make getPixel and
    // setPixel turn down any position.
    pixels.swap(m_Pixels);
    m_Width = 0;
    m_Height = 0;
    return pixels;
}

Color4B Image::getPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height)
        return Color4B::TRANSPARENT;
    // Rows follow each other without padding: in a picture 10 wide, pixel (3, 2) starts at byte (2
    // × 10 + 3) × 4 = 92.
    const unsigned char* p = &m_Pixels[(static_cast<size_t>(y) * m_Width + x) * 4];
    return Color4B(p[0], p[1], p[2], p[3]);
}

void Image::setPixel(int x, int y, const Color4B& color)
{
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height)
        return;
    unsigned char* p = &m_Pixels[(static_cast<size_t>(y) * m_Width + x) * 4];
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    p[3] = color.a;
}

std::vector<unsigned char> Image::encodePNG() const
{
    std::vector<unsigned char> out;
    if (m_Pixels.empty())
        return out;
    png_image image;
    memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(m_Width);
    image.height = static_cast<png_uint_32>(m_Height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With no buffer given, libpng only reports how many bytes the PNG needs.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, m_Pixels.data(), 0, nullptr))
        return out;
    out.resize(size);
    // This pass does the writing and sets size to the bytes really used, to which the result is
    // then cut.
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, m_Pixels.data(), 0, nullptr))
        out.clear();
    else
        out.resize(size);
    return out;
}

bool Image::saveToFile(const std::string& path) const
{
    std::vector<unsigned char> png = encodePNG();
    if (png.empty())
        return false;
    return FileUtils::getInstance()->writeDataToFile(png, path);
}
}
