#pragma once
#include <atomic>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/ref.h"

// A texture: RGBA pixels (rows top-down) shared by the sprites that show it, or
// only a size when its picture was not loaded (a sprite sheet without its PNG);
// such a texture is drawn in a solid colour by the render texture. Filtering is
// recorded (linear by default; nearest with setAliasTexParameters).
namespace eng
{
class Image;

class Texture2D : public Ref
{
public:
    enum class Filter
    {
        LINEAR,
        NEAREST,
    };

    Texture2D() = default;
    ~Texture2D() override;
    bool initWithImage(const Image* image);
    bool initWithData(const unsigned char* rgba, int width, int height);
    bool initWithoutPixels(int width, int height);
    // A PNG file's picture, decoded the first time its pixels are asked for:
    // a sheet that is never drawn holds only its file's bytes. False (and
    // logged) for a missing file or one that is not a PNG of a valid size.
    bool initWithPngFile(const std::string& path);
    // Shows the image's pixels without copying them, until the next init or
    // takePixelsOf: the caller keeps the image alive and unchanged meanwhile
    // (a render texture shows its picture so, between changes).
    bool showPixelsOf(const Image& image);
    bool isShowing(const Image& image) const;
    // Shows the image's pixels without copying them, holding a reference on
    // the image until the next init, showPixelsOf, takePixelsOf or the
    // texture's end: the image cannot go while it is shown, but must not
    // change meanwhile (for a picture made once and kept, as the minimap's).
    bool showImage(Image* image);
    // The pixels of the image it shows become its own (the image is left
    // empty); nothing happens when it shows other pixels.
    void takePixelsOf(Image& image);

    int getPixelsWide() const { return m_Width; }
    int getPixelsHigh() const { return m_Height; }
    Size getContentSize() const { return Size(static_cast<float>(m_Width), static_cast<float>(m_Height)); }
    // Both decode a picture still to come (a body that turns out unreadable
    // is logged and leaves the texture without pixels).
    bool hasPixels() const { return getPixels() != nullptr; }
    const unsigned char* getPixels() const
    {
        if (m_Deferred.load(std::memory_order_acquire))
            decodeDeferred();
        return m_Read;
    }
    // Whether its size is its picture's (pixels, or a picture to come),
    // without decoding anything.
    bool hasPicture() const { return m_Read != nullptr || m_Deferred.load(std::memory_order_acquire); }

    void setAntiAliasTexParameters() { m_Filter = Filter::LINEAR; }
    void setAliasTexParameters() { m_Filter = Filter::NEAREST; }
    Filter getFilter() const { return m_Filter; }
    bool isAntiAliased() const { return m_Filter == Filter::LINEAR; }

    // The file it came from (empty for made-up textures).
    void setPath(const std::string& path) { m_Path = path; }
    const std::string& getPath() const { return m_Path; }

private:
    int m_Width = 0;
    int m_Height = 0;
    // Decoded on first use from m_Png, the file's bytes.
    mutable std::vector<unsigned char> m_Pixels;
    mutable std::vector<unsigned char> m_Png;
    mutable std::atomic<bool> m_Deferred{false};
    // Pixels shown, not owned (showPixelsOf); null otherwise.
    const unsigned char* m_Shown = nullptr;
    // What is read: the shown pixels, the own ones, or null without either.
    mutable const unsigned char* m_Read = nullptr;
    // The image shown by showImage, with the reference held on it.
    Image* m_Held = nullptr;
    Filter m_Filter = Filter::LINEAR;
    std::string m_Path;

    void releaseHeld();
    void decodeDeferred() const;
    void dropDeferred();
};
}
