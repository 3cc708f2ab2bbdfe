#pragma once
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/ref.h"

// A CPU picture: RGBA, 8 bits a channel, not premultiplied, rows top-down.
// Read from PNG (a file of the package, or bytes), made from raw pixels or by a
// render texture, written as PNG. Sides are limited to MAX_SIDE pixels, so a
// damaged file cannot ask for a huge buffer.
namespace eng
{
class Image : public Ref
{
public:
    static constexpr int MAX_SIDE = 4096;

    Image() = default;
    ~Image() override;
    // Both sides within 1 … MAX_SIDE.
    static bool isValidSize(int width, int height);
    // A relative path resolves in the package (FileUtils).
    bool initWithImageFile(const std::string& path);
    bool initWithImageData(const unsigned char* data, size_t size);
    // Copies width × height × 4 bytes.
    bool initWithRawData(const unsigned char* rgba, int width, int height);
    // Takes the buffer's pixels without copying them (the buffer is left
    // empty): exactly width × height × 4 bytes, else nothing changes.
    bool initWithPixels(std::vector<unsigned char>& rgba, int width, int height);
    // A transparent picture.
    bool initWithSize(int width, int height);

    int getWidth() const { return m_Width; }
    int getHeight() const { return m_Height; }
    const unsigned char* getData() const { return m_Pixels.data(); }
    unsigned char* getData() { return m_Pixels.data(); }
    size_t getDataLen() const { return m_Pixels.size(); }
    // Hands the pixels over, leaving an empty picture (0 x 0).
    std::vector<unsigned char> takeData();
    // Row 0 is the top; outside the picture: transparent.
    Color4B getPixel(int x, int y) const;
    void setPixel(int x, int y, const Color4B& color);

    // PNG bytes; empty on failure.
    std::vector<unsigned char> encodePNG() const;
    // A relative path goes into the writable folder.
    bool saveToFile(const std::string& path) const;

private:
    int m_Width = 0;
    int m_Height = 0;
    std::vector<unsigned char> m_Pixels;
};
}
